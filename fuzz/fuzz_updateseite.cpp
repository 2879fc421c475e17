// Feeds arbitrary bytes to the reader of the update page: the announced version and the link.
// A version is never negative but for the -1 of a number too large, and the version text that a
// page states reads back to the same number on a page of its own; the link holds no blank or
// line break.
#include "core/Protokoll.h"
#include "net/Update.h"
#include "platform/Cp1252.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString seite = platform::fromCp1252(bytes);
    QString text;
    const auto v = net::seitenVersion(seite, &text);
    if (v < -1)
        std::abort();
    if (net::seitenVersion(QStringLiteral("Version:") + text + QStringLiteral("\r\n")) != v)
        std::abort();
    const QString link = net::seitenLink(seite);
    if (link.contains(QLatin1Char(' ')) || link.contains(QLatin1Char('\r')) || link.contains(QLatin1Char('\n')))
        std::abort();
    core::resetProtokoll();
    return 0;
}

// Feeds arbitrary bytes to the reader of the server's list version (slisteversion.txt): the
// number of a "Version" line, 0 for anything else; a version the list's writer printed reads
// back as itself.
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "net/Pool.h"
#include "platform/Cp1252.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int32_t v = net::leseListenVersion(platform::fromCp1252(bytes));
    if (net::leseListenVersion(QStringLiteral("Version;") + zahlDruck(v) + QStringLiteral("\r\n")) != v)
        std::abort();
    core::resetProtokoll();
    return 0;
}

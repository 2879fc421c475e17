// Feeds arbitrary bytes to the reader of the access file (szugang.txt). Whatever it reads, the
// file the access dialog saves for those values reads back to the same values.
#include "FuzzDatei.h"
#include "core/Protokoll.h"
#include "net/Zugang.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!schreibeFuzzDatei(net::ZugangsDatei, bytes))
        return 0;
    net::ZugangDaten d;
    if (!net::leseZugang(d))
        std::abort();
    if (net::schreibeZugang(d)) {
        net::ZugangDaten wieder{QStringLiteral("x"), QStringLiteral("y")};
        if (!net::leseZugang(wieder) || wieder.WebPfad != d.WebPfad || wieder.WebFolder != d.WebFolder)
            std::abort();
    }
    core::resetProtokoll();
    return 0;
}

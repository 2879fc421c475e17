// Feeds arbitrary bytes to the count file reader. A count it reads is never negative, and the
// count file written for that count reads back as the same count.
#include "core/BauteilBinaer.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include "FuzzDatei.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!schreibeFuzzDatei(QStringLiteral("fuzz_zaehl.dai"), bytes))
        return 0;
    bool ok = false;
    const int32_t n = loadDims(QStringLiteral("fuzz_zaehl.dai"), &ok);
    if (!ok) {
        if (n != 0)
            std::abort();
    } else {
        if (n < 0)
            std::abort();
        if (n > 0) {
            schreibeFuzzDatei(QStringLiteral("fuzz_zaehl.dai"), dimsInhalt(n));
            bool wieder = false;
            if (loadDims(QStringLiteral("fuzz_zaehl.dai"), &wieder) != n || !wieder)
                std::abort();
        }
    }
    core::resetProtokoll();
    return 0;
}

// Feeds arbitrary bytes to the binary component reader. The first byte is the record count the
// count file would give; the rest is the file. Whatever is read must write and read back alike.
#include "core/BauteilBinaer.h"
#include "core/BauteilRegeln.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int32_t anzahl = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    std::vector<Bauteil> saetze;
    QString fehler;
    if (leseBauteileBinaer(bytes, anzahl, saetze, &fehler)) {
        if (saetze.size() != static_cast<size_t>(anzahl) + 1)
            std::abort();
        for (Bauteil& b : saetze) {
            QByteArray einmal;
            if (!schreibBauteilBinaer(einmal, b))
                std::abort();   // what was read fits its fields
            qsizetype pos = 0;
            Bauteil zurueck;
            if (!leseBauteilBinaer(einmal, pos, zurueck) || pos != einmal.size())
                std::abort();
            QByteArray zweimal;
            schreibBauteilBinaer(zweimal, zurueck);
            if (zweimal != einmal)
                std::abort();
            ergaenzeBauteil(b);
        }
    } else if (!saetze.empty() || fehler.isEmpty()) {
        std::abort();
    }
    // Single records from any offset.
    qsizetype pos = 0;
    Bauteil b;
    while (pos < bytes.size() && leseBauteilBinaer(bytes, pos, b)) {
    }
    core::resetProtokoll();
    core::resetState();
    return 0;
}

// Differential target of the component text reader: the input as a file of its own (read line
// by line from its bytes) and repeated to at least 300 KB (the repeats read with their keys
// foreseen, as the lines of a large file are) must give exactly the records, the open record
// and the count that the line reader makes of the same lines decoded.
#include "core/BauteilBinaer.h"
#include "core/BauteilDienste.h"
#include "core/BauteilText.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include "FuzzDatei.h"
#include <cstdint>
#include <cstdlib>

namespace {

struct Ergebnis {
    int32_t anzahl = 0;
    // The records as the binary writer lays them out: one buffer to compare instead of a text
    // per field and record, so that an input runs in a fraction of a second.
    QByteArray saetze;
    QStringList offen;
};

void haengeAn(QByteArray& out, const Bauteil& b)
{
    // A value the binary layout cannot hold is compared by its text lines instead.
    if (!schreibBauteilBinaer(out, b))
        out += bauteilBlockZeilen(b).join(QLatin1Char('\n')).toUtf8();
}

Ergebnis nimm()
{
    const auto& st = core::state();
    Ergebnis e;
    e.anzahl = st.AnzahlBauteile;
    for (int32_t i = 1; i <= st.AnzahlBauteile && i < static_cast<int32_t>(st.Bauteile.size()); ++i)
        haengeAn(e.saetze, st.Bauteile[static_cast<size_t>(i)]);
    e.offen = bauteilBlockZeilen(st.geladenesBauteil);
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray stueck(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    core::bauteilDienste().loadpbauteil = [](int32_t) {};
    if (schreibeFuzzDatei(QStringLiteral("fuzz_klein.bau"), stueck)) {
        QString fehler;
        const bool geladen = LadeAlleBauteile(QStringLiteral("fuzz_klein.bau"), &fehler);
        const Ergebnis datei = nimm();
        LadeAlleBauteileAusZeilen(platform::splitDataLines(stueck));
        const Ergebnis zeilen = nimm();
        if (!geladen || datei.anzahl != zeilen.anzahl || datei.saetze != zeilen.saetze || datei.offen != zeilen.offen)
            std::abort();
    }
    QByteArray bytes;
    const qsizetype mindestens = 300 * 1024;
    bytes.reserve(mindestens + stueck.size());
    while (bytes.size() < mindestens)
        bytes += stueck;
    if (!schreibeFuzzDatei(QStringLiteral("fuzz_parallel.bau"), bytes))
        return 0;

    QString fehler;
    const bool geladen = LadeAlleBauteile(QStringLiteral("fuzz_parallel.bau"), &fehler);
    const Ergebnis datei = nimm();
    LadeAlleBauteileAusZeilen(platform::splitDataLines(bytes));
    const Ergebnis zeilen = nimm();
    // Beyond the bound the file is refused, and the line reader keeps no more than the bound.
    if (geladen ? (datei.anzahl != zeilen.anzahl || datei.saetze != zeilen.saetze || datei.offen != zeilen.offen)
                : (datei.anzahl != 0 || fehler.isEmpty()))
        std::abort();

    core::resetProtokoll();
    core::resetState();
    return 0;
}

// Feeds arbitrary bytes to the builder of the location database: the municipality directory
// gvz.asc, the load zones lasten.csv and the geodata geopc_de.txt (three parts of the input).
// Every place it builds has a postcode, and the three files it writes load back to exactly the
// tables it built.
#include "FuzzDatei.h"
#include "core/Protokoll.h"
#include "platform/Ui.h"
#include "statics/Ortsdatenbank.h"
#include <QDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Satz>
bool gleich(const std::vector<Satz>& a, const std::vector<Satz>& b, int32_t anzahl)
{
    if (a.size() != static_cast<size_t>(anzahl) + 1 || b.size() < a.size())
        return false;
    return anzahl == 0 || std::memcmp(a.data() + 1, b.data() + 1, static_cast<size_t>(anzahl) * sizeof(Satz)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> teile = fuzzTeile(bytes, 3);
    static const bool ordner = QDir().mkpath(QStringLiteral("settings"));
    (void)ordner;
    if (!schreibeFuzzDatei(QStringLiteral("settings/gvz.asc"), teile[0]) ||
        !schreibeFuzzDatei(QStringLiteral("settings/lasten.csv"), teile[1]) ||
        !schreibeFuzzDatei(QStringLiteral("settings/geopc_de.txt"), teile[2]))
        return 0;
    platform::ScopedScriptedUi ui;
    statics::Ortsdatenbank gebaut;
    const statics::BauErgebnis e = statics::baueOrtsdatenbank(gebaut);
    if (!e.geschrieben)
        return 0;
    const auto orte = static_cast<int32_t>(gebaut.Orte.size()) - 1;
    for (int32_t i = 1; i <= orte; ++i)
        if (statics::feldText(gebaut.Orte[static_cast<size_t>(i)].PLZ).trimmed().isEmpty())
            std::abort();
    statics::Ortsdatenbank geladen;
    statics::ladeOrtsdatenbank(geladen);
    if (geladen.AnzahlOrte != orte || !gleich(gebaut.Orte, geladen.Orte, orte) ||
        !gleich(gebaut.Kreise, geladen.Kreise, static_cast<int32_t>(gebaut.Kreise.size()) - 1) ||
        !gleich(gebaut.Laender, geladen.Laender, static_cast<int32_t>(gebaut.Laender.size()) - 1))
        std::abort();
    core::resetProtokoll();
    return 0;
}

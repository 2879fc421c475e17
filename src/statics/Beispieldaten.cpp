#include "Beispieldaten.h"
#include "Ortsdatenbank.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"

namespace statics {

bool istBeispielKopf(QStringView ersteZeile)
{
    const QStringView t = ersteZeile.trimmed();
    return t.startsWith(QLatin1Char('\'')) && t.contains(QLatin1String("Beispielwerte"), Qt::CaseInsensitive);
}

bool ortsdatenbankIstBeispiel()
{
    const QString pfad = ortsdateiPfad(beispieltext::OrtsdatenKennung);
    if (!existiertDatei(pfad))
        return false;
    platform::TextLineReader r;
    // A marker that is there but cannot be read counts as one: a sample must not pass as real.
    if (!r.open(pfad))
        return true;
    return !r.lines().isEmpty() && istBeispielKopf(r.lines().front());
}

} // namespace statics

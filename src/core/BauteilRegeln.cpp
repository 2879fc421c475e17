#include "BauteilRegeln.h"
#include "BauteilAbfragen.h"
#include "CoreHooks.h"
#include "Layer.h"

namespace {

// Empty once the blanks at both ends are gone (tabs and other characters count).
bool leerOhneBlanks(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

void ergaenzeBauteil(Bauteil& b)
{
    if (ergaenzeOhneMeldung(b)) {
        if (const auto& h = core::hooks().dachGeaendert)
            h();
    }
}

bool ergaenzeOhneMeldung(Bauteil& b)
{
    if (b.Istbreite == 0)
        b.Istbreite = b.Breite;
    if (b.Isthoehe == 0)
        b.Isthoehe = b.Hoehe;

    if (b.Icontext.isEmpty())
        b.Icontext = b.Name;

    if (b.Iconname.isEmpty())
        b.Iconname = b.Bildname;
    if (b.Iconname == QLatin1String("*"))
        b.Iconname = QStringLiteral("I_") + b.Bildname;

    if (leerOhneBlanks(b.StuecklistenId))
        b.StuecklistenId = b.Id;
    if (leerOhneBlanks(b.StuecklistenText))
        b.StuecklistenText = b.Name;

    // Records written before version 2 carried no library Id on their parts; such a record
    // gets the Id of the library component it was made from. A placed Id ("<Id>@<n>") is
    // kept, so the upgrade does not repeat on the next load.
    if (b.PVersion <= 2 && layer::LayerMitTeilen(b.Layer) == 1
        && (b.Id.isEmpty() || b.Id == QLatin1String("bauteile"))) {
        b.Id.clear();
        const QString voll = sucheToolId(b);   // without a full match it sets a partial one's Id
        if (!voll.isEmpty())
            b.Id = voll;
        b.PVersion = 2;
        return true;
    }
    return false;
}

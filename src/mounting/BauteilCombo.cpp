/*
 * Turns the component library into list entries and finds entries again by number, text or
 * identifier. fuelleBauteilCombo writes the library index in front of the Id, so an entry still
 * leads to its component although filtering makes list position and index differ. The selecting
 * functions scan from the front, stop at the first match and leave the events to Auswahlliste.
 */
#include "BauteilCombo.h"
#include "Auswahlliste.h"
#include "core/CoreState.h"
#include "core/Syntax.h"
#include <algorithm>

namespace mounting {

namespace {

// The identifier part of an entry: what follows its first ":", or the whole text.
QString idTeil(const QString& t)
{
    // Cuts at the first ":" alone, so " 7:A:B" yields "A:B".
    const qsizetype p = t.indexOf(QLatin1Char(':'));
    return p < 0 ? t : t.mid(p + 1);
}

bool passtZurVariante(const QString& bauteilVariante, const QString& variante)
{
    if (variante.isEmpty())
        return true;
    // A component without a variant fits "A" but not "B"; one with "AB" fits both.
    const QString v = bauteilVariante.isEmpty() ? QStringLiteral("A") : bauteilVariante;
    return v == QLatin1String("@") || v.contains(variante);
}

} // namespace

void fuelleBauteilCombo(int16_t leeren, int16_t layerNr, Auswahlliste& liste, const QString& kategorie,
                        const QString& variante)
{
    if (leeren != 0)
        liste.leeren();
    const auto& st = core::state();
    // Components start at index 1, so the last usable index is the size minus 1; an empty vector
    // gives no pass.
    const int32_t e = std::min<int32_t>(st.AnzahlToolBauteile, static_cast<int32_t>(st.ToolBauteile.size()) - 1);
    for (int32_t a = 1; a <= e; ++a) {
        const Bauteil& b = st.ToolBauteile[static_cast<size_t>(a)];
        if (b.Layer != layerNr)
            continue;
        if (!kategorie.isEmpty() && !b.Kategorie.contains(kategorie))
            continue;
        if (!passtZurVariante(b.Variante, variante))
            continue;
        liste.hinzufuegen(zahlTextL(a) + QLatin1Char(':') + b.Id);
    }
}

void waehleComboNummer(Auswahlliste& liste, int32_t n)
{
    liste.setzeText(AuswahlPlatzhalter);
    for (int32_t i = 0; i < liste.anzahl(); ++i) {
        // Numbers are compared, not text, so 7 does not pick an entry that begins with 70.
        if (static_cast<double>(fuehrendeZahl(liste.eintrag(i))) == static_cast<double>(n)) {
            liste.waehle(i);
            return;
        }
    }
}

void waehleComboText(Auswahlliste& liste, const QString& text)
{
    liste.setzeText(AuswahlPlatzhalter);
    for (int32_t i = 0; i < liste.anzahl(); ++i) {
        if (liste.eintrag(i).startsWith(text)) {
            liste.waehle(i);
            return;
        }
    }
}

void waehleComboId(Auswahlliste& liste, const QString& text)
{
    // The number is ignored on both sides: " 7:Schiene40" also finds " 9:Schiene40".
    const QString id = idTeil(text);
    for (int32_t i = 0; i < liste.anzahl(); ++i) {
        if (idTeil(liste.eintrag(i)) == id) {
            liste.waehle(i);
            return;
        }
    }
}

} // namespace mounting

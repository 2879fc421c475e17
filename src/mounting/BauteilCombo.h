#pragma once
#include <QString>
#include <cstdint>

namespace mounting {

class Auswahlliste;

// The library lists of the mounting dialogs. An entry names a library component as a blank,
// its index in ToolBauteile, ":" and its Id (" 7:Schiene40"); readers take the leading number
// or the identifier after the first ":".

// What a list shows while no entry is chosen.
inline const QString AuswahlPlatzhalter = QStringLiteral("Auswahl..");

// Adds an entry for each library component of the layer, in library order, whose Kategorie
// contains kategorie (with case; empty: any) and that fits the variant (empty: any): its
// Variante contains it or is "@", an empty Variante counting as "A". leeren not 0 empties the
// list first.
void fuelleBauteilCombo(int16_t leeren, int16_t layerNr, Auswahlliste& liste, const QString& kategorie,
                        const QString& variante);
// Shows the placeholder, then selects the first entry whose leading number is n.
void waehleComboNummer(Auswahlliste& liste, int32_t n);
// Shows the placeholder, then selects the first entry that begins with text (with case);
// an empty text selects the first entry.
void waehleComboText(Auswahlliste& liste, const QString& text);
// Selects the first entry whose part after its first ":" equals that of text (all of text
// without ":"), with case. Without a match the list stays as it was.
void waehleComboId(Auswahlliste& liste, const QString& text);

} // namespace mounting

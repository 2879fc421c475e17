#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace core {
struct Panelfarben;
}

// What the colour-set editor does, without its window: the 21 text boxes of the seven panel
// colours (rows "Start", "Ende", "Start2", "Ende2", "Start3", "Ende3", "Schrift"; red, green,
// blue within a row), taking them over into the colour set, the built-in test set, and the
// developer listing of the picture cache and the component library.
namespace panels {

using FarbsetTexte = std::array<QString, 21>;

// The boxes as the colour set fills them: each component as its decimal number.
FarbsetTexte farbsetTexte(const core::Panelfarben& farben);
// FARBSET as the 21 box texts as they stand, each followed by "/".
void machFarbset2(const FarbsetTexte& texte);
// Each box's leading number, rounded halves to even and held to 0..255, into its component.
void uebernimmFarbset(const FarbsetTexte& texte, core::Panelfarben& farben);
// The built-in test set: the default gradients and a dark grey title text.
FarbsetTexte testFarbset();

// The developer listing: the names of the cached pictures, the library lines
// ("<nr> <Id> <Kategorie> <Bildname>") without repeats, both sorted as a sorted list box
// sorts, and the two counts.
struct EntwicklerListe {
    QStringList bilder;
    QStringList zeilen;       // every library line
    QStringList bibliothek;   // the lines without repeats
    QString anzahlen;
};
EntwicklerListe entwicklerListe();
// Sorted as a sorted list box keeps its lines: letter case ignored.
void sortiereWieListe(QStringList& zeilen);

} // namespace panels

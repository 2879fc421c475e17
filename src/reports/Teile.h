#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// The records the bill of materials, the parts form and the roof's parts list share.
namespace reports {

// One row of a parts list: the roof's order list (Teile.txt) and the rows the bill of
// materials computes. The first five are texts as the file holds them; the last two belong to
// computed rows only and are never written.
struct TeileZeile {
    QString BestellNr;   // computed rows: the component's article number (empty: it has none)
    QString Kategorie;
    QString Variante;
    QString Stueck;      // a count, or metres followed by " m"; computed rails: length and "@"
    QString Kommentar;   // empty, "korrigiert" or "manuell", followed by "vermutet" for a guess
    // Computed rows: the name of the component the row stands for, for messages, and whether
    // it is one of the derived positions (connectors, hammer-head screws, metal tiles), which
    // no component record names and whose category alone says what they are.
    QString Bauteil = {};
    bool abgeleitet = false;

    bool operator==(const TeileZeile&) const = default;
};

// The word a parts row's Kommentar carries when its article is a guess: the parts form found
// no article with the component's article number and took one of the category's. It follows
// the row's mark ("korrigiert vermutet") or stands alone.
inline const QString KommentarVermutet = QStringLiteral("vermutet");
inline bool istVermutet(const QString& kommentar)
{
    return kommentar.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(KommentarVermutet);
}
// The Kommentar without the guess: the mark of a row changed by hand, or empty.
inline QString ohneVermutet(const QString& kommentar)
{
    QStringList w = kommentar.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    w.removeAll(KommentarVermutet);
    return w.join(QLatin1Char(' '));
}

// One position of the bill of materials: the texts of the record added last, the sums of all.
struct StuecklistenPosition {
    QString NameText;
    QString CodeText;
    QString BreiteText;
    QString HoeheText;
    int32_t GewichtSumme = 0;    // grams
    int32_t LeistungSumme = 0;   // watts
    int32_t LaengeSumme = 0;     // millimetres, rail records only
    int32_t Stueckzahl = 0;
    int32_t LayerNr = 0;
    QString Text1;
    QString Text2;
    QString Text3;
    QString Schluessel;
    QString Kategorie;
    QString Variante;
    QString ArtikelNr;     // article number of the record added last; empty when it has none
    QString BauteilName;   // Name of the record added last
};

} // namespace reports

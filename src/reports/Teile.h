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
    QString Kommentar;   // empty, "korrigiert" or "manuell", followed by "fehlt" for a row without an
                         // article ("vermutet" for a guess of an older version)
    // Computed rows: the name of the component the row stands for, for messages, and whether
    // it is one of the derived positions (connectors, hammer-head screws, metal tiles), which
    // no component record names and whose category alone says what they are.
    QString Bauteil = {};
    bool abgeleitet = false;

    bool operator==(const TeileZeile&) const = default;
};

// The word a parts row's Kommentar carries when its article is a guess: older versions of the
// parts form took one of the category's articles where the component named none of the list's.
// It follows the row's mark ("korrigiert vermutet") or stands alone; the form writes it no more.
inline const QString KommentarVermutet = QStringLiteral("vermutet");
inline bool istVermutet(const QString& kommentar)
{
    return kommentar.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(KommentarVermutet);
}
// The word a parts row's Kommentar carries when the row has no article: the bill of materials
// computed it, the article list offers none that is its own, and the planner chose none. Its
// BestellNr is the component's article number (empty: it names none), its Kategorie and Variante
// the position's. The price list prints it without price and sum, and its total without a
// figure. It follows the row's mark ("korrigiert fehlt") or stands alone.
inline const QString KommentarOhneArtikel = QStringLiteral("fehlt");
inline bool istOhneArtikel(const QString& kommentar)
{
    return kommentar.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(KommentarOhneArtikel);
}
// What a row without an article shows where the article's name stands: "Artikel fehlt: HBIB AB"
// (its position), "Artikel fehlt" without one.
inline QString artikelFehltText(const QString& kategorie, const QString& variante)
{
    const QString position = (kategorie + QLatin1Char(' ') + variante).trimmed();
    return position.isEmpty() ? QStringLiteral("Artikel fehlt") : QStringLiteral("Artikel fehlt: ") + position;
}
// The Kommentar without those two words: the mark of a row changed by hand, or empty.
inline QString ohneHinweise(const QString& kommentar)
{
    QStringList w = kommentar.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    w.removeAll(KommentarVermutet);
    w.removeAll(KommentarOhneArtikel);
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

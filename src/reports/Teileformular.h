#pragma once
#include "Teile.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The parts form's logic without its window: from the last bill of materials, the article list
// and the roof's saved parts list to the rows the user corrects, and on "OK" to the saved parts
// list. The window (reports/ui/FormPreise) shows the rows and forwards picks, typing and clicks.
namespace reports {

struct FormZeile {
    QString label;
    QStringList items;     // " <index>:<BestellNr>:<Name>"
    int gewaehlt = -1;     // the selected item; -1: none (typed text is no article)
    QString menge;         // the quantity text as it will be saved
    // The quantity the bill of materials computed for the row; none: the computation did not
    // produce the row ("diverse", "+", the copy that carries a second saved row).
    std::optional<QString> berechnet;
    int eigener = -1;      // the item of the component's own article; -1: none is offered
    // The total length (mm) of the rail position the row stands for; 0: none. The rail prompt
    // counts these rails only, so a row never orders the other positions' rails too.
    double schienenLaenge = 0;
    // A computed row: the article number its component names (empty: none), and the position's
    // category and variant, which a row saved without an article keeps.
    QString artikelNr;
    QString kategorie;
    QString variante;
    // Why the build selected no article for a computed row (its component's article is not
    // offered, it names none, its category offers several or none); empty: it selected one. Such
    // a row asks the planner for its article: no other article is put in for it.
    QString ohneArtikel;

    // The row lacks its article: the build found none of its own and the planner chose none. "OK"
    // saves it without one (KommentarOhneArtikel), and the price list prints it without a price.
    bool fehltArtikel() const { return !ohneArtikel.isEmpty() && gewaehlt < 0; }
    // The row's mark as it stands: "manuell" for a row the computation did not produce,
    // "korrigiert" for one whose quantity differs from the computed one or that holds another
    // article than the component's own, else empty.
    QString marke() const;
    // The Kommentar the row is saved with: its mark, and "fehlt" for a row without its article.
    QString kommentar() const;
};

class Teileformular {
public:
    Teileformular();

    // Rows 0..n-1; row 0 belongs to the form's design and exists from the start.
    std::vector<FormZeile> zeilen;
    int16_t ZeilenFertig = 0;

    // The row pitch for a combo box of this height (pixels).
    static int zeilenAbstand(int comboHoehe) { return comboHoehe + 10; }
    // Adds an empty row below the last one; its index.
    int neueZeile();
    // Builds the rows (the form's first tick) and tells the saved quantities it did not take.
    void baue() { baueZeilen(); meldeAbweichungen(); }
    // The build alone; the window shows the rows before the message.
    void baueZeilen();
    // One message for the saved rows without a mark whose quantity the build replaced by the
    // one computed now, or whose computed row is gone; nothing when there are none.
    void meldeAbweichungen();
    // Those rows, one line each ("1102: gespeichert 100, berechnet 24"), until they are told.
    QStringList abweichungen;
    // The user picked item i of row k: the rail piece-length prompt.
    void gewaehlt(int k, int i);
    // The user typed into row k's combo box: unless it is the selected item's text, no article.
    void getippt(int k, const QString& text);
    // The user left row k's quantity box with the text: a decimal comma becomes the point the
    // lists read ("84,5 m" is "84.5 m"); the row holds, and the box then shows, that text.
    void mengeGetippt(int k, const QString& text);
    // "+" of row k: a copy without an article; its index.
    int kopiere(int k);
    // "OK": checks the quantities, fills and saves the parts list: every row with an article and
    // a quantity, and every computed row that lacks its article, without one. Empty when the
    // form may close; else the message the user was shown and the form stays open.
    QString ok();

    // The order-number field of an item (between its first and second ":").
    static QString bestellNrVon(const QString& item);

private:
    // The parts rows "OK" saves, in row order.
    std::vector<TeileZeile> teileZeilen() const;
    int zeileDiverse();
    void railPrompt(int k);
};

} // namespace reports

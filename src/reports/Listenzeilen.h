#pragma once
#include "Druckliste.h"
#include "ReportsState.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The print rows of three report lists: the price list of the roof's parts list, the info list
// of the roof overview, and the statics list of the groups' result files. The interpreter calls
// them for "@preisliste", "@infoliste" and "@statikliste" (installiereListenzeilen).
namespace reports {

// One row of the roof's parts list as the price list reads it: the row's texts, and the article
// name and unit price its order number has in the article and price lists.
struct PreisTeil {
    QString Stueck;       // the quantity as stored ("3", "2.5", "12 m")
    QString Kommentar;    // empty, the mark of a row changed by hand, "fehlt" (no article), "vermutet" (a guess)
    QString BestellNr;
    QString ArtikelName;  // empty when the article list lacks the order number
    float Preis = 0;      // 0 when the price list lacks it
    // The price's leading number as the price file writes it ("139.00"), which the list prints;
    // empty: the single's own shortest digits are printed.
    QString PreisText = {};
    // The price list gives no price at all, or none for this row where it could be read only up
    // to an open quote: the row prints no price and no sum, never 0.
    bool OhnePreisliste = false;
    // The row lacks its article: saved without one (KommentarOhneArtikel), or its order number is
    // not in an article list that could be read only up to an open quote. It prints no price and
    // no sum, never 0, and the total no figure.
    bool OhneArtikel = false;
};

// Where the lists' input comes from; the folders that own it install the entries. Empty
// entries: no parts rows, no overview lines.
struct ListenQuellen {
    std::function<std::vector<PreisTeil>()> preisTeile;
    // The lines of the main window's roof overview List3, top to bottom.
    std::function<QStringList()> infoZeilen;
    // A group's result lines with their verdict as every statics sheet shows it for the roof
    // now, given the file's lines and its warning (the statics install
    // statics::zeilenMitUrteilJetzt). Empty: the file's lines as they stand.
    std::function<QStringList(const QStringList& zeilen, const QString& warnung)> statikUrteil;
};
ListenQuellen& listenQuellen();

// The roof's parts list (TeileListe) with the article name and unit price of each row's order
// number: the price list's source in the program.
std::vector<PreisTeil> preisTeileDerTeileListe();

// The header, an empty row, one row per part (quantity, marked " *" when changed by hand and
// " ?" when its article is a guess, name, order number, unit price, line sum), an empty row and
// the sum row, and after it a row that explains "?" when a row has it, and one that says why the
// total has no figure when a row lacks its article; numbers with the decimal comma, no grouping.
// A quantity counts as it prints: "84,5 m" is 84.5 (mengeMitPunkt), in its line sum and in the
// pieces of the sum row. The unit price prints as the price file writes it (trailing decimal zeros
// dropped: "139.00" prints 139). The line sum is exact decimal arithmetic on the digits printed
// beside it: the count times the printed price cut to whole cents after adding a tenth of a
// cent, printed with every decimal it has (up to nine), at any size. The total is the sum of the
// printed line sums, rounded to thousandths. A row the list cannot sum exactly (a price of more
// than 36 digits; a line sum or the total beyond 10^29) prints no line sum, the total prints no
// figure, and a row after the sum names its article (ZuGrossFuerDieListe).
inline const QString PreisListeVermutet =
    QStringLiteral("? = Artikel vermutet (keine passende Artikelnummer des Bauteils), bitte prüfen !");
inline const QString ZuGrossFuerDieListe = QStringLiteral("Betrag zu groß für die Liste, nicht summiert: ");
inline const QString PreisListeOhneArtikel =
    QStringLiteral("Artikel fehlt = kein Artikel der Artikelliste gewählt: ohne Preis, die Summe ohne Zahl !");
void machPreisListe(Druckliste& liste, const std::vector<PreisTeil>& teile);
void machPreisListe(Druckliste& liste);

// Each overview line a row of two columns, split at its first colon.
void MachInfoListe(Druckliste& liste, const QStringList& zeilen);
void MachInfoListe(Druckliste& liste);

// For each mounting group of the current roof that has a result file (ascending, from the
// roof's components: project::gruppenMitStatikdatei), a heading block with the group's number
// and the file's lines whose tag the filter keeps, split at the first two colons; a "Grund"
// row of several reasons gives each reason a row of its own (the second column does not
// wrap). When the roof moved on since the run that wrote the file (project::statikWarnung: the
// group's modules, hooks, site or roof data), the warning follows the heading, above every
// figure of the file, in the first column of rows of at most StatikWarnungZeichen characters
// (the A4 template's column does not wrap), each printed bold and red (a WarnZeile before it),
// and the verdict reads as the statics sheets show it now (listenQuellen().statikUrteil).
constexpr int StatikWarnungZeichen = 95;
void MachStatikListe(Druckliste& liste, const Zeilenfilter& filter);

// Installs the three as the interpreter's list builders.
void installiereListenzeilen();

} // namespace reports

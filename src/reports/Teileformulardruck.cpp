/*
 * Turns the form's rows into finished text lines and lays them out as a table, page by page.
 * druckeTeileformular first has formularDruckzeilen filter and format all rows, then only places
 * text. Its kopf lambda starts each page and moves the shared y, which the row loop carries on
 * from.
 */
#include "Teileformulardruck.h"
#include "DrawingSurface.h"
#include "Leitzahl.h"

namespace reports {

namespace {

// Margins and columns in twips (1440 per inch): 2 cm on every side of the page.
constexpr double Rand = 1134;
// Right edge of the quantities: 2434 twips, 200 before the order numbers begin at 2634.
constexpr double MengeRechts = Rand + 1300;
constexpr double BestellNrX = Rand + 1500;
constexpr double ArtikelX = Rand + 3000;
constexpr double MarkeBreite = 1500;

// The text cut to the width, with "..." where it was cut.
QString gekuerzt(DrawingSurface& d, const QString& text, double breite)
{
    if (d.textWidth(text) <= breite)
        return text;
    QString t = text;
    // The dots are measured along with the text, so the result fits once the loop stops. If the
    // dots alone are too wide, t runs empty and they are returned by themselves.
    while (!t.isEmpty() && d.textWidth(t + QStringLiteral("...")) > breite)
        t.chop(1);
    return t + QStringLiteral("...");
}

} // namespace

std::vector<FormularDruckzeile> formularDruckzeilen(const std::vector<FormZeile>& zeilen)
{
    std::vector<FormularDruckzeile> aus;
    for (const FormZeile& z : zeilen) {
        const QString menge = mengeMitPunkt(z.menge);
        if (!(leitZahl(menge) > 0))
            continue;
        // Must come before the check of gewaehlt below: these rows have gewaehlt -1 and would be
        // dropped there.
        if (z.fehltArtikel()) {
            aus.push_back({menge.trimmed(), z.artikelNr, artikelFehltText(z.kategorie, z.variante), z.marke()});
            continue;
        }
        if (z.gewaehlt < 0 || z.gewaehlt >= z.items.size())
            continue;
        const QString& item = z.items[z.gewaehlt];
        // Without a second colon this is -1 and the name stays empty. Later colons belong to the
        // name: " 3:1102:Haken: lang" gives "Haken: lang".
        const qsizetype zweiter = item.indexOf(QLatin1Char(':'), item.indexOf(QLatin1Char(':')) + 1);
        aus.push_back({menge.trimmed(), Teileformular::bestellNrVon(item),
                       zweiter < 0 ? QString() : item.mid(zweiter + 1).trimmed(), z.marke()});
    }
    return aus;
}

void druckeTeileformular(const std::vector<FormZeile>& zeilen, const QString& projektDach, DrawingSurface& d)
{
    const std::vector<FormularDruckzeile> liste = formularDruckzeilen(zeilen);
    d.setFontName(QStringLiteral("Arial"));
    const double rechts = d.scaleWidth() - Rand;
    const double markeX = rechts - MarkeBreite;
    const auto text = [&](double x, double y, const QString& t) {
        d.CurrentX = x;
        d.CurrentY = y;
        d.drawText(t);
    };
    double y = 0;
    const auto kopf = [&] {
        y = Rand;
        d.setFontSize(14);
        d.setFontBold(true);
        text(Rand, y, QStringLiteral("Bauteile Formular"));
        y += d.textHeight(QStringLiteral("X")) * 1.5;
        d.setFontSize(10);
        d.setFontBold(false);
        if (!projektDach.isEmpty()) {
            text(Rand, y, projektDach);
            y += d.textHeight(QStringLiteral("X")) * 1.5;
        }
        d.setFontBold(true);
        const double h = d.textHeight(QStringLiteral("X"));
        text(MengeRechts - d.textWidth(QStringLiteral("Menge")), y, QStringLiteral("Menge"));
        text(BestellNrX, y, QStringLiteral("Bestellnr."));
        text(ArtikelX, y, QStringLiteral("Artikel"));
        text(markeX, y, QStringLiteral("Vermerk"));
        y += h * 1.2;
        d.line(Rand, y, rechts, y);
        y += h * 0.3;
        d.setFontBold(false);
    };
    kopf();
    // Measured after kopf, which leaves the font at size 10 and not bold, the face the rows print
    // in.
    const double h = d.textHeight(QStringLiteral("X"));
    if (liste.empty())
        text(Rand, y, QStringLiteral("Keine Bauteile mit Artikel und Menge."));
    for (const FormularDruckzeile& z : liste) {
        // Tested before a row is drawn, so a new page begins only when a row is left for it.
        if (y + h > d.scaleHeight() - Rand) {
            d.endDocument();
            kopf();
        }
        text(MengeRechts - d.textWidth(z.menge), y, z.menge);
        // 100 twips stay free before the next column, so an order number gets 4134 - 2634 - 100 =
        // 1400.
        text(BestellNrX, y, gekuerzt(d, z.bestellNr, ArtikelX - BestellNrX - 100));
        text(ArtikelX, y, gekuerzt(d, z.artikel, markeX - ArtikelX - 100));
        text(markeX, y, gekuerzt(d, z.marke, MarkeBreite));
        y += h * 1.2;
    }
    d.endDocument();
}

} // namespace reports

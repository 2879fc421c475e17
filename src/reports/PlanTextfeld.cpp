/*
 * Draws a free text field of the current set-up and converts its text between the stored form,
 * with "/" between lines, and the editor's CR LF form.
 */
#include "PlanTextfeld.h"
#include "DrawingSurface.h"
#include "PlanState.h"
#include "Textvariablen.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include <algorithm>

namespace reports {

void zeichneTextfeld(DrawingSurface& s, int i, double breite, double hoehe)
{
    if (i < 0 || i > 2)
        return;
    const PlanSetup& st = plan().aktSetup;
    s.clear();
    const int16_t groessen[3] = {st.PrintFontSize4, st.PrintFontSize5, st.PrintFontSize6};
    const double punkte = st.Bildfaktor * groessen[i];
    // A product of 0 or less sets no size, so the text takes whatever font size the surface has
    // after clear.
    if (punkte > 0)
        s.setFontSize(punkte);
    const double h = s.textHeight(QStringLiteral("!"));
    FeldListe zeilen;
    // The last bound keeps zeilen[j] inside the list: the lines start at element 1.
    const int anzahl = std::min({splitMitQuotes(st.DruckText[static_cast<size_t>(i)], zeilen, 10, QStringLiteral("/")),
                                 10, static_cast<int>(zeilen.size()) - 1});
    for (int j = 1; j <= anzahl; ++j) {
        QString zeile = zeilen[j];
        parseText(zeile);
        s.CurrentX = 0;
        // Half a line stays free at the top: with h = 240 the lines begin at 120, 360, 600.
        s.CurrentY = (j - 0.5) * h;
        s.drawText(zeile);
    }
    s.setLineWidth(1);
    // The frame needs black; the caller's colour is put back afterwards.
    const QColor vorher = s.foreColor();
    s.setForeColor(Qt::black);
    s.rectangle(0, 0, breite - 15, hoehe - 15);
    s.setForeColor(vorher);
    s.fill(breite - 100, hoehe - 100, breite - 15, hoehe - 15, Qt::black);
}

QString prephin(const QString& text)
{
    return ersetzeAlle(text, QStringLiteral("/"), QStringLiteral("\r\n"));
}

QString prepher(const QString& text)
{
    return ersetzeAlle(text, QStringLiteral("\r\n"), QStringLiteral("/"));
}

} // namespace reports

/*
 * Lays out a page of roof thumbnails for a project and carries out what the user does with them.
 * The grid is computed from the window size first and then filled with cells; no drawing happens
 * here. The browser can show a project other than the open one, so each action takes the shown
 * project's number and compares it with the one in state(). Loading and deleting are refused when
 * they differ, while opening a project acts only then.
 */
#include "DachBrowser.h"
#include "DachWechsel.h"
#include "ProjectState.h"
#include "ProjektDatei.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "ProjektLoeschen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Ordnerliste.h"
#include "platform/Ui.h"
#include <QDir>
#include <QHash>
#include <cmath>

namespace project {

namespace {

const QString ErstProjektWechseln = QStringLiteral("Dazu muß zuerst das Projekt gewechselt werden...");

} // namespace

// Whole columns and rows are counted by integer division, and the columns then share the full
// width: 700 wide gives 3 columns of 233. A negative size counts as 0.
DachBrowserRaster dachBrowserRaster(int32_t breite, int32_t hoehe, int32_t labelHoehe)
{
    DachBrowserRaster r;
    r.spalten = std::max(0, breite / 220);
    r.zeilen = std::max(0, hoehe / 75);
    // A grid area narrower than one column holds no thumbnail.
    if (r.spalten > 0)
        r.zellBreite = rundeBegrenzt(static_cast<double>(breite) / r.spalten);
    r.zeilenSchritt = labelHoehe + DachBrowserBildHoehe;
    return r;
}

std::vector<DachBrowserZelle> planeDachBrowser(int32_t p, int32_t abDach, const DachBrowserRaster& raster)
{
    std::vector<DachBrowserZelle> zellen;
    const int32_t plaetze = raster.plaetze();
    if (plaetze <= 0)
        return zellen;

    // The project folder is listed once; each roof number is then looked up by its exact name,
    // as a file test of "dach<r>.jpg" (letters in any case) would find it.
    QHash<QString, QString> bilder;
    const QString ordner = platform::resolvePath(projektOrdner(p));
    QDir dir(ordner);
    std::vector<platform::Ordnereintrag> liste;
    platform::listeOrdner(ordner, liste);
    for (const platform::Ordnereintrag& e : liste)
        if (e.datei && !e.versteckt() && e.name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) &&
            !bilder.contains(e.name.toLower()))
            bilder.insert(e.name.toLower(), dir.filePath(e.name));

    // Starts one below the first number to test, because the search loop increments before it
    // looks. Being 64 bits wide, r can step past the largest int32_t start number.
    int64_t r = std::max<int64_t>(abDach, 1) - 1;
    int32_t left = 0;
    int32_t top = 3;
    for (int32_t n = 1; n <= plaetze; ++n) {
        QString pfad;
        // r carries on from the previous cell, so gaps in the numbering leave no empty cell: with
        // pictures 1, 2 and 5, the third cell shows roof 5.
        for (;;) {
            ++r;
            pfad = bilder.value(QStringLiteral("dach") + QString::number(r) + QStringLiteral(".jpg"));
            if (!pfad.isEmpty() || r >= DachBrowserMaxDach)
                break;
        }
        // The search ends without a path only once r has reached DachBrowserMaxDach, so no later
        // cell could be filled either.
        if (pfad.isEmpty())
            break;
        DachBrowserZelle z;
        z.dachNr = static_cast<int32_t>(r);
        z.bildPfad = pfad;
        z.beschriftung = dachBrowserBeschriftung(z.dachNr);
        z.left = left;
        z.top = top;
        z.breite = raster.zellBreite;
        zellen.push_back(z);
        top += raster.zeilenSchritt;
        if (n % raster.zeilen == raster.zeilen - 1) {
            left += raster.zellBreite + 25;
            top = 3;
        }
    }
    return zellen;
}

QString dachBrowserBeschriftung(int32_t nr) { return QStringLiteral("Dach") + zahlTextL(nr); }

// Undoes dachBrowserBeschriftung by skipping the four letters of "Dach"; the two must change
// together.
int32_t dachNrAusBeschriftung(const QString& beschriftung) { return zahlLong(beschriftung.mid(4)); }

QString dachBrowserTitel() { return QStringLiteral("Dachbrowser Projekt:") + zahlTextL(state().projekt.Projektnummer); }

void dachBrowserBildKlick(int32_t browserProjekt, int32_t dachNr)
{
    if (browserProjekt != state().projekt.Projektnummer) {
        zeigMeldung(ErstProjektWechseln);
        return;
    }
    // Only the roof number is passed on, hence the project check above.
    SucheundLadeDach(dachNr);
}

int32_t dachBrowserProjektNr(const QString& eintrag) { return fuehrendeZahlLong(eintrag); }

void dachBrowserProjektOeffnen(int32_t browserProjekt, int32_t pos)
{
    if (browserProjekt != state().projekt.Projektnummer)
        waehleProjekt(pos);
}

// False means nothing was attempted: wrong project or question not answered with Yes. True also
// covers roofs that failed, which are reported together at the end.
bool dachBrowserLoeschen(int32_t browserProjekt, const std::vector<int32_t>& daecher)
{
    State& s = state();
    if (browserProjekt != s.projekt.Projektnummer) {
        zeigMeldung(ErstProjektWechseln);
        return false;
    }
    if (zeigMsgBoxCode(QStringLiteral("Sollen wirklich die selektierten Dächer unwiderruflich gelöscht werden ?"),
                       msgCode::YesNo | msgCode::Question, programmTitel()) != platform::Yes)
        return false;

    QString fehlerText;
    for (const int32_t nr : daecher) {
        // The roof on the desk is deleted: nothing may save it again under its number, show it
        // or undo into it.
        if (nr == s.dach.DachNummer)
            dachLoslassen();
        const QString fehler = loeschDach(nr);
        // A failure is logged and collected, and the loop goes on with the remaining roofs.
        if (!fehler.isEmpty()) {
            schreibProt(QStringLiteral("F:loeschDach:") + fehler);
            fehlerText += CrLf + QStringLiteral("Dach") + zahlTextL(nr) + QStringLiteral(": ") + fehler;
        }
    }
    fuelleDachListe();
    if (s.Combo2.isEmpty()) {
        dachLoslassen();
        dienste().versteckeDesk();
    } else {
        // The first list entry is chosen even if the roof on the desk was not among the deleted
        // ones.
        waehleDach(0);
    }
    if (!fehlerText.isEmpty())
        zeigMeldung(QStringLiteral("Nicht alle Dächer konnten gelöscht werden:") + fehlerText);
    return true;
}

} // namespace project

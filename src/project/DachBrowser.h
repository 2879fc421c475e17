#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace project {

// The roof browser shows the roofs of a project as a grid of thumbnails (the roof pictures
// projekte\pro<P>\dach<D>.jpg), each with a check box "Dach <D>" under it. This is its logic;
// the window only draws what it is told.

// Height of a thumbnail box; the picture is drawn at 0.7 of its own size into it.
constexpr int32_t DachBrowserBildHoehe = 160;
constexpr double DachBrowserBildFaktor = 0.7;
// Roof numbers beyond this are not searched.
constexpr int32_t DachBrowserMaxDach = 10000;

// Measures of the grid in pixels of the grid area.
struct DachBrowserRaster {
    int32_t spalten = 0;        // BrowserSpalten: width / 220, cut down
    int32_t zeilen = 0;         // BrowserZeilen: height / 75, cut down
    int32_t zellBreite = 0;     // width / columns, rounded
    int32_t zeilenSchritt = 0;  // check box height + 160
    int32_t plaetze() const { return spalten * zeilen; }
};
DachBrowserRaster dachBrowserRaster(int32_t breite, int32_t hoehe, int32_t labelHoehe);

// One thumbnail of the grid: the roof, its picture file, its check box caption and where the
// thumbnail box goes (the check box lies 1 pixel under it, at the same left).
struct DachBrowserZelle {
    int32_t dachNr = 0;
    QString bildPfad;
    QString beschriftung;
    int32_t left = 0;
    int32_t top = 0;
    int32_t breite = 0;
};

// The thumbnails of project p from roof number abDach on: the next roof pictures in number
// order, as many as the grid has places; the search ends at roof 10000. The first column
// holds one thumbnail less than the others.
std::vector<DachBrowserZelle> planeDachBrowser(int32_t p, int32_t abDach, const DachBrowserRaster& raster);

// The check box caption of roof nr ("Dach 5") and the roof number read back from it.
QString dachBrowserBeschriftung(int32_t nr);
int32_t dachNrAusBeschriftung(const QString& beschriftung);

// The window's caption: "Dachbrowser Projekt:" and the current project's number.
QString dachBrowserTitel();

// A click on a thumbnail of project browserProjekt: loads that roof when the project is the
// current one; otherwise the user is told to change the project first.
void dachBrowserBildKlick(int32_t browserProjekt, int32_t dachNr);

// A project chosen in the browser's list (entry at position pos of the project list): the
// number of the project to show. The main window opens it when it is not the current one;
// call after the grid was built.
int32_t dachBrowserProjektNr(const QString& eintrag);
void dachBrowserProjektOeffnen(int32_t browserProjekt, int32_t pos);

// "Selektierte Dächer löschen": after the question deletes the ticked roofs of the current
// project, rebuilds the roof list and loads its first roof. false when nothing was done (another
// project, or "Nein"); true when the grid is to be built again.
bool dachBrowserLoeschen(int32_t browserProjekt, const std::vector<int32_t>& daecher);

} // namespace project

#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace project {

// What deleting, renumbering, refreshing, importing and browsing roofs need of the main
// window and the side panels. The owners install their own; the defaults do the least these
// routines need, so they run and are tested without a window. (The roof switch, the roof
// drawing's pictures and the info label are reached through DachWechsel.h and DachDienste.h.)
struct DachVerwaltungDienste {
    // Moves a file or folder (resolved path) with everything in it to the trash. false with
    // the reason when it could not (also where the user has no trash of his own that nobody
    // else may open): nothing moved then. Default: platform::inDenPapierkorb.
    std::function<bool(const QString& pfad, QString* fehler)> papierkorb;

    // The STOP button of the main window: shown during a long run, pressed (StopGedrueckt),
    // and its flag cleared at the end of the run. Defaults: no button, never pressed.
    std::function<void(bool sichtbar)> zeigStopKnopf = [](bool) {};
    std::function<bool()> stopGedrueckt = [] { return false; };
    std::function<void()> stopZuruecksetzen = [] {};
    // The open-file dialog: the chosen files, each with its full path; empty on cancel.
    // Default: no window, which counts as cancel.
    std::function<QStringList(const QString& titel, const QString& ordner, const QString& filter)>
        dateiDialog = [](const QString&, const QString&, const QString&) { return QStringList(); };
    // The stand-ins the one instance starts with (DienstVorgabe.h).
    static DachVerwaltungDienste standard();
};

DachVerwaltungDienste& dachVerwaltungDienste();
// Back to the defaults (tests).
void resetDachVerwaltungDienste();

// Gives the roof file menu its deletion of one roof, of the empty roofs and its export
// (DachMenueDienste). Called once at start-up.
void installiereDachVerwaltung();

} // namespace project

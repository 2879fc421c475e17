#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace project {

// What deleting, renumbering, refreshing, exporting, importing and browsing roofs need of the
// main window, the side panels, the roof drawing, the roof switching and the mail dialog. The
// owners install their own; the defaults do the least these routines need, so they run and
// are tested without a window.
struct DachVerwaltungDienste {
    // Moves a file or folder (resolved path) with everything in it to the trash. false with
    // the reason when it could not (also where the file system has no trash). Default:
    // QFile::moveToTrash.
    std::function<bool(const QString& pfad, QString* fehler)> papierkorb;

    // The STOP button of the main window: shown during a long run, pressed (StopGedrueckt),
    // and its flag cleared at the end of the run. Defaults: no button, never pressed.
    std::function<void(bool sichtbar)> zeigStopKnopf = [](bool) {};
    std::function<bool()> stopGedrueckt = [] { return false; };
    std::function<void()> stopZuruecksetzen = [] {};
    // Roof drawing: the preview picture pictures\pro<P>_dach<D>.jpg of the current roof (the
    // thumbnail and the info label are the roof's services, DachDienste).
    std::function<void()> autobildspeichern = [] {};

    // The lowest roof number from 1 that the open project does not use. Default: counted
    // from projekt.DachNr.
    std::function<int32_t()> sucheneueDachnummer;
    // Selects the first entry of the roof list whose leading number is nr, which loads that
    // roof; nothing happens when none has it. Default: waehleDach on the list model.
    std::function<void(int32_t nr)> sucheUndLadeDach;

    // The open-file dialog: the chosen files, each with its full path; empty on cancel.
    // Default: no window, which counts as cancel.
    std::function<QStringList(const QString& titel, const QString& ordner, const QString& filter)>
        dateiDialog = [](const QString&, const QString&, const QString&) { return QStringList(); };

    // The mail dialog, shown modally; modus 1 sends the export files of the current roof.
    std::function<void(int modus)> zeigEMail = [](int) {};
    // Focus back to the left bar of the main window.
    std::function<void()> leftBarFokus = [] {};
};

DachVerwaltungDienste& dachVerwaltungDienste();
// Back to the defaults (tests).
void resetDachVerwaltungDienste();

} // namespace project

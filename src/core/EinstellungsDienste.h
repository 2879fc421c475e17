#pragma once
#include <QString>
#include <functional>

namespace core {

// What the settings, the options model and the data-folder options need of other parts of
// the program. Each is installed by the part that owns it; an empty entry does nothing (or
// answers as noted), so the settings work without a window.
struct EinstellungsDienste {
    // Side panels: set up at start (panel colours, layout table); write the layout table
    // ("containers.ini"), false when a step failed.
    std::function<void()> init_cxy;
    std::function<bool()> writeContainerTabelle;
    // Caption labels of the option and layer check boxes.
    std::function<void()> init_labels;

    // Roof drawing.
    std::function<void()> hideBauteile;
    std::function<void(int keinVollerExtraReset)> allesneu;
    std::function<void(int anaus, int which)> layerSichtbar;
    // The layer box's own click (the drawing stores the state and shows or hides the layer).
    // Empty: shows or hides the layer with layerSichtbar unless CLayerIgnorieren is set.
    std::function<void(int layer, int wert)> layerKlick;
    // The "Reset" button of the side panel: repaint the button, full redraw.
    // Empty: full redraw (allesneu with 0).
    std::function<void()> command13Click;
    // The quick-info box on the desk: shown or hidden and moved to (left, top) pixels.
    std::function<void(bool sichtbar, int left, int top)> quickInfo;
    // Hides the two crosshair lines and the crosshair label.
    std::function<void()> fadenkreuzVerbergen;
    // Rebuilds the background pictures with brightness and contrast.
    std::function<void(int helligkeit, int kontrast)> machHintergruende;

    // Start-up and roof.
    std::function<void()> splashVerbergen;
    // The data-folder options dialog, modal; true when it was confirmed with OK.
    std::function<bool()> netzwerkDialog;
    // Before the dialog opens: saves a changed roof and a changed project record; where either
    // save failed or was stopped, asks the planner once. True when the project may be left
    // (saved, or the changes dropped by the planner); false keeps the dialog shut. Empty:
    // nothing to save.
    std::function<bool()> projektDarfGehen;
    // The roof on the desk is let go unsaved: it names no roof of its project any more, so no
    // later save writes it anywhere (before the library is reloaded, which clears the desk,
    // and before the data folder changes under it).
    std::function<void()> dachLoslassen;
    // The project open is left for the state without a project, its roof let go, its record
    // saved into its own folder and its lock released: before the data folder changes, so that
    // nothing of it is ever saved into the new folder's project of the same number.
    std::function<void()> projektLoslassen;
    // Reloads the component library and the toolbox from the data folder.
    std::function<void()> performLoading;
    // The open-file dialog: title, start folder, filter, flags; the chosen path or "" on cancel.
    std::function<QString(const QString& titel, const QString& ordner, const QString& filter, int flags)>
        zeigDateiDialog;
};

EinstellungsDienste& einstellungsDienste();
// All entries empty again (tests).
void resetEinstellungsDienste();

} // namespace core

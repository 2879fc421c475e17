#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace app {

// What the start-up and the shut-down need of the library, the roof, the reports, the side
// panels and the data-server exchange. Each folder installs its part when it is there; the
// stand-ins installed by resetStartDienste() do the least the start-up needs, so the
// program starts (and tests run) without those folders.
struct StartDienste {
    // ---- Data server (empty WebPfad: nothing is asked) ----
    // The access dialog, modal; may set WebPfad and WebFolder.
    std::function<void()> zugangDialog;
    // 0 when the data server's network can be reached.
    std::function<int()> checkInternetAn;
    std::function<void(int)> checkProgrammUpdate;
    // Version of the component list on the data server; 0 when unknown.
    std::function<int32_t()> HolServerListeVersion;
    // The component pool window, modal.
    std::function<void()> zeigPoolEditor;

    // ---- Reports and printing ----
    std::function<void()> LadeArtikelListe;
    std::function<void()> initKategorien;
    std::function<void()> LadePreisListe;
    // After a first run unpacked the data folders: the article list again when it is empty.
    std::function<void()> LadeArtikelListeWennLeer;
    std::function<void()> initPapiergroessen;
    std::function<void(const QString&)> LadePrintJob;
    std::function<void()> applyPrintJob;
    std::function<void(const QString&)> SavePrintJob;
    std::function<void()> setzePlanFarben;

    // ---- Component library and toolbox ----
    // Loads the library of NetzWerkPfad\bauteile; true when it found component files.
    std::function<bool()> ladeBauteileTool;
    // Reads the toolbox cells of a definition file; builds the toolbox grid.
    std::function<void(const QString&)> LadeToolRef;
    std::function<void(int)> machToolbar;
    // Writes the default toolbox definition and builds the toolbox from it.
    std::function<void()> resetToolDef;

    // ---- Roof drawing ----
    std::function<void()> loescheBauteile;
    std::function<void()> initform;
    std::function<void()> LoadErsatzBilder;

    // ---- Roof ----
    // True when the current roof has unsaved changes; savedach writes it, false when it could
    // not (the planner was told why).
    std::function<bool()> dachGeaendert;
    std::function<bool()> savedach;

    // ---- Side panels ----
    std::function<void()> belegeContainerGrund;
    // The four bar lists sized to the panel arrays and filled with them in index order.
    std::function<void()> fuelleLeistenContainer;
    std::function<void()> startColors;
    std::function<void()> check_czlisten;

    // ---- Program end ----
    // Ends the event loop (tests replace it).
    std::function<void()> beenden;
};

StartDienste& startDienste();
// Back to the stand-ins (tests).
void resetStartDienste();

} // namespace app

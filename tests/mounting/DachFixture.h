#pragma once
#include "common/TestSupport.h"
#include "core/Bauteil.h"
#include "mounting/Montagerecord.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/Dach.h"
#include "project/ProjectState.h"
#include <QList>
#include <QStringList>
#include <QString>
#include <cstdint>
#include <ostream>

namespace montagetest {

// A roof for the mounting tests, built in a line or two:
//
//     DachFixture f(10000, 6000);   // roof 10 000 x 6 000 mm, empty
//     f.sparrendach().eindeckung(0).sparren(400, 800, 12)
//      .modulFeld(1000, 1000, 5, 3, "Modul370").gruppe(1).selektiert()
//      .sperrflaeche(7000, 500, 1000, 800)
//      .teil("Schiene40", 0, 1500, 8000).gruppe(1, 1)
//      .bibliothek();
//
// Construction resets every state the mounting touches (components and library, settings,
// protocol, project and roof, layers, editing, mounting), makes a scratch data folder the
// working folder and NetzWerkPfad, with the project and roof folders projekte\pro1\dach1\ of
// the current project 1 and roof 1, installs a ScriptedUi (ui()) and a manual clock (uhr()).
// The destructor resets the same states again.
//
// Components are placed as a loaded roof holds them: Bauteile(1..n) in call order, each with
// its Nummer, Rechteck, desk image and an Id "<library Id>@<n>", copied from the sample library data\bauteile
// of the source tree (so sizes, categories and offsets are those of the shipped components)
// whether or not bibliothek() is called. bibliothek() copies that sample folder into the
// scratch data folder (with default1.mko to default4.mko) and loads it into ToolBauteile.
//
// gruppe() and selektiert() stamp the components that the call before them placed, so a
// group is written after what it groups. letzte() lists those components.
class DachFixture {
public:
    DachFixture(int32_t breite, int32_t hoehe);
    ~DachFixture();
    DachFixture(const DachFixture&) = delete;
    DachFixture& operator=(const DachFixture&) = delete;

    // Rafters (Pfetten 0) or purlins (Pfetten 1); covering 0 tiles, 1 sheet on purlins,
    // 2 trapezoid sheet with sheet screws.
    DachFixture& sparrendach();
    DachFixture& pfettendach();
    DachFixture& eindeckung(int32_t art);

    // anzahl rafters over the full roof height, the first at x = start (left edge), then every
    // abstand mm; "Sparren" of the sample library, 80 mm wide unless breite says otherwise.
    DachFixture& sparren(int32_t start, int32_t abstand, int32_t anzahl, int32_t breite = 80);
    // anzahl purlins over the full roof width, the first at y = start (top edge); "Pfette".
    DachFixture& pfetten(int32_t start, int32_t abstand, int32_t anzahl, int32_t hoehe = 100);
    // Mounting lines of a sheet roof (layer 10): upright ("MontagelinieSenkrecht", the first
    // at x = start) or across ("Montagelinie", the first at y = start), over the whole roof.
    DachFixture& montagelinien(int32_t start, int32_t abstand, int32_t anzahl, bool senkrecht = true);

    // One module with its top left corner at (x, y).
    DachFixture& modul(int32_t x, int32_t y, const QString& id = QStringLiteral("Modul370"));
    // spalten x zeilen modules from (x, y), row by row, luftX and luftY mm apart. The module's
    // library category says its class: "Modul370" is upright (R1), "Modul370quer" across (R2).
    DachFixture& modulFeld(int32_t x, int32_t y, int32_t spalten, int32_t zeilen,
                           const QString& id = QStringLiteral("Modul370"), int32_t luftX = 20, int32_t luftY = 20);
    // A blocking area (layer 7).
    DachFixture& sperrflaeche(int32_t x, int32_t y, int32_t breite, int32_t hoehe);
    // Any component of the sample library, e.g. a mounting part; its library size unless
    // breite or hoehe are given (a rail's length).
    DachFixture& teil(const QString& id, int32_t x, int32_t y, int32_t breite = 0, int32_t hoehe = 0);

    // The components of the call before: mounting group nummer (and type typ, when not 0).
    DachFixture& gruppe(int32_t nummer, int32_t typ = 0);
    // The components of the call before: selected.
    DachFixture& selektiert();

    // The roof's kind ("Flach", "Pult", "Sattel", "Trog", "Walm" as the roof dialog stores it,
    // or any other spelling), pitch in degrees and building height in mm (0: none given).
    DachFixture& dachart(const QString& art, float winkel, int32_t gebaeudeHoehe);
    // The ridge width of a hip roof in mm.
    DachFixture& firstbreite(int32_t breite);
    // The project's site: wind zone, snow-load zone, terrain category and altitude in m.
    DachFixture& standort(const QString& windzone, const QString& schneezone, const QString& gelaende,
                          int32_t hoehe);

    // Copies the sample library into the data folder and loads it into ToolBauteile.
    DachFixture& bibliothek();
    // A small library of sample components: the desk at 1, then ids at 2, 3, ... in the given
    // order, so that indices stay put whatever the sample folder holds. Nothing is copied.
    DachFixture& bibliothek(const QStringList& ids);

    // Appends a library component of the given layer, category and variant to ToolBauteile
    // and returns its index (library lists with exactly the entries a case needs).
    static int32_t toolTeil(const QString& id, int16_t layerNr, const QString& kategorie,
                            const QString& variante = {});

    project::Dach& dach();
    project::Projekt& projekt();
    int32_t anzahl() const;
    Bauteil& bauteil(int32_t i);
    const QList<int32_t>& letzte() const { return letzte_; }
    // Index in ToolBauteile of the library component with this Id (0: none).
    static int32_t tool(const QString& id);
    // The scratch data folder and the current roof's folder, both ending with "/".
    QString datenOrdner() const;
    QString dachOrdner() const;
    platform::ScriptedUi& ui() { return ui_.get(); }
    platform::ManualClock& uhr() { return uhr_; }

    // The record of a sample library component (data\bauteile\<id>.bau of the source tree).
    static Bauteil musterBauteil(const QString& id);

    // Makes r a request the run takes for type typ on the current roof, as the dialog would
    // confirm it: the type, the sample rails of the type's classes, the covering's hook or
    // connector and the dialog's default lengths; the other fields stay. Needs the library.
    static void gueltigerAuftrag(mounting::Montagerecord& r, int16_t typ);

    // Mounts the modules of group g as type 1 with the sample library's default request, as
    // "&Montage" would; false when the request could not be read. Needs the library.
    bool montiereGruppe(int32_t g);

private:
    int32_t stelle(Bauteil b, int32_t x, int32_t y);
    void resetAlles();

    testsupport::ScratchDir dir_;
    platform::ScopedScriptedUi ui_;
    platform::ManualClock uhr_;
    QList<int32_t> letzte_;
};

} // namespace montagetest

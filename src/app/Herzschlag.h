#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

namespace app {

// The kind of the main window's active control, as far as the focus keeper cares.
enum class ControlArt { Sonstiges, TextBox, ComboBox, ListBox };

struct AktivesControl {
    QString name;   // empty when no control of the main window has the focus
    ControlArt art = ControlArt::Sonstiges;
};

// The picture of a placed component on the desk, as the marker follows it.
struct BauteilBildInfo {
    bool da = false;        // false: there is no picture for that component
    bool sichtbar = false;
    QPoint position;        // top left on the desk, pixels
    QSize groesse;          // pixels
    bool dachflaeche = false;   // the roof surface: its frame would be the desk's edge
};

// What the heartbeat does to the main window's controls. Every method has a harmless
// default, so a window that lacks a control (or a test) overrides only what it has.
class HerzschlagFenster {
public:
    virtual ~HerzschlagFenster() = default;

    // Screen saver: the mouse position in screen pixels as the window system last reported
    // it (no round trip to the display server; moves over other programs' windows are not
    // reported); the position asked of the window system now, which the heartbeat does once
    // before the saver comes; the saver panel over the client area with the splash picture,
    // and its removal.
    virtual QPoint mausPosition() const { return {}; }
    virtual QPoint mausPositionErfragen() { return mausPosition(); }
    virtual bool schonerSichtbar() const { return false; }
    virtual bool zeigeSchoner() { return false; }   // true when it is visible afterwards
    virtual void schonerWackelt() {}

    // Unloads the toolbox cells (and their caption labels) above the given count.
    virtual void kuerzeToolzellen(int32_t anzahl) { (void)anzahl; }
    // Frees a window-update lock that a layout run forgot.
    virtual void layoutWachhund() {}

    // Status panel 1 and the name of the control under the mouse.
    virtual QString controlUnterMaus() const { return {}; }
    virtual void zeigeStatusPanel1(const QString& text) { (void)text; }

    // Delete key: pressed since the last question (the question consumes it); whether the
    // main window is the active window; whether its focus is in a widget that takes text
    // or a selection of its own (text, combo and list boxes), where Delete is that widget's.
    virtual bool entfGedrueckt() { return false; }
    virtual bool hauptfensterAktiv() const { return false; }
    virtual bool fokusInEingabefeld() const { return true; }

    // True when the mouse pointer is outside the main window (its edge counts as outside).
    virtual bool checkoutofMain() const { return false; }
    // True while the screen has a pointer of the program's own (an hourglass or a special
    // one): only then can leaving the window change it, and only then is it asked.
    virtual bool sonderZeiger() const;
    virtual AktivesControl aktivesControl() const { return {}; }
    virtual void PLeftBarSetFocus() {}
    // The first information line li(0).
    virtual void setzeInfoZeile0(const QString& text) { (void)text; }

    // The marker Led of the current component.
    virtual QSize ledGroesse() const;
    virtual void setzeLedGroesse(int breite, int hoehe) { (void)breite, (void)hoehe; }
    virtual void setzeLedSichtbar(bool sichtbar) { (void)sichtbar; }
    virtual void setzeLedPosition(QPoint p) { (void)p; }
    // The frame round the current component (desk pixels); an empty rectangle hides it.
    virtual void setzeAktRahmen(const QRect& r) { (void)r; }
};

// Services of other folders that the heartbeat calls. Empty entries skip their step; the
// pointers name state owned elsewhere and are read only when set.
struct HerzschlagDienste {
    // Automatic mounting: set while a mounting run is under way.
    int16_t* BlockAutoSave = nullptr;
    // Statistics of all groups, and the text of the group information for li(0).
    std::function<void(int32_t gruppe)> Gesamtstatistik;
    std::function<QString(int32_t gruppe)> zeigGruppenInfo;
    // The roof changed since the last tick (marked changed, loaded, reloaded or mounted): what
    // shows a list of it builds the list again.
    std::function<void()> dachGeaendert;
    // Editing: tick of the last key that checkkey handled; reference point of the distance
    // display; the pixel position of a pending quick-info box.
    int64_t* letzteTasteZeit = nullptr;
    int32_t* BezugspunktX = nullptr;
    int32_t* BezugspunktY = nullptr;
    int32_t* QuickInfoX = nullptr;
    int32_t* QuickInfoY = nullptr;
    // Roof drawing: the quick-info box, the region pictures, and a component's picture.
    std::function<void(int32_t nr, int32_t x, int32_t y)> zeigInfo;
    std::function<void()> updateRegions;   // rebuilds and clears RegionsNeu
    std::function<void()> releasePicnr;
    std::function<BauteilBildInfo(int32_t nr)> bauteilBild;
    // The waits, the roof save and the roof reload of the purge (real ones by default; tests
    // replace them). The save: false when it failed (the planner was told why).
    std::function<void(float)> warteMitDoEvents;
    std::function<bool()> savedach;
    std::function<void(int noShow, int siko)> dachLadenCombo2;
    // Key state (real ones by default).
    std::function<bool()> altGedrueckt;
    std::function<bool()> shiftGedrueckt;

    static HerzschlagDienste standard();
};

HerzschlagDienste& herzschlagDienste();
void resetHerzschlagDienste();

// The heartbeat of the main window: all periodic work, one tick every 50 ms. Each piece of
// work keeps its own interval, measured with platform::tickCount(), so tests drive it with
// a manual clock and call tick() themselves.
class Herzschlag {
public:
    static constexpr int IntervallMs = 50;

    explicit Herzschlag(HerzschlagFenster& fenster) : f_(fenster) {}

    // One tick (TimerAnimation.Timer). Also called directly by long loops to keep the
    // window alive.
    void tick();

    void checkSchoner();
    void checkKeystate();
    // The current component's frame follows its image (moved, resized, zoomed, deleted);
    // a click runs it at once.
    void aktRahmen();
    // Unchecks "Blinken an/aus"; the option's own handler stops the blinking.
    static void blinkenaus();

    // The state kept between ticks.
    QString StatusText;
    int64_t StatusTextZeit = 0;
    QString FokusName;
    int64_t FokusZeit = 0;
    int64_t BereinigungZeit = 0;
    // The purge's save failed: it waits, untold, until a save of the roof works (or another roof
    // is loaded); BereinigungStand holds the counts of saves and roofs (project::State's
    // DachGesichert, DachFolge) as they were then.
    int16_t BereinigungWartet = 0;
    std::pair<uint64_t, uint64_t> BereinigungStand;
    int64_t BlinkZeit = 0;
    QString BlinkLayerStand;
    int16_t RegionenFreigegeben = 0;
    int16_t LedSichtbar = 0;
    QRect AktRahmen;
    int64_t letzteBewegungZeit = 0;
    QPoint MausPosition;
    QPoint SchonerPosition;
    int16_t SchonerAn = 0;

    // Names the focus keeper leaves alone.
    QString LeftbarName = QStringLiteral("PLeftbar");
    QStringList behalteFokus = {QStringLiteral("PLeftbar"), QStringLiteral("Combo1"), QStringLiteral("Combo2")};

private:
    void statusText(int64_t jetzt);
    void fokusHueter(int64_t jetzt);
    void statistik();
    void bereinigung(int64_t jetzt);
    void blinken(int64_t jetzt);
    void regionen();
    void led();

    HerzschlagFenster& f_;
};

// The tick of the main window's heartbeat, for long loops that keep the window alive between
// their steps; nothing while no main window exists.
void TimerAnimation_Timer();
// Stops and restarts the heartbeat's timer.
void setzeTimerAnimation(bool an);

} // namespace app

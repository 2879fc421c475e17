#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QWidget;

// The side panels of the main window as the layout sees them: 23 panels in four arrays, four
// bars that hold them one after another, and the parking box of the hidden ones. The layout
// works on the small interfaces below, so tests drive it with plain objects and no window.

namespace panels {

class Leiste;

// One side panel: its place in the bar model, its state and the sizes it reports.
// Sizes along a bar are twips; places and cross sizes are pixels of the bar that holds it.
class SeitenPanel {
public:
    virtual ~SeitenPanel() = default;
    // The bar (0 hidden, 1 left, 2 top, 3 right, 4 bottom) and the 0-based place in it.
    virtual int16_t ziel() const = 0;
    virtual void setZiel(int16_t wert) = 0;
    virtual int16_t reihe() const = 0;
    virtual void setReihe(int16_t wert) = 0;
    // 0 expanded, 1 collapsed; a write applies the state at once.
    virtual uint8_t Status() const = 0;
    virtual void setStatus(uint8_t wert) = 0;
    // 0 the panel stands in a column (its length is its height), 1 in a row (its width).
    virtual int16_t Style() const = 0;
    virtual void setStyle(int16_t wert) = 0;
    virtual uint8_t HasFixedSize() const = 0;
    virtual int32_t getCollapsedSize() const = 0;
    virtual int32_t getExpandedSize() const = 0;
    virtual int32_t getFixedSize() const = 0;
    virtual void setExpandedSize(int32_t twips) = 0;
    virtual void setLeft(int32_t pixel) = 0;
    virtual void setTop(int32_t pixel) = 0;
    virtual void setWidth(int32_t pixel) = 0;
    virtual void setHeight(int32_t pixel) = 0;
    // Makes the bar (or the parking box) the panel's container.
    virtual void setzeContainer(Leiste& leiste) = 0;
};

// A bar or the parking box: its inner size in pixels.
class Leiste {
public:
    virtual ~Leiste() = default;
    virtual int32_t ScaleWidth() const = 0;
    virtual int32_t ScaleHeight() const = 0;
    // The widget behind it; none in tests.
    virtual QWidget* widget() const { return nullptr; }
    // The layout tells the bar how far its panels reach along it (pixels); a bar that scrolls
    // makes that much reachable.
    virtual void setzeInhaltLaenge(int32_t pixel) const { (void)pixel; }
};

// The slide-in holder of a bar: 0 open, 1 slid in to its grip.
class LeistenHalter {
public:
    virtual ~LeistenHalter() = default;
    virtual uint8_t Status() const = 0;
    virtual void setStatus(uint8_t wert) = 0;
};

// The panel arrays in their fixed order, and the bars by their `ziel` value.
enum PanelFeld { Cx = 0, Cy = 1, Cz = 2, Cw = 3 };
enum LeistenZiel { Versteckt = 0, Links = 1, Oben = 2, Rechts = 3, Unten = 4 };

// The panel-alone state of one bar: whether it is on, the states of the bar's panels when it
// began ("0" or "1" per place), and the panel that is alone.
struct AlleinZustand {
    bool AlleinAktiv = false;
    QString AlleinStatus;
    int32_t AlleinZiel = 0;
    int32_t AlleinReihe = 0;
};

// The panel model of the main window. It holds no panel: the window owns them, and these are
// views of them that live as long as the window.
struct Seitenleisten {
    // cx, cy, cz, cw, each in index order.
    std::array<std::vector<SeitenPanel*>, 4> felder;
    // The parking box Picture8 and the bars left, top, right, bottom (ziel 1 to 4).
    Leiste* parkplatz = nullptr;
    std::array<Leiste*, 4> leisten{};
    // The holders in the order of the container table: top, left, right, bottom.
    std::array<LeistenHalter*, 4> halter{};
    // Per bar (left, top, right, bottom) its panels by place; an element may be empty when
    // the places of a bar have a gap.
    std::array<std::vector<SeitenPanel*>, 4> LeistenContainer;
    // The panel-alone state per bar (left, top, right, bottom).
    std::array<AlleinZustand, 4> allein;
    // The height in twips last given to each list of the right-bar panels cz(0) to cz(5).
    std::array<int32_t, 6> ListenHoehe{};

    // The bar of ziel 1 to 4; none for any other value.
    Leiste* leiste(int ziel) const;
    std::vector<SeitenPanel*>* container(int ziel);
};

// Every array into its own bar, in index order (ziel 1 to 4 for cx, cy, cz, cw); no Status is
// touched.
void belegeContainerGrund(Seitenleisten& s);
// The four lists sized to the arrays and filled with them in index order (the start-up's
// state before the first table is read).
void fuelleLeistenContainer(Seitenleisten& s);
// Numbers the panels of each bar anew from 0, by their places and then by array order, so
// places with gaps or repeats leave no panel out of its bar.
void nummeriereLeistenNeu(Seitenleisten& s);
// Puts every panel into its bar or the parking box with the bar's Style, rebuilds the four
// lists from ziel and reihe and gives the panels of each bar its cross size. A place outside
// its bar's list ends the run with the lists built so far: false, with the reason.
bool check_containers(Seitenleisten& s, QString* fehler = nullptr);
// The cross size of every panel in a bar: 1 pixel in from the bar's edge, 2 pixels less than
// the bar. check_containers ends with it; a bar whose cross size changed (a narrower window,
// a scroll bar that came or went) takes it again.
void setzeQuergroessen(Seitenleisten& s);
// Lays out one bar: the share of the bar's length for each expanded panel without a fixed
// size (halves to even), then the panels one after another from 0, without gaps. A share
// below the title band takes the title band's place. Empty elements are left out; an empty
// list lays out nothing. The bar learns how far its panels reach.
void check_cx(std::vector<SeitenPanel*>& xx, const Leiste& mama);
// check_cx for the bars left, top, right, bottom.
void check_cx_alle(Seitenleisten& s);

} // namespace panels

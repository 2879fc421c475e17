#pragma once
#include "Herzschlag.h"
#include <QObject>
#include <QPointer>

class QFrame;
class QLabel;
class QTimer;
class QWidget;
namespace controls {
class ctlFlip;
}

namespace app {

class MDIForm1;

// The name the status panel shows for a widget: the control's name (array elements carry
// their index) and a blank; "Mainform" for the main window itself; for a widget of another
// window its class and title. Empty for no widget.
QString controlName(const QWidget* w, const QWidget* hauptfenster);
// The kind of control a focus widget is: text, combo or list box, or anything else.
ControlArt controlArt(const QWidget* w);

// The heartbeat on the main window: the 50 ms timer TimerAnimation, the marker Led on the
// desk, the screen-saver panel and the Delete key. Lives as long as the window (its child).
class HerzschlagAnbindung : public QObject, public HerzschlagFenster {
    Q_OBJECT
public:
    explicit HerzschlagAnbindung(MDIForm1& w);
    ~HerzschlagAnbindung() override;

    Herzschlag& herzschlag() { return herz_; }
    // The collapsed lower bar blinks while the statics or the warnings button does.
    void checkBlinkerei();
    QTimer* TimerAnimation = nullptr;
    // Whoever marks a component sets it to 24 x 24 over the component (a QLabel that shows the
    // component's number); the heartbeat shrinks it.
    QFrame* Led = nullptr;
    // A thin frame in the selection colour round the current component: the marker shrinks
    // to a dot, the frame shows what a click made current.
    QFrame* AktRahmen = nullptr;
    // The screen-saver panel, a bar holder, and the picture it shows.
    controls::ctlFlip* Schoner = nullptr;
    QLabel* SchonerBild = nullptr;

    QPoint mausPosition() const override;
    QPoint mausPositionErfragen() override;
    bool schonerSichtbar() const override;
    bool zeigeSchoner() override;
    void schonerWackelt() override;
    void layoutWachhund() override;
    QString controlUnterMaus() const override;
    void zeigeStatusPanel1(const QString& text) override;
    bool entfGedrueckt() override;
    bool hauptfensterAktiv() const override;
    bool fokusInEingabefeld() const override;
    bool checkoutofMain() const override;
    bool sonderZeiger() const override;
    AktivesControl aktivesControl() const override;
    void PLeftBarSetFocus() override;
    void setzeInfoZeile0(const QString& text) override;
    QSize ledGroesse() const override;
    void setzeLedGroesse(int breite, int hoehe) override;
    void setzeLedSichtbar(bool sichtbar) override;
    void setzeLedPosition(QPoint p) override;
    void setzeAktRahmen(const QRect& r) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    MDIForm1& w_;
    Herzschlag herz_;
    bool entf_ = false;
    int16_t schonerTiefe_ = 0;
    // The top-level window under the pointer and the pointer stand it was found at: it changes
    // only with an event of the window system (controls/Zeigerwache.h).
    mutable QPointer<QWidget> fensterUnterMaus_;
    mutable uint32_t fensterStand_ = 0;
    mutable bool fensterGesucht_ = false;
};

} // namespace app

#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace app {

class MDIForm1;

// While a long run lets the event loop run, the user's input reaches only the STOP buttons
// (the main window's and the progress window's), the dialogs the run opens and the windows of
// the run's own (the download window): a click into the desk or a menu shortcut would start a
// second command on a roof that is half loaded or half mounted. Timers and painting go on.
// During a refresh the program started itself (core::LaufArt::Auffrischung: an open list
// following the roof) nothing is thrown away: the first click, key or close ends the refresh,
// and every input that came meanwhile is kept and handed on in order once the run has ended.
class EingabeSperre : public QObject {
    Q_OBJECT
public:
    explicit EingabeSperre(QObject* parent = nullptr) : QObject(parent) {}
    // Widgets (with their children) that still take input.
    void erlaube(QWidget* w) { erlaubt_.append(w); }
    // A window of the run's own: takes input and may be closed (its close box is its cancel).
    void erlaubeFenster(QWidget* w) { fenster_.append(w); }
    void entferneFenster(QWidget* w) { fenster_.removeAll(w); }
    // The input kept during a refresh, to where it was sent, in order; kept on while a run is
    // under way (a refresh begun since then ends at once).
    void liefereGehalteneEingaben();
    // How many inputs wait.
    int gehalten() const { return static_cast<int>(gehalten_.size()); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool erlaubt(const QObject* o) const;
    bool waehrendAuffrischung(QObject* o, QEvent* e);
    QList<QPointer<QWidget>> erlaubt_;
    QList<QPointer<QWidget>> fenster_;
    struct Gehalten {
        QPointer<QObject> ziel;
        std::unique_ptr<QEvent> ereignis;
    };
    std::vector<Gehalten> gehalten_;
};

// Installs core::langeArbeitDienste(): STOP is the main window's STOP (the flag the long runs
// poll), the input guard and the STOP button while a run lasts, the progress window after a
// second. Called once at start-up, after installiereDachVerwaltung.
void installiereLangeArbeit(MDIForm1& hauptfenster);

} // namespace app

#pragma once
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;
class QListView;
class QListWidget;
class QPushButton;

namespace app {

// "Informationen Montagegruppen": the roof overview list beside the main window, for a look
// at the figures while the side panels are closed.
class InfoGruppen : public QWidget {
    Q_OBJECT
public:
    // `desk`: the central frame between the bars, where the window may stand when the screen
    // has no room beside the main window.
    explicit InfoGruppen(QWidget* hauptfenster, QWidget* desk = nullptr);
    QListWidget* List1 = nullptr;
    // Fills the list with the overview lines and shows the window without blocking and
    // without taking the focus; a hidden window takes its place anew, an open one stays
    // where the user left it.
    void zeige(const QStringList& zeilen);
    // After the roof's components changed or went, while the window is open: the overview of
    // the roof as it is now, nothing while no roof or no component is on the desk. A closed
    // window stays closed, and nothing is counted for it.
    void erneuere();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* hauptfenster_;
    QPointer<QWidget> desk_;
};

// The window's place (all in screen pixels): its left edge at the main window's right edge
// and its top at the screen's top while the screen has room there; else left of the main
// window; else inside the desk at its upper right corner, never over the bars. The height
// shrinks to what the chosen place has.
QRect infoGruppenPlatz(const QRect& hauptfenster, const QRect& desk, const QSize& fenster, const QRect& bildschirm);

// "Warnungen": the warnings of the mounting runs until the user clears them. "OK" minimises
// it, "Alle Warnungen löschen" clears the list and closes it.
class Warnungsfenster : public QWidget {
    Q_OBJECT
public:
    explicit Warnungsfenster(QWidget* eltern = nullptr);
    QPushButton* Command1 = nullptr;   // "OK"
    QPushButton* Command2 = nullptr;   // "Alle Warnungen löschen"
    QListView* List1 = nullptr;
    QLabel* Label1 = nullptr;          // the hint below the list

signals:
    void geschlossen();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

} // namespace app

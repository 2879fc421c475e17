#pragma once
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
    explicit InfoGruppen(QWidget* hauptfenster);
    QListWidget* List1 = nullptr;
    // Fills the list with the overview lines and shows the window without blocking.
    void zeige(const QStringList& zeilen);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* hauptfenster_;
    bool platziert_ = false;
};

// The window's place: its left edge at the main window's right edge, top 0; a window that would
// start right of the screen is moved so that its right edge meets the screen's right edge.
QPoint infoGruppenPlatz(const QRect& hauptfenster, int breite, int bildschirmBreite);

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

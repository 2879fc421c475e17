#pragma once
#include <QObject>
#include <QString>
#include "net/Update.h"

class QWidget;

namespace app {

class MDIForm1;

// The notice and the update file of the update check.
using net::UpdateHinweis;
using net::UpdateDatei;

// The protocol lines of a quit that nobody could refuse while the roof or the project record
// was not saved.
inline const QString BeendetOhneDach =
    QStringLiteral("F:Programmende:Dach nicht gespeichert, seine Änderungen sind verloren");
inline const QString BeendetOhneProjekt =
    QStringLiteral("F:Programmende:Projekt nicht gespeichert, seine Änderungen sind verloren");

// The exit command "&Beenden": saves the roof and a changed project record, sets BeendenLaeuft
// and closes the main window. When a save failed or was stopped the planner is asked once
// ("Dach konnte nicht gespeichert werden. Trotzdem beenden?", project::programmDarfEnden); No
// leaves the flag unset and the window open.
void beendeProgramm(MDIForm1& w);
// The main window is about to close, for whatever reason: runs the exit command once unless
// it is already under way. False when the exit command declined (the roof could not be
// saved and the user chose to stay): the window stays open.
bool Form_QueryUnload(MDIForm1& w);
// The unload steps: releases the project lock, writes the print job and the settings, closes
// every other window, tells about a downloaded update and ends the event loop. Runs once.
void Form_Unload(MDIForm1& w);

// Closes every window of the program but `ausser`, the last opened first, and unloads the
// protocol window whether it was ever shown or not, so the run's lines reach prot.txt.
void entladeFenster(const QWidget* ausser);

// Runs the shut-down from every way of closing the main window: its close box, the window
// manager, the session's end and a quit of the application.
class Beendenwaechter : public QObject {
    Q_OBJECT
public:
    explicit Beendenwaechter(MDIForm1& w);
    ~Beendenwaechter() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    MDIForm1& w_;
};

} // namespace app

#pragma once
#include "Erstlauf.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class QTimer;

namespace net {
class AbrufGruppe;
}

namespace app {

class MDIForm1;
class Einzelinstanz;
class Splash;

// Texts of the start-up.
namespace starttext {
inline const QString KeineBauteile = QStringLiteral(
    "Das Programm findet seine Bauteile nicht. Es handelt sich vermutlich um ein Problem der richtigen "
    "Netzwerkeinstellung. Nun wird der Netzwerkdialog aufgerufen");
inline const QString BauteileVomServer = QStringLiteral("Es können nun die Bauteile vom Server geladen werden");
inline const QString NeuesProjekt = QStringLiteral("Wollen Sie nun ein neues Projekt anlegen ?");
inline const QString ListenUpdate =
    QStringLiteral("Es gibt ein Update der Bauteileliste. Soll diese nun sofort geladen werden ?");
inline const QString Spaeter = QStringLiteral("Bitte später manuell durchführen !");
inline const QString Initialisierung = QStringLiteral("Initialisierung...");
inline const QString ServerNichtErreichbar = QStringLiteral(
    "Der Datenserver ist nicht erreichbar. Tegrion arbeitet ohne ihn weiter und verwendet die Listen im "
    "Bauteilordner.");
} // namespace starttext

// The program's start-up on its main window: Form_Load does what must happen before the
// window is shown and arms the one-shot Timer_load, whose tick does the slower second half
// once the window is on the screen.
class StartAblauf : public QObject {
    Q_OBJECT
public:
    StartAblauf(MDIForm1& fenster, Einzelinstanz& instanz, ArchivQuellen quellen);
    ~StartAblauf() override;

    // False when the program must end at once (another instance runs, the data folder was
    // not confirmed, the program folders could not be unpacked); nothing is saved then.
    bool Form_Load();
    // The first tick of Timer_load (also called directly by tests).
    void Timer_load_Timer();
    QTimer* Timer_load = nullptr;

private:
    MDIForm1& w_;
    Einzelinstanz& instanz_;
    ArchivQuellen quellen_;
    // The start's own requests to the data server (lists, update page, component-list version).
    std::unique_ptr<net::AbrufGruppe> abrufe_;
};

// Loads the library, resets the desk view, lays the window out, rebuilds the toolbox and
// opens the last project of the project list.
void performLoading(MDIForm1& w);
// Loads the library with two rounds of help when it finds nothing; then the project list and
// the mounting-type texts. False when the library is still missing.
bool ladeBauteilBibliothek();
// Fills the mounting-type texts of types 1..11.
void fuelleMontageTypTexte();
// Applies the program's colour scheme to the application.
void wendeSkinAn();
// True when the data folder holds an entry projekte\p*.
bool projektOrdnerHatProjekte();
// Qt's own texts (file dialogs, standard buttons) in German from Qt's installed translation
// qtbase_de.qm; false when it is not installed (they stay English then).
bool ladeQtUebersetzung();
// Loads settings\dachcursorX.cur of the data folder as the screen's custom mouse icon when
// the file is there.
void ladeDachCursor();

} // namespace app

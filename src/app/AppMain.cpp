#include "AppMain.h"
#include "BauteilMenueAnbindung.h"
#include "uibase/AppState.h"
#include "project/ui/DachDialog.h"
#include "DachAnsichtAnbindung.h"
#include "DachVerwaltungApp.h"
#include "LangeArbeitAnbindung.h"
#include "DruckAnbindung.h"
#include "PlanAnbindung.h"
#include "EditingAnbindung.h"
#include "ListenAnbindung.h"
#include "panels/ui/FarbsetEditorFenster.h"
#include "Einzelinstanz.h"
#include "Hintergrund.h"
#include "DiagnoseAnbindung.h"
#include "HerzschlagAnbindung.h"
#include "MDIForm1.h"
#include "Mausrad.h"
#include "PanelInhaltAnbindung.h"
#include "PanelKnoepfe.h"
#include "mounting/ui/MontageNeu.h"
#include "net/ui/EMail.h"
#include "Optionskaestchen.h"
#include "ProjektAnbindung.h"
#include "mounting/ui/Rules.h"
#include "Shutdown.h"
#include "core/Protokoll.h"
#include "StartUp.h"
#include "MontageAnbindung.h"
#include "StatikAnbindung.h"
#include "NetzAnbindung.h"
#include "mounting/ui/MontageFenster.h"
#include "ToolboxAnbindung.h"
#include "platform/ui/QtDateiwahl.h"
#include "platform/ui/QtUi.h"
#include "project/DachDatei.h"
#include "project/ProjektDienste.h"
#include "statics/ui/WindSnow.h"
#include "platform/Speicher.h"
#include <QApplication>
#include <QTimer>
#include <QLocale>
#include <QStyleFactory>

int runTegrion(int argc, char** argv)
{
    platform::behalteFreienSpeicher();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tegrion"));
    QApplication::setApplicationVersion(QStringLiteral(TEGRION_VERSION));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    app::ladeQtUebersetzung();
    platform::QtUi ui;
    platform::setUi(&ui);
    platform::QtDateiwahl dateiwahl;
    platform::setzeDateiwahl(&dateiwahl);
    project::installiereCoreHooks();
    core::protokolliereDateiMeldungen();
    int rc = 0;
    app::installiereDachDialog();
    {
        app::Einzelinstanz instanz;
        // The window keeps its design caption until the single-instance check has run.
        app::MDIForm1 w;
        w.setWindowTitle(QStringLiteral("_TeGrIoN"));
        project::installiereDachHooks();
        // Before the roof menus, which enable the commands whose work is installed.
        app::installiereEditingAnbindung(w);
        app::installierePanelKnoepfe();
        app::installiereFarbsetEditor(w);
        app::installiereMontageAnbindung();
        app::installiereMontageDialog();
        app::installiereBedingungen();
        app::installiereListenFenster(w);
        // Before the roof menus, which register "Dach per EMail senden" once the dialog is there.
        net::installiereEMail(&w);
        app::installiereProjektAnbindung(w);
        app::installiereDachVerwaltung(&w);
        app::installiereLangeArbeit(w);
        app::installiereToolbox(w);
        app::installiereDachAnsicht(w);
        app::installiereInfolisten(w);
        app::installierePanelEingaben(w);
        app::installiereMontageFenster(w);
        app::installiereStatikAnbindung(w);
        app::installiereBauteilMenue(w);
        app::installiereDruck(w);
        app::installiereListen();
        app::installiereDiagnose(w);
        statics::installiereWindSnow();
        app::installiereNetz();
        app::installierePlanFenster(w);
        app::StartAblauf start(w, instanz, app::ArchivQuellen::standard());
        // After the roof menus: their exit command is the one closing runs.
        new app::Beendenwaechter(w);
        // The heartbeat runs from here until the window is gone.
        (new app::HerzschlagAnbindung(w))->TimerAnimation->start();
        new app::MausradRouter(w);
        new app::Optionskaestchen(w);
        new app::Hintergrund(w);
        w.aktualisiereFreigaben();
        // Form_Load ends the program itself in three cases, without the shut-down steps.
        if (start.Form_Load()) {
            w.show();
            w.Form_Resize();
            rc = app.exec();
        }
    }
    // Whatever was logged after the last flush, also on the roads that end the start-up.
    sichereProtokoll();
    platform::setzeDateiwahl(nullptr);
    platform::setUi(nullptr);
    return rc;
}

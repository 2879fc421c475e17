#include "AppMain.h"
#include "AppState.h"
#include "MDIForm1.h"
#include "ProjektAnbindung.h"
#include "Styler.h"
#include "platform/ui/QtUi.h"
#include "project/DachDatei.h"
#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

int runTegrion(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tegrion"));
    QApplication::setApplicationVersion(QStringLiteral(TEGRION_VERSION));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    platform::QtUi ui;
    platform::setUi(&ui);
    int rc = 0;
    {
        app::MDIForm1 w;
        // Until the full start-up takes over: caption, window size and look, the state
        // without a project, then layout.
        w.setWindowTitle(QStringLiteral("Tegrion " TEGRION_VERSION));
        w.checkWindowSize();
        app::setzeFormFarben(&w, 0);
        project::installiereDachHooks();
        app::installiereProjektAnbindung(w);
        w.setzeKeinprojekt();
        app::state().LayoutErlaubt = 1;
        w.show();
        w.Form_Resize();
        rc = app.exec();
    }
    platform::setUi(nullptr);
    return rc;
}

#include "Shutdown.h"
#include "core/Benutzer.h"
#include "Schritte.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "MDIForm1.h"
#include "StartDienste.h"
#include "core/ui/FProt.h"
#include "core/CoreHooks.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "platform/Eigenakte.h"
#include "project/DachMenue.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include "project/ProjektSperre.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

namespace app {

namespace {

// Saves the roof on the desk before the program ends; false when it is not on disk (the save
// failed, was stopped or threw): the planner was told why where the save could tell.
bool dachGesichertZumEnde()
{
    bool gesichert = false;
    still([&] { gesichert = startDienste().savedach(); });
    return gesichert;
}

} // namespace

void beendeProgramm(MDIForm1& w)
{
    if (!project::programmDarfEnden(dachGesichertZumEnde()))
        return;
    uibase::state().BeendenLaeuft = 1;
    w.close();
}

bool Form_QueryUnload(MDIForm1& w)
{
    if (uibase::state().BeendenLaeuft)
        return true;
    const auto befehl = uibase::dienste().befehle.value(QStringLiteral("m_dach_dateibeenden"));
    if (!befehl) {
        // Declined (the roof could not be saved and the planner chose to stay): the flag
        // stays unset and the window open.
        beendeProgramm(w);
        return uibase::state().BeendenLaeuft != 0;
    }
    still([&] { befehl(0); });
    // The exit command leaves the flag unset when the roof could not be saved and the user
    // chose to stay: the window stays open then, so no changes are lost.
    return uibase::state().BeendenLaeuft != 0;
}

void Form_Unload(MDIForm1& w)
{
    uibase::State& s = uibase::state();
    if (s.EntladenGelaufen)
        return;
    s.EntladenGelaufen = 1;
    still([] { project::entsperreProjekt(QStringLiteral("Entsperre Projekt:")); });
    still([&] { startDienste().SavePrintJob(core::benutzer().Benutzerkuerzel); });
    still([] {
        if (!core::SaveEinstellungen())
            schreibProt(QStringLiteral("F:Form_Unload:") + core::EinstellungsDatei +
                              QStringLiteral(" nicht geschrieben"));
    });
    still([] {
        if (core::einstellungen().DebugDateiAn)
            core::schreibeEreignis(QStringLiteral("ENDE"));
    });
    still([&] { entladeFenster(&w); });
    // A downloaded update is never started by the program: the user installs it.
    still([] {
        // Whatever the case of its letters: the download names it "Tegrion4Update.exe".
        const QFileInfo update(net::findeUpdateDatei());
        if (update.isFile() && update.size() > 0)
            zeigMsgBoxCode(UpdateHinweis.arg(QDir::toNativeSeparators(update.absoluteFilePath())),
                                 msgCode::OkOnly, programmTitel());
    });
    still([] { entladeAlles(); });
    // What the program gave its helpers to note in its register (a record forgotten after a
    // renumbering) is done before the program's end takes away what they use.
    still([] { platform::ruhendeHelfer(); });
    still([] { startDienste().beenden(); });
}

void entladeFenster(const QWidget* ausser)
{
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (auto it = fenster.crbegin(); it != fenster.crend(); ++it) {
        QPointer<QWidget> f = *it;
        if (f && f != ausser && f->isVisible())
            f->close();
    }
    // Loaded by its first line even when nobody opened it.
    FProt::entlade();
}

Beendenwaechter::Beendenwaechter(MDIForm1& w)
    : QObject(&w), w_(w)
{
    w.installEventFilter(this);
    // The last step of the unload closes what is still loaded, the protocol included.
    QPointer<MDIForm1> haupt(&w);
    core::hooks().entladeAlleFormen = [haupt] { entladeFenster(haupt); };
    // The menu runs this exit command only when no roof menu registered its own.
    if (!uibase::dienste().befehle.contains(QStringLiteral("m_dach_dateibeenden"))) {
        QPointer<MDIForm1> fenster(&w);
        uibase::dienste().befehle.insert(QStringLiteral("m_dach_dateibeenden"), [fenster](int) {
            if (fenster)
                beendeProgramm(*fenster);
        });
    }
    // The session's end closes the window as its close box would.
    if (auto* g = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(g, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { w_.close(); });
        connect(g, &QCoreApplication::aboutToQuit, this, [this] {
            // Quit without a close request: the roof and a changed project record are saved all
            // the same. Nobody can refuse the quit here: a save that failed leaves its reason in
            // the protocol (savedach, saveProject) and the line that the changes did not survive.
            if (!uibase::state().EntladenGelaufen) {
                if (!uibase::state().BeendenLaeuft) {
                    const bool dachGesichert = dachGesichertZumEnde();
                    bool satzGesichert = false;
                    still([&] { satzGesichert = project::projektsatzSichern(); });
                    if (!dachGesichert)
                        schreibProt(BeendetOhneDach);
                    if (!satzGesichert)
                        schreibProt(BeendetOhneProjekt);
                    if (!dachGesichert || !satzGesichert)
                        sichereProtokoll();
                }
                uibase::state().BeendenLaeuft = 1;
                Form_Unload(w_);
            }
        });
    }
}

Beendenwaechter::~Beendenwaechter() { core::hooks().entladeAlleFormen = nullptr; }

bool Beendenwaechter::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == &w_ && ereignis->type() == QEvent::Close) {
        if (!Form_QueryUnload(w_)) {
            ereignis->ignore();
            return true;
        }
        Form_Unload(w_);
        ereignis->accept();
        return false;
    }
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace app

#include "StartUp.h"
#include "core/BauteilBinaer.h"
#include "core/Benutzer.h"
#include "net/AbrufGruppe.h"
#include "net/NetState.h"
#include "Schritte.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "Einzelinstanz.h"
#include "MDIForm1.h"
#include "ToolboxAnbindung.h"
#include "Splash.h"
#include "StartDienste.h"
#include "uibase/Styler.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/DateiLoeschen.h"
#include "core/Einstellungen.h"
#include "core/EinstellungsDienste.h"
#include "core/Hilfen.h"
#include "core/Netzgrenzen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "drawing/LayerTabellen.h"
#include "library/Bibliothek.h"
#include "library/LibraryState.h"
#include "library/ToolDef.h"
#include "mounting/MontageTypen.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "project/ProjektListe.h"
#include "statics/StaticsState.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <exception>

namespace app {

namespace {

// Runs one step of the delayed start-up: an error is shown with "F:" and the next step runs.
template <typename F>
void schritt(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        zeigMsgBoxCode(QStringLiteral("F:") + QString::fromLocal8Bit(e.what()), msgCode::OkOnly,
                             programmTitel());
    } catch (...) {
        zeigMsgBoxCode(QStringLiteral("F:unbekannter Fehler"), msgCode::OkOnly, programmTitel());
    }
}


void stopSplashWennAktiv()
{
    if (uibase::state().SplashAktiv)
        if (Splash* s = splashFenster())
            s->StopSplash();
}

bool existiert(const QString& pfad)
{
    const QString p = platform::resolvePath(pfad);
    return !p.isEmpty() && QFileInfo(p).isFile();
}

} // namespace

void fuelleMontageTypTexte()
{
    uibase::State& s = uibase::state();
    for (int i = 1; i <= 11; ++i) {
        const mounting::MontageTyp& t = mounting::montageTypen()[static_cast<size_t>(i - 1)];
        s.MontageTypText[i] = QString::fromUtf8(t.text);
        s.MontageTypKurz[i] = QString::fromUtf8(t.kurz);
        s.MontageTypArt[i] = QString::fromUtf8(t.art);
    }
}

void wendeSkinAn()
{
    // The program's accents; the form styler colours the windows themselves.
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Highlight, QColor(251, 182, 0));
    p.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
    p.setColor(QPalette::ToolTipBase, QColor(128, 128, 128));
    p.setColor(QPalette::ToolTipText, QColor(255, 255, 255));
    QApplication::setPalette(p);
    // A style sheet beside the data folder's settings refines the scheme.
    const QString blatt = platform::resolvePath(core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\tegrion.qss"));
    if (QByteArray bytes; !blatt.isEmpty() && platform::readFileBytes(blatt, bytes))
        qApp->setStyleSheet(QString::fromUtf8(bytes));
}

namespace {

// Makes a folder the start needs (and the folders above it) through the platform's walk: a link
// another user planted in a shared working folder is not followed. A failure is a protocol line;
// whatever needs the folder tells the planner then.
void legeStartordnerAn(const QString& ordner)
{
    QString grund;
    if (!platform::legeOrdnerAn(ordner, true, &grund))
        schreibProt(QStringLiteral("F:Start: Ordner ") + ordner + QStringLiteral(" nicht angelegt: ") + grund);
}

} // namespace

bool projektOrdnerHatProjekte()
{
    const QString ordner = platform::resolvePath(core::einstellungen().NetzWerkPfad + QStringLiteral("projekte"));
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return false;
    std::vector<platform::Ordnereintrag> eintraege;
    platform::listeOrdner(ordner, eintraege);
    for (const platform::Ordnereintrag& e : eintraege)
        if ((e.datei || e.ordner) && e.name.startsWith(QLatin1Char('p'), Qt::CaseInsensitive))
            return true;
    return false;
}

bool ladeQtUebersetzung()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    auto* t = new QTranslator(app);
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}

void ladeDachCursor()
{
    const QString cursor = core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\dachcursorX.cur");
    if (existiertDatei(cursor))
        platform::ui().setScreenMouseIcon(platform::resolvePath(cursor));
}

bool ladeBauteilBibliothek()
{
    StartDienste& d = startDienste();
    bool geladen = false;
    for (int runde = 1; runde <= 2 && !geladen; ++runde) {
        still([&] { geladen = d.ladeBauteileTool(); });
        if (geladen)
            break;
        stopSplashWennAktiv();
        if (runde == 1) {
            zeigMsgBoxCode(starttext::KeineBauteile, msgCode::OkOnly, programmTitel());
            still([] {
                if (const auto& f = core::einstellungsDienste().netzwerkDialog)
                    f();
            });
        } else {
            zeigMsgBoxCode(starttext::BauteileVomServer, msgCode::OkOnly, programmTitel());
            still([&] { d.zeigPoolEditor(); });
            // The pool editor reloads through performLoading once it has fetched components.
            return false;
        }
    }
    still([&] { d.loescheBauteile(); });
    still([] {
        core::State& c = core::state();
        if (!c.ToolBauteile.empty())
            c.Bauteile[0] = c.ToolBauteile[0];
    });
    still([] { project::fuelleProjektListe(0); });
    fuelleMontageTypTexte();
    return true;
}

void performLoading(MDIForm1& w)
{
    StartDienste& d = startDienste();
    ladeBauteilBibliothek();
    schritt([&] {
        d.initform();
        if (w.PToolBack)
            w.PToolBack->hide();
        w.Form_Resize();
    });
    schritt([&] {
        uibase::Dienste& g = uibase::dienste();
        if (g.ToolSpalten && g.ToolAbstand && g.ToolBreite && g.ToolHoehe) {
            *g.ToolAbstand = 2;
            setzeToolSpalten(3, w.PToolBack ? w.PToolBack->width() : 0);
        }
        library::state().ToolLabelHoehe = 19;
    });
    schritt([&] {
        const QString gemeinsam = toolDefPfadGemeinsam();
        const QString eigene = toolDefPfadPersoenlich();
        if (existiert(gemeinsam)) {
            d.LadeToolRef(gemeinsam);
            d.machToolbar(0);
        } else if (existiert(eigene)) {
            d.LadeToolRef(eigene);
            d.machToolbar(0);
        } else {
            d.resetToolDef();
        }
    });
    // Opening the project decides whether the desk shows: it shows a roof that loaded and hides
    // for a project without roofs or without a project, whose roof line and overview must not
    // name the roof that left.
    schritt([] {
        const project::State& p = project::state();
        if (!p.Combo1.isEmpty())
            project::waehleProjekt(static_cast<int32_t>(p.Combo1.size() - 1));
    });
}

StartAblauf::StartAblauf(MDIForm1& fenster, Einzelinstanz& instanz, ArchivQuellen quellen)
    : w_(fenster), instanz_(instanz), quellen_(std::move(quellen))
{
    Timer_load = new QTimer(this);
    Timer_load->setObjectName(QStringLiteral("Timer_load"));
    Timer_load->setInterval(1);
    Timer_load->setSingleShot(false);
    connect(Timer_load, &QTimer::timeout, this, &StartAblauf::Timer_load_Timer);
    // While the splash is up, message boxes first get it out of the way.
    core::Hooks& h = core::hooks();
    h.splashAktiv = [] { return uibase::state().SplashAktiv != 0 && splashFenster() != nullptr; };
    h.stopSplash = [] { stopSplashWennAktiv(); };
    h.splashAusblenden = [] {
        if (Splash* s = splashFenster())
            s->Timer2->start();
    };
    core::einstellungsDienste().splashVerbergen = [] { stopSplashWennAktiv(); };
    core::einstellungsDienste().performLoading = [this] { performLoading(w_); };
}

StartAblauf::~StartAblauf() = default;

bool StartAblauf::Form_Load()
{
    uibase::State& s = uibase::state();
    StartDienste& d = startDienste();
    core::Einstellungen& e = core::einstellungen();

    // 1. Data server: no built-in address.
    net::State& netz = net::state();
    netz.WebPfad.clear();
    netz.WebFolder = net::StandardWebFolder;
    d.zugangDialog();

    // 2. One instance per user.
    if (!instanz_.belegen()) {
        zeigMsgBoxCode(NurEinmalText, msgCode::OkOnly, programmTitel());
        return false;
    }

    e.ImmerSchnellSichern = 1;
    e.SaveMethodeNeu = 1;
    d.belegeContainerGrund();

    // 5. The extras menu for the administrator's workplace.
    if (QFileInfo(QStringLiteral("r_avik.dat")).isFile())
        if (QMenu* m = w_.menue(QStringLiteral("m_extras")))
            m->menuAction()->setVisible(true);
    if (QAction* a = w_.aktion(QStringLiteral("m_Pool")))
        a->setVisible(true);

    // 6. Splash.
    auto* splash = new Splash();
    splash->platziereMittig();
    splash->show();
    splash->raise();
    splash->Label1->clear();

    w_.checkWindowSize();
    d.fuelleLeistenContainer();
    s.deskSichtbarBeimZeichnen = 0;
    // Status bar panels: 10000 and 4000 twips.
    w_.setzeStatusPanelBreite(1, 10000 / 15);
    w_.setzeStatusPanelBreite(2, 4000 / 15);
    d.startColors();
    e.Backcolor = 0xC0C0C0;
    w_.setzeKeinprojekt();
    s.DeskBild = QStringLiteral("desk");
    wendeSkinAn();
    s.WinVersion = holeWinVersion();

    // From here on an error in a step is ignored.
    still([&] { d.setzePlanFarben(); });
    // Mouse wheel: the window routes its wheel events itself.
    s.MausradAktiv = 1;
    still([&] {
        s.DachInfoTexte.assign(101, QString());
        core::optionen().cp10fix = 0;
        s.DachInfoTexteDa = 0;
    });
    const ProgrammVersion v = programmVersion();
    w_.setWindowTitle(QStringLiteral("Tegrion %1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Revision));
    e.ModulLuftX = 20;
    e.ModulLuftY = 30;
    e.GruppenLuftX = 50;
    e.GruppenLuftY = 50;
    still([&] {
        if (e.FARBSET.isEmpty())
            e.FARBSET = core::FarbsetStandard;
        leseFarbset();
    });

    // 21. Settings file; a data folder that the user did not confirm ends the program.
    if (!core::LadeEinstellungen())
        return false;
    // What writers killed while they wrote left behind, now that the data folder is known and no
    // other instance of this user can be writing.
    still([] { entferneAlteSchreibReste(); });
    // The start's own requests to the data server share one wait and one STOP.
    abrufe_ = std::make_unique<net::AbrufGruppe>(core::netzgrenzen().FristListeMs);

    still([&] {
        if (const auto& k = uibase::dienste().Kacheln)
            k(e.Kachelindex);
        d.LoadErsatzBilder();
    });
    // 36. The connectivity check, before the start's first request. The data server is asked
    // only when its address is set, and only where the check reached it: the requests then go to
    // the address that answered first. Reason: the article list went to the name's first address
    // before the check, and a dead one held the start for curl's connect limit, several times.
    netz.InternetAn = 0;
    if (!netz.WebPfad.isEmpty())
        still([&] {
            net::InAbrufGruppe g(*abrufe_);
            netz.InternetAn = d.checkInternetAn() == 0 ? -1 : 0;
        });
    still([&] {
        net::InAbrufGruppe g(*abrufe_);
        d.LadeArtikelListe();
        d.initKategorien();
    });
    legeStartordnerAn(QStringLiteral("pictures"));
    editing::state().LuftFangweite = 200;
    still([] { core::optionen().setzeXCheck(17, 1); });
    still([&] { d.initPapiergroessen(); });
    statics::state().WindzonenStaudruck = {0.0f, 0.32f, 0.39f, 0.47f, 0.56f};
    editing::state().DoppelAnzahl = {1, 1};
    still([] { ladeDachCursor(); });
    if (QMenu* m = w_.menue(QStringLiteral("m_bauteil_anzahl")))
        m->setTitle(QStringLiteral("&Anzahl 5"));
    if (const QScreen* scr = w_.screen()) {
        s.TwipsProPixelX = rundeKaufmaennischBegrenzt<int16_t>(1440.0 / scr->logicalDotsPerInchX());
        s.TwipsProPixelY = rundeKaufmaennischBegrenzt<int16_t>(1440.0 / scr->logicalDotsPerInchY());
    }
    still([&] { uibase::setzeFormFarben(&w_, 0); });

    // 31. First run: unpack the shipped data folders. A message box of the steps before (a list
    // the server refused) sends the splash fading, and it closes itself while the box is open.
    if (Splash* sp = splashFenster())
        sp->Label1->setText(QStringLiteral("Entpacken..."));
    bool entpackt = false;
    if (!ersterLaufEntpacken(quellen_, &entpackt))
        return false;
    if (Splash* sp = splashFenster())
        sp->Label1->clear();
    // The tiles, picture substitutes and the cursor were read before a first run unpacked
    // their files.
    if (entpackt) {
        still([&] {
            if (const auto& k = uibase::dienste().Kacheln)
                k(e.Kachelindex);
            d.LoadErsatzBilder();
            ladeDachCursor();
        });
        // So was the article list: asked for before its local copy existed (the server was
        // asked then, and is not asked again).
        still([&] { d.LadeArtikelListeWennLeer(); });
    }

    // A server the check did not reach is told once, after a first run's unpacking (which may
    // end the program and ask for a new start) and before the price list.
    if (abrufe_->unerreichbar())
        still([] { msgboxOhneSplash(starttext::ServerNichtErreichbar); });
    still([&] {
        net::InAbrufGruppe g(*abrufe_);
        d.LadePreisListe();
    });
    Timer_load->start();
    return true;
}

void StartAblauf::Timer_load_Timer()
{
    uibase::State& s = uibase::state();
    StartDienste& d = startDienste();
    Timer_load->stop();

    schritt([] {
        if (Splash* sp = splashFenster()) {
            setzeTransparenz(sp, 255);
            sp->showMaximized();
        }
    });
    schritt([] {
        const core::EinstellungsDienste& e = core::einstellungsDienste();
        if (e.init_cxy)
            e.init_cxy();
        if (e.init_labels)
            e.init_labels();
        machDoEvents();
    });
    schritt([] { drawing::machLayerOrder(0, 0); });
    schritt([&] {
        for (int i = 1; i <= 100; ++i)
            s.FTastenTabelle[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    });
    // The gaps of the settings into their boxes, which sets them again through the boxes.
    schritt([] { core::optionen().zeigeLuftInTMass(); });
    schritt([] { core::optionen().setzeXCheck(7, 1); });
    s.DeskHoehenFaktor = 1.0f;
    schritt([] { drawing::fuelleLayerTabellen(); });
    schritt([this] {
        if (w_.Combo3) {
            const QSignalBlocker sperre(w_.Combo3);
            w_.Combo3->clear();
            w_.Combo3->addItems(drawing::layerFilterEintraege());
            w_.Combo3->setCurrentIndex(8);
        }
        if (w_.Combo4) {
            const QSignalBlocker sperre(w_.Combo4);
            w_.Combo4->clear();
            w_.Combo4->addItems({QStringLiteral("Select"), QStringLiteral("Sperr"), QStringLiteral("Aus")});
            w_.Combo4->setCurrentIndex(0);
        }
    });
    s.StretchModus = 4;
    s.LayoutErlaubt = 1;
    project::state().projekt.Projektnummer = -1;

    performLoading(w_);

    schritt([] {
        if (Splash* sp = splashFenster()) {
            sp->Label1->setText(starttext::Initialisierung);
            sp->Label1->adjustSize();
            sp->Timer2->start();
        }
    });
    schritt([&] {
        if (net::state().InternetAn && abrufe_) {
            net::InAbrufGruppe g(*abrufe_);
            d.checkProgrammUpdate(0);
        }
    });
    schritt([&] {
        d.LadePrintJob(core::benutzer().Benutzerkuerzel);
        d.applyPrintJob();
    });
    // No project yet in the data folder: offer a new one.
    if (!projektOrdnerHatProjekte()) {
        still([&] {
            legeStartordnerAn(core::einstellungen().NetzWerkPfad + QStringLiteral("projekte"));
            stopSplashWennAktiv();
            const int antwort =
                zeigMsgBoxCode(starttext::NeuesProjekt, msgCode::YesNo, programmTitel());
            if (antwort == platform::Yes && w_.Command3[0] && w_.Command3[0]->isEnabled())
                w_.Command3[0]->click();
        });
    }
    schritt([&] {
        if (net::state().WebPfad.isEmpty() || !abrufe_)
            return;
        int32_t version = 0;
        {
            net::InAbrufGruppe g(*abrufe_);
            version = d.HolServerListeVersion();
        }
        if (version > core::einstellungen().LastServerListVersion) {
            const int antwort =
                zeigMsgBoxCode(starttext::ListenUpdate, msgCode::YesNo, programmTitel());
            if (antwort == platform::Yes)
                d.zeigPoolEditor();
            else
                zeigMsgBoxCode(starttext::Spaeter, msgCode::OkOnly, programmTitel());
        }
    });
    schritt([&] { d.check_czlisten(); });
}

} // namespace app

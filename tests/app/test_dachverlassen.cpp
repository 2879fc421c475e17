// Every road that leaves the roof on the desk saves its changes first and reads the result. Where
// that save is stopped (the window's STOP) or fails (a rename refused in the roof's project), the
// road stops and the roof stays on the desk with its changes, in its project, unless the planner,
// asked, drops them; the projects' files on disk are byte for byte as they were, and no roof is
// ever written into another project's folder. Driven through the main window, the planner's
// answers given to its message boxes. A kept roof keeps its component and information lists.
// An import saves the roof on the desk first the same way and never writes over a roof or into
// a project folder that is there.
#include "AppTestSupport.h"
#include "WieDerNutzer.h"
#include "app/BauteilMenueAnbindung.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/DachVerwaltungApp.h"
#include "app/NetzAnbindung.h"
#include "app/PanelInhaltAnbindung.h"
#include "app/ProjektAnbindung.h"
#include "app/Sample.h"
#include "app/Shutdown.h"
#include "app/StartDienste.h"
#include "common/ArbeitsUhr.h"
#include "core/BauteilText.h"
#include "core/ui/NetzwerkDialog.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "mounting/DachFixture.h"
#include "net/NetState.h"
#include "net/Pool.h"
#include "net/PoolEditorLogik.h"
#include "common/HttpTestServer.h"
#include "panels/Infolisten.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "project/DachBau.h"
#include "project/DachDatei.h"
#include "project/DachMenue.h"
#include "project/DachVerwaltungDienste.h"
#include "project/DachWechsel.h"
#include "project/ProjektDatei.h"
#include "project/ProjektDialogLogik.h"
#include "project/ProjektListe.h"
#include "project/DachVerwaltungDienste.h"
#include "project/ProjektLoeschen.h"
#include "project/ui/DachDialog.h"
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

const QString VerwerfenFrage = QStringLiteral(
    "Das Dach konnte nicht gespeichert werden. Soll trotzdem ein anderes Dach geladen werden? Die Änderungen gehen "
    "dann verloren.");

// The roof on the desk chosen again in the roof list: it is loaded again, no other roof comes.
const QString NeuLadenFrage = QStringLiteral(
    "Das Dach konnte nicht gespeichert werden. Soll es ohne die Änderungen neu geladen werden? Die Änderungen gehen "
    "dann verloren.");

enum class Fehler { Stop, UmbenennenVerweigert };

// What is on the desk after the planner dropped the changes: project and roof, whether the roof
// is still marked changed (a road that did not leave it), or the window closed.
struct NachVerwerfen {
    int32_t projekt = 1;
    int32_t dach = 1;
    bool geaendert = false;
    bool geschlossen = false;
};

class DachAufDemDesk;

struct Weg {
    const char* name;
    std::function<void(DachAufDemDesk&)> gehe;
    NachVerwerfen nachJa;
    const QString* frage = &VerwerfenFrage;
    // The files the road makes after the planner dropped the changes (a new project's).
    QStringList neuNachJa = {};
};

void PrintTo(const Weg& w, std::ostream* os) { *os << w.name; }

using WegFall = std::tuple<Weg, Fehler, int>;

// Projects 1, 7 and 8 in the data folder, project 1 with roof 1 changed on the desk, its lists
// filled; a second data folder "zweit" holding a copy of those projects.
class DachAufDemDesk : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = std::make_unique<montagetest::DachFixture>(10000, 6000);
        f->sparrendach().eindeckung(0).modulFeld(1000, 1000, 3, 1).bibliothek();
        project::installiereDachHooks();
        // Every point at which a run may pause, pauses: STOP falls into the save whatever the
        // machine.
        arbeitsUhr.emplace();
        arbeitsUhr->schrittUhr();

        // Project 7 with roof 1 and project 1 with roof 2, module 1 alone; project 8 without
        // roofs; roof 1 of project 1 with its three modules, saved, on the desk.
        project::State& p = project::state();
        const auto speichere = [this, &p](int32_t projekt, int32_t dach, const char* name) {
            p.projekt.Projektnummer = projekt;
            p.projekt.Name = QString::fromLatin1(name);
            p.dach.DachNummer = dach;
            ASSERT_TRUE(QDir().mkpath(f->datenOrdner() + QStringLiteral("projekte/pro%1").arg(projekt)));
            if (dach > 0) {
                ASSERT_TRUE(project::savedach());
            }
            p.ProjektEingabe = p.projekt;
            ASSERT_TRUE(project::saveProject(QString(), 0, 0));
        };
        for (int32_t i = 2; i <= f->anzahl(); ++i)
            f->bauteil(i).Loeschflag = 1;
        speichere(7, 1, "Sieben");
        speichere(1, 2, "Eins");
        speichere(8, 0, "Acht");
        for (int32_t i = 2; i <= f->anzahl(); ++i)
            f->bauteil(i).Loeschflag = 0;
        speichere(1, 1, "Eins");
        p.dach.Dirty = 0;
        // Another data folder with projects of the same numbers.
        QDirIterator kopie(QStringLiteral("projekte"), QDir::Files, QDirIterator::Subdirectories);
        while (kopie.hasNext()) {
            const QString pfad = kopie.next();
            ASSERT_TRUE(testsupport::writeBytes(ZweiterOrdner + pfad, testsupport::readBytes(pfad)));
        }
        ASSERT_TRUE(testsupport::writeBytes(ZweiterOrdner + QStringLiteral("bauteile/modul.bau"), "Id;x\r\n"));
        vorher = dateien();

        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        app::installiereDachAnsicht(*w);
        app::installiereProjektAnbindung(*w);
        app::installiereDachDialog();
        app::installiereInfolisten(*w);
        // The dialogs of a new roof and a new project are cancelled where they open.
        project::dachBauDienste().zeigDachDialog = [] {};
        project::projektDialogDienste().zeigProjektDialog = [] {
            project::state().ProjektEingabe.Projektnummer = -1;
        };
        app::startDienste().beenden = [this] { ++beendet; };
        new app::Beendenwaechter(*w);
        apptest::zeigeMitStop(*w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));

        // The project list by number with project 1 open and the roof list with roof 1 on the
        // desk, as opening project 1 left them.
        project::fuelleProjektListe(1);
        p.Combo1ListIndex = static_cast<int32_t>(p.Combo1.indexOf(QStringLiteral("0001 Eins")));
        p.projekt.Combo1index = p.Combo1ListIndex;
        project::dienste().projektListeGeaendert();
        project::fuelleDachListe();
        ASSERT_TRUE(project::ladeDach(1));
        p.Combo2ListIndex = project::dachListenPosition(1);
        project::dienste().dachListeGeaendert();
        ASSERT_EQ(w->Combo1->currentText(), QStringLiteral("0001 Eins"));
        ASSERT_EQ(w->Combo2->currentText(), QStringLiteral(" 1 Süd"));
        // The component list and the information of module 1, as a click shows them.
        panels::alleBauteileInList1();
        panels::waehleList1(0);
        listen = listenZeilen();
        ASSERT_EQ(w->List1->count(), 3);
        ASSERT_GT(w->List2->count(), 0);

        // The planner's change, not on disk: module 1 moved.
        ASSERT_EQ(core::state().AnzahlBauteile, 3);
        core::state().Bauteile[1].PosX += 500;
        project::markiereDachGeaendert();
        aufDemDesk = bauteile();

        core::LangeArbeitDienste& d = core::langeArbeitDienste();
        d.ereignisse = [this, pause = d.ereignisse] {
            pause();
            // STOP, as the planner clicks it, at the first pause of the run: the save's.
            if (stopScharf && w->Command2->isVisible()) {
                stopScharf = false;
                apptest::klickeWieDerNutzer(w->Command2);
            }
        };
    }
    void TearDown() override
    {
        platform::setFileStepFault({});
        w.reset();
        arbeitsUhr.reset();
        f.reset();
        apptest::frisch();
        app::resetStartDienste();
        project::resetDachBauDienste();
        project::resetProjektDialogDienste();
    }

    // Every file under projekte of both data folders with its bytes; the project locks, which
    // opening a project takes, left out.
    static QMap<QString, QByteArray> dateien()
    {
        QMap<QString, QByteArray> m;
        for (const QString& ordner : {QStringLiteral("projekte"), ZweiterOrdner + QStringLiteral("projekte")}) {
            QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString pfad = it.next();
                if (!pfad.endsWith(QLatin1String(".lck")))
                    m.insert(pfad, testsupport::readBytes(pfad));
            }
        }
        return m;
    }
    // The lines of the component list and of the information list.
    QStringList listenZeilen() const
    {
        QStringList z;
        for (QListWidget* l : {w->List1, w->List2}) {
            for (int i = 0; i < l->count(); ++i)
                z << l->item(i)->text();
            z << QStringLiteral("--");
        }
        return z;
    }
    // The save of the roof on the desk is stopped by STOP at its first pause, or a rename in
    // the roof's project folder is refused.
    void scharf(Fehler fehler)
    {
        const QString projektOrdner = QDir(f->datenOrdner() + QStringLiteral("projekte/pro1")).canonicalPath();
        if (fehler == Fehler::Stop) {
            stopScharf = true;
        } else {
            platform::setFileStepFault([projektOrdner](platform::FileStep schritt, const QString& pfad) {
                return schritt == platform::FileStep::Rename && pfad.startsWith(projektOrdner + QLatin1Char('/')) ? EACCES : 0;
            });
        }
    }
    // The message of the failed save names the reason.
    static void pruefeGrund(const QString& text, Fehler fehler)
    {
        EXPECT_TRUE(text.startsWith(QStringLiteral("Das Dach konnte nicht gespeichert werden:\n"))) << text.toStdString();
        if (fehler == Fehler::Stop)
            EXPECT_TRUE(text.endsWith(core::speichernGestopptText())) << text.toStdString();
        else
            EXPECT_TRUE(text.contains(QStringLiteral("/projekte/pro1/dach1/")) && text.contains(QStringLiteral("Zugriff verweigert")))
                << text.toStdString();
    }
    // The files added, removed or changed.
    static QStringList geaendert(const QMap<QString, QByteArray>& alt, const QMap<QString, QByteArray>& neu)
    {
        QStringList z;
        for (auto it = alt.begin(); it != alt.end(); ++it)
            if (!neu.contains(it.key()) || neu.value(it.key()) != it.value())
                z << it.key();
        for (auto it = neu.begin(); it != neu.end(); ++it)
            if (!alt.contains(it.key()))
                z << it.key();
        return z;
    }
    // The roof's components as the desk holds them.
    static QStringList bauteile()
    {
        QStringList z;
        const core::State& c = core::state();
        for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size()); ++i)
            z << c.Bauteile[static_cast<size_t>(i)].Id + QLatin1Char(' ') + QString::number(c.Bauteile[static_cast<size_t>(i)].PosX);
        return z;
    }

public:
    inline static const QString ZweiterOrdner = QStringLiteral("zweit/");

    // Where the data-folder dialog opens, the planner picks the second folder and confirms;
    // then he saves the roof.
    void wechsleDatenordner()
    {
        const QString zweit = QDir::current().absoluteFilePath(ZweiterOrdner);
        QTimer dialog;
        QObject::connect(&dialog, &QTimer::timeout, &dialog, [&dialog, zweit] {
            if (auto* d = qobject_cast<app::NetzwerkDialog*>(QApplication::activeModalWidget())) {
                dialog.stop();
                d->text1->setText(zweit);
                d->command1->click();
            }
        });
        dialog.start(0);
        w->menuBefehl(QStringLiteral("m_extras_optionen"), 0);
        if (core::einstellungen().NetzWerkPfad == zweit)
            w->menuBefehl(QStringLiteral("m_dach_dachspeichern"));
    }

    // The library reload as the program runs it for the project lists: the desk cleared, the
    // project list of the data folder refilled and its last project opened.
    static void bibliothekNeuLaden()
    {
        project::leereDachBauteile();
        project::fuelleProjektListe(0);
        project::waehleProjekt(static_cast<int32_t>(project::state().Combo1.size()) - 1);
    }
    // The pool editor, once its "Laden" has fetched a component from the data server (on the
    // loopback), reloads the library and the roof: its own command, on the program's services.
    // The test's STOP is armed for the save only (a STOP in the download would fetch nothing),
    // the transfers run on a clock that stands (the step clock, read at every turn, passes their
    // limits at once) and the save on the step clock again, and the editor's notice before the
    // reload is confirmed and taken from the messages.
    void poolEditorLaedtNeu()
    {
        app::installiereNetz();
        core::einstellungsDienste().performLoading = [] { bibliothekNeuLaden(); };
        testsupport::ohneProxy();
        testsupport::HttpTestServer server;
        // The server list names one component, which the data folder lacks.
        server.setze("/produkt/sliste.txt", "Datum;20240101000000\r\nVersion; 5 \r\nFile;neu.bau;0;201501011200;8\r\n");
        server.setze("/produkt/bauteile/neu.bau", "Id;neu\r\n");
        net::UListeGesendet() = 1;
        net::state().WebPfad = server.basis();
        net::state().WebFolder = QStringLiteral("produkt");
        net::Dienste& d = net::dienste();
        d.performLoading = [this, laden = d.performLoading, stop = stopScharf] {
            stopScharf = stop;
            arbeitsUhr->schrittUhr();
            return laden();
        };
        stopScharf = false;
        platform::setTickSource([] { return int64_t{1000}; });
        f->ui().answers.prepend(platform::Ok);
        net::PoolEditorLogik editor;
        editor.schliessen = [] {};
        editor.Form_Load();
        editor.StartTimer_Timer();
        ASSERT_EQ(editor.pool.List1.size(), 1u);
        editor.Command2_Click();
        EXPECT_EQ(editor.List6, QStringList({QStringLiteral("Ok neu.bau  8 Bytes")}));
        ASSERT_FALSE(f->ui().messages.isEmpty());
        EXPECT_EQ(f->ui().messages.takeFirst().text, net::ToolboxResetText);
    }

    // The project dialog, where it opens, is filled for a new project 2 "Zwei" and confirmed.
    static void bestaetigeNeuesProjekt()
    {
        project::projektDialogDienste().zeigProjektDialog = [] {
            project::ProjektDialogLogik d;
            d.laden();
            d.Text1[1] = QStringLiteral("Zwei");
            d.Text1[7] = QStringLiteral("100");
            d.Text1[8] = QStringLiteral("2");
            d.Text1[9] = QStringLiteral("2");
            if (!d.ok())
                d.abbruch();
        };
    }

    void waehleInListe(QComboBox* liste, const QString& beginn)
    {
        const int k = liste->findText(beginn, Qt::MatchStartsWith);
        ASSERT_GE(k, 0) << beginn.toStdString();
        liste->setCurrentIndex(k);
        emit liste->activated(k);
    }

    std::unique_ptr<montagetest::DachFixture> f;
    std::optional<testsupport::ArbeitsUhr> arbeitsUhr;
    std::unique_ptr<app::MDIForm1> w;
    QMap<QString, QByteArray> vorher;
    QStringList aufDemDesk;
    QStringList listen;
    bool stopScharf = false;
    int beendet = 0;
    // Whether the guided example's first OK was usable after its step.
    std::optional<bool> beispielOkFrei;
};

class DachVerlassenTest : public DachAufDemDesk, public ::testing::WithParamInterface<WegFall> {};

TEST_P(DachVerlassenTest, AFailedOrStoppedSaveKeepsTheRoofUnlessThePlannerDropsIt)
{
    const auto& [weg, fehler, antwort] = GetParam();
    scharf(fehler);
    f->ui().messages.clear();
    f->ui().answers = {platform::Ok, antwort};

    weg.gehe(*this);
    QApplication::processEvents();
    platform::setFileStepFault({});

    // The message tells why the save failed, and then asks.
    const auto& meldungen = f->ui().messages;
    ASSERT_GE(meldungen.size(), 2) << f->ui().texts().join(QLatin1String(" | ")).toStdString();
    pruefeGrund(meldungen[0].text, fehler);
    EXPECT_EQ(meldungen[1].text, *weg.frage);
    EXPECT_EQ(meldungen[1].buttons, platform::MsgButtons::YesNo);
    EXPECT_FALSE(stopScharf) << "STOP was never pressed";

    // Nothing was written: every project's files are as they were (but what a road that went on
    // made of its own).
    EXPECT_EQ(geaendert(vorher, dateien()), antwort == platform::Yes ? weg.neuNachJa : QStringList());
    // The guided example's step that did not happen can be taken again.
    if (beispielOkFrei) {
        EXPECT_TRUE(*beispielOkFrei);
    }

    const project::State& p = project::state();
    if (antwort == platform::No) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(p.projekt.Projektnummer, 1);
        EXPECT_EQ(p.dach.DachNummer, 1);
        EXPECT_NE(p.dach.Dirty, 0);
        EXPECT_EQ(bauteile(), aufDemDesk);
        EXPECT_EQ(listenZeilen(), listen);
        EXPECT_EQ(core::einstellungen().NetzWerkPfad, f->datenOrdner());
        EXPECT_FALSE(w->PictureBack->isHidden());
        EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("0001 Eins"));
        EXPECT_EQ(w->Combo2->currentText(), QStringLiteral(" 1 Süd"));
        EXPECT_EQ(beendet, 0);
        return;
    }
    const NachVerwerfen& soll = weg.nachJa;
    if (soll.geschlossen) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(beendet, 1);
        return;
    }
    EXPECT_EQ(p.projekt.Projektnummer, soll.projekt);
    EXPECT_EQ(p.dach.DachNummer, soll.dach);
    EXPECT_EQ(p.dach.Dirty != 0, soll.geaendert);
    if (soll.geaendert) {
        EXPECT_EQ(bauteile(), aufDemDesk);
    } else if (soll.dach > 0) {
        // Another roof, or this one as its files hold it.
        EXPECT_NE(bauteile(), aufDemDesk);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wege, DachVerlassenTest,
    ::testing::Combine(
        ::testing::Values(
            Weg{"Projektliste zu einem Projekt mit Daechern",
                [](DachAufDemDesk& t) { t.waehleInListe(t.w->Combo1, QStringLiteral("0007")); }, {7, 1, false}},
            Weg{"Projektliste zu einem Projekt ohne Daecher",
                [](DachAufDemDesk& t) { t.waehleInListe(t.w->Combo1, QStringLiteral("0008")); }, {8, 0, false}},
            Weg{"anderes Dach", [](DachAufDemDesk& t) { t.waehleInListe(t.w->Combo2, QStringLiteral(" 2")); },
                {1, 2, false}},
            // The roof dialog is cancelled: the roof stays, still changed.
            Weg{"neues Dach (+)", [](DachAufDemDesk& t) { t.w->Command4->click(); }, {1, 1, true}},
            Weg{"Beispiel, Schritt 1",
                [](DachAufDemDesk& t) {
                    app::Sample beispiel(t.w.get(), t.w.get());
                    beispiel.Command1_Click(0);
                    t.beispielOkFrei = beispiel.Command1[0]->isEnabled();
                },
                {1, 1, true}},
            // The project dialog is cancelled: the roof stays, still changed.
            Weg{"neues Projekt", [](DachAufDemDesk& t) { t.w->Command3[0]->click(); }, {1, 1, true}},
            // The project dialog is confirmed where it opens: only the planner's "Ja" lets the
            // roof go, and the new project opens without roofs.
            Weg{"neues Projekt bestaetigt",
                [](DachAufDemDesk& t) {
                    t.bestaetigeNeuesProjekt();
                    t.w->Command3[0]->click();
                },
                {2, 0, false}, &VerwerfenFrage, {QStringLiteral("projekte/pro2/projekt.pro")}},
            Weg{"neu laden", [](DachAufDemDesk& t) { t.waehleInListe(t.w->Combo2, QStringLiteral(" 1")); },
                {1, 1, false}, &NeuLadenFrage},
            Weg{"schliessen", [](DachAufDemDesk& t) { t.w->close(); }, {1, 1, false, true},
                &project::dachmenue::BeendenFrage},
            // Without the roof menu's exit command the window's own one runs.
            Weg{"schliessen ohne Dachmenue",
                [](DachAufDemDesk& t) {
                    uibase::dienste().befehle.remove(QStringLiteral("m_dach_dateibeenden"));
                    t.w->close();
                },
                {1, 1, false, true}, &project::dachmenue::BeendenFrage},
            // The roof belongs to the first folder: the save after the change writes nothing.
            Weg{"Datenordner wechseln", [](DachAufDemDesk& t) { t.wechsleDatenordner(); }, {0, 0, false}},
            // The desk is cleared: the roof is saved or let go before.
            Weg{"Pool-Editor laedt neu", [](DachAufDemDesk& t) { t.poolEditorLaedtNeu(); },
                {7, 1, false}}),
        ::testing::Values(Fehler::Stop, Fehler::UmbenennenVerweigert), ::testing::Values(platform::No, platform::Yes)),
    [](const ::testing::TestParamInfo<WegFall>& info) {
        QString n = QString::fromLatin1(std::get<0>(info.param).name) +
                    (std::get<1>(info.param) == Fehler::Stop ? QStringLiteral("_STOP") : QStringLiteral("_Umbenennen")) +
                    (std::get<2>(info.param) == platform::Yes ? QStringLiteral("_Ja") : QStringLiteral("_Nein"));
        n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return n.toStdString();
    });

} // namespace

namespace {

// The project record under the same rule as the roof. The planner edited project 1 (its name and
// place), and the save of the record was refused (a rename in its folder): the record stays
// changed in memory and the list shows the new name. A road that leaves the project saves the
// record again, with a changed roof beside it; where a save fails, one question asks for both:
// "Nein" stops the road with both as they were and the list naming the record in memory, "Ja"
// lets both go, and the record's file keeps the old name, which the list then shows.
enum class Geaendert { Satz, DachUndSatz };

struct ProjektWeg {
    const char* name;
    std::function<void(DachAufDemDesk&)> gehe;
    // The project open after "Ja" (0: none; -1: the program closed).
    int32_t projektNachJa;
    // The answers before the saves (the delete's two questions) and after the question (the
    // delete's "endgültig löschen?", kept).
    QList<int> davor = {};
    QList<int> danach = {};
    // The files the road makes after "Ja".
    QStringList neuNachJa = {};
    bool programmEnde = false;
};

void PrintTo(const ProjektWeg& w, std::ostream* os) { *os << w.name; }

using ProjektWegFall = std::tuple<ProjektWeg, Geaendert, int>;

class ProjektsatzVerlassenTest : public DachAufDemDesk, public ::testing::WithParamInterface<ProjektWegFall> {
protected:
    // The rename of the record's file, or every rename in project 1's folder, is refused.
    void verweigere(Geaendert was)
    {
        const QString ordner = QDir(f->datenOrdner() + QStringLiteral("projekte/pro1")).canonicalPath() + QLatin1Char('/');
        platform::setFileStepFault([ordner, was](platform::FileStep schritt, const QString& pfad) {
            if (schritt != platform::FileStep::Rename || !pfad.startsWith(ordner))
                return 0;
            return was == Geaendert::DachUndSatz || pfad == ordner + QStringLiteral("projekt.pro") ? EACCES : 0;
        });
    }
};

TEST_P(ProjektsatzVerlassenTest, AChangedRecordThatCannotBeSavedIsKeptUnlessThePlannerDropsIt)
{
    const auto& [weg, was, antwort] = GetParam();
    // The edit: the roof is saved, the record's save refused.
    verweigere(Geaendert::Satz);
    project::projektDialogDienste().zeigProjektDialog = [] {
        project::ProjektDialogLogik d;
        d.laden();
        d.Text1[1] = QStringLiteral("Eins neu");
        d.Text1[4] = QStringLiteral("Neustadt");
        d.Text1[7] = QStringLiteral("100");
        d.Text1[8] = QStringLiteral("2");
        d.Text1[9] = QStringLiteral("2");
        if (!d.ok())
            d.abbruch();
    };
    f->ui().answers = {platform::Ok};
    w->Command3[1]->click();
    project::State& p = project::state();
    ASSERT_EQ(f->ui().texts().size(), 1) << f->ui().texts().join(QLatin1String(" | ")).toStdString();
    ASSERT_EQ(p.projekt.Name, QStringLiteral("Eins neu"));
    ASSERT_NE(p.projekt.Dirty, 0);
    ASSERT_EQ(w->Combo1->currentText(), QStringLiteral("0001 Eins neu"));
    if (was == Geaendert::DachUndSatz) {
        core::state().Bauteile[1].PosX += 500;
        project::markiereDachGeaendert();
    }
    vorher = dateien();
    const QStringList desk = bauteile();
    verweigere(was);
    f->ui().messages.clear();
    f->ui().answers = weg.davor;
    const bool dachScheitert = was == Geaendert::DachUndSatz;
    if (dachScheitert)
        f->ui().answers << platform::Ok;
    f->ui().answers << platform::Ok << antwort << weg.danach;

    weg.gehe(*this);
    QApplication::processEvents();
    platform::setFileStepFault({});

    // Each failed save tells its reason, then one question asks for both.
    const auto& m = f->ui().messages;
    const qsizetype erst = weg.davor.size();
    ASSERT_GE(m.size(), erst + (dachScheitert ? 3 : 2)) << f->ui().texts().join(QLatin1String(" | ")).toStdString();
    if (dachScheitert)
        pruefeGrund(m[erst].text, Fehler::UmbenennenVerweigert);
    const QString grund = m[erst + (dachScheitert ? 1 : 0)].text;
    EXPECT_TRUE(grund.startsWith(QStringLiteral("Das Projekt konnte nicht gespeichert werden:")) &&
                grund.contains(QStringLiteral("Zugriff verweigert")))
        << grund.toStdString();
    const QString frage = m[erst + (dachScheitert ? 2 : 1)].text;
    const QString erwartet =
        weg.programmEnde
            ? (dachScheitert ? QStringLiteral("Dach und Projekt konnten") : QStringLiteral("Projekt konnte")) +
                  QStringLiteral(" nicht gespeichert werden. Trotzdem beenden?")
            : (dachScheitert ? QStringLiteral("Das Dach und das Projekt konnten") : QStringLiteral("Das Projekt konnte")) +
                  QStringLiteral(" nicht gespeichert werden. Soll das Projekt trotzdem verlassen werden? Die Änderungen "
                                 "gehen dann verloren.");
    EXPECT_EQ(frage, erwartet);
    EXPECT_EQ(m[erst + (dachScheitert ? 2 : 1)].buttons, platform::MsgButtons::YesNo);

    if (antwort == platform::No) {
        EXPECT_EQ(geaendert(vorher, dateien()), QStringList());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(beendet, 0);
        EXPECT_EQ(core::einstellungen().NetzWerkPfad, f->datenOrdner());
        EXPECT_EQ(p.projekt.Projektnummer, 1);
        EXPECT_EQ(p.projekt.Name, QStringLiteral("Eins neu"));
        EXPECT_EQ(p.projekt.KOrt, QStringLiteral("Neustadt"));
        EXPECT_NE(p.projekt.Dirty, 0);
        EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("0001 Eins neu"));
        EXPECT_EQ(p.dach.DachNummer, 1);
        EXPECT_EQ(p.dach.Dirty != 0, dachScheitert);
        EXPECT_EQ(bauteile(), desk);
        EXPECT_FALSE(w->PictureBack->isHidden());
        return;
    }
    EXPECT_EQ(geaendert(vorher, dateien()), weg.neuNachJa);
    if (weg.projektNachJa < 0) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(beendet, 1);
        return;
    }
    EXPECT_EQ(p.projekt.Projektnummer, weg.projektNachJa);
    EXPECT_EQ(p.projekt.Dirty, 0);
    EXPECT_EQ(p.dach.Dirty, 0);
    // Project 1 is listed under the name its file holds; the dropped name is nowhere.
    EXPECT_TRUE(p.Combo1.contains(QStringLiteral("0001 Eins"))) << p.Combo1.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->Combo1->findText(QStringLiteral("0001 Eins neu")), -1);
    if (weg.projektNachJa == 1) {
        EXPECT_EQ(p.projekt.Name, QStringLiteral("Eins"));
        EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("0001 Eins"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wege, ProjektsatzVerlassenTest,
    ::testing::Combine(
        ::testing::Values(
            ProjektWeg{"Projektliste zu einem Projekt mit Daechern",
                       [](DachAufDemDesk& t) { t.waehleInListe(t.w->Combo1, QStringLiteral("0007")); }, 7},
            ProjektWeg{"Projektliste zu einem Projekt ohne Daecher",
                       [](DachAufDemDesk& t) { t.waehleInListe(t.w->Combo1, QStringLiteral("0008")); }, 8},
            ProjektWeg{"neues Projekt",
                       [](DachAufDemDesk& t) {
                           t.bestaetigeNeuesProjekt();
                           t.w->Command3[0]->click();
                       },
                       2, {}, {},
                       {QStringLiteral("projekte/pro2/projekt.pro")}},
            // Not deleted in the end (no trash, and "endgültig" refused): project 1 opens again
            // as its files hold it.
            ProjektWeg{"Projekt loeschen",
                       [](DachAufDemDesk&) {
                           project::dachVerwaltungDienste().papierkorb = nullptr;
                           project::m_projekt_loeschenClick();
                           project::resetDachVerwaltungDienste();
                       },
                       1,
                       {platform::Yes, platform::Yes}, {platform::No}},
            ProjektWeg{"Datenordner wechseln", [](DachAufDemDesk& t) { t.wechsleDatenordner(); }, 0},
            ProjektWeg{"schliessen", [](DachAufDemDesk& t) { t.w->close(); }, -1, {}, {}, {}, true},
            ProjektWeg{"schliessen ohne Dachmenue",
                       [](DachAufDemDesk& t) {
                           uibase::dienste().befehle.remove(QStringLiteral("m_dach_dateibeenden"));
                           t.w->close();
                       },
                       -1, {}, {}, {}, true}),
        ::testing::Values(Geaendert::Satz, Geaendert::DachUndSatz), ::testing::Values(platform::No, platform::Yes)),
    [](const ::testing::TestParamInfo<ProjektWegFall>& info) {
        QString n = QString::fromLatin1(std::get<0>(info.param).name) +
                    (std::get<1>(info.param) == Geaendert::Satz ? QStringLiteral("_Satz") : QStringLiteral("_DachUndSatz")) +
                    (std::get<2>(info.param) == platform::Yes ? QStringLiteral("_Ja") : QStringLiteral("_Nein"));
        n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return n.toStdString();
    });

// The project list, opened by the planner, looks at its lock marks again: a project whose holder
// has ended since the last scan is named again.
TEST_F(DachAufDemDesk, OpeningTheProjectListLooksAtItsLockMarksAgain)
{
    project::State& p = project::state();
    const auto k = static_cast<int>(p.Combo1.indexOf(QStringLiteral("0007 Sieben")));
    ASSERT_GE(k, 0);
    p.Combo1[k] = QStringLiteral("0007  Projekt gesperrt");
    project::dienste().projektListeGeaendert();
    ASSERT_EQ(w->Combo1->itemText(k), QStringLiteral("0007  Projekt gesperrt"));
    w->Combo1->showPopup();
    EXPECT_EQ(w->Combo1->itemText(k), QStringLiteral("0007 Sieben"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("0001 Eins"));
    w->Combo1->hidePopup();
}

} // namespace

namespace {

// A quit of the application that nobody can refuse: the roof's save still runs, and where it
// fails or is stopped its reason and the loss reach the protocol file; nothing is written.
class ProgrammEndeTest : public DachAufDemDesk, public ::testing::WithParamInterface<Fehler> {};

TEST_P(ProgrammEndeTest, AQuitWithAFailedSaveLeavesItsReasonInTheProtocol)
{
    scharf(GetParam());
    f->ui().messages.clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    platform::setFileStepFault({});

    EXPECT_FALSE(stopScharf) << "STOP was never pressed";
    EXPECT_EQ(beendet, 1);
    ASSERT_EQ(f->ui().messages.size(), 1) << f->ui().texts().join(QLatin1String(" | ")).toStdString();
    pruefeGrund(f->ui().messages[0].text, GetParam());
    EXPECT_EQ(geaendert(vorher, dateien()), QStringList());
    const QString protokoll = platform::fromCp1252(testsupport::readBytes(QStringLiteral("prot.txt")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("F:savedach:"))) << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(app::BeendetOhneDach)) << protokoll.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fehler, ProgrammEndeTest, ::testing::Values(Fehler::Stop, Fehler::UmbenennenVerweigert),
                         [](const ::testing::TestParamInfo<Fehler>& info) {
                             return std::string(info.param == Fehler::Stop ? "STOP" : "Umbenennen");
                         });

} // namespace

namespace {

// The data folder changes to one whose last project has the number of the open one: the open
// project is left first, its changed record saved into its own folder, and the new folder's
// project opens with its own record and roofs; nothing of the old one reaches the new folder.
TEST_F(DachAufDemDesk, ADataFolderChangeLeavesTheProjectBeforeTheNewFoldersOneOpens)
{
    // Project 1 of the new folder has roof 1 only.
    const QString neuesProjekt = ZweiterOrdner + QStringLiteral("projekte/pro1/");
    ASSERT_TRUE(QDir(neuesProjekt + QStringLiteral("dach2")).removeRecursively());
    QFile::remove(neuesProjekt + QStringLiteral("dach2.dac"));
    QFile::remove(neuesProjekt + QStringLiteral("dach2.jpg"));
    const QByteArray neuerSatz = testsupport::readBytes(neuesProjekt + QStringLiteral("projekt.pro"));
    core::einstellungsDienste().performLoading = [] {
        project::leereDachBauteile();
        project::fuelleProjektListe(0);
        project::waehleProjekt(project::projektListenPosition(1));
    };
    // The planner's change of the project record, not on disk.
    project::State& p = project::state();
    p.projekt.Name = QStringLiteral("Eins neu");
    p.projekt.Dirty = 1;

    wechsleDatenordner();

    ASSERT_EQ(core::einstellungen().NetzWerkPfad, QDir::current().absoluteFilePath(ZweiterOrdner));
    EXPECT_EQ(testsupport::readBytes(neuesProjekt + QStringLiteral("projekt.pro")), neuerSatz);
    EXPECT_TRUE(platform::fromCp1252(testsupport::readBytes(QStringLiteral("projekte/pro1/projekt.pro")))
                    .contains(QStringLiteral("Eins neu")));
    EXPECT_EQ(p.projekt.Projektnummer, 1);
    EXPECT_EQ(p.projekt.Name, QStringLiteral("Eins"));
    EXPECT_EQ(p.projekt.Dirty, 0);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("0001 Eins"));
    ASSERT_EQ(w->Combo2->count(), 1);
    EXPECT_EQ(p.dach.DachNummer, 1);
    // The roof as the new folder holds it, the changed one saved in the first folder.
    EXPECT_NE(bauteile(), aufDemDesk);
    EXPECT_FALSE(platform::fromCp1252(testsupport::readBytes(QStringLiteral("prot.txt")))
                     .contains(QStringLiteral("Kann Projekt nicht doppelt laden")));
}

} // namespace

namespace {

// The project-wide refresh as the main window runs it: every roof of the range loaded with
// its components taken from the library as it is now, saved and pictured.
class ProjektabgleichFenster : public DachAufDemDesk {
protected:
    // The pictures beside the projects: the previews of the data folder's "pictures".
    static QMap<QString, QByteArray> bilder()
    {
        QMap<QString, QByteArray> m;
        QDirIterator it(QStringLiteral("pictures"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            m.insert(pfad, testsupport::readBytes(pfad));
        }
        return m;
    }
    // The live modules of roof d of the open project as its files hold them: "Id Dicke Leistung".
    static QStringList gespeichert(int32_t d)
    {
        EXPECT_TRUE(project::ladeDach(d));
        QStringList z;
        const core::State& c = core::state();
        for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
            const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
            if (b.Loeschflag == 0)
                z << QStringLiteral("%1 %2 %3").arg(b.Id).arg(b.Dicke).arg(b.Leistung);
        }
        return z;
    }
};

TEST_F(ProjektabgleichFenster, EveryRoofOfTheRangeIsSavedWithTheLibrarysValuesAndAGoneComponentIsTold)
{
    // Module 3 of roof 1 names a component the library no longer holds; the planner's change
    // is saved.
    core::state().Bauteile[3].Id = QStringLiteral("AltesModul@3");
    ASSERT_TRUE(project::savedach());
    // The library's module is thicker and stronger now.
    Bauteil& t = core::state().ToolBauteile[static_cast<size_t>(montagetest::DachFixture::tool(QStringLiteral("Modul370")))];
    t.Dicke = 42;
    t.Leistung = 999;

    f->ui().messages.clear();
    f->ui().inputs = {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("9")};
    project::m_ProjektabgleichClick();

    const QString ende = f->ui().texts().last();
    EXPECT_TRUE(ende.startsWith(QStringLiteral("Fertig !"))) << ende.toStdString();
    EXPECT_TRUE(ende.endsWith(QStringLiteral("\r\n\r\nDiese Bauteile gibt es nicht mehr in der Bibliothek; sie wurden "
                                             "nicht abgeglichen und sind geblieben, wie sie waren:\r\nProjekt 1, Dach "
                                             "1: AltesModul")))
        << ende.toStdString();
    // The run ended in project 7.
    ASSERT_EQ(project::state().projekt.Projektnummer, 7);
    EXPECT_EQ(gespeichert(1), (QStringList{"Modul370@1 42 999"}));
    project::waehleProjekt(project::projektListenPosition(1));
    ASSERT_EQ(project::state().projekt.Projektnummer, 1);
    EXPECT_EQ(gespeichert(1), (QStringList{"Modul370@1 42 999", "Modul370@2 42 999", "AltesModul@3 35 370"}));
    EXPECT_EQ(gespeichert(2), (QStringList{"Modul370@1 42 999"}));
}

// "Dach Bauteilabgleich" with the library's module thicker and stronger: the roof is saved with
// the library's values, so that the next project switch asks nothing and loses nothing; a
// component the library no longer holds is named once. Where the save before the refresh is
// stopped, the question names the refresh: "Nein" keeps the roof with its change (an unchanged
// roof stays unchanged) and writes nothing, "Ja" refreshes the roof as its file holds it and
// saves that.
struct AbgleichFall {
    const char* name;
    bool stop;
    int antwort;
    bool fehltGenannt;        // the message naming the component the library lacks
    QStringList gespeichert;  // roof 1 of project 1 as its files hold it afterwards
    bool unveraendert = false; // the roof saved before the command
};

void PrintTo(const AbgleichFall& f, std::ostream* os) { *os << f.name; }

class DachBauteilabgleich : public ProjektabgleichFenster, public ::testing::WithParamInterface<AbgleichFall> {};

TEST_P(DachBauteilabgleich, TheRefreshedRoofIsSavedAndAComponentTheLibraryLacksIsNamed)
{
    const AbgleichFall& fall = GetParam();
    Bauteil& t = core::state().ToolBauteile[static_cast<size_t>(montagetest::DachFixture::tool(QStringLiteral("Modul370")))];
    t.Dicke = 42;
    t.Leistung = 999;
    core::state().Bauteile[3].Id = QStringLiteral("AltesModul@3");
    if (fall.unveraendert) {
        ASSERT_TRUE(project::savedach());
        vorher = dateien();
    }
    const QStringList desk = bauteile();
    if (fall.stop)
        scharf(Fehler::Stop);
    f->ui().messages.clear();
    f->ui().answers = {platform::Ok, fall.antwort};

    app::installiereBauteilMenue(*w);
    w->menuBefehl(QStringLiteral("m_dach_bauteilabgleich"));

    QStringList texte = f->ui().texts();
    if (fall.stop) {
        ASSERT_FALSE(texte.isEmpty());
        pruefeGrund(texte.takeFirst(), Fehler::Stop);
        EXPECT_EQ(texte.takeFirst(), QStringLiteral("Das Dach konnte nicht gespeichert werden. Soll es ohne die "
                                                    "Änderungen neu abgeglichen werden? Die Änderungen gehen dann "
                                                    "verloren."));
    }
    EXPECT_EQ(texte, fall.fehltGenannt ? QStringList{project::OhneBibliothekText + QStringLiteral("AltesModul")}
                                       : QStringList());
    const project::State& p = project::state();
    ASSERT_EQ(p.dach.DachNummer, 1);
    if (fall.antwort == platform::No) {
        EXPECT_EQ(p.dach.Dirty != 0, !fall.unveraendert);
        EXPECT_EQ(bauteile(), desk);
        EXPECT_EQ(geaendert(vorher, dateien()), QStringList());
    } else {
        // Nothing is left to save: another project opens without a question.
        EXPECT_EQ(p.dach.Dirty, 0);
        f->ui().messages.clear();
        waehleInListe(w->Combo1, QStringLiteral("0007"));
        for (const auto& m : f->ui().messages)
            EXPECT_NE(m.buttons, platform::MsgButtons::YesNo) << m.text.toStdString();
        EXPECT_EQ(p.projekt.Projektnummer, 7);
        project::waehleProjekt(project::projektListenPosition(1));
    }
    EXPECT_EQ(gespeichert(1), fall.gespeichert);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DachBauteilabgleich,
    ::testing::Values(
        AbgleichFall{"gespeichert", false, platform::Ok, true,
                     {"Modul370@1 42 999", "Modul370@2 42 999", "AltesModul@3 35 370"}},
        AbgleichFall{"STOP_Nein", true, platform::No, false,
                     {"Modul370@1 35 370", "Modul370@2 35 370", "Modul370@3 35 370"}},
        AbgleichFall{"STOP_Nein_unveraendert", true, platform::No, false,
                     {"Modul370@1 35 370", "Modul370@2 35 370", "AltesModul@3 35 370"}, true},
        AbgleichFall{"STOP_Ja", true, platform::Yes, false,
                     {"Modul370@1 42 999", "Modul370@2 42 999", "Modul370@3 42 999"}}),
    [](const ::testing::TestParamInfo<AbgleichFall>& info) { return std::string(info.param.name); });

// The changed roof on the desk cannot be saved: asked once; kept, the run does not start;
// dropped, the run's own save of the first roof fails as well and ends it, unasked. No preview
// and no thumbnail is written of a roof that was not saved, and the end says why.
TEST_F(ProjektabgleichFenster, AKeptRoofIsAskedAboutOnceAndNoPictureOfAnUnsavedRoofIsWritten)
{
    const struct {
        int antwort;
        QString ende;
    } faelle[] = {
        {platform::No, QStringLiteral("Der Projektabgleich wurde nicht begonnen: Dach 1 konnte nicht gespeichert werden "
                                      "und bleibt mit seinen Änderungen geladen.")},
        {platform::Yes, QStringLiteral("Der Projektabgleich wurde bei Projekt 1, Dach 1 beendet: das Dach konnte nicht "
                                       "gespeichert werden. Es bleibt abgeglichen, aber ungespeichert geladen; seine "
                                       "Vorschaubilder sind unverändert. Bis dahin wurden 0 Dächer abgeglichen und "
                                       "gespeichert.")},
    };
    const auto bilderVorher = bilder();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.antwort);
        scharf(Fehler::UmbenennenVerweigert);
        f->ui().messages.clear();
        f->ui().answers = {platform::Ok, fall.antwort};
        f->ui().inputs = {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("9")};
        project::m_ProjektabgleichClick();
        platform::setFileStepFault({});

        const QStringList texte = f->ui().texts();
        EXPECT_EQ(texte.count(VerwerfenFrage), 1) << texte.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(texte.last(), fall.ende);
        EXPECT_EQ(geaendert(vorher, dateien()), QStringList());
        EXPECT_EQ(bilder(), bilderVorher);
        EXPECT_EQ(project::state().projekt.Projektnummer, 1);
        EXPECT_EQ(project::state().dach.DachNummer, 1);
        EXPECT_NE(project::state().dach.Dirty, 0);
        EXPECT_EQ(project::state().AbgleichLaeuft, 0);
        if (fall.antwort == platform::No) {
            EXPECT_EQ(bauteile(), aufDemDesk);
        }
    }
}

} // namespace

namespace {

// An import while the roof on the desk is a new roof whose first save failed or was stopped:
// that roof keeps its number, the roof list names it, and the import saves it first (or drops it
// as the planner answers) and then lands under a number of its own. Every file under both data
// folders is compared byte for byte: the imported roof as its export file holds it, the desk's
// roof saved, kept or dropped as answered, nothing else touched.
enum class Ausgang { BeimImportGespeichert, Behalten, Verworfen };

const char* const AusgangNamen[] = {"gespeichert", "behalten", "verworfen"};

using ImportFall = std::tuple<Fehler, Ausgang>;

class ImportNeben : public DachAufDemDesk {
protected:
    void SetUp() override
    {
        DachAufDemDesk::SetUp();
        if (HasFatalFailure())
            return;
        // The planner's change of roof 1 is saved before the new steps begin.
        ASSERT_TRUE(project::savedach());
        vorher = dateien();
        app::installiereDachVerwaltung(w.get());
        project::dachVerwaltungDienste().dateiDialog = [](const QString&, const QString&, const QString&) {
            return QStringList{QDir::current().absoluteFilePath(QStringLiteral("import.exp"))};
        };

        // The export file: project 12, a roof "Fremd" with the three modules moved and one
        // mounting file.
        exportProjekt.Projektnummer = 12;
        exportProjekt.Name = QStringLiteral("Importiert");
        exportDach.DachNummer = 3;
        exportDach.Name = QStringLiteral("Fremd");
        exportDach.DachXmm = 9000;
        exportDach.DachYmm = 5000;
        QStringList z = project::projektBlock(exportProjekt);
        z << project::dachBlockZeilen(exportDach);
        for (int32_t i = 1; i <= 3; ++i) {
            Bauteil b = core::state().Bauteile[static_cast<size_t>(i)];
            b.PosX += 7;
            // A component of its own file takes the file's name as its Id.
            importiert << QStringLiteral("bau%1 %2").arg(i).arg(b.PosX);
            bauteilBloecke << bauteilBlockZeilen(b);
            z << bauteilBloecke.last();
        }
        z << QStringLiteral("'START MONTAGE") << QStringLiteral("12.mko") << QStringLiteral("Schiene; 40")
          << QStringLiteral("'ENDE MONTAGE");
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("import.exp"), alsDatei(z)));
    }
    void TearDown() override
    {
        project::resetDachVerwaltungDienste();
        DachAufDemDesk::TearDown();
    }

    static QByteArray alsDatei(const QStringList& z)
    {
        platform::TextFileWriter t;
        for (const QString& l : z)
            t.line(l);
        return t.bytes();
    }
    static QByteArray ohneRahmen(const QStringList& z) { return alsDatei(z.mid(1, z.size() - 2)); }
    // The files the import of the export file makes for roof d of project p, with their bytes.
    QMap<QString, QByteArray> importDateien(int32_t p, int32_t d, bool mitProjekt) const
    {
        const QString basis = QStringLiteral("projekte/pro%1/").arg(p);
        const QString dach = basis + QStringLiteral("dach%1").arg(d);
        QMap<QString, QByteArray> m;
        if (mitProjekt)
            m.insert(basis + QStringLiteral("projekt.pro"), ohneRahmen(project::projektBlock(exportProjekt)));
        m.insert(dach + QStringLiteral(".dac"), ohneRahmen(project::dachBlockZeilen(exportDach)));
        for (qsizetype k = 0; k < bauteilBloecke.size(); ++k)
            m.insert(dach + QStringLiteral("/bau%1.bau").arg(k + 1), ohneRahmen(bauteilBloecke[k]));
        m.insert(dach + QStringLiteral("/12.mko"), alsDatei({QStringLiteral("Schiene; 40")}));
        return m;
    }
    // Every file of soll is there with its bytes.
    static void pruefeDateien(const QMap<QString, QByteArray>& soll, const QMap<QString, QByteArray>& ist)
    {
        for (auto it = soll.begin(); it != soll.end(); ++it)
            EXPECT_EQ(ist.value(it.key()), it.value()) << it.key().toStdString();
    }
    QStringList listenTexte() const
    {
        QStringList z;
        for (int i = 0; i < w->Combo2->count(); ++i)
            z << w->Combo2->itemText(i);
        return z;
    }

    project::Projekt exportProjekt;
    project::Dach exportDach;
    QList<QStringList> bauteilBloecke;
    QStringList importiert;
};

class ImportNachNeuemDachTest : public ImportNeben, public ::testing::WithParamInterface<ImportFall> {
protected:
    // The save of roof 3 fails: STOP at its first pause, or a rename of its files refused.
    void scharfFuerDach3(Fehler fehler)
    {
        if (fehler == Fehler::Stop) {
            stopScharf = true;
            return;
        }
        const QString dach3 = QDir(f->datenOrdner() + QStringLiteral("projekte/pro1")).canonicalPath() + QStringLiteral("/dach3");
        platform::setFileStepFault([dach3](platform::FileStep schritt, const QString& pfad) {
            return schritt == platform::FileStep::Rename && pfad.startsWith(dach3) ? EACCES : 0;
        });
    }
};

TEST_P(ImportNachNeuemDachTest, TheImportNeverLandsUnderTheNumberOfTheUnsavedRoof)
{
    const auto& [fehler, ausgang] = GetParam();
    // "+" with the dialog confirmed: roof 3, whose first save fails.
    project::dachBauDienste().zeigDachDialog = [this, fehler = fehler] {
        project::state().DachEingabe.Name = QStringLiteral("Neu");
        project::state().DachDialogAbbruch = 0;
        scharfFuerDach3(fehler);
    };
    f->ui().messages.clear();
    f->ui().answers = {platform::Ok};
    w->Command4->click();
    QApplication::processEvents();
    ASSERT_FALSE(stopScharf) << "STOP was never pressed";
    ASSERT_EQ(f->ui().messages.size(), 1) << f->ui().texts().join(QLatin1String(" | ")).toStdString();
    EXPECT_TRUE(f->ui().messages[0].text.startsWith(QStringLiteral("Das Dach konnte nicht gespeichert werden:\n")));
    project::State& p = project::state();
    ASSERT_EQ(p.dach.DachNummer, 3);
    ASSERT_NE(p.dach.Dirty, 0);
    const QStringList neuesDach = bauteile();
    // The roof list names the roof on the desk, which has no file yet.
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral(" 3 Neu"));
    EXPECT_EQ(geaendert(vorher, dateien()), QStringList());

    // The import: the desk's roof saved now, or its save failing again and the planner keeping
    // or dropping it.
    f->ui().messages.clear();
    if (ausgang == Ausgang::BeimImportGespeichert) {
        platform::setFileStepFault({});
        f->ui().answers = {platform::No};
    } else {
        scharfFuerDach3(fehler);
        f->ui().answers = {platform::Ok, ausgang == Ausgang::Behalten ? platform::No : platform::Yes, platform::No};
    }
    w->menuBefehl(QStringLiteral("m_dach_dachimportieren"));
    QApplication::processEvents();
    platform::setFileStepFault({});
    EXPECT_FALSE(stopScharf) << "STOP was never pressed";
    const QStringList texte = f->ui().texts();

    const QMap<QString, QByteArray> nachher = dateien();
    if (ausgang == Ausgang::Behalten) {
        EXPECT_EQ(texte.size(), 2) << texte.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(geaendert(vorher, nachher), QStringList());
        EXPECT_EQ(p.dach.DachNummer, 3);
        EXPECT_NE(p.dach.Dirty, 0);
        EXPECT_EQ(bauteile(), neuesDach);
        EXPECT_EQ(w->Combo2->currentText(), QStringLiteral(" 3 Neu"));
        EXPECT_TRUE(QFile::exists(QStringLiteral("import.exp")));
        return;
    }
    // The imported roof is roof 4, whole, and on the desk.
    const QMap<QString, QByteArray> import = importDateien(1, 4, false);
    pruefeDateien(import, nachher);
    QStringList neu = import.keys();
    if (ausgang == Ausgang::BeimImportGespeichert) {
        EXPECT_TRUE(platform::fromCp1252(nachher.value(QStringLiteral("projekte/pro1/dach3.dac"))).contains(QStringLiteral("\"Neu\"")));
        for (const QString& d : nachher.keys())
            if (d.startsWith(QLatin1String("projekte/pro1/dach3")))
                neu << d;
    }
    neu.sort();
    QStringList anders = geaendert(vorher, nachher);
    anders.sort();
    EXPECT_EQ(anders, neu);
    EXPECT_EQ(p.dach.DachNummer, 4);
    EXPECT_EQ(p.dach.Dirty, 0);
    EXPECT_EQ(bauteile(), importiert);
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral(" 4 Fremd"));
    EXPECT_EQ(listenTexte().contains(QStringLiteral(" 3 Neu")), ausgang == Ausgang::BeimImportGespeichert)
        << listenTexte().join(QLatin1String(" | ")).toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral("import._xp")));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ImportNachNeuemDachTest,
    ::testing::Combine(::testing::Values(Fehler::Stop, Fehler::UmbenennenVerweigert),
                       ::testing::Values(Ausgang::BeimImportGespeichert, Ausgang::Behalten, Ausgang::Verworfen)),
    [](const ::testing::TestParamInfo<ImportFall>& info) {
        return std::string(std::get<0>(info.param) == Fehler::Stop ? "STOP_" : "Umbenennen_") +
               AusgangNamen[static_cast<int>(std::get<1>(info.param))];
    });

// With "Ja" the import makes a new project under a number whose folder is not there: a project
// folder that has lost its record keeps its roofs as they were.
TEST_F(ImportNeben, ANewProjectNeverTakesTheFolderOfAProjectWithoutItsRecord)
{
    // Project 2: roof 1 of project 7, without its record.
    QDirIterator it(QStringLiteral("projekte/pro7"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (!pfad.endsWith(QLatin1String("projekt.pro")) && !pfad.endsWith(QLatin1String(".lck"))) {
            ASSERT_TRUE(testsupport::writeBytes(QString(pfad).replace(QLatin1String("pro7"), QLatin1String("pro2")),
                                                testsupport::readBytes(pfad)));
        }
    }
    ASSERT_TRUE(QFile::exists(QStringLiteral("projekte/pro2/dach1.dac")));
    vorher = dateien();
    f->ui().messages.clear();
    f->ui().answers = {platform::Yes};

    w->menuBefehl(QStringLiteral("m_dach_dachimportieren"));
    QApplication::processEvents();

    const QMap<QString, QByteArray> nachher = dateien();
    const QMap<QString, QByteArray> import = importDateien(3, 1, true);
    pruefeDateien(import, nachher);
    QStringList anders = geaendert(vorher, nachher);
    anders.sort();
    EXPECT_EQ(anders, import.keys());
    const project::State& p = project::state();
    EXPECT_EQ(p.projekt.Projektnummer, 3);
    EXPECT_EQ(p.dach.DachNummer, 1);
    EXPECT_EQ(bauteile(), importiert);
}

} // namespace

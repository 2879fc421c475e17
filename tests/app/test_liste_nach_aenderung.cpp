// A list on screen belongs to the roof as it is. With "Stückliste lang" open, a new mounting of a
// changed layout drops the roof's parts list and the planner's correction in it: the heartbeat's
// next tick builds the open list again, and its printout orders what the new mounting weighs,
// with no corrected row of the dropped list. A roof switched with the viewer open: the viewer
// shows the new roof's list; a statics run, the new statics list. The parts form is confirmed as
// it comes (its windowless logic).
#include "AppTestSupport.h"
#include "app/Herzschlag.h"
#include "app/ListenAnbindung.h"
#include "app/MDIForm1.h"
#include "app/MontageAnbindung.h"
#include "app/StatikAnbindung.h"
#include "common/NamenStueckliste.h"
#include "common/PdfPruefung.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "mounting/DachFixture.h"
#include "mounting/Montage.h"
#include "mounting/MountingState.h"
#include "platform/Dateiwahl.h"
#include "project/DachDatei.h"
#include "project/DachMenue.h"
#include "project/DachWechsel.h"
#include "reports/Artikelliste.h"
#include "reports/Druckauftrag.h"
#include "reports/Listenansicht.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "reports/Teileformular.h"
#include "reports/ui/ListenFenster.h"
#include "reports/ui/QtPrinterPort.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <utility>
#include "Quellordner.h"

namespace {

class ListeNachAenderungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        app::resetHerzschlagDienste();
        reports::resetState();
        reports::resetListen();
        reports::listenAnsicht() = {};
        qt = std::make_unique<reports::QtPrinterPort>(qdrucker);
        // The file printer, the last of the list.
        ASSERT_TRUE(qt->waehleDrucker(static_cast<int>(qt->druckerNamen().size()) - 1, nullptr));
        reports::setzeDruckerPort(qt.get());
        reports::state().aktPrintJob = reports::printJobVorgabe();
        reports::state().aktPrintJob.papersize = 9;
        reports::state().aktPrintJob.orientation = 1;
        reports::applyPrintJob();
        reports::installiereListenzeilen();
        reports::installiereStueckliste();
        reports::installiereTeilekorrekturen();
        reports::listenQuellen().preisTeile = reports::preisTeileDerTeileListe;
        reports::dienste().FormPreise = [this] {
            ++formulare;
            reports::Teileformular form;
            form.baue();
            EXPECT_EQ(form.ok(), "");
        };
        app::installiereListenFenster(haupt);
        QDir().mkpath(f.datenOrdner() + QStringLiteral("bauteile"));
        for (const char* n : {"stueckliste1.dat", "stueckliste2.dat"})
            ASSERT_TRUE(QFile::copy(testsupport::quellPfad("/data/bauteile/") + QLatin1String(n),
                                    f.datenOrdner() + QStringLiteral("bauteile/") + QLatin1String(n)));
    }
    void TearDown() override
    {
        delete reports::ListenFenster::offen();
        project::resetDachMenueDienste();
        app::resetHerzschlagDienste();
        uibase::resetDienste();
        reports::setzeDruckerPort(nullptr);
        reports::listenQuellen() = {};
        reports::listenAnsicht() = {};
        reports::resetListen();
        reports::resetState();
        QLocale::setDefault(QLocale::c());
    }

    // The articles and prices of the sample library the fixture copied.
    static void listen()
    {
        reports::initKategorien();
        reports::LadeArtikelListe();
        reports::LadePreisListe();
        ASSERT_GT(reports::listen().AnzahlArtikel, 20);
    }
    // Shows the list kind from the menu and waits for its rendering.
    reports::ListenFenster* zeige(int art)
    {
        reports::ListenFenster* offen = reports::ListenFenster::offen();
        std::unique_ptr<QSignalSpy> spy;
        if (offen)
            spy = std::make_unique<QSignalSpy>(offen, &reports::ListenFenster::gerendert);
        project::dachMenueDienste().zeigListe(art);
        reports::ListenFenster* fenster = reports::ListenFenster::offen();
        if (!spy)
            spy = std::make_unique<QSignalSpy>(fenster, &reports::ListenFenster::gerendert);
        EXPECT_TRUE(spy->wait(10000));
        if (!offen) {
            // A late resize of the first display may render once more.
            QSignalSpy spaet(fenster, &reports::ListenFenster::gerendert);
            spaet.wait(200);
        }
        return fenster;
    }
    // A heartbeat tick, then the viewer's rebuild: true when it came.
    bool tickUndNeuAufbau(reports::ListenFenster& fenster)
    {
        QSignalSpy gerendert(&fenster, &reports::ListenFenster::gerendert);
        herz.tick();
        return gerendert.wait(10000);
    }
    // "Ausdruck" into a PDF file in the roof's folder; its text.
    QString drucke(reports::ListenFenster& fenster, const QString& name)
    {
        const QString pfad = f.dachOrdner() + name;
        wahl->antworten << pfad;
        fenster.Command1->click();
        f.ui().messages.clear();
        if (const QString ablage = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO"); !ablage.isEmpty())
            QFile::copy(pfad, ablage + QLatin1Char('/') + name);
        EXPECT_TRUE(QFile::exists(pfad));
        return testsupport::pdfText(pfad);
    }
    // The pieces of the printed rows that begin with the name after their count (a price row's
    // "*" passed over).
    static QList<int> stueckVon(const QString& text, const QString& name)
    {
        QList<int> n;
        const QRegularExpression zeile(QStringLiteral("^\\s*(\\d+)(?:\\s+\\*)?\\s+") + QRegularExpression::escape(name));
        for (const QString& z : text.split(QLatin1Char('\n')))
            if (const auto m = zeile.match(z); m.hasMatch())
                n << m.captured(1).toInt();
        return n;
    }
    // A field of modules of group 1 on a tiled rafter roof, mounted.
    void montiertesDach(int spalten)
    {
        f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, spalten, 2).gruppe(1).selektiert().bibliothek();
        ASSERT_TRUE(f.montiereGruppe(1));
        mounting::state().aktMontageNummer = 0;
        mounting::state().aktMontageTyp = 0;
    }

    montagetest::DachFixture f{10000, 6000};
    platform::ScopedScriptedDateiwahl wahl;
    QPrinter qdrucker{QPrinter::HighResolution};
    std::unique_ptr<reports::QtPrinterPort> qt;
    QWidget haupt;
    app::HerzschlagFenster herzFenster;
    app::Herzschlag herz{herzFenster};
    int formulare = 0;
};

} // namespace

TEST_F(ListeNachAenderungTest, ARemountClosesTheOpenBillAndTheNextHoldsNoDroppedCorrection)
{
    montiertesDach(5);
    listen();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    // The planner corrects the first row of the order.
    {
        testsupport::namenStueckliste();
        reports::Teileformular form;
        form.baue();
        form.zeilen[0].menge = QStringLiteral("99");
        ASSERT_EQ(form.ok(), "");
    }
    reports::ListenFenster* fenster = zeige(1);
    ASSERT_NE(fenster, nullptr);
    ASSERT_GE(formulare, 1);
    const QString vorher = drucke(*fenster, QStringLiteral("vorher.pdf"));
    EXPECT_TRUE(vorher.contains(QStringLiteral("manuelle Änderungen"))) << vorher.toStdString();
    EXPECT_EQ(stueckVon(vorher, QStringLiteral("Modul370")).value(0), 10) << vorher.toStdString();

    // Another layout: the right column goes, and the group is mounted anew.
    int32_t rechts = 0;
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        if (f.bauteil(i).Layer == layer::L_MODUL)
            rechts = std::max(rechts, f.bauteil(i).Rechteck.Left);
    for (int32_t i = 1; i <= f.anzahl(); ++i) {
        Bauteil& b = f.bauteil(i);
        b.Selektiert = b.Layer == layer::L_MODUL && b.Loeschflag == 0 ? 1 : 0;
        if (b.Layer == layer::L_MODUL && b.Rechteck.Left == rechts) {
            b.Loeschflag = 1;
            b.Selektiert = 0;
        }
    }
    const int formulareVorher = formulare;
    int autoModus = 1;
    int noShow = 1;
    mounting::Montage(autoModus, noShow);
    ASSERT_FALSE(QFile::exists(f.dachOrdner() + QStringLiteral("Teile.txt")));
    ASSERT_EQ(formulare, formulareVorher);

    // The heartbeat finds the roof changed: the bill of the roof as it was is closed, no form
    // comes up by itself. Chosen again, the list is a new bill of materials, with its form.
    QPointer<reports::ListenFenster> alt = fenster;
    herz.tick();
    ASSERT_TRUE(testsupport::warteBis([&] { return alt.isNull(); }));
    EXPECT_EQ(reports::ListenFenster::offen(), nullptr);
    EXPECT_EQ(formulare, formulareVorher);
    fenster = zeige(1);
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(formulare, formulareVorher + 1);
    const int renderungen = fenster->renderungen;
    const QString nachher = drucke(*fenster, QStringLiteral("nachher.pdf"));
    EXPECT_EQ(fenster->renderungen, renderungen);   // the list on screen is the one printed
    EXPECT_FALSE(nachher.contains(QStringLiteral("manuelle Änderungen"))) << nachher.toStdString();
    EXPECT_FALSE(nachher.contains(QStringLiteral(" * "))) << nachher.toStdString();
    EXPECT_EQ(stueckVon(nachher, QStringLiteral("Modul370")).value(0), 8) << nachher.toStdString();
    // Each component's pieces in the bill of materials are its article's in the price list.
    EXPECT_EQ(stueckVon(vorher, QStringLiteral("Dachhaken Ziegel")).value(0), 99);
    const std::pair<const char*, const char*> paare[] = {
        {"Ziegelhaken", "Dachhaken Ziegel"}, {"Modul370", "Modul TG-370"}, {"HutKlemmGS", "Endklemme"},
        {"HutKlemmS", "Mittelklemme"},       {"Holzschraube", "Holzbauschraube"}, {"UKlemm", "U-Bügel"},
        {"Verbinder", "Schienenverbinder"}};
    for (const auto& [bauteil, artikel] : paare) {
        SCOPED_TRACE(bauteil);
        const QList<int> stueck = stueckVon(nachher, QString::fromUtf8(bauteil));
        ASSERT_EQ(stueck.size(), 1) << nachher.toStdString();
        EXPECT_EQ(stueckVon(nachher, QString::fromUtf8(artikel)), stueck);
    }

    // Choosing the list again: a new bill of materials, with its form.
    zeige(1);
    EXPECT_EQ(formulare, formulareVorher + 2);
    // A statics run leaves the bill as it is.
    QSignalSpy gerendert(fenster, &reports::ListenFenster::gerendert);
    reports::ListenFenster::dachGeaendertWennOffen(reports::ListenFenster::Anlass::Statik);
    EXPECT_FALSE(fenster->veraltet());
    EXPECT_FALSE(gerendert.wait(300));
}

TEST_F(ListeNachAenderungTest, ARoofSwitchedWithTheViewerOpenShowsTheNewRoofsList)
{
    f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, 5, 2).gruppe(1).bibliothek();
    listen();
    // Roof 2: the same roof with three modules.
    project::state().dach.DachNummer = 2;
    QDir().mkpath(f.datenOrdner() + QStringLiteral("projekte/pro1/dach2"));
    for (int32_t i = 1, module = 0; i <= f.anzahl(); ++i)
        if (f.bauteil(i).Layer == layer::L_MODUL && ++module > 3)
            f.bauteil(i).Loeschflag = 1;
    ASSERT_TRUE(project::savedach());
    project::state().Combo2 = {QStringLiteral("1 Süd"), QStringLiteral("2 Nord")};
    project::state().Combo2ListIndex = 0;
    project::state().dach.Dirty = 0;
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        f.bauteil(i).Loeschflag = 0;
    project::state().dach.DachNummer = 1;
    project::state().dach.Dirty = 1;   // roof 1 is saved as it leaves
    reports::ListenFenster* fenster = zeige(0);
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(stueckVon(drucke(*fenster, QStringLiteral("dach1.pdf")), QStringLiteral("Modul370")).value(0), 10);

    project::state().Combo2ListIndex = 1;
    project::dachLadenCombo2(1, 0);
    ASSERT_EQ(project::state().dach.DachNummer, 2);
    ASSERT_TRUE(tickUndNeuAufbau(*fenster));
    const int renderungen = fenster->renderungen;
    EXPECT_EQ(stueckVon(drucke(*fenster, QStringLiteral("dach2.pdf")), QStringLiteral("Modul370")).value(0), 3);
    EXPECT_EQ(fenster->renderungen, renderungen);
}

// A statics run writes the groups' result files: the open statics list is stale at once and is
// built again; so whichever road the run takes (the component menu, the group's and all groups'
// commands, the service the mounting run calls).
TEST_F(ListeNachAenderungTest, AStaticsRunBuildsTheOpenStaticsListAgain)
{
    f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, 2, 1).gruppe(1).bibliothek();
    app::MDIForm1 w;
    w.setzeEinprojekt();
    app::installiereMontageAnbindung();
    app::installiereStatikAnbindung(w);
    reports::ListenFenster* fenster = zeige(3);
    ASSERT_NE(fenster, nullptr);
    const struct {
        const char* name;
        std::function<void()> rechne;
    } laeufe[] = {
        {"the service", [] { uibase::dienste().machStatik(1); }},
        {"m_statik", [] { uibase::dienste().befehle.value(QStringLiteral("m_statik"))(0); }},
        {"m_statikAlleGruppen", [] { uibase::dienste().befehle.value(QStringLiteral("m_statikAlleGruppen"))(0); }},
        {"m_statikAlleGruppen2", [] { uibase::dienste().befehle.value(QStringLiteral("m_statikAlleGruppen2"))(0); }},
    };
    for (const auto& lauf : laeufe) {
        SCOPED_TRACE(lauf.name);
        QSignalSpy gerendert(fenster, &reports::ListenFenster::gerendert);
        lauf.rechne();
        f.ui().messages.clear();
        EXPECT_TRUE(fenster->veraltet());
        ASSERT_TRUE(gerendert.wait(10000));
        EXPECT_FALSE(fenster->veraltet());
    }
}

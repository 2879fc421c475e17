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
#include "editing/DeskMaus.h"
#include "mounting/DachFixture.h"
#include "mounting/Montage.h"
#include "mounting/MountingState.h"
#include "platform/Dateiwahl.h"
#include "project/DachBau.h"
#include "project/DachDatei.h"
#include "project/DachDialogLogik.h"
#include "project/DachMenue.h"
#include "project/DachWechsel.h"
#include "project/ProjektListe.h"
#include "project/ProjektDialogLogik.h"
#include "reports/Artikelliste.h"
#include "reports/Druckauftrag.h"
#include "reports/Listenansicht.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "reports/Teileformular.h"
#include "reports/ui/ListenFenster.h"
#include "reports/ui/QtPrinterPort.h"
#include "statics/Zonenfinder.h"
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
#include <cstring>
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
        for (const char* n : {"stueckliste1.dat", "stueckliste2.dat", "statikliste1.dat"})
            ASSERT_TRUE(QFile::copy(testsupport::quellPfad("/data/bauteile/") + QLatin1String(n),
                                    f.datenOrdner() + QStringLiteral("bauteile/") + QLatin1String(n)));
    }
    void TearDown() override
    {
        delete reports::ListenFenster::offen();
        project::resetDachMenueDienste();
        project::resetDachBauDienste();
        project::resetProjektDialogDienste();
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
    // A heartbeat tick, the roof at rest for the viewer's pause, then its rebuild: true when it
    // came.
    bool tickUndNeuAufbau(reports::ListenFenster& fenster)
    {
        QSignalSpy gerendert(&fenster, &reports::ListenFenster::gerendert);
        herz.tick();
        f.uhr().advance(reports::ListenFenster::RuheMs);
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

    // Roof 2 of the project: the roof as it is with three modules, named "Nord", saved; roof 1 on
    // the desk again, changed, so it is saved as it leaves.
    void legeDach2An()
    {
        project::state().dach.DachNummer = 2;
        const QString name = project::state().dach.Name;
        project::state().dach.Name = QStringLiteral("Nord");
        QDir().mkpath(f.datenOrdner() + QStringLiteral("projekte/pro1/dach2"));
        for (int32_t i = 1, module = 0; i <= f.anzahl(); ++i)
            if (f.bauteil(i).Layer == layer::L_MODUL && ++module > 3)
                f.bauteil(i).Loeschflag = 1;
        ASSERT_TRUE(project::savedach());
        project::state().Combo2 = {QStringLiteral("1 Süd"), QStringLiteral("2 Nord")};
        project::state().Combo2ListIndex = 0;
        for (int32_t i = 1; i <= f.anzahl(); ++i)
            f.bauteil(i).Loeschflag = 0;
        project::state().dach.DachNummer = 1;
        project::state().dach.Name = name;
        project::state().dach.Dirty = 1;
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
    f.uhr().advance(reports::ListenFenster::RuheMs);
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

// A statics list open while another roof takes the desk shows the new roof's list once the roof
// has rested, and prints it as shown.
TEST_F(ListeNachAenderungTest, ARoofSwitchedWithAStaticsListOpenShowsTheNewRoofsList)
{
    f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, 5, 2).gruppe(1).bibliothek();
    project::state().dach.Name = QStringLiteral("Süd");
    legeDach2An();
    reports::ListenFenster* fenster = zeige(4);
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(drucke(*fenster, QStringLiteral("dach1.pdf")).contains(QStringLiteral("Süd")));

    project::state().Combo2ListIndex = 1;
    project::dachLadenCombo2(1, 0);
    ASSERT_EQ(project::state().dach.DachNummer, 2);
    ASSERT_TRUE(tickUndNeuAufbau(*fenster));
    const int renderungen = fenster->renderungen;
    const QString text = drucke(*fenster, QStringLiteral("dach2.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Nord"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Süd"))) << text.toStdString();
    EXPECT_EQ(fenster->renderungen, renderungen);
}

// A bill of materials open when another roof or project takes the desk is closed, as for a change
// of the roof: built anew, its parts form would come up unasked (for a new roof, an empty one).
// Chosen again it comes with its form.
TEST_F(ListeNachAenderungTest, ABillOpenWhenAnotherRoofOrProjectTakesTheDeskIsClosed)
{
    montiertesDach(5);
    listen();
    legeDach2An();
    project::dachBauDienste().zeigDachDialog = [] {
        project::DachDialogLogik d;
        d.laden();
        if (!d.ok())
            d.abbruch();
    };
    project::projektDialogDienste().zeigProjektDialog = [] {
        project::ProjektDialogLogik d;
        d.laden();
        d.Text1[1] = QStringLiteral("Neubau");
        d.Text1[7] = QStringLiteral("300");
        d.Text1[8] = QStringLiteral("2");
        d.Text1[9] = QStringLiteral("2");
        if (!d.ok())
            d.abbruch();
    };
    const struct {
        const char* name;
        std::function<void()> wechsel;
    } faelle[] = {
        {"another roof chosen",
         [] {
             project::state().Combo2ListIndex = 1;
             project::dachLadenCombo2(1, 0);
         }},
        {"a new roof", [] { project::m_dach_neuesdachClick(1); }},
        {"a new project", [] { project::MachNeuesProjekt(0); }},
        {"another project without roofs chosen",
         [this] {
             const QString ordner = f.datenOrdner() + QStringLiteral("projekte/");
             QDir().mkpath(ordner + QStringLiteral("pro7"));
             testsupport::writeBytes(ordner + QStringLiteral("pro7/projekt.pro"), "Name;\"Ohne Dach\"\r\n");
             project::state().Combo1 = {QStringLiteral("0001 Alt"), QStringLiteral("0007 Ohne Dach")};
             project::waehleProjekt(1);
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int vorher = formulare;
        QPointer<reports::ListenFenster> fenster = zeige(0);
        ASSERT_FALSE(fenster.isNull());
        ASSERT_EQ(formulare, vorher + 1);
        const int32_t projekt = project::state().projekt.Projektnummer;
        const auto folge = project::state().DachFolge;
        fall.wechsel();
        f.ui().messages.clear();
        // Another roof took the desk, or another project without one.
        ASSERT_TRUE(project::state().DachFolge > folge || project::state().projekt.Projektnummer != projekt);
        herz.tick();
        f.uhr().advance(reports::ListenFenster::RuheMs);
        ASSERT_TRUE(testsupport::warteBis([&] { return fenster.isNull(); }));
        EXPECT_EQ(reports::ListenFenster::offen(), nullptr);
        EXPECT_EQ(formulare, vorher + 1);
    }
}

// Every input the statics count, changed through its own dialog with "Statikliste kurz" open: the
// heartbeat's statistics step marks the list for a rebuild, and once the roof has rested the
// list on screen (its printout renders nothing anew) names the change and shows the new value.
// Each case starts from a fresh statics run, whose list names nothing.
TEST_F(ListeNachAenderungTest, EachInputTheStaticsCountTellsTheOpenStaticsList)
{
    montiertesDach(3);
    f.dachart(QStringLiteral("Sattel"), 30, 8000).standort(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), 300);
    project::state().projekt.KOrt.clear();
    project::state().projekt.KPlz = 0;
    ASSERT_TRUE(project::savedach());
    // The wind table of the gable roof.
    QDir().mkpath(f.datenOrdner() + QStringLiteral("settings"));
    ASSERT_TRUE(QFile::copy(testsupport::quellPfad("/data/settings/dach_sattel.par"),
                            f.datenOrdner() + QStringLiteral("settings/dach_sattel.par")));
    app::MDIForm1 w;
    w.setzeEinprojekt();
    app::installiereMontageAnbindung();
    app::installiereStatikAnbindung(w);

    // The project dialog with the fields a case types, confirmed.
    std::function<void(project::ProjektDialogLogik&)> imProjektDialog;
    project::projektDialogDienste().zeigProjektDialog = [&] {
        project::ProjektDialogLogik d;
        d.laden();
        imProjektDialog(d);
        ASSERT_TRUE(d.ok());
    };
    // The zone finder on a place of its database, with what a case chooses, confirmed; the
    // correction dialog takes the place's values.
    std::function<void(statics::Zonenfinder&)> imZonenfinder;
    project::projektDialogDienste().zeigWindSnow = [&] {
        statics::Zonenfinder z;
        z.oeffnen();
        statics::Ort ort{};
        statics::setzeFeld(ort.Schluessel, QStringLiteral("01001001"));
        statics::setzeFeld(ort.Name, QStringLiteral("Hochdorf"));
        statics::setzeFeld(ort.PLZ, QStringLiteral("99999"));
        ort.GeoBreite = 50;
        ort.GeoLaenge = 10;
        ort.Hoehe = 820;
        ort.WindZone = 4;
        std::memcpy(ort.SchneelastZone, "3 ", 2);
        z.db.Orte = {statics::Ort{}, ort};
        z.db.AnzahlOrte = 1;
        z.zeigEingabekorrektur = [](statics::Eingabekorrektur&) { return true; };
        imZonenfinder(z);
        ASSERT_TRUE(z.command101Click());
    };
    // The roof dialog on the roof on the desk, with what a case types, confirmed.
    std::function<void(project::DachDialogLogik&)> imDachDialog;
    project::dachBauDienste().zeigDachDialog = [&] {
        project::DachDialogLogik d;
        d.laden();
        imDachDialog(d);
        ASSERT_TRUE(d.ok());
    };
    const auto projektDialog = [&](std::function<void(project::ProjektDialogLogik&)> tippe) {
        return [&, tippe] {
            imProjektDialog = tippe;
            project::MachNeuesProjekt(1);
        };
    };
    const auto zonenfinder = [&](std::function<void(statics::Zonenfinder&)> waehle) {
        return projektDialog([&, waehle](project::ProjektDialogLogik& d) {
            imZonenfinder = waehle;
            d.windUndSchneezonen();
        });
    };
    const auto dachDialog = [&](std::function<void(project::DachDialogLogik&)> tippe) {
        return [&, tippe] {
            imDachDialog = tippe;
            project::m_dach_neuesdachClick(0);
        };
    };
    // The Delete key on the first live component of the group on a layer, selected alone.
    const auto entferne = [&](int layerNr) {
        return [&, layerNr] {
            bool eins = false;
            for (int32_t i = 1; i <= f.anzahl(); ++i) {
                Bauteil& b = f.bauteil(i);
                b.Selektiert = !eins && b.Loeschflag == 0 && b.Layer == layerNr && b.MontageNummer == 1 ? 1 : 0;
                eins = eins || b.Selektiert != 0;
            }
            ASSERT_TRUE(eins);
            editing::checkkey(46, 0);
        };
    };
    const struct {
        const char* name;
        std::function<void()> aendere;
        const char* genannt;   // the warning's beginning, naming the part
        const char* zeile;     // a printed row with the new value; none where the list prints none
    } faelle[] = {
        {"wind zone", projektDialog([](auto& d) { d.Text1[8] = QStringLiteral("3"); }), "Achtung: Die Standortdaten",
         R"(Windzone\s+3\b)"},
        {"snow-load zone", projektDialog([](auto& d) { d.Text1[9] = QStringLiteral("2a"); }), "Achtung: Die Standortdaten",
         R"(Schneelastzone\s+2a\b)"},
        {"location class", projektDialog([](auto& d) { d.Text1[10] = QStringLiteral("1"); }), "Achtung: Die Standortdaten", nullptr},
        {"altitude", projektDialog([](auto& d) { d.Text1[7] = QStringLiteral("650"); }), "Achtung: Die Standortdaten",
         R"(Höhe über NN\s+650 m)"},
        {"zone finder: a place's zones and altitude", zonenfinder([](statics::Zonenfinder& z) { z.text6Change(QStringLiteral("99999")); }),
         "Achtung: Die Standortdaten", R"(Windzone\s+4\b[\s\S]*Schneelastzone\s+3\b[\s\S]*Höhe über NN\s+820 m)"},
        {"zone finder: location class", zonenfinder([](statics::Zonenfinder& z) { z.option1Click(2); }), "Achtung: Die Standortdaten",
         nullptr},
        {"roof pitch", dachDialog([](auto& d) { d.text1[project::DachDialogLogik::FWinkel] = QStringLiteral("40"); }),
         "Achtung: Die Dachdaten", R"(Neigung\s+40\b)"},
        {"building height",
         dachDialog([](auto& d) { d.text1[project::DachDialogLogik::FGebHoehe] = QStringLiteral("12000"); }),
         "Achtung: Die Dachdaten", nullptr},
        {"snow guard", dachDialog([](auto& d) { d.check3 = 1; }), "Achtung: Die Dachdaten", nullptr},
        {"a module deleted", entferne(layer::L_MODUL), "Achtung: Die Belegung", nullptr},
        {"a hook deleted", entferne(layer::L_MONT0), "Achtung: Die Haken", nullptr},
    };
    reports::ListenFenster* fenster = zeige(4);
    ASSERT_NE(fenster, nullptr);
    int nr = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString genannt = QString::fromUtf8(fall.genannt);
        {
            QSignalSpy gerendert(fenster, &reports::ListenFenster::gerendert);
            uibase::dienste().machStatik(1);
            f.ui().messages.clear();
            f.uhr().advance(reports::ListenFenster::RuheMs);
            ASSERT_TRUE(gerendert.wait(10000));
            ASSERT_FALSE(drucke(*fenster, QStringLiteral("vorher%1.pdf").arg(nr)).contains(genannt));
        }
        // Keys and dialogs a moment after the last.
        f.uhr().advance(1000);
        fall.aendere();
        f.ui().messages.clear();
        EXPECT_FALSE(fenster->veraltet());
        herz.tick();
        EXPECT_TRUE(fenster->veraltet());
        ASSERT_TRUE(tickUndNeuAufbau(*fenster));
        const int renderungen = fenster->renderungen;
        const QString text = drucke(*fenster, QStringLiteral("nachher%1.pdf").arg(nr++));
        EXPECT_EQ(fenster->renderungen, renderungen);
        EXPECT_TRUE(text.contains(genannt)) << text.toStdString();
        if (fall.zeile) {
            EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(fall.zeile)))) << text.toStdString();
        }
    }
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
        f.uhr().advance(reports::ListenFenster::RuheMs);
        ASSERT_TRUE(gerendert.wait(10000));
        EXPECT_FALSE(fenster->veraltet());
    }
}

// The guided example "Beispiel Dachaufbau" as a newcomer meets it: a working folder that the
// first start filled with the shipped data, one project, and the example's five buttons pressed
// in turn. Each step must find what it needs in that data: the blocking areas and the module it
// names, a roof to distribute on, a mounting that runs.
#include "AppTestSupport.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/DiagnoseAnbindung.h"
#include "app/EditingAnbindung.h"
#include "app/Erstlauf.h"
#include "app/MontageAnbindung.h"
#include "app/ProjektAnbindung.h"
#include "app/Sample.h"
#include "app/StatikAnbindung.h"
#include "app/ToolboxAnbindung.h"
#include "common/PdfDateiDrucker.h"
#include "common/TestSupport.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "editing/EditingState.h"
#include "library/Bibliothek.h"
#include "mounting/MountingState.h"
#include "mounting/ui/MontageNeu.h"
#include "project/DachBau.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include "project/ProjektListe.h"
#include "project/ui/DachDialog.h"
#include "reports/Artikelliste.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Druckauftrag.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "reports/Stueckliste.h"
#include "reports/Teileformular.h"
#include "reports/Vorlage.h"
#include "statics/StaticsState.h"
#include "statics/ui/FStatik.h"
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include "Quellordner.h"

namespace {

// Step 1's answer: the new-roof dialog, confirmed with its defaults.
void neuesDachBestaetigen(QWidget* d)
{
    auto* dach = qobject_cast<app::DachDialog*>(d);
    ASSERT_NE(dach, nullptr);
    dach->command1->click();
}

// Step 5's answer: in the mounting dialog the planner picks the cross mounting on rafters, as the
// step text asks, and mounts.
void kreuzmontageWaehlen(QWidget* d)
{
    auto* m = qobject_cast<app::MontageNeu*>(d);
    ASSERT_NE(m, nullptr);
    for (app::BildKachel* k : m->typenKacheln())
        if (k->isVisible() && k->titel->text().startsWith("1 Kreuzmontage"))
            QTest::mouseClick(k, Qt::LeftButton);
    m->Command1->click();
    if (m->isVisible()) {   // refused: leave instead of waiting for a planner
        ADD_FAILURE() << "the mounting dialog did not take its values";
        m->Command3->click();
    }
}

class BeispielTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        mounting::resetState();
        core::resetProtokoll();
        // The first start copies the shipped data into the empty working folder.
        app::ArchivQuellen quellen;
        quellen.datenQuelle = testsupport::quellPfad("/data");
        ASSERT_TRUE(app::ersterLaufEntpacken(quellen));
        core::einstellungen().NetzWerkPfad = QDir::currentPath() + QStringLiteral("/");
        ASSERT_EQ(ladeBauteileTool(), 1);
        drawing::fuelleLayerTabellen();
        // The planner's project, with the site the statics need.
        QDir().mkpath(QStringLiteral("projekte/pro1"));
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro1/projekt.pro"),
                                            "Name;\"Beispiel\"\r\nKMHoehe;\" 300 \"\r\nKWZ;\"2\"\r\nKSLZ;\"2\"\r\n"
                                            "Gelaendekategorie;\"0\"\r\n"));

        w = std::make_unique<app::MDIForm1>();
        project::installiereDachHooks();
        app::installiereDachDialog();
        app::installiereEditingAnbindung(*w);
        app::installiereMontageAnbindung();
        app::installiereMontageDialog();
        app::installiereProjektAnbindung(*w);
        app::installiereToolbox(*w);
        app::installiereDachAnsicht(*w);
        app::installiereStatikAnbindung(*w);
        uibase::state().LayoutErlaubt = 1;
        w->resize(1280, 800);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->Form_Resize();
        project::fuelleProjektListe(1);
        ASSERT_EQ(w->Combo1->count(), 1);
        emit w->Combo1->activated(0);
        ASSERT_EQ(project::state().projekt.Projektnummer, 1);
    }
    void TearDown() override
    {
        w.reset();
        project::resetDachBauDienste();
        project::resetDachDienste();
        project::resetDachWechselDienste();
        mounting::resetState();
        reports::resetListen();
        apptest::frisch();
    }

    // Presses the example's button of step i, answering with `antwort` the window it opens.
    void schritt(app::Sample& s, int i, const std::function<void(QWidget*)>& antwort = {})
    {
        ASSERT_TRUE(s.Command1[static_cast<size_t>(i)]->isEnabled()) << "step " << i + 1;
        QString offen;
        if (antwort)
            QTimer::singleShot(0, [&] {
                if (QWidget* d = QApplication::activeModalWidget()) {
                    offen = d->windowTitle();
                    antwort(d);
                }
            });
        s.Command1[static_cast<size_t>(i)]->click();
        QApplication::processEvents();
        if (antwort) {
            EXPECT_FALSE(offen.isEmpty()) << "step " << i + 1 << " opened no window";
        }
    }

    testsupport::ScratchDir arbeit;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(BeispielTest, FiveStepsBuildAMountedRoofOnTheShippedData)
{
    const auto& c = core::state();
    app::Sample s(w.get(), w.get());

    // 1: the new-roof dialog, confirmed with its defaults.
    schritt(s, 0, neuesDachBestaetigen);
    ASSERT_EQ(project::state().dach.DachNummer, 1);
    const int32_t dachTeile = c.AnzahlBauteile;

    // 2: four blocking areas of 1 x 1 m along the top, 1 m apart.
    schritt(s, 1);
    ASSERT_EQ(c.AnzahlBauteile, dachTeile + 4);
    for (int i = 0; i < 4; ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(dachTeile + 1 + i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Id.section('@', 0, 0), "Sperrstretch");
        EXPECT_EQ(b.Layer, layer::L_SPERR);
        EXPECT_EQ(b.PosX, 100 + 2000 * i);
        EXPECT_EQ(b.PosY, 100);
        EXPECT_EQ(b.Istbreite, 1000);
        EXPECT_EQ(b.Isthoehe, 1000);
    }

    // 3: the module at 100/4100 in its library size.
    schritt(s, 2);
    ASSERT_EQ(c.AnzahlBauteile, dachTeile + 5);
    ASSERT_EQ(s.gesetztesModul, c.AnzahlBauteile);
    const Bauteil& modul = c.Bauteile[static_cast<size_t>(s.gesetztesModul)];
    EXPECT_EQ(modul.Id.section('@', 0, 0), "Kelmom112");
    EXPECT_EQ(modul.Layer, layer::L_MODUL);
    EXPECT_EQ(modul.PosX, 100);
    EXPECT_EQ(modul.PosY, 4100);
    const Bauteil& bib = c.ToolBauteile[static_cast<size_t>(sucheToolNachId("Kelmom112"))];
    EXPECT_EQ(modul.Istbreite, bib.Breite);
    EXPECT_EQ(modul.Isthoehe, bib.Hoehe);

    // 4: the distribution fills the roof with copies of it, clear of the blocking areas.
    schritt(s, 3);
    int32_t module = 0;
    RECTL schnitt;
    for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
        const Bauteil& m = c.Bauteile[static_cast<size_t>(i)];
        if (m.Loeschflag != 0 || m.Layer != layer::L_MODUL)
            continue;
        ++module;
        EXPECT_EQ(m.Id.section('@', 0, 0), "Kelmom112") << i;
        for (int32_t k = dachTeile + 1; k <= dachTeile + 4; ++k) {
            EXPECT_EQ(drawing::schnittRechteck(schnitt, m.Rechteck, c.Bauteile[static_cast<size_t>(k)].Rechteck), 0)
                << i << " " << k;
        }
    }
    EXPECT_GT(module, 1);

    // 5: in the mounting dialog the planner picks the cross mounting on rafters, as the step
    // text asks, and mounts: rails and hooks join the modules.
    const int32_t vorMontage = c.AnzahlBauteile;
    schritt(s, 4, kreuzmontageWaehlen);
    int32_t teile = 0;
    for (int32_t i = vorMontage + 1; i <= c.AnzahlBauteile; ++i)
        if (c.Bauteile[static_cast<size_t>(i)].Loeschflag == 0 && layer::LayerMitTeilen(c.Bauteile[static_cast<size_t>(i)].Layer))
            ++teile;
    EXPECT_GT(teile, 0) << "the mounting placed no parts";

    // The module orders and weighs with figures of its own.
    EXPECT_GT(bib.ArtikelNr, 0);
    EXPECT_GT(bib.Gewicht, 0);
    EXPECT_GT(bib.Leistung, 0);
    EXPECT_TRUE(QFile::exists(bauteilBildPfad(bib.Bildname).replace('\\', '/')));
    reports::LadeArtikelListe();
    reports::LadePreisListe();
    reports::TeileZeile zeile;
    zeile.BestellNr = QString::number(bib.ArtikelNr);
    EXPECT_FALSE(reports::gibArtikelName(zeile).isEmpty());
    EXPECT_GT(reports::gibPreis(zeile), 0.0F);

    // Nothing was missing on the way.
    EXPECT_TRUE(core::protokoll().zeilen().filter("F:fuehreBauteilBefehleAus").isEmpty());
    for (const auto& m : ui->messages)
        EXPECT_FALSE(m.text.contains("nicht in der Bibliothek")) << m.text.toStdString();
}

// The mounted example on paper, "Stückliste lang" as the planner prints it, with names in the
// shipped lists that hold inch marks: in the article list the connector's 40" and the end
// clamps' (1,4"), in the price list (names in a third column) the connector's 40" and the middle
// clamps' 1/2". Every part is billed with its own article and price, as with the shipped lists:
// the same rows (quantity, order number, price, sum) and the same total, nobody told anything.
TEST_F(BeispielTest, TheMountedExamplePrintsEveryPartWithInchMarksInTheNames)
{
    app::Sample s(w.get(), w.get());
    schritt(s, 0, neuesDachBestaetigen);
    for (int i = 1; i <= 3; ++i)
        schritt(s, i);
    schritt(s, 4, kreuzmontageWaehlen);

    // The price list of "Stückliste lang" as printed: its rows, quantity|name|order number|price|sum.
    const auto preisliste = [this](int lauf) {
        reports::resetState();
        reports::resetListen();
        reports::installiereStueckliste();
        reports::installiereListenzeilen();
        reports::initKategorien();
        reports::LadeArtikelListe();
        reports::LadePreisListe();
        reports::listenQuellen().preisTeile = reports::preisTeileDerTeileListe;
        reports::dienste().FormPreise = [] {
            reports::Teileformular form;
            form.baue();
            EXPECT_EQ(form.ok(), "");
        };
        ui->messages.clear();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString vorlage = QStringLiteral("bauteile/stueckliste2.dat");
        {
            reports::BildVorschau vorschau(QSize(595, 842), 10);
            reports::Vorschau ziel = vorschau.ziel();
            reports::druckeVorlage(vorlage, reports::DruckZiel{nullptr, &ziel}, 0);
        }
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).text.toStdString();
        QString text;
        {
            testsupport::PdfDateiDrucker pdf(arbeit.path());
            reports::state().aktPrintJob = reports::printJobVorgabe();
            reports::applyPrintJob();
            text = testsupport::pdfText(pdf.drucke(QStringLiteral("stueckliste%1").arg(lauf), [&] {
                reports::DruckerFlaeche flaeche;
                reports::druckeVorlage(vorlage, reports::DruckZiel{&flaeche, nullptr}, 0);
            }));
        }
        QLocale::setDefault(QLocale::c());
        reports::listenQuellen() = {};
        reports::resetState();
        const qsizetype von = text.indexOf(QStringLiteral("\nPreisliste"));
        const qsizetype bis = text.indexOf(QStringLiteral("\nDachinformationen"));
        EXPECT_TRUE(von >= 0 && bis > von) << text.toStdString();
        static const QRegularExpression zeile(
            QStringLiteral("^(\\d+(?: m)?)\\s+(.*\\S)\\s+(\\d+|-)\\s+([\\d,]+|-)\\s+([\\d,]+)$"));
        QStringList zeilen;
        for (const QString& z : text.mid(von, bis - von).split(QLatin1Char('\n')))
            if (const auto m = zeile.match(z.trimmed()); m.hasMatch())
                zeilen << m.capturedTexts().mid(1).join(QLatin1Char('|'));
        return zeilen;
    };
    const QStringList ausgeliefert = preisliste(1);
    ASSERT_GT(ausgeliefert.size(), 8);

    // The shipped lists with the names the supplier's lists hold.
    const auto ersetze = [](const QString& datei, const std::vector<std::pair<QByteArray, QByteArray>>& zeilen) {
        QByteArray text = testsupport::readBytes(datei);
        for (const auto& [alt, neu] : zeilen) {
            ASSERT_TRUE(text.contains(alt)) << alt.toStdString();
            text.replace(alt, neu);
        }
        ASSERT_TRUE(testsupport::writeBytes(datei, text));
    };
    ersetze(QStringLiteral("bauteile/artikelliste.asc"),
            {{"2110,VVER,AB,Schienenverbinder 40 mit Schrauben", "2110,VVER,AB,Schienenverbinder 40\" mit Schrauben"},
             {"4101,VHUT,AB,Endklemme 35 mm silber", "4101,VHUT,AB,\"Endklemme 35 mm (1,4\"\") silber\""}});
    ersetze(QStringLiteral("bauteile/preisliste.asc"),
            {{"BestellNr,Preis\r\n", "BestellNr,Preis,Name\r\n"},
             {"2110,3.60\r\n", "2110,3.60,Schienenverbinder 40\" mit Schrauben\r\n"},
             {"4102,1.95\r\n", "4102,1.95,Mittelklemme 1/2\" silber\r\n"}});
    QStringList mitZoll = preisliste(2);
    for (const char* zeile : {"|Schienenverbinder 40\" mit Schrauben|2110|", "|Endklemme 35 mm (1,4\") silber|4101|",
                              "|Mittelklemme 35 mm silber|4102|1,95|", "|Dachhaken Biberschwanz|3103|8,9|"})
        EXPECT_EQ(mitZoll.filter(QString::fromUtf8(zeile)).size(), 1) << zeile << "\n" << mitZoll.join('\n').toStdString();
    mitZoll.replaceInStrings(QStringLiteral("40\" mit"), QStringLiteral("40 mit"));
    mitZoll.replaceInStrings(QStringLiteral("35 mm (1,4\") silber"), QStringLiteral("35 mm silber"));
    EXPECT_EQ(mitZoll, ausgeliefert);
    EXPECT_TRUE(ausgeliefert.last().contains(QStringLiteral("|Summe|-|-|"))) << ausgeliefert.join('\n').toStdString();
}

// A working folder whose library lacks the example's module: step 3 places nothing and says
// which component is missing, once, and the protocol keeps the line; step 4 then finds no
// module to distribute instead of taking the last component of the roof for one.
TEST_F(BeispielTest, AMissingModuleIsToldAndNotTakenForAnother)
{
    ASSERT_TRUE(QFile::remove(QStringLiteral("bauteile/Kelmom112.bau")));
    ASSERT_EQ(ladeBauteileTool(), 1);
    const auto& c = core::state();
    app::Sample s(w.get(), w.get());
    schritt(s, 0, [](QWidget* d) { qobject_cast<app::DachDialog*>(d)->command1->click(); });
    schritt(s, 1);
    const int32_t vorher = c.AnzahlBauteile;
    ui->messages.clear();

    schritt(s, 2);
    EXPECT_EQ(c.AnzahlBauteile, vorher);
    EXPECT_EQ(s.gesetztesModul, 0);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains("\"Kelmom112\"")) << ui->messages[0].text.toStdString();
    EXPECT_EQ(core::protokoll().zeilen().filter("F:fuehreBauteilBefehleAus").filter("Kelmom112").size(), 1);

    schritt(s, 3);
    EXPECT_EQ(ui->texts().filter("Kein passendes Bauteil").size(), 1);
    EXPECT_EQ(c.AnzahlBauteile, vorher);
}

// The example opens modally, as the main window's button opens it, and so holds every other
// window until "Ende": a click into the statics window then reaches nothing. The statics window
// says so where its buttons are (they show disabled) and answers the first click once the example
// is closed.
TEST_F(BeispielTest, TheStatisticsWindowShowsTheExamplesHoldAndAnswersAfterEnde)
{
    uibase::dienste().befehle.value(QStringLiteral("m_statikfensterzeigen"))(0);
    auto* statik = dynamic_cast<statics::FStatik*>(uibase::dienste().FStatik());
    ASSERT_NE(statik, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statik));
    // A click as the window system delivers it, into the button's middle.
    const auto klick = [statik] {
        QTest::mouseClick(statik->windowHandle(), Qt::LeftButton, {},
                          statik->Command2->mapTo(statik, statik->Command2->rect().center()));
        QApplication::processEvents();
    };
    const auto hinweis = [statik] {
        for (const QLabel* l : statik->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains(QStringLiteral("Beispiel Dachaufbau")))
                return l->text();
        return QString();
    };
    ASSERT_TRUE(hinweis().isEmpty());
    // The main window's status line names the control under the pointer by its own class and
    // caption, before, during and after the hold.
    const auto statuszeile = [this, statik] { return app::holControlUnterMaus(statik->Command2, w.get()); };
    const QString frei = statuszeile();
    EXPECT_EQ(frei, "QPushButton " + statik->Command2->text());

    bool imBeispiel = false;
    QTimer::singleShot(0, [&] {
        auto* beispiel = qobject_cast<app::Sample*>(QApplication::activeModalWidget());
        if (!beispiel)
            return;
        imBeispiel = true;
        klick();
        EXPECT_FALSE(statik->Frame2->isVisible()) << "the example holds the window";
        EXPECT_FALSE(statik->Command2->isEnabled());
        EXPECT_EQ(hinweis(), QStringLiteral("Gesperrt, solange das Fenster \"Beispiel Dachaufbau\" offen ist."));
        EXPECT_EQ(statuszeile(), frei);
        beispiel->Command2->click();
    });
    w->Command15_Click();
    ASSERT_TRUE(imBeispiel);

    EXPECT_TRUE(hinweis().isEmpty());
    EXPECT_TRUE(statik->Command2->isEnabled());
    EXPECT_EQ(statuszeile(), frei);
    klick();
    EXPECT_TRUE(statik->Frame2->isVisible());
}

} // namespace

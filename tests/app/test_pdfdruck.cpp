// Every printout of the program on a machine without a printer, as CI is: the printer
// "PDF-Datei" is the current one, each printout asks for its file and writes one PDF, through the
// same code as its menu item or button. On a mounted roof with computed statics: the roof
// printout (menu and printer dialog), the five lists of the list viewer, the statics window's
// lists and summary, the plan with each of its five set-ups, the parts form and the mounting
// conditions. Each file has the pages the same printout gives on paper, on the job's paper, and
// ink on every page.
#include "../mounting/DachFixture.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/DruckAnbindung.h"
#include "app/ListenAnbindung.h"
#include "app/MDIForm1.h"
#include "app/PlanAnbindung.h"
#include "app/StatikAnbindung.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "common/PdfPruefung.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "mounting/Montagerecord.h"
#include "platform/Dateiwahl.h"
#include "mounting/MountingState.h"
#include "mounting/Schrittfolge.h"
#include "mounting/ui/Rules.h"
#include "project/DachMenue.h"
#include "reports/Artikelliste.h"
#include "reports/Dachdruck.h"
#include "reports/Druckauftrag.h"
#include "reports/ReportsState.h"
#include "reports/ScriptedPrinterPort.h"
#include "reports/ui/BlueForm.h"
#include "reports/ui/Druckerauswahl.h"
#include "reports/ui/FormPreise.h"
#include "reports/ui/ListenFenster.h"
#include "reports/ui/QtPrinterPort.h"
#include "statics/ui/FStatik.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include "Quellordner.h"

using montagetest::DachFixture;

namespace {

void montiere(DachFixture& f, int32_t g)
{
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        f.bauteil(i).Selektiert = f.bauteil(i).Layer == layer::L_MODUL && f.bauteil(i).MontageNummer == g ? 1 : 0;
    mounting::installiereMontageDienste();
    mounting::leseMontagerecord(f.datenOrdner() + QStringLiteral("bauteile/default1.mko"),
                                mounting::state().Montageparameter);
    mounting::state().aktMontageNummer = g;
    mounting::state().aktMontageTyp = 1;
    mounting::montageSchritte(mounting::Montagelauf{1, 1, 0});
}

class PdfDruck : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* p : {"pdfinfo", "pdftoppm"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
                << p << " fehlt (poppler-utils, scripts/install-deps.sh)";
        // A gable roof of 12 x 8 m on rafters with two mounted groups and their statics.
        QDir().mkpath(f.datenOrdner() + QStringLiteral("settings"));
        for (const char* n : {"dach_flach.par", "dach_pult.par", "dach_sattel.par", "dach_walm.par"})
            QFile::copy(testsupport::quellPfad("/data/settings/") + QLatin1String(n),
                        f.datenOrdner() + QStringLiteral("settings/") + QLatin1String(n));
        f.sparrendach().eindeckung(0).sparren(400, 800, 15).bibliothek();
        f.dachart(QStringLiteral("Sattel"), 30.0f, 6000).standort("2", "2", "0", 300);
        f.modulFeld(1000, 800, 5, 2).gruppe(1);
        f.modulFeld(6800, 5000, 4, 1).gruppe(2);
        montiere(f, 1);
        montiere(f, 2);
        f.projekt().KName = QStringLiteral("Familie Muster");
        f.projekt().Name = QStringLiteral("Muster");
        f.dach().Name = QStringLiteral("Süd");

        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        uibase::state().LayoutErlaubt = 1;
        auto& a = drawing::state().ansicht;
        a.DachBreite = 12000;
        a.DachHoehe = 8000;
        a.machDeskGanzesDach(1.1f);
        auto& c = core::state();
        c.pBauteilMax = c.AnzahlBauteile;
        for (int32_t i = 1; i <= c.AnzahlBauteile; ++i)
            drawing::loadpbauteil(i);
        w->resize(1280, 800);
        w->move(0, 0);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->Form_Resize();

        // What the start-up installs for these printouts.
        app::installiereDachAnsicht(*w);
        app::installiereDruck(*w);
        app::installiereListen();
        app::installiereListenFenster(*w);
        app::installiereStatikAnbindung(*w);
        app::installierePlanFenster(*w);
        reports::LadeArtikelListe();
        reports::initKategorien();
        reports::dachdruckDienste().warteMitDoEvents = [](float) { QApplication::processEvents(); };
        drawing::state().dienste.allesneu(0);
        QApplication::processEvents();

        // The printer of a machine without printers, whatever this one has.
        reports::QtPrinterPort& qt = reports::programmDruckerPort();
        ASSERT_EQ(qt.druckerNamen().last(), reports::PdfDateiName);
        ASSERT_TRUE(qt.waehleDrucker(static_cast<int>(qt.druckerNamen().size()) - 1, nullptr));
        reports::initPapiergroessen();
        reports::state().aktPrintJob = reports::printJobVorgabe();
        reports::state().aktPrintJob.papersize = 9;
        reports::state().aktPrintJob.orientation = 1;
        reports::applyPrintJob();
        papier.drucker = {{QStringLiteral("Papier"), 1, 9, 7, -4, 1, {}, {}, {}, {}}};
        papier.aktuell = 0;
    }
    void TearDown() override
    {
        reports::setzeDruckerPort(nullptr);
        reports::dachdruckDienste() = {};
        reports::dienste().FormPreise = {};
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w.get() && top->isVisible())
                top->close();
        w.reset();
        uibase::resetDienste();
    }

    // The file the dialog is answered with for the next printout.
    QString antworte(const QString& name)
    {
        const QString datei = QDir(f.datenOrdner()).filePath(QStringLiteral("ausgabe/") + name + QStringLiteral(".pdf"));
        QDir().mkpath(QFileInfo(datei).absolutePath());
        wahl->antworten = {datei};
        return datei;
    }
    // The pages the same printout gives on a paper printer of the same page.
    int seitenAufPapier(const std::function<void()>& druck)
    {
        papier.dokumente.clear();
        reports::setzeDruckerPort(&papier);
        druck();
        reports::setzeDruckerPort(&reports::programmDruckerPort());
        int n = 0;
        for (const reports::ScriptedDokument& d : papier.dokumente)
            n += static_cast<int>(d.seiten.size());
        return n;
    }
    // The file has that many pages of that size, each with ink, and the user was told where it is.
    void pruefe(const QString& datei, int seiten, QSizeF punkte = QSizeF(595, 842))
    {
        SCOPED_TRACE(datei.toStdString());
        ASSERT_TRUE(QFile::exists(datei));
        const std::vector<testsupport::PdfSeite> s = testsupport::pdfSeiten(datei);
        EXPECT_EQ(static_cast<int>(s.size()), seiten);
        for (size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].punkte, punkte) << "Seite " << i + 1;
            EXPECT_TRUE(s[i].tinte) << "Seite " << i + 1 << " ist leer";
        }
        ASSERT_FALSE(f.ui().messages.isEmpty());
        EXPECT_EQ(f.ui().messages.last().text,
                  QStringLiteral("Die PDF-Datei wurde gespeichert:\r\n") + QDir::toNativeSeparators(datei));
        const QString foto = qEnvironmentVariable("TEGRION_PDF_ORDNER");
        if (!foto.isEmpty())
            QFile::copy(datei, QDir(foto).filePath(QFileInfo(datei).fileName()));
    }

    DachFixture f{12000, 8000};
    platform::ScopedScriptedDateiwahl wahl;
    std::unique_ptr<app::MDIForm1> w;
    reports::ScriptedPrinterPort papier;
};

TEST_F(PdfDruck, RoofPrintoutFromTheMenuAndThePrinterDialog)
{
    const QString menue = antworte(QStringLiteral("dach_menue"));
    uibase::dienste().befehle[QStringLiteral("m_dach_dachdrucken")](0);
    EXPECT_EQ(wahl->vorschlaege.last(), f.datenOrdner() + QStringLiteral("projekte/pro1/pro1_dach1_Dach.pdf"));
    pruefe(menue, 1);

    uibase::dienste().zeigDruckerauswahl();
    auto* d = w->findChild<reports::Druckerauswahl*>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testsupport::warteBis([&] { return d->logik.bereit != 0; }));
    // The file printer is among the printers and, without a system printer, the chosen one.
    QStringList optionen;
    for (QRadioButton* o : d->Option1)
        optionen << o->text();
    EXPECT_TRUE(optionen.contains(reports::PdfDateiName)) << optionen.join(',').toStdString();
    EXPECT_TRUE(d->Option1[static_cast<size_t>(optionen.indexOf(reports::PdfDateiName))]->isChecked());
    const QString dialog = antworte(QStringLiteral("dach_dialog"));
    d->Command2->click();
    pruefe(dialog, 1);
}

TEST_F(PdfDruck, TheFiveListsOfTheListViewer)
{
    // The parts form that the bill of materials opens on screen is confirmed as it comes.
    reports::dienste().FormPreise = [] {
        reports::FormPreise form;
        form.show();
        form.baue();
        form.Command2->click();
    };
    const char* namen[] = {"Stueckliste", "Stueckliste_lang", "Stueckliste_rechtsbuendig", "Statikliste",
                           "Statikliste_kurz"};
    for (int art = 0; art < 5; ++art) {
        SCOPED_TRACE(art);
        project::dachMenueDienste().zeigListe(art);
        reports::ListenFenster* liste = reports::ListenFenster::offen();
        ASSERT_NE(liste, nullptr);
        const int vorher = liste->renderungen;
        ASSERT_TRUE(testsupport::warteBis([&] { return liste->renderungen > vorher; }));
        const int seiten = seitenAufPapier([&] { liste->Command1->click(); });
        ASSERT_GE(seiten, 1);
        const QString datei = antworte(QStringLiteral("liste%1").arg(art));
        liste->Command1->click();
        EXPECT_EQ(wahl->vorschlaege.last(),
                  f.datenOrdner() + QStringLiteral("projekte/pro1/pro1_dach1_") + QString::fromLatin1(namen[art]) + ".pdf");
        pruefe(datei, seiten);
        liste->close();
        QApplication::processEvents();
    }
}

TEST_F(PdfDruck, StaticsWindowListsAndSummary)
{
    uibase::dienste().befehle[QStringLiteral("m_statikAlleGruppen")](0);
    uibase::dienste().befehle[QStringLiteral("m_statikfensterzeigen")](0);
    ASSERT_TRUE(uibase::dienste().FStatik);
    auto* s = static_cast<statics::FStatik*>(uibase::dienste().FStatik());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->TS->count(), 2);
    ASSERT_GT(s->List[1]->count(), 0);
    for (QCheckBox* c : s->Check1)
        c->setChecked(true);
    const int seiten = seitenAufPapier([&] { s->Command1->click(); });
    const QString listen = antworte(QStringLiteral("statik_listen"));
    s->Command1->click();
    EXPECT_EQ(wahl->vorschlaege.last(), f.datenOrdner() + QStringLiteral("projekte/pro1/pro1_dach1_Statik_Gruppe1.pdf"));
    pruefe(listen, seiten);

    s->Command2->click();
    const QString zusammenfassung = antworte(QStringLiteral("statik_zusammenfassung"));
    s->Command3->click();
    pruefe(zusammenfassung, 1);
}

TEST_F(PdfDruck, ThePlanWithEachOfItsFiveSetups)
{
    // The working folder has no plan set-up yet, as a fresh one.
    ASSERT_TRUE(QDir(f.datenOrdner() + QStringLiteral("settings")).entryList({QStringLiteral("Plan*.ini")}).isEmpty());
    core::resetProtokoll();
    uibase::dienste().zeigBauteilplan();
    auto* plan = w->findChild<reports::BlueForm*>(QStringLiteral("BlueForm"));
    ASSERT_NE(plan, nullptr);
    for (QCheckBox* c : plan->Check4)
        c->setChecked(true);
    const QString datei = antworte(QStringLiteral("plan"));
    plan->Command2->click();
    EXPECT_EQ(wahl->vorschlaege.last(), f.datenOrdner() + QStringLiteral("projekte/pro1/pro1_dach1_Bauteilplan.pdf"));
    pruefe(datei, 5);
    // Landscape: all five pages turned.
    plan->Option3->click();
    const QString quer = antworte(QStringLiteral("plan_quer"));
    plan->Command2->click();
    pruefe(quer, 5, QSizeF(842, 595));
    plan->close();
    // Opening, drawing and printing the plan met no failure.
    const QStringList fehler = core::protokoll().zeilen().filter(QRegularExpression(QStringLiteral("(^|\\s)F:")));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PdfDruck, ThePartsForm)
{
    // The bill of materials that the parts form corrects: the list viewer's first list.
    QString formular;
    reports::dienste().FormPreise = [&] {
        reports::FormPreise form;
        form.show();
        form.baue();
        ASSERT_GT(form.logik.zeilen.size(), 1u);
        const int seiten = seitenAufPapier([&] { form.Command4->click(); });
        formular = antworte(QStringLiteral("teile"));
        form.Command4->click();
        EXPECT_EQ(wahl->vorschlaege.last(), f.datenOrdner() + QStringLiteral("projekte/pro1/pro1_dach1_Bauteile.pdf"));
        pruefe(formular, seiten);
        EXPECT_TRUE(testsupport::pdfText(formular).contains(QStringLiteral("Bauteile Formular")));
        form.Command2->click();
    };
    project::dachMenueDienste().zeigListe(0);
    reports::ListenFenster* liste = reports::ListenFenster::offen();
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(testsupport::warteBis([&] { return liste->renderungen > 0; }));
    EXPECT_FALSE(formular.isEmpty());
    liste->close();
}

TEST_F(PdfDruck, TheMountingConditions)
{
    app::Rules r(w.get());
    r.show();
    const int seiten = seitenAufPapier([&] { r.Command2->click(); });
    ASSERT_GE(seiten, 1);
    const QString datei = antworte(QStringLiteral("bedingungen"));
    r.Command2->click();
    EXPECT_EQ(wahl->vorschlaege.last(),
              f.datenOrdner() + QStringLiteral("projekte/pro1/pro1_dach1_Nutzungsbedingungen.pdf"));
    pruefe(datei, seiten);
    const QString text = testsupport::pdfText(datei);
    EXPECT_TRUE(text.contains(QStringLiteral("Allgemeine Bedingungen für die Montage")));
    EXPECT_TRUE(text.contains(QStringLiteral("130 kg")));
}

} // namespace

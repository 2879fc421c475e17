// One state of the roof, one verdict word on every sheet. A mounted group's statics are computed
// on the sample data (a pass or a failure, "Beispielwerte – kein Nachweis"); then the site
// changes: the statics lists (short and with single modules, their rows and their printouts),
// the statics window's group tab and the release sheet (on screen and printed) all read
// UNBESTIMMT with the reason, and none reads JA or NEIN. Computed again, all read the verdict
// again. The program's own wiring throughout (the statics at the main window, the list viewer).
// With TEGRION_BILDSCHIRMFOTO naming a folder, the printouts and the windows are kept there.
#include "AppTestSupport.h"
#include "app/Herzschlag.h"
#include "app/ListenAnbindung.h"
#include "app/MDIForm1.h"
#include "app/MontageAnbindung.h"
#include "app/StatikAnbindung.h"
#include "common/PdfPruefung.h"
#include "mounting/DachFixture.h"
#include "mounting/MountingState.h"
#include "common/PdfDateiDrucker.h"
#include "project/DachMenue.h"
#include "reports/Artikelliste.h"
#include "reports/Druckauftrag.h"
#include "reports/Listenansicht.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "reports/ui/ListenFenster.h"
#include "reports/ui/QtPrinterPort.h"
#include "statics/ui/FStatik.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <functional>
#include "Quellordner.h"

namespace {

class EinUrteilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        reports::resetState();
        reports::resetListen();
        reports::listenAnsicht() = {};
        // The file printer, chosen as the user chooses it.
        pdf = std::make_unique<testsupport::PdfDateiDrucker>(f.dachOrdner());
        reports::state().aktPrintJob = reports::printJobVorgabe();
        reports::state().aktPrintJob.papersize = 9;
        reports::state().aktPrintJob.orientation = 1;
        reports::applyPrintJob();
        reports::installiereListenzeilen();
        QDir().mkpath(f.datenOrdner() + QStringLiteral("bauteile"));
        ASSERT_TRUE(QFile::copy(testsupport::quellPfad("/data/bauteile/statikliste1.dat"),
                                f.datenOrdner() + QStringLiteral("bauteile/statikliste1.dat")));
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        app::installiereListenFenster(*w);
        app::installiereMontageAnbindung();
        app::installiereStatikAnbindung(*w);
    }
    void TearDown() override
    {
        delete reports::ListenFenster::offen();
        w.reset();
        project::resetDachMenueDienste();
        uibase::resetDienste();
        statics::resetDienste();
        pdf.reset();
        reports::listenQuellen() = {};
        reports::listenAnsicht() = {};
        reports::resetListen();
        reports::resetState();
        QLocale::setDefault(QLocale::c());
    }

    // The list kind shown from the menu, rendered.
    reports::ListenFenster& zeige(int art)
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
        return *fenster;
    }
    // A print command into the next PDF file of the roof's folder; the file's text.
    QString drucke(const std::function<void()>& befehl)
    {
        const QString pfad = pdf->antworte(QStringLiteral("blatt%1").arg(++gedruckt));
        befehl();
        f.ui().messages.clear();
        if (const QString ablage = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO"); !ablage.isEmpty())
            QFile::copy(pfad, ablage + QStringLiteral("/urteil%1.pdf").arg(gedruckt));
        EXPECT_TRUE(QFile::exists(pfad));
        return testsupport::pdfText(pfad);
    }
    // The statics list's rows, as the viewer lays them out.
    static QString listenZeilen(const reports::Zeilenfilter& filter)
    {
        reports::Druckliste l;
        reports::dienste().MachStatikListe(l, filter);
        QStringList z;
        for (int32_t r = 1; r <= l.AnzahlZeilen; ++r)
            z << QStringList{l.Zeilen[static_cast<size_t>(r)].Spalte[1], l.Zeilen[static_cast<size_t>(r)].Spalte[2]}.join(':');
        return z.join('\n');
    }
    statics::FStatik& statikfenster()
    {
        auto* s = static_cast<statics::FStatik*>(uibase::dienste().FStatik());
        s->generateTabs();
        return *s;
    }
    // The statics window on its summary page, the release sheet.
    statics::FStatik& freigabe()
    {
        statics::FStatik& s = statikfenster();
        if (s.Frame2->isHidden())
            s.Command2_Click();
        return s;
    }
    static void rechne()
    {
        uibase::dienste().machStatik(1);
    }

    montagetest::DachFixture f{10000, 6000};
    std::unique_ptr<testsupport::PdfDateiDrucker> pdf;
    std::unique_ptr<app::MDIForm1> w;
    int gedruckt = 0;
};

} // namespace

TEST_F(EinUrteilTest, AStaleVerdictReadsUndeterminedOnEverySheetUntilComputedAgain)
{
    f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, 4, 2).gruppe(1).selektiert().bibliothek();
    f.standort("2", "2", "0", 300);
    f.dach().VariablenTyp = QStringLiteral("Grad");
    f.dach().GebaeudeHoehe = 8000;
    QDir().mkpath(f.datenOrdner() + QStringLiteral("settings"));
    ASSERT_TRUE(QFile::copy(testsupport::quellPfad("/data/settings/dach_sattel.par"),
                            f.datenOrdner() + QStringLiteral("settings/dach_sattel.par")));
    ASSERT_TRUE(f.montiereGruppe(1));
    mounting::state().aktMontageNummer = 0;
    rechne();
    for (const auto& m : f.ui().messages) ADD_FAILURE() << m.text.toStdString();
    f.ui().messages.clear();

    const struct {
        const char* name;
        std::function<QString()> text;
    } blaetter[] = {
        {"short statics list, rows", [] { return listenZeilen({0, 0, 1, 1, 0, 0}); }},
        {"statics list with single modules, rows", [] { return listenZeilen({0, 0, 1, 1, 1, 0}); }},
        {"short statics list, printed", [this] { return drucke([this] { zeige(4).Command1->click(); }); }},
        {"statics list with single modules, printed", [this] { return drucke([this] { zeige(3).Command1->click(); }); }},
        {"group tab",
         [this] {
             QStringList e;
             statics::FStatik& s = statikfenster();
             if (!s.Frame2->isHidden())
                 s.Command2_Click();
             const QListWidget* l = s.List[1];
             for (int i = 0; i < l->count(); ++i)
                 e << l->item(i)->text();
             return e.join('\n');
         }},
        {"group tab, printed", [this] { return drucke([this] { statikfenster().Command1_Click(); }); }},
        {"release sheet", [this] { return freigabe().Label3[2]->text(); }},
        {"release sheet, printed", [this] { return drucke([this] { freigabe().Command3_Click(); }); }},
    };
    const QRegularExpression urteil(QStringLiteral("Dimensionierung erfüllt\\W+(JA|NEIN|UNBESTIMMT)\\b"));
    const QString geaendert = QStringLiteral("seit der Berechnung geändert – kein Nachweis");
    const QString beispiel = QStringLiteral("Beispielwerte – kein Nachweis");
    const struct {
        const char* name;
        std::function<void()> schritt;
        bool veraltet;
    } zustaende[] = {
        {"as computed", [] {}, false},
        {"the wind zone changed", [this] { f.projekt().KWZ = QStringLiteral("3"); }, true},
        {"computed again", [this] {
             rechne();
             f.ui().messages.clear();
         }, false},
    };
    for (const auto& zustand : zustaende) {
        SCOPED_TRACE(zustand.name);
        zustand.schritt();
        for (const auto& blatt : blaetter) {
            SCOPED_TRACE(blatt.name);
            const QString text = blatt.text();
            QStringList woerter;
            for (auto it = urteil.globalMatch(text); it.hasNext();)
                woerter << it.next().captured(1);
            ASSERT_EQ(woerter.size(), 1) << text.toStdString();
            const QString einfach = text.simplified();
            if (zustand.veraltet) {
                EXPECT_EQ(woerter[0], QStringLiteral("UNBESTIMMT"));
                EXPECT_TRUE(einfach.contains(geaendert)) << text.toStdString();
            } else {
                EXPECT_NE(woerter[0], QStringLiteral("UNBESTIMMT"));
                EXPECT_FALSE(einfach.contains(geaendert)) << text.toStdString();
            }
            // The sample data stays named either way.
            EXPECT_TRUE(einfach.contains(beispiel)) << text.toStdString();
        }
        // The windows of the state, to look at side by side.
        if (const QString ablage = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO"); !ablage.isEmpty()) {
            const QString name = ablage + QStringLiteral("/urteil_%1_").arg(zustand.veraltet ? "veraltet" : "gueltig");
            statics::FStatik& s = statikfenster();
            if (!s.Frame2->isHidden())
                s.Command2_Click();
            EXPECT_TRUE(s.grab().save(name + QStringLiteral("gruppe.png")));
            EXPECT_TRUE(freigabe().grab().save(name + QStringLiteral("freigabe.png")));
            EXPECT_TRUE(zeige(4).grab().save(name + QStringLiteral("liste.png")));
        }
    }
}

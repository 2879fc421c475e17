// The statics window and the verdict message as the user meets them: tabs per group, a tab
// loading its group, the summary page, both printouts (to PDF), and the message's colour,
// fading and closing.
#include "mounting/DachFixture.h"
#include "common/PdfDateiDrucker.h"
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "mounting/MountingState.h"
#include "project/DachDatei.h"
#include "project/DachWechsel.h"
#include "project/StatikGrundlage.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Clock.h"
#include "reports/Druckauftrag.h"
#include "reports/ReportsState.h"
#include "reports/ScriptedPrinterPort.h"
#include "statics/StaticsState.h"
#include "statics/ui/FMeldung.h"
#include "statics/ui/FStatik.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using montagetest::DachFixture;
using statics::FStatik;

namespace {

QString ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class FensterTest : public ::testing::Test {
protected:
    FensterTest()
    {
        statics::resetState();
        reports::resetState();
        drawing::resetState();
    }
    ~FensterTest() override
    {
        reports::setzeDruckerPort(nullptr);
        reports::resetState();
        drawing::resetState();
        statics::resetState();
        mounting::resetState();
    }

    // A result file of group g in the roof's folder, Windows-1252 with CR LF.
    static void ergebnis(DachFixture& f, int32_t g, const QStringList& zeilen)
    {
        QDir().mkpath(f.dachOrdner());
        QFile d(f.dachOrdner() + QStringLiteral("stat%1.txt").arg(g));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        for (const QString& z : zeilen)
            d.write(z.toLatin1() + "\r\n");
    }
    // One module of each group on the roof: the window finds the groups on the roof itself.
    static void gruppenliste(DachFixture& f, std::initializer_list<int32_t> g)
    {
        int32_t x = 100;
        for (int32_t n : g) {
            f.modul(x, 100).gruppe(n);
            x += 1500;
        }
    }
    static QStringList eintraege(const QListWidget* l)
    {
        QStringList e;
        for (int i = 0; i < l->count(); ++i)
            e << l->item(i)->text();
        return e;
    }
};

} // namespace

TEST_F(FensterTest, TabsPerGroupAndAClickLoadsItsGroup)
{
    DachFixture f(12000, 6000);
    // One module each, as on the roof: the verdicts are the roof's.
    ergebnis(f, 2, {"1 Montagegruppe  2", "2 Anzahl Module: 1", "2 Dimensionierung erfüllt: NEIN"});
    ergebnis(f, 5, {"1 Montagegruppe  5", "3 qz nach Regelfall: .65 kN/m2", "2 Anzahl Module: 1",
                    "2 Dimensionierung erfüllt: JA", "4 Modul 3", "5 M 3 Druck/Sog +-: 1 1"});
    gruppenliste(f, {2, 5});
    FStatik w;
    w.projektDachText = [] { return QStringLiteral("17 Muster/1 Süd"); };
    w.generateTabs();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Statik 17 Muster/1 Süd"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("17 Muster/1 Süd"));
    ASSERT_EQ(w.TS->count(), 2);
    EXPECT_EQ(w.TS->tabText(0), QStringLiteral("Gruppe 2"));
    EXPECT_EQ(w.TS->tabText(1), QStringLiteral("Gruppe 5"));
    // The lists were empty: the first tab's group is shown.
    EXPECT_EQ(eintraege(w.List[0]), QStringList({" Montagegruppe  2"}));
    EXPECT_EQ(w.bild, statics::Urteilsbild::Nein);

    w.TS->setCurrentIndex(1);
    EXPECT_EQ(eintraege(w.List[0]), QStringList({" Montagegruppe  5"}));
    EXPECT_EQ(eintraege(w.List[1]), QStringList({" Anzahl Module: 1", " Dimensionierung erfüllt: JA"}));
    EXPECT_EQ(eintraege(w.List[2]), QStringList({" qz nach Regelfall: .65 kN/m2"}));
    EXPECT_EQ(eintraege(w.List[3]), QStringList({" Modul 3"}));
    EXPECT_EQ(eintraege(w.List[4]), QStringList({" M 3 Druck/Sog +-: 1 1"}));
    EXPECT_EQ(w.bild, statics::Urteilsbild::Ja);
    EXPECT_FALSE(w.ImageOK->pixmap().isNull());
    EXPECT_TRUE(w.Label3[2]->text().endsWith(QStringLiteral("Dimensionierung erfüllt: JA")));

    // Tabs again with lists showing: they keep what they show.
    w.generateTabs();
    EXPECT_EQ(eintraege(w.List[0]), QStringList({" Montagegruppe  5"}));
}

TEST_F(FensterTest, ShowUpOfAGroupWithoutTabOrFile)
{
    DachFixture f(12000, 6000);
    ergebnis(f, 2, {"1 Montagegruppe  2", "2 Dimensionierung erfüllt: JA"});
    ergebnis(f, 7, {"1 Montagegruppe  7"});
    gruppenliste(f, {2});
    FStatik w;
    w.generateTabs();
    ASSERT_EQ(w.TS->currentIndex(), 0);
    // Group 7 has a file but no tab: it is loaded, no tab changes.
    w.showUp(7);
    EXPECT_EQ(w.TS->currentIndex(), 0);
    EXPECT_EQ(eintraege(w.List[0]), QStringList({" Montagegruppe  7"}));
    EXPECT_EQ(w.bild, statics::Urteilsbild::Keins);
    EXPECT_TRUE(w.ImageOK->pixmap().isNull());
    // No file at all: empty lists, the statics block keeps its four lines with the mounting type.
    w.showUp(9);
    for (const QListWidget* l : w.List)
        EXPECT_EQ(l->count(), 0);
    const QStringList block = w.Label3[2]->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(block.size(), 4);
    EXPECT_TRUE(block[0].isEmpty());
    EXPECT_TRUE(block[1].startsWith(QStringLiteral("Montage:")));
}

// The tabs come from the roof itself, not from the last group search (which has not run after
// a restart or a mounting run): one per group with a result file, headed with the group's own
// number. A group without a file and a file without a group get none.
TEST_F(FensterTest, AfterARestartOneTabPerGroupWithAResultFile)
{
    DachFixture f(12000, 6000);
    gruppenliste(f, {7, 1, 5, 3});
    for (int32_t g : {1, 3, 7})
        ergebnis(f, g, {QStringLiteral("1 Montagegruppe  %1").arg(g), "2 Dimensionierung erfüllt: NEIN"});
    ergebnis(f, 9, {"1 Montagegruppe  9"});
    ASSERT_TRUE(project::savedach());
    // The restart: nothing of the session before, the roof loaded from its files.
    statics::resetState();
    mounting::resetState();
    project::leereDachBauteile();
    ASSERT_TRUE(project::ladeDach(1));
    FStatik w;
    w.generateTabs();
    ASSERT_EQ(w.TS->count(), 3);
    EXPECT_EQ(w.TS->tabText(0), QStringLiteral("Gruppe 1"));
    EXPECT_EQ(w.TS->tabText(1), QStringLiteral("Gruppe 3"));
    EXPECT_EQ(w.TS->tabText(2), QStringLiteral("Gruppe 7"));
    EXPECT_EQ(eintraege(w.List[0]), QStringList({" Montagegruppe  1"}));
    w.TS->setCurrentIndex(2);
    EXPECT_EQ(eintraege(w.List[0]), QStringList({" Montagegruppe  7"}));

    // Another roof without results: no tabs, and nothing of the roof before in the lists.
    project::leereDachBauteile();
    f.dach().DachNummer = 2;
    QDir().mkpath(f.datenOrdner() + QStringLiteral("projekte/pro1/dach2"));
    ASSERT_TRUE(project::savedach());
    ASSERT_TRUE(project::ladeDach(2));
    w.generateTabs();
    EXPECT_EQ(w.TS->count(), 0);
    for (const QListWidget* l : w.List)
        EXPECT_EQ(l->count(), 0);
    EXPECT_EQ(w.bild, statics::Urteilsbild::Keins);
}

TEST_F(FensterTest, SummaryPagePreviewByTheRoofsRatio)
{
    DachFixture f(12000, 6000);
    f.dach().Dirty = 0;
    QDir().mkpath(f.datenOrdner() + QStringLiteral("pictures"));
    QImage vorschau(120, 60, QImage::Format_RGB32);
    vorschau.fill(Qt::blue);
    ASSERT_TRUE(vorschau.save(f.datenOrdner() + QStringLiteral("pictures/pro%1_dach%2.jpg")
                                                    .arg(f.projekt().Projektnummer)
                                                    .arg(f.dach().DachNummer)));
    FStatik w;
    w.show();
    w.Command2_Click();
    EXPECT_TRUE(w.Frame2->isVisible());
    EXPECT_FALSE(w.Frame1->isVisible());
    ASSERT_TRUE(w.Image3->isVisible());
    EXPECT_EQ(w.Image3->size(), QSize(4650 / 15, 2325 / 15));
    EXPECT_EQ(w.Image3->geometry().bottomRight() + QPoint(1, 1), w.Shape1->pos());
    w.Command2_Click();
    EXPECT_TRUE(w.Frame1->isVisible());

    // A roof without height shows no preview.
    f.dach().DachYmm = 0;
    w.Command2_Click();
    EXPECT_TRUE(w.Frame2->isVisible());
    EXPECT_FALSE(w.Image3->isVisible());
}

TEST_F(FensterTest, ListsPrintToPdfInListOrderIndented)
{
    DachFixture f(12000, 6000);
    ergebnis(f, 1, {"1 Dachliste eins", "2 Nachweisliste zwei", "3 Lastenliste drei", "4 Modulliste vier",
                    "5 Vergleichsliste fuenf"});
    gruppenliste(f, {1});
    FStatik w;
    w.projektDachText = [] { return QStringLiteral("17 Muster/1 Sued"); };
    w.generateTabs();
    ASSERT_FALSE(w.Check1[3]->isChecked());   // "Modullast" is off at first
    testsupport::ScratchDir ordner;
    testsupport::PdfDateiDrucker pdf(ordner.path());
    reports::state().aktPrintJob = reports::printJobVorgabe();
    reports::applyPrintJob();
    const QString datei = pdf.antworte(QStringLiteral("listen"));
    w.Command1_Click();
    ASSERT_TRUE(pdf.port().lauf().gelungen()) << pdf.port().lauf().grund.toStdString();
    EXPECT_EQ(pdf.port().lauf().dokumente, 1);
    const QString text = ausgabe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, "-"});
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    QStringList gefunden;
    qsizetype einzugText = -1;
    for (const QString& z : zeilen) {
        const QString t = z.trimmed();
        if (t.isEmpty())
            continue;
        const qsizetype einzug = z.indexOf(t);
        if (t.startsWith(QStringLiteral("17 Muster"))) {
            einzugText = einzug;
            continue;
        }
        gefunden << t;
        // Entries stand 10 blanks in, the project line 11 (the entry's own blank makes 11 too).
        EXPECT_EQ(einzug, einzugText) << z.toStdString();
    }
    EXPECT_GE(einzugText, 0) << text.toStdString();
    EXPECT_EQ(gefunden, QStringList({"Dachliste eins", "Nachweisliste zwei", "Lastenliste drei", "Vergleichsliste fuenf"}))
        << text.toStdString();
}

TEST_F(FensterTest, SummaryPrintsOnePictureInsideThePrintArea)
{
    DachFixture f(12000, 6000);
    ergebnis(f, 1, {"2 Anzahl Module: 4", "2 Dimensionierung erfüllt: JA"});
    gruppenliste(f, {1});
    FStatik w;
    w.generateTabs();
    reports::ScriptedPrinterPort port;
    port.drucker = {{QStringLiteral("Laser A"), 1, 9, 7, -4, 1, {}, {}, {}, {}}};
    port.aktuell = 0;
    reports::setzeDruckerPort(&port);
    reports::state().aktPrintJob = reports::printJobVorgabe();
    reports::applyPrintJob();
    drawing::state().druckbereich = {0.1f, 0.2f, 0.5f, 0.5f, 0};
    const drawing::Druckbereich bereich = drawing::state().druckbereich;
    w.Command3_Click();
    ASSERT_EQ(port.dokumente.size(), 1u);
    ASSERT_EQ(port.dokumente[0].seiten.size(), 1u);
    const QImage& seite = port.dokumente[0].seiten[0];
    // Everything painted lies inside the print area of the job as it was.
    const QRectF innen(bereich.xvon * seite.width() - 1, bereich.yvon * seite.height() - 1,
                       bereich.xfaktor * seite.width() + 2, bereich.yfaktor * seite.height() + 2);
    int gemalt = 0;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            if (seite.pixel(x, y) != qRgb(255, 255, 255) && qAlpha(seite.pixel(x, y)) != 0) {
                ++gemalt;
                ASSERT_TRUE(innen.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(gemalt, 0);
    // The window has its button and colours back.
    EXPECT_FALSE(w.Command3->isHidden());

    // To PDF: one page whose texts are text.
    testsupport::ScratchDir ordner;
    testsupport::PdfDateiDrucker pdf(ordner.path());
    const QString datei = pdf.antworte(QStringLiteral("zusammenfassung"));
    w.Command3_Click();
    ASSERT_TRUE(pdf.port().lauf().gelungen()) << pdf.port().lauf().grund.toStdString();
    EXPECT_EQ(pdf.port().lauf().dokumente, 1);
    const QString text = ausgabe(QStringLiteral("pdftotext"), {datei, "-"});
    for (const char* teil : {"Zusammenfassung der Statikberechnung", "Objektdaten", "Anzahl Module: 4"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
}

namespace {

// A result file of group 1 as a run on the fixture's roof ends it: the statics block's seven
// lines, the disclaimer of sample data last, and what the verdict rests on.
void blockDatei(DachFixture& f)
{
    QStringList zeilen{"1 Montagegruppe  1",
                       "2 Anzahl Module: 8",
                       "2 Last je Haken Druck: 4.82 kN : 491.26 kg",
                       "2 Last je Haken Zug  :-4.09 kN :-416.9 kg",
                       "2 Maximale Hakenlast : 2400 kg Je Haken: 600 kg",
                       "2 Dimensionierung erfüllt: JA",
                       "2 Grund: Beispielwerte – kein Nachweis"};
    zeilen += project::statikGrundlageZeilen(project::statikGrundlage(1));
    QDir().mkpath(f.dachOrdner());
    ASSERT_TRUE(platform::writeFileAtomic(f.dachOrdner() + QStringLiteral("stat1.txt"),
                                          platform::toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
}

// The height a label's text needs in its font, as the label lays it out.
int noetigeHoehe(const QLabel* l)
{
    const QFontMetrics fm(l->font());
    const int breite = l->contentsRect().width();
    const int flags = Qt::AlignLeft | Qt::AlignTop | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return fm.boundingRect(QRect(0, 0, breite, 100000), flags, l->text()).height();
}
// The statics block's text with the reasons the page broke over lines on one line again.
QString ohneUmbruch(const QLabel* l) { return l->text().replace(QStringLiteral(",\r\n"), QStringLiteral(", ")); }

} // namespace

// The release sheet shows its whole statics block, the disclaimer of sample data included, on
// screen and in print, also below the warning that the roof moved on since the run, however
// long the warning, beside the roof's preview and clear of the site and roof blocks.
TEST_F(FensterTest, TheReleaseSheetShowsItsWholeStaticsBlock)
{
    DachFixture f(12000, 6000);
    f.dach().Dirty = 0;
    gruppenliste(f, {1});
    blockDatei(f);
    QDir().mkpath(f.datenOrdner() + QStringLiteral("pictures"));
    QImage vorschau(120, 60, QImage::Format_RGB32);
    vorschau.fill(Qt::blue);
    ASSERT_TRUE(vorschau.save(f.datenOrdner() + QStringLiteral("pictures/pro1_dach1.jpg")));
    FStatik w;
    w.generateTabs();
    w.Command2_Click();
    ASSERT_FALSE(w.Image3->isHidden());
    const struct {
        const char* name;
        std::function<void()> aendere;   // one change more than the case before
        qsizetype teile;                 // parts the warning names
    } faelle[] = {
        {"as the run judged it", [] {}, 0},
        {"the wind zone", [&f] { f.projekt().KWZ = QStringLiteral("3"); }, 1},
        {"modules, hooks, site and roof",
         [&f] {
             f.bauteil(1).PosX += 10;
             f.teil(QStringLiteral("Ziegelhaken"), 3000, 1500).gruppe(1);
             f.dach().Dachwinkel = 5;
         },
         4},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.aendere();
        w.showUp(1);
        ASSERT_EQ(w.warnung.count(QStringLiteral("die ")), fall.teile) << w.warnung.toStdString();
        const QLabel* block = w.Label3[2];
        ASSERT_EQ(ohneUmbruch(block).split(QStringLiteral("\r\n")).size(), 7) << block->text().toStdString();
        EXPECT_TRUE(block->text().endsWith(QStringLiteral("Beispielwerte – kein Nachweis")));
        EXPECT_GE(block->contentsRect().height(), noetigeHoehe(block));
        EXPECT_LE(block->geometry().bottom(), w.Frame2->height() - 1);
        // Below the site and roof blocks' text, the heading and the verdict picture above it.
        for (const QLabel* oben : {w.Label3[0], w.Label3[1]})
            EXPECT_LT(oben->y() + noetigeHoehe(oben), w.Label1[2]->y());
        EXPECT_LE(w.Label1[2]->geometry().bottom(), (fall.teile > 0 ? w.Warnung2 : block)->y());
        if (fall.teile > 0) {
            EXPECT_GE(w.Warnung2->contentsRect().height(), noetigeHoehe(w.Warnung2));
            EXPECT_LT(w.Warnung2->geometry().bottom(), block->y());
            EXPECT_LT(w.Warnung2->geometry().right(), w.Image3->x());
        }
    }
}

// A result the roof moved on from while the window kept its lists: shown again, the statics
// window says so in red above the lists and above the statics block, and both printouts carry
// it.
TEST_F(FensterTest, TheWarningPrintsOnBothPages)
{
    DachFixture f(12000, 6000);
    gruppenliste(f, {1});
    blockDatei(f);
    FStatik w;
    w.projektDachText = [] { return QStringLiteral("17 Muster/1 Sued"); };
    w.generateTabs();
    ASSERT_EQ(w.warnung, QString());
    ASSERT_TRUE(w.Warnung1->isHidden());
    f.projekt().KWZ = QStringLiteral("3");
    w.generateTabs();
    const QString warnung = QStringLiteral(
        "Achtung: Die Standortdaten wurden nach dieser Statikberechnung geändert – bitte die Statik neu berechnen.");
    ASSERT_EQ(w.warnung, warnung);
    // The lists stand below the warning.
    EXPECT_LT(w.Warnung1->geometry().bottom(), w.List[0]->geometry().top());
    EXPECT_LT(w.Warnung1->geometry().bottom(), w.List[1]->geometry().top());
    EXPECT_EQ(w.List[1]->geometry().bottom(), w.Frame1->height() - 1);

    testsupport::ScratchDir ordner;
    testsupport::PdfDateiDrucker pdf(ordner.path());
    reports::state().aktPrintJob = reports::printJobVorgabe();
    reports::applyPrintJob();
    const QString listen = pdf.antworte(QStringLiteral("listen"));
    w.Command1_Click();
    ASSERT_TRUE(pdf.port().lauf().gelungen()) << pdf.port().lauf().grund.toStdString();
    const QStringList zeilen = ausgabe(QStringLiteral("pdftotext"), {listen, "-"}).split(QLatin1Char('\n'));
    const qsizetype an = zeilen.indexOf(QRegularExpression(QStringLiteral("^\\s*Achtung:.*")));
    ASSERT_GE(an, 0) << zeilen.join('\n').toStdString();
    QString gedruckt;
    for (qsizetype i = an; i < zeilen.size() && !gedruckt.endsWith(QStringLiteral("neu berechnen.")); ++i)
        gedruckt += (gedruckt.isEmpty() ? QString() : QStringLiteral(" ")) + zeilen[i].trimmed();
    EXPECT_EQ(gedruckt, warnung);
    EXPECT_LT(an, zeilen.indexOf(QRegularExpression(QStringLiteral("^\\s*Anzahl Module.*"))));

    // The summary's picture shows the warning's red.
    w.Command2_Click();
    const QImage seite = w.zusammenfassungsBild();
    int rot = 0;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            rot += seite.pixel(x, y) == qRgb(204, 0, 0);
    EXPECT_GT(rot, 50);
}

// The reason line of the release sheet whole, beside the preview, on screen and on paper, and
// whole on the lists' paper too, for every combination of reasons: the file's own, the change
// since the run, sample data.
TEST_F(FensterTest, TheReleaseSheetNeverCutsItsReasonLine)
{
    DachFixture f(6000, 6000);   // square: the preview reaches down beside the statics block
    f.dach().Dirty = 0;
    gruppenliste(f, {1});
    QDir().mkpath(f.datenOrdner() + QStringLiteral("pictures"));
    QImage vorschau(60, 60, QImage::Format_RGB32);
    vorschau.fill(Qt::blue);
    ASSERT_TRUE(vorschau.save(f.datenOrdner() + QStringLiteral("pictures/pro1_dach1.jpg")));
    const QString standort = f.projekt().KWZ;
    const QString beispiel = QStringLiteral("Beispielwerte – kein Nachweis");
    const QString geaendert = QStringLiteral("seit der Berechnung geändert – kein Nachweis");
    const QString fehlt = QStringLiteral("Windzone fehlt oder ungültig, Schneelastzone fehlt oder ungültig");
    const struct {
        const char* name;
        QStringList urteil;   // the file's verdict lines
        bool veraltet;        // the site changed since the run
        QString grund;        // the sheet's whole reason line
    } faelle[] = {
        {"sample data", {"2 Dimensionierung erfüllt: JA", "2 Grund: " + beispiel}, false, "Grund: " + beispiel},
        {"changed", {"2 Dimensionierung erfüllt: NEIN"}, true, "Grund: " + geaendert},
        {"changed, sample data", {"2 Dimensionierung erfüllt: JA", "2 Grund: " + beispiel}, true,
         "Grund: " + geaendert + ", " + beispiel},
        {"changed, inputs missing, sample data",
         {"2 Dimensionierung erfüllt: UNBESTIMMT", "2 Grund: " + fehlt + ", " + beispiel}, true,
         "Grund: " + geaendert + ", " + fehlt + ", " + beispiel},
    };
    testsupport::ScratchDir ordner;
    testsupport::PdfDateiDrucker pdf(ordner.path());
    reports::state().aktPrintJob = reports::printJobVorgabe();
    reports::applyPrintJob();
    FStatik w;
    w.generateTabs();
    w.Command2_Click();
    ASSERT_FALSE(w.Image3->isHidden());
    int n = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f.projekt().KWZ = standort;
        const QStringList zeilen = QStringList{"1 Montagegruppe  1", "2 Anzahl Module: 1"} + fall.urteil +
                                   project::statikGrundlageZeilen(project::statikGrundlage(1));
        ASSERT_TRUE(platform::writeFileAtomic(f.dachOrdner() + QStringLiteral("stat1.txt"),
                                              platform::toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
        if (fall.veraltet)
            f.projekt().KWZ = QStringLiteral("4");
        w.showUp(1);
        const QLabel* block = w.Label3[2];
        ASSERT_TRUE(ohneUmbruch(block).endsWith(fall.grund)) << block->text().toStdString();
        // On screen: each line as wide as the block at most (the reasons broken after their
        // commas), the block as high as its lines and clear of the preview.
        for (const QString& zeile : block->text().split(QStringLiteral("\r\n")))
            EXPECT_LE(block->fontMetrics().horizontalAdvance(zeile), block->contentsRect().width()) << zeile.toStdString();
        EXPECT_GE(block->contentsRect().height(), noetigeHoehe(block));
        EXPECT_LT(block->geometry().right(), w.Image3->x());
        EXPECT_LE(block->geometry().bottom(), w.Frame2->height() - 1);
        // On paper, the release sheet and the lists alike: the whole sentence, however the page
        // wraps it.
        for (const auto& [seite, drucke] : {std::pair{"freigabe", &FStatik::Command3_Click}, std::pair{"listen", &FStatik::Command1_Click}}) {
            SCOPED_TRACE(seite);
            const QString datei = pdf.antworte(QStringLiteral("%1%2").arg(QLatin1String(seite)).arg(++n));
            (w.*drucke)();
            ASSERT_TRUE(pdf.port().lauf().gelungen()) << pdf.port().lauf().grund.toStdString();
            const QString text = ausgabe(QStringLiteral("pdftotext"), {datei, "-"}).simplified();
            EXPECT_TRUE(text.contains(fall.grund)) << text.toStdString();
        }
    }
}

namespace {

// The page's pixels where a label stands.
QImage anDerStelle(const QImage& seite, const QWidget* w) { return seite.copy(w->geometry()); }

// A picture as the page draws it: over white.
QImage ueberWeiss(const QPixmap& bild)
{
    QImage i(bild.size(), QImage::Format_ARGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.drawPixmap(0, 0, bild);
    return i;
}

bool ganzWeiss(const QImage& bild)
{
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

// A verdict the site or the roof moved on from certifies nothing: the release sheet draws the
// undetermined picture and no seal "Statik berechnet", and its verdict line says why, under the
// warning; a new run brings the seal and the tick back.
TEST_F(FensterTest, AStaleVerdictLosesItsSealUntilItIsComputedAgain)
{
    DachFixture f(12000, 6000);
    f.dach().Dirty = 0;
    gruppenliste(f, {1});
    // A pass on real data, and what it rests on, as a run writes them.
    const auto rechne = [&f] {
        ergebnis(f, 1, QStringList{"1 Montagegruppe  1", "2 Anzahl Module: 1", "2 Dimensionierung erfüllt: JA"} +
                           project::statikGrundlageZeilen(project::statikGrundlage(1)));
    };
    rechne();
    FStatik w;
    w.generateTabs();
    const struct {
        const char* name;
        std::function<void()> schritt;   // after the step before
        bool gueltig;
    } faelle[] = {
        {"as the run judged it", [] {}, true},
        {"the wind zone", [&f] { f.projekt().KWZ = QStringLiteral("3"); }, false},
        {"and the roof's pitch", [&f] { f.dach().Dachwinkel = 20; }, false},
        {"computed again", rechne, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.schritt();
        // The sheet shown anew, as the user opens it.
        if (!w.Frame2->isHidden())
            w.Command2_Click();
        w.Command2_Click();
        ASSERT_FALSE(w.Frame2->isHidden());
        EXPECT_EQ(w.warnung.isEmpty(), fall.gueltig) << w.warnung.toStdString();
        const QImage seite = w.zusammenfassungsBild();
        const QImage urteil = anDerStelle(seite, w.ImageOK);
        EXPECT_EQ(urteil, ueberWeiss(statics::statikBild(fall.gueltig ? statics::Urteilsbild::Ja
                                                                       : statics::Urteilsbild::Unbestimmt)));
        EXPECT_EQ(ganzWeiss(anDerStelle(seite, w.Image4)), !fall.gueltig);
        const QStringList block = w.Label3[2]->text().split(QStringLiteral("\r\n"));
        if (fall.gueltig) {
            EXPECT_EQ(block.last(), QStringLiteral("Dimensionierung erfüllt: JA"));
        } else {
            ASSERT_GE(block.size(), 2);
            EXPECT_EQ(block.mid(block.size() - 2),
                      QStringList({QStringLiteral("Dimensionierung erfüllt: UNBESTIMMT"),
                                   QStringLiteral("Grund: seit der Berechnung geändert – kein Nachweis")}));
            EXPECT_LT(w.Warnung2->geometry().bottom(), w.Label3[2]->y());
        }
    }
}

TEST_F(FensterTest, VerdictMessageColourFadingAndClosing)
{
    platform::ManualClock uhr;
    struct Fall {
        const char* text;
        QColor farbe;
    };
    const Fall faelle[] = {{"Dimensionierung erfüllt: NEIN", QColor(255, 0, 0)},
                           {"Dimensionierung erfüllt: JA", QColor(0, 255, 0)},
                           {"Dimensionierung erfüllt: UNBESTIMMT\r\nGrund: Keine Haken in der Gruppe", QColor(255, 165, 0)}};
    for (const Fall& fall : faelle) {
        statics::state().StatikMeldung = QString::fromUtf8(fall.text);
        QPointer<statics::FMeldung> m = new statics::FMeldung();
        m->Timer3_Timer();
        EXPECT_EQ(m->palette().color(QPalette::Window), fall.farbe) << fall.text;
        EXPECT_EQ(m->Label1->text(), QString::fromUtf8(fall.text));
        EXPECT_TRUE(m->windowFlags() & Qt::WindowStaysOnTopHint);
        delete m;
    }

    // Left alone: opaque at first, 51 steps of 98 ms on the clock, then closed.
    QPointer<statics::FMeldung> m = new statics::FMeldung();
    m->Timer3_Timer();
    EXPECT_TRUE(m->isVisible());
    EXPECT_DOUBLE_EQ(m->windowOpacity(), 1.0);
    EXPECT_EQ(m->Timer2->interval(), 98);
    uhr.advance(97);
    m->Timer2_Timer();
    EXPECT_EQ(m->schritte(), 0);
    for (int i = 1; i <= 50; ++i) {
        uhr.advance(i == 1 ? 1 : 98);
        m->Timer2_Timer();
    }
    EXPECT_EQ(m->schritte(), 50);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible());
    uhr.advance(98);
    m->Timer2_Timer();
    EXPECT_TRUE(!m || !m->isVisible());
    delete m;

    // A move over the margin leaves it; a move over the text closes it at once.
    m = new statics::FMeldung();
    m->Timer3_Timer();
    QMouseEvent rand(QEvent::MouseMove, QPointF(3, 3), m->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(m, &rand);
    EXPECT_TRUE(m->isVisible());
    QMouseEvent text(QEvent::MouseMove, QPointF(10, 10), m->Label1->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m->Label1, &text);
    EXPECT_TRUE(!m || !m->isVisible());
    delete m;
}

// The plan window under the offscreen platform: fitting the picture to the page, the page
// section, the five set-ups and their files, the set-up controls, copying, and the flags the
// main window asks.
#include "PlanFixture.h"
#include "core/Einstellungen.h"
#include "platform/Ui.h"
#include "platform/ui/QtUi.h"
#include "uibase/AppState.h"
#include "reports/Druckauftrag.h"
#include "reports/ui/BlueForm.h"
#include "common/PdfDateiDrucker.h"
#include <QProcess>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using reports::BlueForm;

namespace {

// A printer whose page is the twips the test gives.
class SeitenPort : public reports::ScriptedPrinterPort {
public:
    // In twips: the default is a portrait page. A test that needs another shape assigns this
    // before it opens the window.
    QSizeF seite{11000, 15500};
    QSizeF seiteTwips() const override { return seite; }
    // There are 15 twips to a pixel, so the default page is about 733 x 1033 pixels here.
    QRectF malFlaeche() const override { return QRectF(QPointF(0, 0), seite / 15.0); }
};

// Base of the window tests. It puts a scripted printer and a scripted user interface in place and
// sends the set-up files to the test's own folder. Each test opens the window itself, so it can
// prepare files and the page first.
class PlanFenster : public PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        seitenPort.drucker = {{QStringLiteral("Laser A"), 1, 9, 7, -4, 1, {}, {}, {}, {}}};
        seitenPort.aktuell = 0;
        reports::setzeDruckerPort(&seitenPort);
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
        // Closing a window writes its set-up into this folder, so even a test that saves nothing
        // itself needs it.
        QDir().mkpath(dir.file(QStringLiteral("settings")));
        platform::setUi(&ui);
    }
    void TearDown() override
    {
        // Destroying the window writes the current set-up, so it goes first, while the scripted
        // interface and the test folder are still in place.
        fenster.reset();
        platform::setUi(nullptr);
        PlanFixture::TearDown();
    }
    BlueForm& oeffne()
    {
        // The new window is built before the pointer lets go of the old one. A test that opens
        // twice calls schliesse() in between, or two windows would exist for a moment and the old
        // one would write its set-up after the new one had loaded.
        fenster = std::make_unique<BlueForm>();
        return *fenster;
    }
    void schliesse() { fenster.reset(); }
    QString datei(int n) const { return dir.file(QStringLiteral("settings/Plan%1.ini").arg(n)); }
    // The picture's area of the window is w x h pixels.
    void flaecheGroesse(int w, int h) { fenster->resize(fenster->f1Rolle->width() + w, h); }

    SeitenPort seitenPort;
    platform::ScriptedUi ui;
    // Declared last, so it would be destroyed before the port and the interface it works with.
    std::unique_ptr<BlueForm> fenster;
};

TEST_F(PlanFenster, PictureTakesThePageShapeAndItsScale)
{
    // The picture is the largest rectangle of the page's shape that fits 800 x 700. Portrait is
    // bound by the height: 700 * 11000 / 15500 = 497 wide. Landscape would need 986 pixels of
    // width at full height, so the width binds: 800 * 11000 / 15500 = 568 high.
    struct Fall {
        QSizeF seite;
        QSize bild;
    };
    for (const Fall& f : {Fall{{11000, 15500}, {497, 700}}, Fall{{15500, 11000}, {800, 568}}}) {
        seitenPort.seite = f.seite;
        BlueForm& w = oeffne();
        flaecheGroesse(800, 700);
        w.Form_Resize();
        EXPECT_EQ(w.PBlue->size(), f.bild) << f.seite.width();
        EXPECT_EQ(w.PBlue->pos(), QPoint(w.f1Rolle->width(), 0));
        // Bildfaktor is the picture's height in twips over the page's height: 700 * 15 / 15500 =
        // 0.677 for portrait. The height used is the rounded pixel height, hence the check against
        // bild and not against the exact ratio.
        EXPECT_FLOAT_EQ(st().Bildfaktor, static_cast<float>(f.bild.height() * 15.0 / f.seite.height()));
        schliesse();
    }
}

TEST_F(PlanFenster, SetvFitsTheRoofIntoThePage)
{
    seitenPort.seite = QSizeF(15500, 11000);
    BlueForm& w = oeffne();
    struct Fall {
        int32_t x, y, minX, maxX, minY, maxY;
    };
    // The section is the roof widened on one axis to the page's shape, 15500 / 11000 = 1.409, with
    // the roof centred. For 6000 x 6000 the width becomes 8455, and half of the extra 2455 goes to
    // each side: -1227 to 7227. For 10000 x 6000 the height becomes 7097, so Y runs from -548 to
    // 6548.
    for (const Fall& f : {Fall{6000, 6000, -1227, 7227, 0, 6000}, Fall{10000, 6000, 0, 10000, -548, 6548},
                          Fall{20000, 4000, 0, 20000, -5097, 9097}}) {
        project::state().dach.DachXmm = f.x;
        project::state().dach.DachYmm = f.y;
        w.setv();
        const auto& a = reports::plan().abbildung;
        EXPECT_EQ(std::tie(a.GesamtMinX, a.GesamtMaxX, a.GesamtMinY, a.GesamtMaxY),
                  std::tie(f.minX, f.maxX, f.minY, f.maxY))
            << f.x;
    }
}

TEST_F(PlanFenster, ResizeThatDoublesThePictureDoublesTheTextFields)
{
    BlueForm& w = oeffne();
    // On the portrait page this gives a picture 350 high, and the later 800 x 700 gives one 700
    // high, a factor of exactly 2. The field is set after the first resize, so only the second one
    // scales it.
    flaecheGroesse(400, 350);
    w.Form_Resize();
    st().TFeld2 = RECTL{300, 600, 1500, 1200};
    flaecheGroesse(800, 700);
    w.Form_Resize();
    EXPECT_EQ(std::tie(st().TFeld2.Left, st().TFeld2.Top, st().TFeld2.Right, st().TFeld2.Bottom),
              std::make_tuple(600, 1200, 3000, 2400));
    // The text box is the field in pixels, twips / 15: left 600 / 15 = 40, top 1200 / 15 = 80,
    // width 2400 / 15 = 160, height 1200 / 15 = 80. PText[1] goes with TFeld2, as the index counts
    // from 0.
    EXPECT_EQ(w.PText[1]->geometry(), QRect(40, 80, 160, 80));
    // The same size again leaves them.
    w.Form_Resize();
    EXPECT_EQ(st().TFeld2.Right, 3000);
}

TEST_F(PlanFenster, OpeningLoadsSetupOneAndClosingWritesTheCurrentOne)
{
    EXPECT_FALSE(reports::blueFormGeladen());
    BlueForm& w = oeffne();
    EXPECT_TRUE(reports::blueFormGeladen());
    EXPECT_TRUE(reports::blueFormBereit());
    // Set-up numbers run from 1 to 5, and the number is also the index into PlanSetups and the
    // number in the file name.
    EXPECT_EQ(w.aktSetupNr, 1);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("Setup1"));
    EXPECT_EQ(w.Text3[1]->text(), QStringLiteral("S"));   // one letter: no file yet
    EXPECT_EQ(st().Textverteil, 1);
    EXPECT_EQ(w.Label13->text(), QStringLiteral("Laser A"));
    EXPECT_TRUE(reports::plan().dienste.bild);
    // The window has no separate save step: destroying it writes Plan1.ini, clears both flags and
    // takes its drawing service out of the plan.
    schliesse();
    EXPECT_FALSE(reports::blueFormGeladen());
    EXPECT_FALSE(reports::blueFormBereit());
    EXPECT_TRUE(QFile::exists(datei(1)));
    EXPECT_FALSE(reports::plan().dienste.bild);   // the renderer's stand-ins again
}

TEST_F(PlanFenster, SetupWithoutFileGetsAbbreviationsAndLayersAndIsWrittenOnClose)
{
    BlueForm& w = oeffne();
    // Layers 0 and 6 are set by hand so that the checks below can show that a set-up without a
    // file takes them over from the one before.
    w.Check3[0]->setChecked(false);
    w.Check3[6]->setChecked(true);
    w.waehleSetup(3);
    const QStringList erwartet = {"Ras", "Spa", "Hal", "Ein", "Sch", "Sch", "Nut", "Spe", "Mod", "Las", "Mon", "Bef", "Sch"};
    for (size_t i = 0; i < 13; ++i)
        EXPECT_EQ(w.Text3[i]->text(), erwartet[static_cast<qsizetype>(i)]) << i;
    for (size_t i : {1, 2, 4, 5, 8, 11, 12})
        EXPECT_TRUE(w.Check3[i]->isChecked()) << i;
    EXPECT_FALSE(w.Check3[0]->isChecked());
    EXPECT_TRUE(w.Check3[6]->isChecked());
    EXPECT_TRUE(QFile::exists(datei(1)));   // the set-up left is written
    // Choosing a set-up does not create its file. The file appears when the set-up is left, here
    // by closing the window.
    EXPECT_FALSE(QFile::exists(datei(3)));
    schliesse();
    EXPECT_TRUE(QFile::exists(datei(3)));
}

TEST_F(PlanFenster, LoadedOffsetsAreZeroAndFooterAndMinimaSurviveASwitch)
{
    // Set-up 2 is prepared as a file before the window opens. It starts as a copy of the current
    // set-up, so only the values named below differ.
    reports::PlanSetup s2 = st();
    s2.XOff = 300;
    s2.YOff = -20;
    s2.MinX = 250;
    s2.MinY = 120;
    s2.DruckText[3] = QStringLiteral("Fußzeile");
    s2.Text[8] = QStringLiteral("Modul");
    reports::plan().PlanSetups[2] = s2;
    ASSERT_TRUE(reports::SavePlanSetup(2));
    BlueForm& w = oeffne();
    w.waehleSetup(2);
    // The offsets were saved as 300 and -20 but come back as 0, while the minima from the same
    // file are kept.
    EXPECT_EQ(st().XOff, 0);
    EXPECT_EQ(st().YOff, 0);
    EXPECT_EQ(w.Text6->text(), QStringLiteral("250"));
    EXPECT_EQ(w.Text7->text(), QStringLiteral("120"));
    EXPECT_EQ(w.Text3[8]->text(), QStringLiteral("Modul"));
    // Leaving set-up 2 writes it from the window's state and coming back reads it again. A value
    // the window failed to carry along would be lost in this round trip.
    w.waehleSetup(1);
    w.waehleSetup(2);
    EXPECT_EQ(st().DruckText[3], QStringLiteral("Fußzeile"));
    EXPECT_EQ(st().MinX, 250);
    EXPECT_EQ(reports::plan().PlanSetups[2].DruckText[3], QStringLiteral("Fußzeile"));
}

TEST_F(PlanFenster, LineWidthsFontStepsAndTheAllSwitches)
{
    BlueForm& w = oeffne();
    struct Fall {
        const char* text;
        int16_t dicke;
        const char* box;
    };
    // Below 1 the width becomes 1 and the box is rewritten. A fraction stays in the box as typed
    // and only the stored width is whole: 2,5 stores 2 and 3.5 stores 4, which is what rounding
    // halves to the even number gives.
    for (const Fall& f : {Fall{"0", 1, "1"}, Fall{"-2", 1, "1"}, Fall{"2,5", 2, "2,5"}, Fall{"3.5", 4, "3.5"}}) {
        w.Text5[3]->setText(QString::fromLatin1(f.text));
        EXPECT_EQ(st().Dicke[3], f.dicke) << f.text;
        EXPECT_EQ(w.Text5[3]->text(), QString::fromLatin1(f.box)) << f.text;
    }
    w.Text5[0]->setText(QStringLiteral("2"));
    // The button's caption follows the first width box, and a click gives that width to the
    // others. The last entry, 12, stands for them here.
    EXPECT_EQ(w.Command5->text(), QStringLiteral("=2"));
    w.Command5->click();
    EXPECT_EQ(st().Dicke[12], 2);

    // A step down stops at 3: 4 becomes 3, 3 stays, and a smaller 1 is lifted to 3.
    for (const char* vor : {"4", "3", "1"}) {
        w.Text22->setText(QString::fromLatin1(vor));
        BlueForm::textdn(w.Text22);
        EXPECT_EQ(w.Text22->text(), QStringLiteral("3")) << vor;
    }
    // Text that is no number counts as 0, so a step up gives 1. The lower limit of 3 belongs to
    // the step down alone.
    w.Text22->setText(QStringLiteral("abc"));
    BlueForm::textup(w.Text22);
    EXPECT_EQ(w.Text22->text(), QStringLiteral("1"));

    // Cleared: an apostrophe in front of every abbreviation, also of one that has it already;
    // ticked: one comes off.
    w.Check2[3]->setChecked(true);
    // Typed after the tick, since ticking takes an apostrophe off and would turn this into a plain
    // H. The tick also has to come before the clearing below, because a box that does not change
    // its state sends no signal.
    w.Text3[2]->setText(QStringLiteral("'H"));
    w.Check2[3]->setChecked(false);
    EXPECT_EQ(w.Text3[2]->text(), QStringLiteral("''H"));
    w.Check2[3]->setChecked(true);
    EXPECT_EQ(w.Text3[2]->text(), QStringLiteral("'H"));
    EXPECT_EQ(st().Text[2], QStringLiteral("'H"));
    w.Check2[1]->setChecked(true);
    for (size_t i = 0; i < 13; ++i)
        EXPECT_EQ(st().ZeigXy[i], 1) << i;

    // The grid spacing typed digit by digit stores each value.
    for (const char* t : {"5", "50", "500"}) {
        w.Text1->setText(QString::fromLatin1(t));
        EXPECT_EQ(st().RasterWidth, QString::fromLatin1(t).toInt());
    }
    // A text that is no number leaves the field and names the box when left.
    w.Text1->setText(QStringLiteral("5x"));
    EXPECT_EQ(st().RasterWidth, 500);
    // Setting the text from code does not emit this signal, so the test sends it as if the user
    // had left the box. The message comes from this step, while the stored 500 is already
    // protected during typing.
    emit w.Text1->editingFinished();
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("Rasterweite")));
}

TEST_F(PlanFenster, CopyingAsksForTheNumberAndRefusesOthers)
{
    BlueForm& w = oeffne();
    struct Fall {
        QStringList antworten;   // missing: cancel
        int geschrieben;
        bool meldung;
    };
    // 0 and a cancelled prompt both end without a message. 7 and -1 lie outside 1 to 5 and bring
    // the message, and in none of these four cases may a new file appear.
    for (const Fall& f : {Fall{{"0"}, 0, false}, Fall{{}, 0, false}, Fall{{"4"}, 4, false}, Fall{{"7"}, 0, true},
                          Fall{{"-1"}, 0, true}}) {
        ui.inputs = f.antworten;
        // The interface collects messages across the cases, so they are cleared here; otherwise a
        // case without a message would see the one from the case before.
        ui.messages.clear();
        const QStringList vorher = QDir(dir.file(QStringLiteral("settings"))).entryList(QDir::Files);
        w.Command6->click();
        const QStringList nachher = QDir(dir.file(QStringLiteral("settings"))).entryList(QDir::Files);
        if (f.geschrieben) {
            EXPECT_TRUE(nachher.contains(QStringLiteral("Plan%1.ini").arg(f.geschrieben)));
        } else {
            EXPECT_EQ(nachher, vorher) << f.antworten.join(QString()).toStdString();
        }
        EXPECT_EQ(!ui.messages.isEmpty(), f.meldung);
        if (f.meldung) {
            EXPECT_EQ(ui.messages.back().text, QStringLiteral("Bitte eine Setup-Nummer von 1 bis 5 eingeben."));
        }
        // Copying writes the target's file but leaves set-up 1 as the current one.
        EXPECT_EQ(w.aktSetupNr, 1);
    }
    ASSERT_FALSE(ui.prompts.isEmpty());
    EXPECT_EQ(ui.prompts.front(), QStringLiteral("In welchen Setup soll der aktuelle Setup1 kopiert werden (0=Abbruch)?"));
}

TEST_F(PlanFenster, ColoursFromTheDialogAndReset)
{
    BlueForm& w = oeffne();
    w.farbWahl = [](const QColor&) { return QColor(1, 2, 3); };
    w.Command10[4]->click();
    // Colours are stored with red in the lowest byte, then green, then blue: 1 + 512 + 196608 =
    // 197121.
    EXPECT_EQ(reports::plan().BC[4], 1 + 2 * 256 + 3 * 65536);
    // An invalid QColor is what the dialog returns when cancelled. The colour must then stay at
    // its old value, 0 for FC[3].
    w.farbWahl = [](const QColor&) { return QColor(); };   // cancelled
    w.Command100[3]->click();
    EXPECT_EQ(reports::plan().FC[3], 0);
    w.Command11->click();
    EXPECT_EQ(reports::plan().BC[4], 128);
}

TEST_F(PlanFenster, PictureShowsThePlanOfTheRoof)
{
    bauteil(8, 1000, 1000, 1134, 1722);
    BlueForm& w = oeffne();
    flaecheGroesse(800, 700);
    w.Form_Resize();
    const QImage bild = w.PBlue->grab().toImage();
    int farbig = 0;
    // Every second pixel in both directions is enough to tell a drawing from a white page, and it
    // takes a quarter of the reads.
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            if (bild.pixelColor(x, y) != QColor(Qt::white))
                ++farbig;
    EXPECT_GT(farbig, 50);
    // No roof: no fitting and no drawing.
    project::state().dach.DachYmm = 0;
    // With a roof height of 0 the resize must leave the picture alone. Were it fitted to the 300 x
    // 300 area, it would become 213 x 300.
    const QSize vorher = w.PBlue->size();
    flaecheGroesse(300, 300);
    w.Form_Resize();
    EXPECT_EQ(w.PBlue->size(), vorher);
}

// A message box shown over the plan and closed again leaves the window as the plan paints it:
// what the window holds for the screen (its backing store) is the picture again where the box
// stood, not a dark block of the box's size.
TEST_F(PlanFenster, AMessageBoxOverThePictureLeavesThePictureBehind)
{
    bauteil(8, 1000, 1000, 1134, 1722);
    BlueForm& w = oeffne();
    flaecheGroesse(800, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Form_Resize();
    QApplication::processEvents();
    const QImage vorher = w.PBlue->grab().toImage();

    // The scripted interface shows no window, so a real message box is needed to cover the
    // picture.
    platform::QtUi echt;
    platform::setUi(&echt);
    QRect stelle;   // where the box stood, in the picture's pixels
    // Queued before the call below, because messageBox blocks until the box is closed. The timer
    // fires inside the box's own event loop, moves it over the middle of the picture, notes its
    // place and presses its button.
    QTimer::singleShot(0, &w, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        box->move(w.PBlue->mapToGlobal(w.PBlue->rect().center()) - QPoint(box->width() / 2, box->height() / 2));
        // Lets the move take effect and the box be painted over the picture before its frame is
        // read.
        QApplication::processEvents();
        stelle = QRect(w.PBlue->mapFromGlobal(box->frameGeometry().topLeft()), box->frameGeometry().size());
        box->buttons().constFirst()->click();
    });
    platform::ui().messageBox(QStringLiteral("Setup 2 konnte nicht gespeichert werden."), platform::MsgButtons::Ok,
                              platform::MsgIcon::Exclamation, QStringLiteral("Bauteilplan"), 1);
    // The real interface lives only in this test, so the scripted one is put back before anything
    // else can ask for it.
    platform::setUi(&ui);
    QApplication::processEvents();
    // Still empty if the timer found no box, in which case the comparisons below would prove
    // nothing.
    ASSERT_FALSE(stelle.isEmpty());
    stelle &= w.PBlue->rect();
    ASSERT_GT(stelle.width() * stelle.height(), 5000);

    // Reads what the screen holds. Calling grab() on the picture would paint it afresh and hide a
    // block left behind by the box.
    const QImage fenster = QGuiApplication::primaryScreen()->grabWindow(w.winId()).toImage();
    // Cut down to the picture and brought to the same pixel format, so that it can be compared
    // with the earlier image.
    const QImage bild = fenster.copy(QRect(w.PBlue->mapTo(&w, QPoint(0, 0)), w.PBlue->size()))
                            .convertToFormat(vorher.format());
    ASSERT_EQ(bild.size(), vorher.size());
    // No 12 x 12 square of the box's place is dark all over, and the place holds the plan.
    int dunkleFelder = 0;
    for (int y = stelle.top(); y + 12 <= stelle.bottom(); y += 12)
        for (int x = stelle.left(); x + 12 <= stelle.right(); x += 12) {
            bool dunkel = true;
            // Ends at the first light pixel, so a square counts only if all its 144 pixels have a
            // grey value below 60. Thin dark lines of the plan therefore do not count.
            for (int dy = 0; dy < 12 && dunkel; ++dy)
                for (int dx = 0; dx < 12 && dunkel; ++dx)
                    dunkel = qGray(bild.pixel(x + dx, y + dy)) < 60;
            dunkleFelder += dunkel;
        }
    EXPECT_EQ(dunkleFelder, 0);
    EXPECT_EQ(bild.copy(stelle), vorher.copy(stelle));
}

} // namespace

// ---- wheel, printing and orientation ----

namespace {

// The text of each page: pdftotext ends every page with a form feed.
QStringList pdfSeitenTexte(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), datei, QStringLiteral("-")});
    // If pdftotext cannot be started or takes longer than a minute, the list is empty and the
    // callers' checks of the page count fail.
    if (!p.waitForFinished(60000))
        return {};
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The form feed after the last page leaves an empty piece at the end: two pages split into
    // three parts, and the third is dropped.
    if (!seiten.isEmpty() && seiten.last().isEmpty())
        seiten.removeLast();
    return seiten;
}

TEST_F(PlanFenster, WheelOverThePictureThePanelAndTheFreeArea)
{
    uibase::state().MausradAktiv = 1;
    BlueForm& w = oeffne();
    w.show();
    flaecheGroesse(800, 700);
    w.Form_Resize();
    ASSERT_FLOAT_EQ(st().Zoom, 96);
    const QPoint bild = w.PBlue->mapToGlobal(QPoint(100, 100));
    // Three notches of -120 take the zoom from 96 to 105, so 3 each. The position is given in
    // screen coordinates, which decide what the wheel acts on.
    for (int i = 0; i < 3; ++i)
        w.MouseWheel(0, -120, bild.x(), bild.y());
    EXPECT_FLOAT_EQ(st().Zoom, 105);
    EXPECT_EQ(w.HScroll1->value(), 96);   // nothing moves the scroll bar
    const QPoint panel = w.f1->mapToGlobal(QPoint(5, 5));
    w.MouseWheel(0, 120, panel.x(), panel.y());
    EXPECT_FLOAT_EQ(st().Zoom, 105);
    // The portrait picture is 497 pixels wide in an area of 800, so the lower right corner lies
    // outside both picture and panel. There the wheel changes the window title instead of the
    // zoom.
    const QPoint frei = w.mapToGlobal(QPoint(w.width() - 2, w.height() - 2));
    w.MouseWheel(0, 120, frei.x(), frei.y());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form Scroll Up"));
    // Another set-up stores the scroll bar's zoom.
    w.waehleSetup(2);
    // The 105 reached with the wheel is not kept, because the scroll bar never moved from 96.
    EXPECT_FLOAT_EQ(reports::plan().PlanSetups[1].Zoom, 96);
    // This state is shared by the whole program, so it is set back for the tests that follow.
    uibase::state().MausradAktiv = 0;
}

class PlanDruck : public PlanFenster {
protected:
    void SetUp() override
    {
        PlanFenster::SetUp();
        QDir().mkpath(dir.file(QStringLiteral("pdf")));
        pdf = std::make_unique<testsupport::PdfDateiDrucker>(dir.file(QStringLiteral("pdf")));
        reports::state().aktPrintJob = reports::printJobVorgabe();
        reports::state().aktPrintJob.papersize = 9;
        reports::state().aktPrintJob.orientation = 2;
        reports::applyPrintJob();
        // Set-ups 2 and 4 get files with a text that names them, so a printed page shows which
        // set-up it came from. The field runs from 150 to 3000 twips, wide enough for the text.
        for (int n : {2, 4}) {
            reports::PlanSetup s = st();
            s.DruckText[0] = QStringLiteral("Setup Nummer %1").arg(n);
            s.TFeld1 = RECTL{150, 150, 3000, 900};
            reports::plan().PlanSetups[static_cast<size_t>(n)] = s;
            reports::SavePlanSetup(n);
        }
    }
    void TearDown() override
    {
        // The window goes before the printer, and the port is cleared before the fixture's members
        // are destroyed, so that no pointer to either printer is left. The base class then finds
        // no window to close.
        fenster.reset();
        pdf.reset();
        reports::setzeDruckerPort(nullptr);
        PlanFenster::TearDown();
    }
    std::unique_ptr<testsupport::PdfDateiDrucker> pdf;
};

TEST_F(PlanDruck, TickedSetupsPrintEachAsItsOwnDocument)
{
    BlueForm& w = oeffne();
    w.Text10[0]->setText(QStringLiteral("Eins"));
    // The boxes count from 0 and the set-ups from 1: box 1 prints set-up 2 and box 3 prints set-up
    // 4.
    w.Check4[1]->setChecked(true);
    w.Check4[3]->setChecked(true);
    const QString beide = pdf->antworte(QStringLiteral("beide"));
    w.Command2->click();
    EXPECT_EQ(pdf->port().lauf().dokumente, 2);
    const QStringList seiten = pdfSeitenTexte(beide);
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Setup Nummer 2")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Setup Nummer 4")));
    // Printing switches the window through the ticked set-ups and stays on the last. Set-up 1 was
    // left on the way, which is why its typed text is in its file.
    EXPECT_EQ(w.Label4->text(), QStringLiteral("Setup4"));
    EXPECT_EQ(w.aktSetupNr, 4);
    ASSERT_TRUE(QFile::exists(datei(1)));
    EXPECT_TRUE(testsupport::readBytes(datei(1)).contains("DruckText0;Eins"));
    // No tick: the current set-up alone.
    for (QCheckBox* c : w.Check4)
        c->setChecked(false);
    const QString allein = pdf->antworte(QStringLiteral("allein"));
    w.Command2->click();
    EXPECT_EQ(pdf->port().lauf().dokumente, 1);
    // With nothing ticked, the current set-up is printed and its own box is ticked.
    EXPECT_TRUE(w.Check4[3]->isChecked());
    const QStringList seite = pdfSeitenTexte(allein);
    ASSERT_EQ(seite.size(), 1);
    EXPECT_TRUE(seite[0].contains(QStringLiteral("Setup Nummer 4")));
}

TEST_F(PlanDruck, OrientationWritesThePrintJobAndShowsTheWholeRoof)
{
    BlueForm& w = oeffne();
    EXPECT_TRUE(w.Option3->isChecked());   // from the print job
    auto& a = reports::plan().abbildung;
    a.GesamtMinX = 2000;   // a zoomed section
    a.GesamtMaxX = 3000;
    // Removed first, so that its presence after the click shows that the click wrote it.
    QFile::remove(dir.file(QStringLiteral("PrintJob.ini")));
    w.Option2->click();
    EXPECT_EQ(reports::state().aktPrintJob.orientation, 1);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("PrintJob.ini"))));
    const QSizeF seite = reports::planSeite();
    EXPECT_LT(seite.width(), seite.height());
    // Portrait: the roof's full width, widened in height to the page's shape.
    EXPECT_EQ(a.GesamtMinX, 0);
    EXPECT_EQ(a.GesamtMaxX, 10000);
    EXPECT_LT(a.GesamtMinY, 0);
    // The height is widened equally above and below, so the two ends still add up to the roof's
    // 6000: with d added on each side, -d + (6000 + d).
    EXPECT_EQ(a.GesamtMinY + a.GesamtMaxY, 6000);
}

TEST_F(PlanFenster, PrintingWithoutOrWithAFailingPrinterSaysSo)
{
    BlueForm& w = oeffne();
    seitenPort.beginnScheitert = true;
    w.Command2->click();
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("Der Druck ist fehlgeschlagen: Der Drucker kann nicht beginnen"));
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("Bauteilplan"));
    EXPECT_TRUE(protHat(QStringLiteral("F:Druck Der Drucker kann nicht beginnen")));
    // The failing start is still set, yet the message is now about the missing printer, so that is
    // checked before the job begins.
    seitenPort.aktuell = -1;
    w.Command2->click();
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("Der Druck ist fehlgeschlagen: Kein Drucker installiert"));
}

} // namespace

namespace {

// A working folder without any set-up file, the plan as the program starts it, and a PDF
// printer: what a new user meets.
class PlanFrisch : public PlanFenster {
protected:
    void SetUp() override
    {
        PlanFenster::SetUp();
        reports::resetPlan();
        reports::setzePlanFarben();
        QDir().mkpath(dir.file(QStringLiteral("pdf")));
        pdf = std::make_unique<testsupport::PdfDateiDrucker>(dir.file(QStringLiteral("pdf")));
        reports::state().aktPrintJob = reports::printJobVorgabe();
        reports::applyPrintJob();
        // Comes last, so that lines logged while preparing do not count as failures of the window.
        core::resetProtokoll();
    }
    void TearDown() override
    {
        fenster.reset();
        pdf.reset();
        reports::setzeDruckerPort(nullptr);
        PlanFenster::TearDown();
    }
    static QStringList fehlerZeilen()
    {
        QStringList f;
        for (const QString& z : prot())
            if (z.startsWith(QStringLiteral("F:")))
                f << z;
        return f;
    }
    std::unique_ptr<testsupport::PdfDateiDrucker> pdf;
};

// Opening, zooming to both ends of the scroll bar and beyond with the wheel, and printing give
// no failure line, on an empty roof and on one with components; the texts have their default
// sizes from the first drawing on.
TEST_F(PlanFrisch, OpensZoomsAndPrintsWithoutFailureLines)
{
    for (const bool mitBauteilen : {false, true}) {
        SCOPED_TRACE(mitBauteilen ? "components" : "empty roof");
        core::resetState();
        core::state().Bauteile.resize(1);
        if (mitBauteilen) {
            bauteil(8, 1000, 1000, 1700, 1000);
            bauteil(8, 2800, 1000, 1700, 1000);
            bauteil(4, 900, 1200, 3700, 40, QStringLiteral("Schiene"), 1);
            bauteil(2, 1500, 1180, 60, 80);
        }
        reports::resetPlan();
        reports::setzePlanFarben();
        // Closing the window in the first round wrote this file. Without removing it, the second
        // round would load a saved set-up and no longer test the defaults.
        QFile::remove(datei(1));
        core::resetProtokoll();
        BlueForm& w = oeffne();
        w.show();
        flaecheGroesse(800, 700);
        w.Form_Resize();
        const reports::PlanSetup& s = st();
        EXPECT_EQ(std::vector<int>({s.PrintFontSize, s.PrintFontSize2, s.PrintFontSize3, s.PrintFontSize4,
                                    s.PrintFontSize5, s.PrintFontSize6}),
                  std::vector<int>(6, 8));
        EXPECT_EQ(w.Text2->text(), QStringLiteral("8"));
        EXPECT_FLOAT_EQ(s.Zoom, 96);
        EXPECT_EQ(s.Dicke[8], 1);
        EXPECT_EQ(s.MinX, 100);
        // Both ends of the scroll bar, then back to the starting zoom of 96.
        for (int zoom : {20, 100, 96})
            w.HScroll1->setValue(zoom);
        // At 3 a notch, 60 notches would move the zoom by 180, more than the whole span of the
        // scroll bar, so both loops run into their limits.
        for (int i = 0; i < 60; ++i)
            w.nav.rad(0, 120);   // nearer: the zoom down to its least
        for (int i = 0; i < 60; ++i)
            w.nav.rad(0, -120);
        const QString datei = pdf->antworte(mitBauteilen ? QStringLiteral("mit") : QStringLiteral("leer"));
        w.Command2->click();
        EXPECT_TRUE(pdf->port().lauf().gelungen()) << pdf->port().lauf().grund.toStdString();
        EXPECT_TRUE(QFile::exists(datei));
        // Closed before the log is read, so that a failure while writing the set-up is caught as
        // well.
        schliesse();
        EXPECT_EQ(fehlerZeilen(), QStringList());
    }
}

} // namespace

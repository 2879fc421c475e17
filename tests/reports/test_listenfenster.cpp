// The list viewer and the parts form as windows: which template, variant and protocol line each
// list kind gives, pages and their buttons beyond ten, printing to PDF, "Neu", the open flag,
// the menu and palette entries, no rendering inside a resize; the parts form's rows, its only
// way out and its build after it appears.
#include "DruckFixture.h"
#include "common/PdfDateiDrucker.h"
#include "uibase/Dienste.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "mounting/MountingState.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/DachMenue.h"
#include "project/ProjectState.h"
#include "reports/Artikelliste.h"
#include "reports/Druckauftrag.h"
#include "reports/Listenansicht.h"
#include "reports/ui/FormPreise.h"
#include "reports/ui/ListenFenster.h"
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QStandardPaths>
#include <QTimer>
#include <QScrollArea>
#include <atomic>
#include <functional>
#include <malloc.h>
#include <memory>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes allocated and not yet freed (GCC ships no header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace reports;

namespace {

// The bytes the program holds on its heap now.
int64_t lebendeBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return static_cast<int64_t>(m.uordblks + m.hblkhd);
#endif
}

// Pixels that are not white in the part of a picture below its top rows.
int tinte(const QImage& bild, int abY)
{
    int n = 0;
    for (int y = abY; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            n += bild.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

} // namespace

class ListenFensterTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        project::resetState();
        project::resetDachMenueDienste();
        core::einstellungen().NetzWerkPfad = dir.path() + QLatin1Char('/');
        // Each template names itself and prints one list: the bills of materials a list of
        // `zeilen` rows, the statics list tells its variant through its filter.
        for (const char* name : {"stueckliste1", "stueckliste2", "stueckliste3", "statikliste1"}) {
            QStringList z = {"@setscale;0;0;210;297", "@setfont;0;Arial;0;12", "@font;0", "@setystep;6", "@ymax;270",
                             "@settab;1;20", "@setxy;20;20", QStringLiteral("@text;Vorlage ") + QString::fromLatin1(name),
                             "@SetTabZ;1", "@SetTextId;1;NAME"};
            z << (QString::fromLatin1(name).startsWith(QLatin1String("statik")) ? "@statikliste" : "@Stueckliste");
            testsupport::writeBytes(dir.file(QStringLiteral("bauteile/%1.dat").arg(QString::fromLatin1(name))),
                                    z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        }
        dienste().machStueckliste = [this](Druckliste& l, const TextIdListe&) {
            l.neu(zeilen);
            for (int r = 1; r <= zeilen; ++r)
                l.Zeilen[static_cast<size_t>(r)].Spalte[1] = QStringLiteral("Zeile %1").arg(r);
        };
        dienste().FormPreise = [this] {
            ++formulare;
            if (ListenFenster* f = ListenFenster::offen())
                imResize |= f->imResize;
        };
        dienste().MachStatikListe = [this](Druckliste& l, const Zeilenfilter& filter) {
            filterVier = filter[4];
            l.neu(statikZeilen);
            for (int r = 1; r <= statikZeilen; ++r)
                l.Zeilen[static_cast<size_t>(r)].Spalte[1] = QStringLiteral("Statikzeile %1").arg(r);
        };
    }
    void TearDown() override
    {
        delete ListenFenster::offen();
        project::resetDachMenueDienste();
        uibase::dienste().fListeReset = {};
        mounting::resetState();
        core::state().MsgBoxOffen = 0;
        core::resetLangeArbeitDienste();
        project::resetState();
        DruckFixture::TearDown();
    }
    static void warteAufRendering(ListenFenster& f)
    {
        QSignalSpy spy(&f, &ListenFenster::gerendert);
        ASSERT_TRUE(spy.wait(10000));
    }
    int zeilen = 3;
    int statikZeilen = 0;
    int formulare = 0;
    bool imResize = false;
    int16_t filterVier = -1;
};

TEST_F(ListenFensterTest, EachKindRendersItsTemplateWithItsVariantAndProtocolLine)
{
    const struct {
        int art;
        const char* text;       // on page 1
        int16_t filterVier;     // the statics filter shows the variant: 1 with single modules, 0 short
        const char* prot;
        int formulare;
    } faelle[] = {
        {0, "stueckliste1", -1, "Liste:stück1", 1}, {1, "stueckliste2", -1, "Liste:stück2", 1},
        {2, "stueckliste3", -1, "Liste:stück3", 1}, {3, "statikliste1", 1, "Liste:statik1", 0},
        {4, "statikliste1", 0, "Liste:statik2", 0}, {5, nullptr, -1, nullptr, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        core::resetProtokoll();
        formulare = 0;
        filterVier = -1;
        listenAnsicht().ListenArt = static_cast<int16_t>(fall.art);
        ListenFenster f;
        f.resize(600, 800);
        f.reset();
        EXPECT_EQ(formulare, fall.formulare);
        EXPECT_EQ(filterVier, fall.filterVier);
        if (fall.prot) {
            EXPECT_TRUE(protHat(QString::fromUtf8(fall.prot)));
            ASSERT_EQ(f.vorschau->seiten.size(), 1u);
        } else {
            EXPECT_TRUE(prot().isEmpty());
            EXPECT_TRUE(f.vorschau->seiten.empty());
        }
        EXPECT_EQ(f.vorschau ? f.vorschau->seiten.empty() ? QSize() : f.vorschau->seiten[0]->bild().size() : QSize(),
                  fall.prot ? QSize(600, 800 - 17) : QSize());
    }
}

// Pages and their buttons are made as the list needs them, beyond the design's ten.
TEST_F(ListenFensterTest, PagesBeyondTenAndTheirButtons)
{
    zeilen = 600;
    listenAnsicht().ListenArt = 0;
    ListenFenster f;
    f.resize(500, 700);
    f.reset();
    const size_t n = f.vorschau->seiten.size();
    ASSERT_GT(n, 10u);
    ASSERT_EQ(f.Command2.size(), n);
    EXPECT_EQ(f.Command2[0]->text(), "Seite 1");
    EXPECT_EQ(f.Command2[2]->text(), "Seite 3");
    EXPECT_EQ(f.Command2[n - 1]->text(), QStringLiteral("Seite %1").arg(n));
    EXPECT_FALSE(protHat(QStringLiteral("Seiten, die übrigen zeigt nur der Ausdruck")));
    f.Command2[n - 1]->click();
    EXPECT_EQ(f.aktuelleSeite, static_cast<int>(n - 1));
    f.Command2[2]->click();
    EXPECT_EQ(f.aktuelleSeite, 2);

    // A short list keeps the buttons made, the unused ones "-".
    zeilen = 60;
    f.reset();
    ASSERT_EQ(f.vorschau->seiten.size(), 2u);
    ASSERT_EQ(f.Command2.size(), n);
    EXPECT_EQ(f.Command2[1]->text(), "Seite 2");
    EXPECT_EQ(f.Command2[2]->text(), "-");
    f.Command2[5]->click();   // no such page: nothing changes
    EXPECT_EQ(f.aktuelleSeite, 0);
}

// A statics list of forty pages and more: ">" and the bar of page buttons reach every page,
// the fortieth is painted when shown and printed; paging through all of them keeps the heap
// within 100 MB of what it held before, since a page keeps its drawing steps, not its pixels.
TEST_F(ListenFensterTest, FortyPageStaticsListShowsAndPrintsItsFortiethPage)
{
    statikZeilen = 1900;
    listenAnsicht().ListenArt = 3;
    const int64_t vorher = lebendeBytes();
    ListenFenster f;
    f.resize(1000, 680);
    f.show();
    warteAufRendering(f);
    const int n = f.seitenzahl();
    ASSERT_GE(n, 40);
    ASSERT_EQ(static_cast<int>(f.Command2.size()), n);
    EXPECT_FALSE(f.zurueck->isEnabled());
    int64_t spitze = 0;
    QImage vorige = f.grab().toImage();
    for (int i = 1; i < n; ++i) {
        f.vor->click();
        ASSERT_EQ(f.aktuelleSeite, i);
        // The page's button is in view in the bar.
        QPushButton* knopf = f.Command2[static_cast<size_t>(i)];
        const QRect imBalken(knopf->mapTo(f.seitenLeiste->viewport(), QPoint(0, 0)), knopf->size());
        EXPECT_TRUE(f.seitenLeiste->viewport()->rect().contains(imBalken)) << i;
        const QImage bild = f.grab().toImage();
        spitze = std::max(spitze, lebendeBytes() - vorher);
        if (i == 39) {
            EXPECT_GT(tinte(bild, 40), 500);   // the rows of page 40
            EXPECT_NE(bild, vorige);
        }
        vorige = bild;
    }
    EXPECT_FALSE(f.vor->isEnabled());
    EXPECT_LT(spitze, int64_t{100} << 20);
    // Back to page 40 through its own button.
    f.Command2[0]->click();
    f.Command2[39]->click();
    EXPECT_EQ(f.aktuelleSeite, 39);
    EXPECT_TRUE(f.zurueck->isEnabled());

    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
    testsupport::PdfDateiDrucker pdf(dir.path());
    state().aktPrintJob = printJobVorgabe();
    applyPrintJob();
    const QString datei = pdf.antworte(QStringLiteral("statik"));
    f.Command1->click();
    setzeDruckerPort(&port);
    // A page break ends a printed document: each is a page of the file.
    const QStringList seiten = testsupport::PdfDateiDrucker::seitenTexte(datei);
    ASSERT_GE(seiten.size(), 40);
    EXPECT_EQ(pdf.port().lauf().dokumente, seiten.size());
    EXPECT_TRUE(seiten[39].contains(QStringLiteral("Statikzeile")));
}

TEST_F(ListenFensterTest, PrintsTheSameListToPdf)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
    zeilen = 60;
    testsupport::PdfDateiDrucker pdf(dir.path());
    state().aktPrintJob = printJobVorgabe();
    applyPrintJob();
    listenAnsicht().ListenArt = 1;
    ListenFenster f;
    f.reset();
    formulare = 0;
    const QString datei = pdf.antworte(QStringLiteral("liste"));
    f.Command1->click();
    setzeDruckerPort(&port);
    EXPECT_TRUE(protHat(QStringLiteral("Liste:stück2")));
    EXPECT_EQ(formulare, 0);   // no parts form on the printer
    // A page break ends a printed document: each is a page of the file.
    const QStringList seiten = testsupport::PdfDateiDrucker::seitenTexte(datei);
    ASSERT_GE(seiten.size(), 2);
    EXPECT_EQ(pdf.port().lauf().dokumente, seiten.size());
    EXPECT_TRUE(seiten.first().contains(QStringLiteral("Vorlage stueckliste2")));
    EXPECT_TRUE(seiten.first().contains(QStringLiteral("Zeile 1")));
    EXPECT_TRUE(seiten.last().contains(QStringLiteral("Zeile 60")));
}

// A resize renders once it has settled, outside the resize event; "Neu" clears the date and
// renders again; the open flag follows the window; menu and palette reach it.
TEST_F(ListenFensterTest, ResizeNeuOpenFlagMenuAndPalette)
{
    installiereListenFenster(nullptr);
    ASSERT_TRUE(project::dachMenueDienste().zeigListe);
    ASSERT_TRUE(uibase::dienste().fListeReset);
    uibase::dienste().fListeReset();   // not open: nothing
    EXPECT_EQ(listenAnsicht().fListeOffen, 0);

    project::dachMenueDienste().zeigListe(2);
    ListenFenster* f = ListenFenster::offen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(listenAnsicht().ListenArt, 2);
    EXPECT_EQ(listenAnsicht().fListeOffen, 1);
    warteAufRendering(*f);   // the first display resizes the window
    const int nachAnzeige = f->renderungen;
    f->resize(700, 650);
    EXPECT_EQ(f->renderungen, nachAnzeige);   // not inside the resize
    warteAufRendering(*f);
    EXPECT_FALSE(imResize);
    EXPECT_EQ(f->vorschau->seiten[0]->bild().size(), QSize(700, 650 - 17));

    state().DatumStueckliste = QDateTime::currentDateTime().addDays(-1);
    formulare = 0;
    f->Command3->click();
    warteAufRendering(*f);
    EXPECT_EQ(formulare, 1);
    EXPECT_TRUE(state().DatumStueckliste.isValid());   // set again by the new bill

    const int vorher = f->renderungen;
    uibase::dienste().fListeReset();
    EXPECT_EQ(f->renderungen, vorher + 1);
    project::dachMenueDienste().zeigListe(4);   // the same window, another kind
    EXPECT_EQ(ListenFenster::offen(), f);
    EXPECT_EQ(listenAnsicht().ListenArt, 4);

    f->close();   // deletes the window
    EXPECT_EQ(ListenFenster::offen(), nullptr);
    EXPECT_EQ(listenAnsicht().fListeOffen, 0);
    uibase::dienste().fListeReset();
}

// The pages are of one state of the roof. Choosing the list again builds it anew, with its
// parts form; "Ausdruck" builds it first when the roof changed, another roof is loaded or nothing
// was built yet.
TEST_F(ListenFensterTest, AChoiceAgainOrAChangedRoofBuildsTheListAnew)
{
    legeDachAn();
    installiereListenFenster(nullptr);
    project::dachMenueDienste().zeigListe(1);
    ListenFenster* f = ListenFenster::offen();
    ASSERT_NE(f, nullptr);
    warteAufRendering(*f);
    EXPECT_GE(formulare, 1);
    {
        // A late resize of the first display may render once more.
        QSignalSpy spaet(f, &ListenFenster::gerendert);
        spaet.wait(200);
    }
    const int vorher = formulare;
    project::dachMenueDienste().zeigListe(1);
    warteAufRendering(*f);
    EXPECT_EQ(formulare, vorher + 1);

    const struct {
        const char* name;
        std::function<void()> aendere;
        int renderungen;   // before the printout
    } faelle[] = {
        {"the roof told changed", [f] { f->dachGeaendert(); }, 1},
        {"another roof, not told", [] { ++project::state().dach.DachNummer; }, 1},
        {"another project, not told", [] { ++project::state().projekt.Projektnummer; }, 1},
        {"nothing", [] {}, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int vorher = f->renderungen;
        formulare = 0;
        fall.aendere();
        f->ausdruck();
        EXPECT_EQ(f->renderungen, vorher + fall.renderungen);
        EXPECT_EQ(formulare, fall.renderungen);   // of the rendering; none on the printer
        EXPECT_FALSE(f->veraltet());
    }
    // Not open: nothing to tell.
    f->close();
    ListenFenster::dachGeaendertWennOffen();
}

// A stale list is built again once the roof has rested RuheMs on the program's clock and nothing
// holds it back. A drag tells a change at every move: fifty moves 20 ms apart build nothing while
// they last, and the list once when the roof has rested after the last. Whatever holds the
// rebuild back (a mouse button held on the desk, a mounting run, a message box, a long run, a
// modal window, an open menu) lets it come at the first look after it has gone, once.
TEST_F(ListenFensterTest, AStaleListWaitsUntilTheRoofRestsAndNothingHoldsItBack)
{
    platform::ManualClock uhr;
    legeDachAn();
    statikZeilen = 3;
    listenAnsicht().ListenArt = 3;
    ListenFenster f;
    f.resize(600, 800);
    f.show();
    f.reset();
    int renderungen = f.renderungen;

    for (int zug = 0; zug < 50; ++zug) {
        ListenFenster::dachGeaendertWennOffen();
        uhr.advance(20);
        f.baueWennRuhig();
    }
    EXPECT_EQ(f.renderungen, renderungen);
    EXPECT_TRUE(f.veraltet());
    uhr.advance(ListenFenster::RuheMs - 20 - 1);
    f.baueWennRuhig();
    EXPECT_EQ(f.renderungen, renderungen);
    uhr.advance(1);
    f.baueWennRuhig();
    EXPECT_EQ(f.renderungen, ++renderungen);
    EXPECT_FALSE(f.veraltet());
    f.baueWennRuhig();
    EXPECT_EQ(f.renderungen, renderungen);

    // The desk the planner drags on.
    QWidget tisch;
    tisch.resize(200, 200);
    tisch.show();
    std::unique_ptr<core::LangeArbeit> arbeit;
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    QMenu menue;
    menue.addAction(QStringLiteral("Eintrag"));
    const struct {
        const char* name;
        std::function<void(bool)> haelt;
    } faelle[] = {
        {"a mouse button held",
         [&](bool an) {
             if (an)
                 QTest::mousePress(&tisch, Qt::LeftButton, {}, QPoint(50, 50));
             else
                 QTest::mouseRelease(&tisch, Qt::LeftButton, {}, QPoint(60, 50));
             ASSERT_EQ(QGuiApplication::mouseButtons() != Qt::NoButton, an);
         }},
        {"a mounting run", [](bool an) { mounting::state().BlockAutoSave = an ? 1 : 0; }},
        {"a message box", [](bool an) { core::state().MsgBoxOffen = an ? 1 : 0; }},
        {"a long run",
         [&](bool an) {
             if (an)
                 arbeit = std::make_unique<core::LangeArbeit>(QStringLiteral("Dach laden"));
             else
                 arbeit.reset();
         }},
        {"a modal window", [&](bool an) { modal.setVisible(an); }},
        {"an open menu",
         [&](bool an) {
             if (an)
                 menue.popup(QPoint(10, 10));
             else
                 menue.hide();
             ASSERT_EQ(QApplication::activePopupWidget() != nullptr, an);
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.haelt(true);
        ListenFenster::dachGeaendertWennOffen();
        EXPECT_TRUE(f.veraltet());
        uhr.advance(10 * ListenFenster::RuheMs);
        f.baueWennRuhig();
        EXPECT_EQ(f.renderungen, renderungen);
        fall.haelt(false);
        f.baueWennRuhig();
        EXPECT_EQ(f.renderungen, ++renderungen);
        EXPECT_FALSE(f.veraltet());
    }
}

// What a change does to the open list. A bill of materials (its rendering opened the parts form)
// is closed once the roof has rested and nothing runs, of the roof on the desk or of another
// (a switch, a new roof, another project): built anew, its form would come up unasked. A statics
// run leaves it as it is. A statics list is built anew.
TEST_F(ListenFensterTest, AChangeClosesAnOpenBillAndBuildsAStaticsListAnew)
{
    enum class Folge { Geschlossen, NeuGebaut, Unberuehrt };
    using A = ListenFenster::Anlass;
    const struct {
        const char* name;
        int art;
        A anlass;
        bool anderesDach;
        Folge folge;
    } faelle[] = {
        {"bill, roof changed", 1, A::Dach, false, Folge::Geschlossen},
        {"bill, statics run", 1, A::Statik, false, Folge::Unberuehrt},
        {"bill, another roof", 1, A::Dach, true, Folge::Geschlossen},
        {"statics list, roof changed", 3, A::Dach, false, Folge::NeuGebaut},
        {"statics list, another roof", 3, A::Dach, true, Folge::NeuGebaut},
        {"statics list, statics run", 3, A::Statik, false, Folge::NeuGebaut},
    };
    platform::ManualClock uhr;
    legeDachAn();
    installiereListenFenster(nullptr);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        project::state().dach.DachNummer = 1;
        project::dachMenueDienste().zeigListe(fall.art);
        QPointer<ListenFenster> f = ListenFenster::offen();
        ASSERT_NE(f, nullptr);
        f->reset();
        const int vorher = f->renderungen;
        const int formulareVorher = formulare;
        if (fall.anderesDach)
            ++project::state().dach.DachNummer;
        // Not while a message box is open: the change waits for it.
        core::state().MsgBoxOffen = 1;
        ListenFenster::dachGeaendertWennOffen(fall.anlass);
        uhr.advance(ListenFenster::RuheMs);
        f->baueWennRuhig();
        ASSERT_FALSE(f.isNull());
        EXPECT_EQ(f->renderungen, vorher);
        core::state().MsgBoxOffen = 0;
        f->baueWennRuhig();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        switch (fall.folge) {
        case Folge::Geschlossen:
            EXPECT_TRUE(f.isNull());
            EXPECT_EQ(ListenFenster::offen(), nullptr);
            EXPECT_EQ(formulare, formulareVorher);
            break;
        case Folge::NeuGebaut:
            ASSERT_FALSE(f.isNull());
            EXPECT_EQ(f->renderungen, vorher + 1);
            EXPECT_FALSE(f->veraltet());
            break;
        case Folge::Unberuehrt:
            ASSERT_FALSE(f.isNull());
            EXPECT_FALSE(f->veraltet());
            EXPECT_EQ(f->renderungen, vorher);
            break;
        }
        if (!f.isNull())
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The rendering is a long run. With the program's clock moving a millisecond at each reading, a
// statics list of forty pages lets the event loop run between its rows, and meanwhile the pages
// shown are the ones before; a change told in a pause leaves the list stale for the next look.
// STOP in the first pause ends the rendering: the pages before stay, the list is stale, the
// protocol says so, and "Ausdruck", which renders first, prints nothing.
TEST_F(ListenFensterTest, TheRenderingPausesLikeALongRunAndStopKeepsThePagesBefore)
{
    std::atomic<int64_t> jetzt{1000};
    platform::setTickSource([&jetzt] { return ++jetzt; });
    auto uhrZurueck = qScopeGuard([] { platform::setTickSource({}); });
    legeDachAn();
    statikZeilen = 1900;
    listenAnsicht().ListenArt = 3;
    ListenFenster f;
    f.resize(1000, 680);
    f.reset();
    ASSERT_GE(f.seitenzahl(), 40);

    int pausen = 0;
    int stopAb = 0;   // STOP is pressed from this pause on; 0: never
    int altGezeigt = 0;
    int neuGezeigt = 0;
    bool erzaehlt = false;
    const BildVorschau* alt = nullptr;
    core::LangeArbeitDienste& d = core::langeArbeitDienste();
    d.ereignisse = [&] {
        ++pausen;
        // The pages before until the new ones are complete, then the new ones.
        if (f.vorschau.get() == alt) {
            ++altGezeigt;
            EXPECT_EQ(neuGezeigt, 0);
        } else {
            ++neuGezeigt;
        }
        if (erzaehlt) {
            erzaehlt = false;
            f.dachGeaendert();
        }
    };
    d.stopGedrueckt = [&] { return stopAb > 0 && pausen >= stopAb; };

    alt = f.vorschau.get();
    erzaehlt = true;
    const int renderungen = f.renderungen;
    f.reset();
    const int unterbrochen = pausen;
    EXPECT_GE(altGezeigt, 2);
    EXPECT_NE(f.vorschau.get(), alt);
    EXPECT_EQ(f.renderungen, renderungen + 1);
    EXPECT_TRUE(f.veraltet());   // told in a pause

    // STOP at the first pause.
    alt = f.vorschau.get();
    const int seiten = f.seitenzahl();
    pausen = 0;
    neuGezeigt = 0;
    stopAb = 1;
    f.reset();
    EXPECT_LT(pausen, unterbrochen);
    EXPECT_EQ(f.vorschau.get(), alt);
    EXPECT_EQ(f.seitenzahl(), seiten);
    EXPECT_EQ(f.renderungen, renderungen + 1);
    EXPECT_TRUE(f.veraltet());
    EXPECT_TRUE(protHat(QStringLiteral("Liste: Aufbau mit STOP abgebrochen")));
    pausen = 0;
    f.ausdruck();
    EXPECT_LT(pausen, unterbrochen);
    EXPECT_TRUE(f.veraltet());
    EXPECT_TRUE(port.dokumente.empty());
    // Without STOP it prints.
    stopAb = 0;
    f.ausdruck();
    EXPECT_FALSE(f.veraltet());
    EXPECT_FALSE(port.dokumente.empty());
}

// ---- The parts form window ----

class FormPreiseTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        resetListen();
        project::resetState();
        core::einstellungen().NetzWerkPfad = dir.path() + QLatin1Char('/');
        project::state().projekt.Projektnummer = 1;
        project::state().dach.DachNummer = 1;
        QDir(dir.path()).mkpath(QStringLiteral("projekte/pro1/dach1"));
        initKategorien();
        Listen& l = listen();
        l.ArtikelListe = {{}, {"778", "HHAK", "A", "Dachhaken A", {}}, {"900", "VVER", "A", "Schienenverbinder", {}}};
        l.AnzahlArtikel = 2;
        state().TeileBerechnet = {{}, {"778", "HHAK", "A", "12", "", "Dachhaken", false}, {"", "VVER", "", "4", "", "Verbinder", true}};
        state().AnzahlTeileBerechnet = 2;
    }
    void TearDown() override
    {
        resetListen();
        project::resetState();
        DruckFixture::TearDown();
    }
    platform::ScopedScriptedUi ui;
};

TEST_F(FormPreiseTest, BuildsAfterItAppearsAndOnlyOkCloses)
{
    FormPreise f;
    EXPECT_EQ(f.windowTitle(), "Bauteile Formular");
    QSignalSpy aufgebaut(&f, &FormPreise::aufgebaut);
    f.show();
    EXPECT_EQ(f.logik.ZeilenFertig, 0);   // not inside the show
    ASSERT_TRUE(aufgebaut.wait(10000));
    ASSERT_EQ(f.widgets.size(), 2u + 3u);
    EXPECT_EQ(f.widgets[0].label->text(), "HHAK A 12");
    EXPECT_EQ(f.widgets[0].combo->currentText(), " 1:778:Dachhaken A");
    EXPECT_EQ(f.widgets[0].menge->text(), "12");
    EXPECT_EQ(f.widgets[4].label->text(), "diverse");
    EXPECT_EQ(f.widgets[4].combo->count(), 2);
    EXPECT_GT(f.widgets[1].combo->y(), f.widgets[0].combo->y() + f.widgets[0].combo->height());

    f.reject();   // Escape
    EXPECT_TRUE(f.isVisible());
    f.close();
    EXPECT_TRUE(f.isVisible());

    // "+" copies the row without an article; the typed quantity reaches the logic and is saved
    // as a correction.
    f.widgets[0].plus->click();
    ASSERT_EQ(f.widgets.size(), 6u);
    EXPECT_EQ(f.widgets[5].combo->currentIndex(), -1);
    EXPECT_EQ(f.widgets[5].menge->text(), "12");
    f.widgets[1].menge->setText(QStringLiteral("6"));
    emit f.widgets[1].menge->textEdited(QStringLiteral("6"));
    f.Command2->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(QString::fromLatin1(testsupport::readBytes(dir.file(QStringLiteral("projekte/pro1/dach1/Teile.txt")))),
              "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n778,HHAK,A,12,\r\n900,VVER,A,6,korrigiert\r\n");
}

// A row whose component's article the list lacks asks for one: no article in it, "?" before its
// label, red, and a tooltip that says why; picking an article takes the mark away. A quantity
// typed with a decimal comma shows the point the lists read as soon as its box is left.
TEST_F(FormPreiseTest, ARowWithoutItsArticleAsksForOne)
{
    Listen& l = listen();
    l.ArtikelListe.push_back({"779", "HHAK", "A", "Dachhaken A lang", {}});
    l.AnzahlArtikel = 3;
    state().TeileBerechnet[1].BestellNr = QStringLiteral("4711");
    FormPreise f;
    QSignalSpy aufgebaut(&f, &FormPreise::aufgebaut);
    f.show();
    ASSERT_TRUE(aufgebaut.wait(10000));
    const auto& w = f.widgets[0];
    EXPECT_EQ(w.label->text(), "? HHAK A 12");
    EXPECT_EQ(w.combo->currentIndex(), -1);
    EXPECT_EQ(w.combo->toolTip(),
              "Kein Artikel: Artikelnummer 4711 nicht unter den Artikeln der Kategorie HHAK. Bitte einen Artikel wählen.");
    EXPECT_TRUE(w.label->styleSheet().contains("#b00000"));
    EXPECT_EQ(f.widgets[1].label->text(), "VVER  4");   // a derived position with one article
    EXPECT_TRUE(f.widgets[1].combo->toolTip().isEmpty());

    w.combo->setCurrentIndex(1);
    emit w.combo->activated(1);
    EXPECT_EQ(w.label->text(), "HHAK A 12");
    EXPECT_TRUE(w.combo->toolTip().isEmpty());
    EXPECT_TRUE(w.label->styleSheet().isEmpty());
    f.widgets[1].menge->setText(QStringLiteral("4,5"));
    emit f.widgets[1].menge->textEdited(QStringLiteral("4,5"));
    emit f.widgets[1].menge->editingFinished();
    EXPECT_EQ(f.widgets[1].menge->text(), "4.5");
    f.Command2->click();
    EXPECT_EQ(QString::fromLatin1(testsupport::readBytes(dir.file(QStringLiteral("projekte/pro1/dach1/Teile.txt")))),
              "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n779,HHAK,A,12,\r\n900,VVER,A,4.5,korrigiert\r\n");
    EXPECT_TRUE(protHat(QStringLiteral("Artikelnummer 4711 nicht unter den Artikeln der Kategorie HHAK")));
}

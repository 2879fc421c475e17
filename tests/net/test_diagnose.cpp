// The resource line, the buffer area and the control list of the test window.
#include "controls/ctlFlip.h"
#include "core/CoreState.h"
#include "drawing/DrawingState.h"
#include "net/Diagnose.h"
#include "net/ui/Form6.h"
#include "platform/SystemInfo.h"
#include <QDir>
#include <QLineEdit>
#include <QTemporaryFile>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <dirent.h>
#include <functional>
#include <optional>

namespace {

// Sets the values the diagnosis reads, in the shared drawing and core states and in a replaceable
// handle counter, and compares the texts formed from them. Some tests hand plain values to the
// formatting functions; others go the whole way from the shared state, or through the buttons of
// the test window. Since that state is global, it is reset before and after each test. The handle
// test counts files the process really holds open and so depends on Linux's /proc.
class DiagnoseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing::resetState();
        core::resetState();
    }
    void TearDown() override
    {
        // An empty counter brings back the real handle count; a leftover one would give later
        // tests the fixed 412.
        platform::setzeHandleZaehler({});
        drawing::resetState();
        core::resetState();
    }
};

TEST_F(DiagnoseTest, ResourceLineGivesTheExample)
{
    net::Ressourcen r;
    r.mmProPixel = 2.5f;
    r.PufferZahl = 3;
    r.gdi = 412;
    r.bauteile = 57;
    r.puMax = 3;
    r.pbMax = 60;
    // 1000 mm at 2.5 mm per pixel make 400 px. value_or turns a missing line into "-", so the test
    // fails on the comparison instead of reading an empty optional.
    EXPECT_EQ(net::ressourcenZeile(r).value_or("-"), "400px P: 3 GDI: 412 Bt:57 Pu:3 Pb:60");
    // Pixels per metre rounded down; a scale of 0 forms no line.
    r.mmProPixel = 3.0f;
    EXPECT_TRUE(net::ressourcenZeile(r)->startsWith("333px"));
    r.mmProPixel = 0;
    EXPECT_FALSE(net::ressourcenZeile(r).has_value());
}

TEST_F(DiagnoseTest, CurrentValuesComeFromDeskBuffersComponentsAndTheInjectedCount)
{
    platform::setzeHandleZaehler([] { return 412; });
    auto& b = drawing::state().deskBilder;
    drawing::state().ansicht.mmProPixel = 2.5f;
    b.PufferZahl = 3;
    // The line shows the highest index, not the size: 4 entries give Pu:3, and 61 give Pb:60.
    b.pPuffer.resize(4);
    b.pBauteil.resize(61);
    core::state().AnzahlBauteile = 57;
    EXPECT_EQ(net::ressourcenZeile(net::aktuelleRessourcen()).value_or("-"), "400px P: 3 GDI: 412 Bt:57 Pu:3 Pb:60");
    platform::setzeHandleZaehler({});
    EXPECT_GT(platform::offeneHandles(), 0);
}

TEST_F(DiagnoseTest, OpenHandlesCountEveryFileTheProcessHoldsOpen)
{
    // Another thread of the process (Qt's, the sanitizer's) may hold a handle for a moment: the
    // least of many readings is the count of the handles that stay.
    const auto ruhig = [](const std::function<int()>& zaehle) {
        int n = zaehle();
        for (int i = 0; i < 50; ++i)
            n = std::min(n, zaehle());
        return n;
    };
    // The entries of the handle folder, less the one the listing holds while it reads.
    const auto liste = [] {
        int eintraege = 0;
        // "." and ".." are skipped by their first character. If the folder cannot be opened, the
        // result is -1, which no real count matches.
        if (DIR* d = opendir("/proc/self/fd")) {
            while (const dirent* e = readdir(d))
                eintraege += e->d_name[0] != '.';
            closedir(d);
        }
        return eintraege - 1;
    };
    const int vorher = ruhig(platform::offeneHandles);
    QTemporaryFile a;
    // A QTemporaryFile keeps its handle even after close(); destroying the object gives it back,
    // so b sits in an optional that reset() can empty in the middle of the test.
    std::optional<QTemporaryFile> b(std::in_place);
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b->open());
    EXPECT_EQ(ruhig(platform::offeneHandles), vorher + 2);
    EXPECT_EQ(ruhig(platform::offeneHandles), ruhig(liste));
    b.reset();
    EXPECT_EQ(ruhig(platform::offeneHandles), vorher + 1);
}

TEST_F(DiagnoseTest, BufferAreaSumsTheBuffersInUse)
{
    EXPECT_EQ(net::pufferSpeicherZeile().value_or("-"), " 0");
    auto& b = drawing::state().deskBilder;
    b.pPuffer = {QImage(), QImage(10, 20, QImage::Format_RGB32), QImage(3, 3, QImage::Format_RGB32),
                 QImage(100, 100, QImage::Format_RGB32)};
    // The buffers run from index 1 to PufferZahl, so the 100 x 100 image at index 3 is left out:
    // 10 * 20 + 3 * 3 = 209.
    b.PufferZahl = 2;
    EXPECT_EQ(net::pPufferSpeicherBytes(), 209);
    EXPECT_EQ(net::pufferSpeicherZeile().value_or("-"), " 209");
    // A buffer without its image, or a sum beyond 32 bits: the label keeps its text.
    b.PufferZahl = 5;
    // pPuffer ends at index 3, so buffers 4 and 5 have no image. The sum throws, and the line
    // function turns that into no value.
    EXPECT_THROW(net::pPufferSpeicherBytes(), std::exception);
    EXPECT_FALSE(net::pufferSpeicherZeile().has_value());
    // 50000 * 50000 = 2500000000 is more than 2147483647. One bit per pixel keeps the image near
    // 313 MB; 32 bits would take 10 GB.
    b.pPuffer = {QImage(), QImage(50000, 50000, QImage::Format_Mono)};
    b.PufferZahl = 1;
    EXPECT_FALSE(net::pufferSpeicherZeile().has_value());
}

TEST_F(DiagnoseTest, FlimmertestListsTheControlsThatContainTheFilter)
{
    const QList<net::ControlEintrag> controls = {
        {"PDesk", "DeskView", "Rahmen"}, {"pLeftBarHolder", "ctlFlip", "MDIForm1"}, {"cx(2)", "ctlToolBox", "PLeftbar"}};
    // The leading 2 is the entry's place in the whole list, counted from 1, not its place among
    // the matches. "lip" is found inside ctlFlip; case counts, so "LIP" finds nothing.
    EXPECT_EQ(net::flimmerZeilen(controls, "lip"), QStringList{"2pLeftBarHolder ctlFlip MDIForm1"});
    EXPECT_EQ(net::flimmerZeilen(controls, "").size(), 3);
    EXPECT_TRUE(net::flimmerZeilen(controls, "LIP").isEmpty());
}

TEST_F(DiagnoseTest, TestWindowListsBuffersAndFilteredControlsOfTheMainWindow)
{
    QWidget haupt;
    haupt.setObjectName("MDIForm1");
    auto* leiste = new QWidget(&haupt);
    leiste->setObjectName("PLeftbar");
    // The parent is leiste, not the main window, so the line of this control must end in PLeftbar.
    auto* flip = new controls::ctlFlip(leiste);
    flip->setObjectName("pLeftBarHolder");
    auto* knopf = new QPushButton(&haupt);
    knopf->setObjectName("Command5(0)");
    net::Form6 f(&haupt, nullptr);
    EXPECT_EQ(f.Text1->text(), "lip");
    f.Command3->click();
    // An empty list would make item(0) null below, so the test has to stop here.
    ASSERT_EQ(f.List1->count(), 1);
    const QStringList erwartet = net::flimmerZeilen(net::controlListe(&haupt), "lip");
    EXPECT_EQ(f.List1->item(0)->text(), erwartet.value(0));
    EXPECT_TRUE(f.List1->item(0)->text().endsWith("pLeftBarHolder ctlFlip PLeftbar"));
    f.Text1->clear();
    f.Command3->click();
    EXPECT_EQ(f.List1->count(), net::controlListe(&haupt).size());
    EXPECT_TRUE(f.List1->item(f.List1->count() - 1)->text().endsWith("Command5(0) QPushButton MDIForm1"));

    drawing::PufferEintrag e;
    e.Id = "M1";
    drawing::state().deskBilder.PufferListe.push_back(e);
    drawing::state().deskBilder.PufferZahl = 1;
    // The button must replace the control lines still in the list, not add to them, since the
    // texts are compared with zeigPufferListe() as a whole.
    f.Command1->click();
    QStringList gezeigt;
    for (int i = 0; i < f.List1->count(); ++i)
        gezeigt << f.List1->item(i)->text();
    EXPECT_FALSE(gezeigt.isEmpty());
    EXPECT_EQ(gezeigt, drawing::zeigPufferListe());
}

} // namespace

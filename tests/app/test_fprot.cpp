#include "core/ui/FProt.h"
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class FProtTest : public ::testing::Test {
protected:
    void SetUp() override { core::resetProtokoll(); }
    void TearDown() override
    {
        FProt::entlade();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::resetProtokoll();
    }
    QByteArray datei() const { return testsupport::readBytes(dir.file("prot.txt")); }
    testsupport::ScratchDir dir;
};

QPushButton* knopf(FProt* f, const QString& text)
{
    for (auto* b : f->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST_F(FProtTest, ShowsTheProtocolAndFlushesWhenClosed)
{
    schreibProt("F:test:eins");
    QPointer<FProt> f = FProt::zeige();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Protokoll");
    EXPECT_EQ(f->liste()->model()->rowCount(), 1);
    ASSERT_TRUE(knopf(f, "per EMail senden"));
    EXPECT_FALSE(knopf(f, "per EMail senden")->isEnabled());   // no mail dialog yet

    knopf(f, "schliessen")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);   // discarded
    EXPECT_TRUE(datei().contains("F:test:eins\r\n"));
    EXPECT_EQ(core::protokoll().anzahl(), 0);
    EXPECT_FALSE(core::protokoll().fensterGeladen());
}

TEST_F(FProtTest, EscapeClosesWithTheFlushToo)
{
    FProt* f = FProt::zeige();
    schreibProt("zwei");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f, &esc);
    EXPECT_TRUE(datei().contains("zwei\r\n"));
}

TEST_F(FProtTest, ExitFlushesAWindowNeverShown)
{
    schreibProt("versteckt");
    FProt::entlade();
    EXPECT_TRUE(datei().contains("versteckt\r\n"));
    const qsizetype n = datei().size();
    FProt::entlade();   // no window loaded any more: nothing written
    EXPECT_EQ(datei().size(), n);
}

TEST_F(FProtTest, MailButtonCallsTheMailDialog)
{
    int gerufen = 0;
    FProt::perEMailSenden() = [&] { ++gerufen; };
    FProt* f = FProt::zeige();
    knopf(f, "per EMail senden")->click();
    EXPECT_EQ(gerufen, 1);
    FProt::perEMailSenden() = nullptr;
}

// A line wider than the window is shown whole, the list scrolled sideways: also the first line
// with shorter ones behind it (the list keeps one size for all its lines), a wider line far down
// a long list (measured while the event loop runs), a longer line that comes later, and a last
// line that a repeat makes longer.
TEST_F(FProtTest, LongLinesAreShownWholeAndScrollSideways)
{
    const QString lang = QStringLiteral("Rest einer abgebrochenen Sicherung entfernt: /home/planer/daten/projekte/pro12/"
                                        "dach3/bauteile/.Haken_Dachziegel_Universal_Edelstahl.bau.tegrion-Xq3Zr9");
    schreibProt(lang);
    for (int i = 0; i < 3000; ++i)
        schreibProt(i == 2500 ? lang + QStringLiteral("/weiter/unten") : QStringLiteral("kurz ") + QString::number(i));
    FProt* f = FProt::zeige();
    QListView* l = f->liste();
    const auto ganz = [l](int zeile) {
        const QModelIndex i = l->model()->index(zeile, 0);
        return l->visualRect(i).width() >= l->fontMetrics().horizontalAdvance(i.data().toString());
    };
    const auto letzte = [l] { return l->model()->rowCount() - 1; };
    EXPECT_TRUE(testsupport::warteBis([&] { return ganz(0) && ganz(2501) && l->horizontalScrollBar()->maximum() > 0; }));

    schreibProt(lang + QStringLiteral(" und noch weiter"));
    EXPECT_TRUE(testsupport::warteBis([&] { return ganz(letzte()); }));
    schreibProt(lang + QStringLiteral(" und noch weiter"));   // "1.mal:" in front, in its place
    EXPECT_TRUE(l->model()->index(letzte(), 0).data().toString().contains(QStringLiteral("1.mal: ")));
    EXPECT_TRUE(testsupport::warteBis([&] { return ganz(letzte()); }));
    EXPECT_TRUE(ganz(0));

    // A larger font: the lines are measured afresh.
    schreibProt(QStringLiteral("kurz am Ende"));
    QFont gross = l->font();
    gross.setPointSizeF(gross.pointSizeF() * 2);
    l->setFont(gross);
    EXPECT_TRUE(testsupport::warteBis([&] { return ganz(0) && ganz(2501) && ganz(letzte() - 1); }));
}

} // namespace

#include "core/ui/FProt.h"
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QPushButton>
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

} // namespace

// The data-server access dialog reached from the start-up and the file menu.
#include "AppTestSupport.h"
#include "app/StartDienste.h"
#include "app/NetzAnbindung.h"
#include "common/TestSupport.h"
#include "net/NetState.h"
#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

// Closes the modal window that opens next with its close box and notes its title.
void schliesseNaechstesModalesFenster(QString& titel)
{
    QTimer::singleShot(0, [&titel] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            titel = d->windowTitle();
            d->close();
        }
    });
}

class NetzAnbindungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        app::resetStartDienste();
        app::installiereNetz();
    }
    void TearDown() override
    {
        app::resetStartDienste();
        apptest::frisch();
    }
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

} // namespace

TEST_F(NetzAnbindungTest, MenueUndStartZeigenDenZugangsdialog)
{
    app::MDIForm1 w;
    w.aktualisiereFreigaben();
    QAction* eintrag = w.aktion("m_extras_optionen(2)");
    ASSERT_TRUE(eintrag && eintrag->isEnabled());
    QString titel;
    schliesseNaechstesModalesFenster(titel);
    eintrag->trigger();
    EXPECT_EQ(titel, "Zugangsdaten Webserver");

    titel.clear();
    schliesseNaechstesModalesFenster(titel);
    app::startDienste().zugangDialog();
    EXPECT_EQ(titel, "Zugangsdaten Webserver");
    // Closed by the close box: nothing taken over.
    EXPECT_EQ(net::state().WebFolder, net::StandardWebFolder);
}


// Developer diagnostics on the main window: the name of what lies under the pointer, the
// resource line of the panel "Resourcen" and the hidden test window.
#include "AppTestSupport.h"
#include "common/TestSupport.h"
#include "app/DiagnoseAnbindung.h"
#include "app/Sample.h"
#include "controls/ctlFlip.h"
#include "controls/ctlToolBox.h"
#include "net/ui/Form6.h"
#include "panels/SeitenpanelWidgets.h"
#include "platform/SystemInfo.h"
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using apptest::frisch;

class DiagnoseFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        w = std::make_unique<app::MDIForm1>();
        app::installiereDiagnose(*w);
        w->resize(1200, 800);
    }
    void TearDown() override
    {
        w.reset();
        platform::setzeHandleZaehler({});
        frisch();
    }
    QString unter(const QWidget* x) const { return app::holControlUnterMaus(x, w.get()); }

    platform::ScopedScriptedUi ui;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(DiagnoseFensterTest, ControlUnderThePointerIsNamedWithItsWindowInfo)
{
    const QString desk = app::hInfo(w->PDesk);
    EXPECT_TRUE(desk.startsWith(QString::fromLatin1(w->PDesk->metaObject()->className()).section(':', -1) + " "));
    struct Fall {
        const char* was;
        const QWidget* unterMaus;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"desk", w->PDesk, "PDesk " + desk},
        {"array panel", w->cx[2], "cx(2) " + app::hInfo(w->cx[2])},
        // A label has no window: the panel that holds it is named.
        {"label in a panel", w->Label11[2], "cy(5) " + app::hInfo(w->cy[5])},
        {"panel body", panels::panelInhalt(w->cy[5]), "cy(5) " + app::hInfo(w->cy[5])},
        {"main window", w.get(), "Mainform"},
        {"nothing", nullptr, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(unter(f.unterMaus), f.erwartet);
    }
    // A window that is no control of the main window: its class and the text of its level.
    app::Sample beispiel(w.get());
    EXPECT_EQ(unter(&beispiel), app::hInfo(&beispiel));
    EXPECT_EQ(app::hInfo(&beispiel), "Sample " + beispiel.windowTitle());
}

// Each control of a row is named by its own class and caption, whichever of them lies on top
// and whatever lies hidden among them (the statics window's foot row once read "Vergleich" on
// every button, the text of the last one).
TEST_F(DiagnoseFensterTest, WindowInfoIsTheControlsOwnClassAndCaption)
{
    QWidget eltern;
    auto* zusammenfassung = new QPushButton("Zusammenfassung", &eltern);
    auto* drucken = new QPushButton("Drucken", &eltern);
    auto* eingabe = new QLineEdit("12,5", &eltern);
    auto* halt = new QLabel("Gesperrt", &eltern);
    auto* vergleich = new QPushButton("Vergleich", &eltern);
    halt->hide();
    const QList<std::pair<const QWidget*, QString>> faelle = {
        {zusammenfassung, "QPushButton Zusammenfassung"},
        {drucken, "QPushButton Drucken"},
        {eingabe, "QLineEdit 12,5"},
        {halt, "QLabel Gesperrt"},
        {vergleich, "QPushButton Vergleich"},
    };
    for (const bool gehoben : {false, true}) {
        if (gehoben) {
            zusammenfassung->raise();
            halt->show();
            halt->raise();
        }
        for (const auto& [control, erwartet] : faelle)
            EXPECT_EQ(app::hInfo(control), erwartet) << (gehoben ? "raised" : "as made");
    }
    EXPECT_EQ(app::hInfo(nullptr), "");
}

TEST_F(DiagnoseFensterTest, ResourceLineFillsTheTwoLabelsOfThePanel)
{
    ASSERT_TRUE(w->Label11[2] && w->Label11[3]);
    EXPECT_TRUE(w->cy[5]->isAncestorOf(w->Label11[2]));
    EXPECT_TRUE(w->cy[5]->isAncestorOf(w->Label11[3]));
    platform::setzeHandleZaehler([] { return 412; });
    drawing::state().ansicht.mmProPixel = 2.5f;
    auto& b = drawing::state().deskBilder;
    b.PufferZahl = 3;
    b.pPuffer = std::vector<QImage>(4, QImage(2, 5, QImage::Format_RGB32));
    b.pBauteil.resize(61);
    core::state().AnzahlBauteile = 57;
    ASSERT_TRUE(uibase::dienste().zeiglabel32);
    uibase::dienste().zeiglabel32();
    EXPECT_EQ(w->Label11[2]->text(), "400px P: 3 GDI: 412 Bt:57 Pu:3 Pb:60");
    EXPECT_EQ(w->Label11[3]->text(), " 30");
    // A scale of 0 and a missing buffer image leave the labels as they were.
    drawing::state().ansicht.mmProPixel = 0;
    b.PufferZahl = 9;
    uibase::dienste().zeiglabel32();
    EXPECT_EQ(w->Label11[2]->text(), "400px P: 3 GDI: 412 Bt:57 Pu:3 Pb:60");
    EXPECT_EQ(w->Label11[3]->text(), " 30");
}

TEST_F(DiagnoseFensterTest, HiddenTestItemOpensTheTestWindowWithTheMainPictureHolder)
{
    ASSERT_TRUE(uibase::dienste().zeigTestformular);
    uibase::dienste().zeigTestformular();
    auto* f = w->findChild<net::Form6*>("Form6");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    uibase::dienste().zeigTestformular();
    EXPECT_EQ(w->findChildren<net::Form6*>().size(), 1);
    // Flimmertest lists the main window's controls that contain "lip": the bar holders.
    f->Command3->click();
    ASSERT_GT(f->List1->count(), 0);
    for (int i = 0; i < f->List1->count(); ++i)
        EXPECT_TRUE(f->List1->item(i)->text().contains("lip")) << f->List1->item(i)->text().toStdString();
    f->close();
}

TEST_F(DiagnoseFensterTest, OldProtocolFileIsDeleted)
{
    testsupport::ScratchDir arbeit;
    ASSERT_TRUE(testsupport::writeBytes(arbeit.file("prot.txt"), "alt"));
    app::renameoldprot();
    EXPECT_FALSE(QFileInfo::exists(arbeit.file("prot.txt")));
}

} // namespace

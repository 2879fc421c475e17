#include "AppTestSupport.h"
#include "app/Klonzaehler.h"
#include "app/PanelInhaltAnbindung.h"
#include "core/Protokoll.h"
#include "editing/EditingState.h"
#include "panels/PanelsState.h"
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

namespace {

using apptest::frisch;

TEST(Klonzaehler, DruckeZaehlenUndHaltenDenZaehlerAufEinsOderMehr)
{
    struct Fall {
        const char* vorher;
        int knopf;
        int shift;
        const char* nachher;
        int16_t anzahl;
    };
    const Fall faelle[] = {
        {" 1", 1, 0, " 2", 2},          // left counts up
        {" 3", 2, 0, " 2", 2},          // right counts down
        {" 3", 1, 1, " 2", 2},          // Shift+left counts down
        {" 1", 2, 0, " 1", 1},          // 0 for a moment, then back to 1
        {" 3", 1, 2, " 3", 3},          // Ctrl+left: nothing
        {" 3", 4, 0, " 3", 3},          // middle button: nothing
        {" 32767", 1, 0, " 32767", 32767},   // held to the counter's range
    };
    for (const Fall& f : faelle) {
        frisch();
        editing::resetState();
        int gezeigt = 0;
        uibase::state().klonzaehlerGeaendert = [&gezeigt] { ++gezeigt; };
        app::setzeText2(1, QString::fromLatin1(f.vorher));
        gezeigt = 0;
        app::text2_MouseDown(1, f.knopf, f.shift);
        EXPECT_EQ(uibase::state().text2[1], QString::fromLatin1(f.nachher)) << f.vorher << " " << f.knopf << f.shift;
        EXPECT_EQ(editing::state().DoppelAnzahl[1], f.anzahl) << f.vorher << " " << f.knopf << f.shift;
        EXPECT_EQ(editing::state().DoppelAnzahl[0], 1);
        const bool gedrueckt = (f.knopf == 1 && f.shift == 0) || f.knopf == 2 || f.shift == 1;
        EXPECT_EQ(gezeigt > 0, gedrueckt) << f.vorher << " " << f.knopf << f.shift;
    }

    // Code that sets a caption without a count of 1 or more gets " 1".
    frisch();
    editing::resetState();
    for (const char* t : {"abc", " 0", "-4", "0.4"}) {
        app::setzeText2(0, QString::fromLatin1(t));
        EXPECT_EQ(uibase::state().text2[0], " 1") << t;
        EXPECT_EQ(editing::state().DoppelAnzahl[0], 1) << t;
    }
    app::setzeText2(0, " 2.5");
    EXPECT_EQ(editing::state().DoppelAnzahl[0], 2);
    app::setzeText2(1, " 1");
    EXPECT_EQ(app::anzahlMenueText(), "Anzahl 2/ 1");
    frisch();
}

class PanelEingabenFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        core::protokoll().leerenOhneSchreiben();
        rec.installiere();
        uibase::dienste().zeigEditor = [this](int32_t nr) { rec.merke("zeigEditor(" + QString::number(nr) + ")"); };
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        app::installiereInfolisten(*w);
        app::installierePanelEingaben(*w);
        w->resize(1200, 800);
        w->show();
        uibase::state().LayoutErlaubt = 1;
        w->Form_Resize();
    }
    void TearDown() override
    {
        w.reset();
        frisch();
        core::protokoll().leerenOhneSchreiben();
    }
    void dach(int n)
    {
        auto& b = core::state().Bauteile;
        b.assign(static_cast<size_t>(n) + 1, Bauteil{});
        drawing::state().deskBilder.pBauteil.assign(static_cast<size_t>(n) + 1, drawing::BauteilBild{});
        for (int i = 1; i <= n; ++i)
            b[static_cast<size_t>(i)].Bildname = QStringLiteral("m%1").arg(i);
        core::state().AnzahlBauteile = n;
    }
    static QStringList zeilen(const QListWidget* l)
    {
        QStringList z;
        for (int i = 0; i < l->count(); ++i)
            z << l->item(i)->text();
        return z;
    }

    apptest::Aufzeichnung rec;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(PanelEingabenFenster, ListenZeigenDasModellUndSeineWahl)
{
    dach(4);
    panels::alleBauteileInList1();
    EXPECT_EQ(zeilen(w->List1), QStringList({" 1 m1", " 2 m2", " 3 m3", " 4 m4"}));

    // The user's choice fills Bauteilinfo.
    w->List1->setCurrentRow(2);
    EXPECT_EQ(panels::state().infolisten.InfoBauteilNr, 3);
    EXPECT_EQ(w->List2->item(0)->text(), "Bauteil Nr. 3");

    // A choice by code moves the selection and runs the handling once: List2 is filled by
    // the choice and once more by zeigElement itself, never a third time through the widget.
    int gefuellt = 0;
    auto& d = panels::state().infolisten.dienste;
    const auto alt = d.list2Neu;
    d.list2Neu = [&] {
        ++gefuellt;
        alt();
    };
    uibase::dienste().zeigElement(4);
    EXPECT_EQ(w->List1->currentRow(), 3);
    EXPECT_EQ(gefuellt, 2);
    EXPECT_EQ(w->List2->item(0)->text(), "Bauteil Nr. 4");

    // A click on a line of List2 opens the component it shows.
    rec.aufrufe.clear();
    const QRect r = w->List2->visualItemRect(w->List2->item(3));
    QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(rec.aufrufe, QStringList{"zeigEditor(4)"});

    // Loading another roof clears both.
    project::dienste().leereListenZeigeDesk();
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->List2->count(), 0);
}

TEST_F(PanelEingabenFenster, EingabenZeigenIhreModelleUndGebenAenderungenWeiter)
{
    // Form texts and tool tips.
    EXPECT_EQ(w->TMass[0]->text(), "50");
    EXPECT_EQ(w->TMass[0]->toolTip(), "Luft zwischen Modulen X");
    EXPECT_EQ(w->TMass[1]->toolTip(), "Luft zwischen Modulen Y");
    EXPECT_EQ(w->Text7->text(), "10");
    EXPECT_EQ(w->Text7->toolTip(), "Rastermaß X");
    EXPECT_EQ(w->Text8->toolTip(), "Rastermaß Y");
    EXPECT_EQ(w->Text9->text(), "08");
    EXPECT_EQ(w->Text9->toolTip(), "Eine Layer die über allen anderen angezeigt wird");
    EXPECT_EQ(w->text2[0]->text(), " 1");
    EXPECT_EQ(w->text2[1]->toolTip(),
              "Hier stellt man die Anzahl Bauteile ein die in der gewählten Richtung geklont werden");

    // The start-up writes the gaps; typing changes them.
    core::einstellungen().ModulLuftX = 20;
    core::optionen().zeigeLuftInTMass();
    EXPECT_EQ(w->TMass[0]->text(), " 20");
    w->TMass[1]->clear();
    QTest::keyClicks(w->TMass[1], "12.5");
    EXPECT_EQ(core::einstellungen().ModulLuftY, 12);
    w->Text8->clear();
    QTest::keyClicks(w->Text8, "25");
    EXPECT_EQ(core::optionen().rasterY(), "25");

    // The top layer from the box, and the box from code.
    w->Text9->clear();
    QTest::keyClicks(w->Text9, "9");
    EXPECT_EQ(drawing::state().layer.obersteLayer, 9);
    drawing::setzeText9("0");
    EXPECT_EQ(w->Text9->text(), "0");

    // A press on a counter counts and captions the menu (each press released, as the hand does).
    QTest::mouseClick(w->text2[0], Qt::LeftButton);
    EXPECT_EQ(w->text2[0]->text(), " 2");
    EXPECT_EQ(editing::state().DoppelAnzahl[0], 2);
    EXPECT_EQ(w->menue("m_bauteil_anzahl")->title(), "Anzahl 2/ 1");
    QTest::mouseClick(w->text2[0], Qt::RightButton);
    QTest::mouseClick(w->text2[0], Qt::RightButton);
    EXPECT_EQ(w->text2[0]->text(), " 1");
    EXPECT_EQ(w->menue("m_bauteil_anzahl")->title(), "Anzahl 1/ 1");
}

} // namespace

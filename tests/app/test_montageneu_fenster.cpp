// The window of the mounting-parameter dialog: it shows what its presenter holds, forwards
// typing and clicks, closes only through its two buttons and confirms itself once in an
// automatic run; the start-up makes it the mounting run's dialog.
#include "../mounting/DachFixture.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "mounting/ui/MontageNeu.h"
#include "core/CoreState.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using montagetest::DachFixture;

namespace {

// A tile roof on rafters with the sample library and group 4 of type 1 with its rafters.
struct Gruppe {
    Gruppe()
    {
        f.sparrendach().eindeckung(0).sparren(400, 800, 4).bibliothek();
        mounting::Montagerecord r;
        r.MontageNummer = 4;
        r.Montagetyp = 1;
        r.Variante = QStringLiteral("A");
        r.SchienenOben = DachFixture::tool(QStringLiteral("Schiene40"));
        r.SchienenUnten = DachFixture::tool(QStringLiteral("Schiene40L"));
        r.Dachhaken = DachFixture::tool(QStringLiteral("HakenBiber"));
        r.ObenKragMax = 600;
        r.UntenKragMax = 250;
        r.ObenSchieneMax = 1600;
        r.UntenSchieneMax = 1600;
        r.justx = 20;
        r.justy = 20;
        r.Randabstand = 250;
        r.SchienenDistanz = 800;
        r.Hakenabstand = 1500;
        r.SparrenListe = QStringLiteral(" 1; 2; 3; 4");
        r.SparrenAnAus = QStringLiteral("1101");
        mounting::state().aktMontagerecord = r;
        mounting::state().Montageparameter = r;
    }
    ~Gruppe() { uibase::resetDienste(); }
    DachFixture f{10000, 6000};
};

} // namespace

TEST(MontageNeuFenster, ShowsTheGroupsSettings)
{
    Gruppe g;
    app::MontageNeu d;
    EXPECT_EQ(d.windowTitle(), "Montageparameter");
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d.inhalt()->width(), 17370 / 15);
    EXPECT_EQ(d.Label19->text(), "Ziegel/Schieferdach");
    EXPECT_EQ(d.Combo6->currentText(), "A:Normalsystem");
    EXPECT_EQ(d.Combo1->currentText(), "1:Kreuzmontage Sparren Mod.Senkrecht");
    EXPECT_EQ(d.Combo1->toolTip(), d.Combo1->currentText());
    EXPECT_TRUE(d.Combo2->currentText().endsWith(":Schiene40"));
    EXPECT_TRUE(d.Combo4->currentText().endsWith(":HakenBiber"));
    EXPECT_FALSE(d.Combo3->isHidden());
    EXPECT_FALSE(d.Text[10]->isHidden());
    EXPECT_TRUE(d.Text[3]->isHidden());
    EXPECT_TRUE(d.list2Rahmen->isHidden());
    ASSERT_EQ(d.List1->count(), 4);
    EXPECT_TRUE(d.List1->item(0)->text().endsWith(" BT1"));
    EXPECT_EQ(d.List1->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.Text[11]->text(), "1500");

    // A type without a lower layer hides its list and boxes.
    d.Combo1->setCurrentIndex(2);   // 5:Einfachmontage
    emit d.Combo1->activated(2);
    EXPECT_TRUE(d.Combo3->isHidden());
    EXPECT_TRUE(d.Text[10]->isHidden());

    // "Details" cuts off the right area and brings it back.
    d.Command9->click();
    EXPECT_EQ(d.inhalt()->width(), 11055 / 15);
    EXPECT_EQ(d.Command9->text(), "><");
    d.Command9->click();
    EXPECT_EQ(d.inhalt()->width(), 17560 / 15);
}

TEST(MontageNeuFenster, TypedMetresAndTicksReachTheRequest)
{
    Gruppe g;
    app::MontageNeu d;
    d.show();
    d.Text[9]->setFocus();
    d.Text[9]->selectAll();
    // Typed key by key, "1," is no length yet and must not become 1000 on the way.
    QTest::keyClicks(d.Text[9], QStringLiteral("1,5m"));
    EXPECT_EQ(d.Text[9]->text(), "1,5m");
    d.List1->item(2)->setCheckState(Qt::Checked);
    d.Check2->setChecked(true);
    d.Command1->click();

    EXPECT_EQ(d.result(), QDialog::Accepted);
    const mounting::Montagerecord& p = mounting::state().Montageparameter;
    EXPECT_EQ(p.Randabstand, 1500);
    EXPECT_EQ(p.SparrenAnAus, "1111");
    EXPECT_EQ(p.Autojustage, 1);
    EXPECT_EQ(p.Abbruch, 0);
}

TEST(MontageNeuFenster, OnlyItsButtonsCloseIt)
{
    Gruppe g;
    app::MontageNeu d;
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.Command3->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(mounting::state().Montageparameter.Abbruch, 1);
}

TEST(MontageNeuFenster, IsTheRunsDialogAndConfirmsAnAutomaticRun)
{
    Gruppe g;
    app::installiereMontageDialog();
    ASSERT_TRUE(mounting::state().dienste.MontageNeu);
    mounting::state().AutoMontage = 1;
    mounting::state().Montageparameter.Hakenabstand = 0;   // the dialog writes it back
    mounting::state().dienste.MontageNeu();   // modal: returns once it confirmed itself
    EXPECT_EQ(mounting::state().Montageparameter.Hakenabstand, 1500);
    EXPECT_EQ(mounting::state().Montageparameter.Abbruch, 0);
    EXPECT_TRUE(g.f.ui().messages.isEmpty());
}

TEST(MontageNeuFenster, PictureStripsFromTheSampleData)
{
    Gruppe g;
    app::MontageNeu d;
    d.show();
    // The sample library draws every type a tile roof on rafters offers.
    std::vector<app::BildKachel*> typen;
    for (app::BildKachel* k : d.typenKacheln())
        if (k->isVisible())
            typen.push_back(k);
    ASSERT_EQ(typen.size(), 6u);
    EXPECT_FALSE(typen[0]->bild->pixmap().isNull());
    EXPECT_EQ(typen[2]->titel->text(), "2 Kreuzmontage\nSparren Mod.Waagerecht");
    EXPECT_TRUE(typen[0]->titel->font().bold());
    EXPECT_TRUE(typen[1]->titel->font().underline());   // type 1, the group's
    ASSERT_EQ(d.verbinderKacheln().size(), 2u);
    EXPECT_EQ(d.verbinderKacheln()[1]->pos().x(), d.verbinderKacheln()[0]->width());

    // A click on a picture chooses its type.
    QTest::mouseClick(typen[2], Qt::LeftButton);
    EXPECT_TRUE(d.Combo1->currentText().startsWith("2:"));
    EXPECT_TRUE(typen[2]->titel->font().underline());
    EXPECT_FALSE(typen[1]->titel->font().underline());
}

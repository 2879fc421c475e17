// The parts form opened again and again on the mounted sample roof, as a planner reopens it from
// the menu: once the first "OK" has saved the order, every further opening lays the saved list
// back on the same rows, so the parts list and the price total stay as they are. A hand
// correction is saved marked "korrigiert" and comes back so, a hand-added article once, with
// its quantity. After the roof changed, a quantity nobody typed is the one computed now.
#include "common/NamenStueckliste.h"
#include "DachFixture.h"
#include "core/Protokoll.h"
#include "mounting/MountingState.h"
#include "platform/TextFile.h"
#include "reports/Artikelliste.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "reports/Stueckliste.h"
#include "reports/ui/FormPreise.h"
#include <QComboBox>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

class TeileformularWiederholtTest : public ::testing::Test {
protected:
    // The sample roof: 5 x 2 modules of group 1 on a tiled rafter roof, mounted with the sample
    // library's default request of type 1.
    virtual void baueDach()
    {
        f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, 5, 2).gruppe(1).selektiert().bibliothek();
        ASSERT_TRUE(f.montiereGruppe(1));
    }
    void SetUp() override
    {
        baueDach();
        if (HasFatalFailure())
            return;
        mounting::state().aktMontageNummer = 0;
        mounting::state().aktMontageTyp = 0;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        reports::resetState();
        reports::resetListen();
        reports::installiereStueckliste();
        reports::initKategorien();
        reports::LadeArtikelListe();
        reports::LadePreisListe();
        ASSERT_GT(reports::listen().AnzahlArtikel, 20);
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        reports::resetListen();
        reports::resetState();
    }

    // One opening as the list viewer makes it: the bill of materials computed afresh, the form
    // shown, `aendern` as the user's hand on its rows, then "OK".
    void oeffne(const std::function<void(reports::FormPreise&)>& aendern = {})
    {
        testsupport::namenStueckliste();
        reports::FormPreise form;
        QSignalSpy aufgebaut(&form, &reports::FormPreise::aufgebaut);
        form.show();
        ASSERT_TRUE(aufgebaut.wait(10000));
        if (aendern)
            aendern(form);
        form.Command2->click();
        ASSERT_EQ(form.result(), QDialog::Accepted);
    }
    QByteArray teileDatei() const { return testsupport::readBytes(f.dachOrdner() + QStringLiteral("Teile.txt")); }
    // The price list's total as the long bill of materials prints it.
    static QString preisSumme()
    {
        reports::Druckliste l;
        reports::machPreisListe(l, reports::preisTeileDerTeileListe());
        return l.Zeilen[static_cast<size_t>(l.AnzahlZeilen)].Spalte[5];
    }
    // The line of Teile.txt that orders this article; empty: none.
    QString zeileIn(const QString& bestellNr) const
    {
        const QStringList zeilen = QString::fromLatin1(teileDatei()).split(QStringLiteral("\r\n"));
        return zeilen.filter(QRegularExpression(QLatin1Char('^') + bestellNr + QLatin1Char(','))).join(QLatin1Char('|'));
    }
    // The quantity the price list charges for this article (with " *" when changed by hand).
    static QString preisMenge(const QString& bestellNr)
    {
        reports::Druckliste l;
        reports::machPreisListe(l, reports::preisTeileDerTeileListe());
        for (int32_t r = 1; r <= l.AnzahlZeilen; ++r)
            if (l.Zeilen[static_cast<size_t>(r)].Spalte[3] == bestellNr)
                return l.Zeilen[static_cast<size_t>(r)].Spalte[1];
        return {};
    }
    // The row of the form whose selected article has this order number; -1: none.
    static int zeileMit(const reports::FormPreise& form, const QString& bestellNr)
    {
        for (int k = 0; k < static_cast<int>(form.logik.zeilen.size()); ++k) {
            const reports::FormZeile& z = form.logik.zeilen[static_cast<size_t>(k)];
            if (z.gewaehlt >= 0 && reports::Teileformular::bestellNrVon(z.items[z.gewaehlt]) == bestellNr)
                return k;
        }
        return -1;
    }

    montagetest::DachFixture f{10000, 6000};
};

} // namespace

TEST_F(TeileformularWiederholtTest, OkFiveTimesKeepsThePartsListAndThePriceTotal)
{
    oeffne();
    const QByteArray erst = teileDatei();
    const QString summe = preisSumme();
    // The end-clamp row offers the middle clamps too: both clamp articles are ordered once.
    const QString text = QString::fromLatin1(erst);
    ASSERT_TRUE(text.contains(QStringLiteral("\r\n4101,VHUT,"))) << text.toStdString();
    ASSERT_TRUE(text.contains(QStringLiteral("\r\n4102,VHUT,"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("manuell"))) << text.toStdString();
    EXPECT_NE(summe, QStringLiteral("0"));
    for (int mal = 2; mal <= 5; ++mal) {
        SCOPED_TRACE(mal);
        oeffne();
        EXPECT_EQ(QString::fromLatin1(teileDatei()), QString::fromLatin1(erst));
        EXPECT_EQ(preisSumme(), summe);
    }
}

TEST_F(TeileformularWiederholtTest, HandCorrectionAndHandAddedArticleComeBackOnce)
{
    oeffne();
    // 30 middle clamps instead of the computed count, and 5 beaver-tail hooks in the first free row.
    oeffne([](reports::FormPreise& form) {
        const int k = zeileMit(form, QStringLiteral("4102"));
        ASSERT_GE(k, 0);
        QLineEdit* menge = form.widgets[static_cast<size_t>(k)].menge;
        menge->selectAll();
        QTest::keyClicks(menge, QStringLiteral("30"));
        for (size_t d = 0; d < form.widgets.size(); ++d)
            if (form.widgets[d].label->text() == u"diverse") {
                QComboBox* c = form.widgets[d].combo;
                const int i = c->findText(QStringLiteral(":3103:"), Qt::MatchContains);
                ASSERT_GE(i, 0);
                c->setCurrentIndex(i);
                emit c->activated(i);
                form.widgets[d].menge->selectAll();
                QTest::keyClicks(form.widgets[d].menge, QStringLiteral("5"));
                break;
            }
    });
    // The typed quantity is a correction at the OK that saves it.
    EXPECT_EQ(zeileIn(QStringLiteral("4102")), "4102,VHUT,AB,30,korrigiert");
    EXPECT_EQ(zeileIn(QStringLiteral("3103")).section(QLatin1Char(','), 3), "5,manuell");
    oeffne();
    const QByteArray danach = teileDatei();
    const QString summe = preisSumme();
    const QStringList zeilen = QString::fromLatin1(danach).split(QStringLiteral("\r\n"));
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^4102,"))), QStringList{"4102,VHUT,AB,30,korrigiert"});
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^3103,"))).size(), 1) << danach.toStdString();
    EXPECT_TRUE(zeilen.filter(QRegularExpression(QStringLiteral("^3103,"))).value(0).contains(QStringLiteral(",5,")));
    for (int mal = 0; mal < 2; ++mal) {
        oeffne();
        EXPECT_EQ(teileDatei(), danach);
        EXPECT_EQ(preisSumme(), summe);
    }
}

namespace {

// 24 modules of the sample library on the roof; the bill of materials needs no mounting.
class TeileformularDachaenderungTest : public TeileformularWiederholtTest {
protected:
    void baueDach() override { f.modulFeld(500, 300, 8, 3).gruppe(1).bibliothek(); }
    // The module row's quantity as the planner sees it, and its mark.
    static void erwarteModulZeile(reports::FormPreise& form, const QString& menge, const QString& marke)
    {
        const int k = zeileMit(form, QStringLiteral("1102"));
        ASSERT_GE(k, 0);
        EXPECT_EQ(form.widgets[static_cast<size_t>(k)].menge->text(), menge);
        EXPECT_EQ(form.logik.zeilen[static_cast<size_t>(k)].marke(), marke);
    }
};

} // namespace

TEST_F(TeileformularDachaenderungTest, AQuantityNobodyTypedFollowsTheRoof)
{
    ASSERT_EQ(f.anzahl(), 24);
    oeffne();
    EXPECT_EQ(zeileIn(QStringLiteral("1102")), "1102,MODULE,AB,24,");
    const QByteArray erst = teileDatei();
    oeffne();
    EXPECT_EQ(teileDatei(), erst);   // an unchanged roof: the file as it was

    EXPECT_TRUE(f.ui().texts().isEmpty()) << f.ui().texts().join('\n').toStdString();

    f.bauteil(24).Loeschflag = 1;
    oeffne([](reports::FormPreise& form) { erwarteModulZeile(form, QStringLiteral("23"), QString()); });
    EXPECT_EQ(zeileIn(QStringLiteral("1102")), "1102,MODULE,AB,23,");
    EXPECT_EQ(preisMenge(QStringLiteral("1102")), "23");
    // Said once, over the rows it speaks of.
    ASSERT_EQ(f.ui().texts().size(), 1);
    EXPECT_TRUE(f.ui().texts()[0].endsWith(QStringLiteral("\n1102: gespeichert 24, berechnet 23")));
}

TEST_F(TeileformularDachaenderungTest, ATypedQuantityIsACorrectionAndSurvivesARoofChange)
{
    oeffne([](reports::FormPreise& form) {
        const int k = zeileMit(form, QStringLiteral("1102"));
        ASSERT_GE(k, 0);
        QLineEdit* menge = form.widgets[static_cast<size_t>(k)].menge;
        menge->selectAll();
        QTest::keyClicks(menge, QStringLiteral("100"));
    });
    EXPECT_EQ(zeileIn(QStringLiteral("1102")), "1102,MODULE,AB,100,korrigiert");
    const QByteArray erst = teileDatei();
    oeffne();
    EXPECT_EQ(teileDatei(), erst);

    f.bauteil(24).Loeschflag = 1;
    oeffne([](reports::FormPreise& form) { erwarteModulZeile(form, QStringLiteral("100"), QStringLiteral("korrigiert")); });
    EXPECT_EQ(zeileIn(QStringLiteral("1102")), "1102,MODULE,AB,100,korrigiert");
    EXPECT_EQ(preisMenge(QStringLiteral("1102")), "100 *");

    // Typed back to what the roof gives: no correction any more, and the roof leads again.
    oeffne([](reports::FormPreise& form) {
        const int k = zeileMit(form, QStringLiteral("1102"));
        ASSERT_GE(k, 0);
        QLineEdit* menge = form.widgets[static_cast<size_t>(k)].menge;
        menge->selectAll();
        QTest::keyClicks(menge, QStringLiteral("23"));
    });
    EXPECT_EQ(zeileIn(QStringLiteral("1102")), "1102,MODULE,AB,23,");
    f.bauteil(23).Loeschflag = 1;
    oeffne([](reports::FormPreise& form) { erwarteModulZeile(form, QStringLiteral("22"), QString()); });
}

// The developer test label: its stored properties, its clicks and where it draws the time.
#include "controls/PropertyStore.h"
#include "controls/Testlabel.h"
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using controls::PropertyStore;
using controls::Testlabel;

// The high bit marks a system colour and the low part is its index. As int32_t such a colour is
// negative, which is how the properties hold it.
constexpr int32_t ButtonFace = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t ButtonText = static_cast<int32_t>(0x80000012u);

// Holds a label on a form and records what it signals. The form owns the label, so the test must
// not delete it. The handlers count clicks and collect the names of changed properties in order.
class TestlabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(300, 100);
        u = new Testlabel(&form);
        u->setGeometry(0, 0, 193, 49);
        QObject::connect(u, &Testlabel::Click, u, [this] { ++klicks; });
        QObject::connect(u, &Testlabel::PropertyChanged, u, [this](const QString& n) { geaendert << n; });
    }
    // Reads the colour from the child label's palette, so it shows what was applied and not merely
    // what the property holds.
    QColor labelFarbe() const { return u->Label1->palette().color(QPalette::WindowText); }

    QWidget form;
    Testlabel* u = nullptr;
    int klicks = 0;
    QStringList geaendert;
};

TEST_F(TestlabelTest, NewInstanceStoresOnlyItsRedLabelColour)
{
    u->InitProperties();
    EXPECT_EQ(u->Caption(), "Label1");
    EXPECT_EQ(labelFarbe(), QColor(255, 0, 0));
    EXPECT_FALSE(u->Enabled());
    // A new instance takes over its parent's font. That equals the write default, so no Font key
    // appears in the bag.
    EXPECT_EQ(u->Font(), form.font());
    PropertyStore bag;
    u->writeProperties(bag);
    EXPECT_EQ(bag.keys(), QStringList{"ForeColor"});
    // Red is stored because the write default is the button text colour, not red.
    EXPECT_EQ(bag.read("ForeColor").toInt(), 0xFF);
}

TEST_F(TestlabelTest, ReadingAppliesEachKeyOrItsDefault)
{
    struct Fall {
        const char* name;
        std::vector<std::pair<QString, QVariant>> werte;
        QString caption;
        int32_t fore;
        int32_t back;
        int16_t rand;
    };
    // An empty bag yields the button text colour, not the red of a new instance. In the last row
    // the key exists but cannot be converted, so the member keeps the 0xFF it had before reading.
    const Fall faelle[] = {
        {"empty bag: the defaults", {}, "Label1", ButtonText, ButtonFace, 0},
        {"as the editor stores it", {{"BackColor", 0}, {"ForeColor", 255}}, "Label1", 255, 0, 0},
        {"caption and border", {{"caption", "Hallo"}, {"BorderStyle", 1}}, "Hallo", ButtonText, ButtonFace, 1},
        {"colour that does not fit keeps the old one", {{"ForeColor", "rot"}}, "Label1", 0xFF, ButtonFace, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // No InitProperties here: the values standing before the read come from construction
        // alone.
        Testlabel neu(&form);
        PropertyStore bag;
        for (const auto& [k, v] : f.werte)
            bag.write(k, v);
        neu.readProperties(bag);
        EXPECT_EQ(neu.Caption(), f.caption);
        EXPECT_EQ(neu.ForeColor(), f.fore);
        EXPECT_EQ(neu.BackColor(), f.back);
        EXPECT_EQ(neu.BorderStyle(), f.rand);
        // What was read is written back in the key order, defaults left out.
        PropertyStore zurueck;
        neu.writeProperties(zurueck);
        PropertyStore nochmal;
        Testlabel kopie(&form);
        kopie.readProperties(zurueck);
        kopie.writeProperties(nochmal);
        // A second trip must store the same keys. If the read and write defaults of a property
        // differed, its key could appear or vanish between the two.
        EXPECT_EQ(nochmal.keys(), zurueck.keys());
    }
}

TEST_F(TestlabelTest, KeptPropertiesChangeNothingOnScreenAndTellTheHost)
{
    // Taken before the setters run, as the reference for the unchanged picture.
    const QImage vorher = u->grab().toImage();
    QFont f(QStringLiteral("Courier"), 20);
    u->setEnabled(true);
    u->setFont(f);
    u->setBackStyle(1);
    EXPECT_TRUE(u->Enabled());
    // The property and the widget's own state have to agree, though Enabled reads false on a new
    // instance.
    EXPECT_TRUE(u->isEnabled());
    EXPECT_EQ(u->Font(), f);
    EXPECT_EQ(u->BackStyle(), 1);
    EXPECT_EQ(u->grab().toImage(), vorher);
    EXPECT_EQ(geaendert, QStringList({"Enabled", "Font", "BackStyle"}));

    u->setCaption("Neu");
    // Blue sits in the third byte, so 0xFF0000 is blue and not red.
    u->setForeColor(0xFF0000);
    EXPECT_EQ(u->Label1->text(), "Neu");
    EXPECT_EQ(labelFarbe(), QColor(0, 0, 255));
    PropertyStore bag;
    u->writeProperties(bag);
    // The keys come in the order writeProperties uses: ForeColor leads although it was set last.
    EXPECT_EQ(bag.keys(), QStringList({"ForeColor", "Enabled", "Font", "BackStyle", "Caption"}));
}

TEST_F(TestlabelTest, LabelClickTogglesTheBoxAndRaisesClickTwice)
{
    form.show();
    QStringList maus;
    // The signal passes its arguments by reference, so the handler has to take them that way as
    // well.
    QObject::connect(u, &Testlabel::MouseDown, u, [&](int16_t& b, int16_t& s, float& x, float& y) {
        maus << QStringLiteral("down %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
    });
    QObject::connect(u, &Testlabel::MouseUp, u, [&](int16_t& b, int16_t&, float&, float&) {
        maus << QStringLiteral("up %1").arg(b);
    });
    // The click is given in pixels and reported in twips at 15 to the pixel: (2, 3) becomes 30 and
    // 45.
    QTest::mouseClick(u->Label1, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 3));
    EXPECT_TRUE(u->Check1->isChecked());
    // One press on the label counts two clicks, while one on the box itself counts one further
    // down. A handler of Click has to cope with the double call.
    EXPECT_EQ(klicks, 2);
    // The label's own arguments: button 1, Shift 1, the place in twips.
    EXPECT_EQ(maus, QStringList({"down 1 1 30 45", "up 1"}));

    klicks = 0;
    QTest::mouseClick(u->Check1, Qt::LeftButton);
    EXPECT_FALSE(u->Check1->isChecked());
    EXPECT_EQ(klicks, 1);

    // A right click on the label is no click.
    klicks = 0;
    QTest::mouseClick(u->Label1, Qt::RightButton);
    EXPECT_EQ(klicks, 0);
    EXPECT_FALSE(u->Check1->isChecked());
}

TEST_F(TestlabelTest, PaintMakesTheTestPicture)
{
    (void)u->grab();
    const QImage& bild = u->Picture();
    // The size must be right before single pixels are read, since (5, 5) has to lie inside the
    // image.
    ASSERT_EQ(bild.size(), QSize(16, 13));
    // The red line from the corner, over the text.
    EXPECT_EQ(bild.pixelColor(5, 5), QColor(255, 0, 0));
    // Some of "Ravik Maus" is black on white.
    bool schwarz = false;
    // Where the glyphs fall depends on the installed font, so any black pixel will do.
    for (int x = 0; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y)
            schwarz = schwarz || bild.pixelColor(x, y) == QColor(0, 0, 0);
    EXPECT_TRUE(schwarz);
}

TEST(ZeitLabelLage, CentresWithHalvesToEven)
{
    struct Fall {
        int32_t breite, hoehe, textB, textH;
        QPoint erwartet;
    };
    // Sizes of the control are in twips, those of the text in pixels. 2895 / 15 = 193, and (193 -
    // 60) / 2 = 66.5 goes to 66. 2925 / 15 = 195 gives 67.5 and goes to 68. The last row is (20 -
    // 60) / 2 = -20, not clamped to 0.
    const Fall faelle[] = {
        {2895, 735, 60, 16, {66, 16}},   // 66.5 and 16.5
        {2925, 765, 60, 16, {68, 18}},   // 67.5 and 17.5
        {300, 150, 60, 16, {-20, -3}},   // text wider than the control
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(controls::zeitLabelLage(f.breite, f.hoehe, f.textB, f.textH), f.erwartet)
            << f.breite << "x" << f.hoehe;
}

TEST_F(TestlabelTest, ZeigLabelDrawsTheTimeCentred)
{
    u->zeigLabel();
    // The time changes from run to run, so only its form is checked: eight characters with a colon
    // at index 2. The length has to hold before that index is read.
    ASSERT_EQ(u->zeitText().size(), 8);
    EXPECT_EQ(u->zeitText()[2], ':');
    EXPECT_EQ(u->zeitSchrift().family(), "Arial");
    // The metrics are made for this widget, so that text width and height are measured at its
    // resolution.
    const QFontMetrics m(u->zeitSchrift(), u);
    const QPoint lage = u->zeitLage();
    // The control measures 193 by 49 pixels, passed on as twips.
    EXPECT_EQ(lage, controls::zeitLabelLage(193 * 15, 49 * 15, m.horizontalAdvance(u->zeitText()), m.height()));
}

} // namespace

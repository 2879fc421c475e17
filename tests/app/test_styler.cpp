/*
 * Checks how forms take their colours from the settings, how boxes get separate caption labels,
 * and how windows are centred and fitted to the screen. The Formfarben tests call the colour
 * calculation directly. Most StylerTest cases build a form, call setzeFormFarben and read the
 * result back from the widgets' palettes and uibase::state().Formfarben. Back colour and swatch
 * index live in core::einstellungen(), so a test that depends on them must write them before that
 * call. Colours are integers with red in the low byte, and have to be converted before they are
 * compared with a QColor.
 */
#include "AppTestSupport.h"
#include "drawing/BgrFarbe.h"
#include "uibase/Styler.h"
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace {

using apptest::frisch;

// Equal channels read the same in either byte order, so grau(90) stands for 0x5A5A5A without a
// conversion.
QColor grau(int g) { return QColor(g, g, g); }

TEST(Formfarben, SchemeBySwatch)
{
    const auto pal = uibase::FarbpaletteStandard();
    // The first two members are the input, the rest the expected colours; eingabe is checked
    // against both farben[1] and farben[2].
    struct Fall {
        int32_t backcolor;
        int farbindex;
        int32_t flaeche, eingabe, text, bild;
    };
    // Text colour goes with the swatch, not with the field grey: swatches 2 and 4 both give
    // 0x5A5A5A fields, yet one has black text and the other 0xD0D0D0.
    const Fall faelle[] = {
        {0xC0C0C0, 0, 0xC0C0C0, 0x989898, 0, 0xC0C0C0},          // next darker grey: 152
        {0xC0C0C0, 2, 0xC0C0C0, 0x5A5A5A, 0, 0xC0C0C0},          // 90
        {0xC0C0C0, 3, 0xC0C0C0, 0x464646, 0, 0xC0C0C0},          // 70
        {0xC0C0C0, 4, 0xC0C0C0, 0x5A5A5A, 0xD0D0D0, 0xC0C0C0},   // dark: lighter grey, light text
        {0xC0C0C0, 6, 0xC0C0C0, 0x383838, 0xD0D0D0, 0xC0C0C0},   // 56
        {0xC0C0C0, 9, 0xC0C0C0, 0x0C0C0C, 0xD0D0D0, 0xC0C0C0},   // 12
        {0, 2, 0xC0C0C0, 0x5A5A5A, 0, 0},                        // black back: form grey, pictures black
        {0x102030, 55, 0x102030, 0x102030, 0, 0x102030},         // no such swatch: fields keep the back colour
        {0x102030, -7, 0x102030, 0x102030, 0, 0x102030},
    };
    for (const Fall& f : faelle) {
        // The index is passed on unchecked, so 55 and -7 test that the calculation itself copes
        // with an index outside the palette.
        const uibase::FormSchema s = uibase::berechneFormfarben(f.backcolor, f.farbindex, pal);
        EXPECT_EQ(s.farben[0], f.flaeche) << f.farbindex;
        EXPECT_EQ(s.farben[1], f.eingabe) << f.farbindex;
        EXPECT_EQ(s.farben[2], f.eingabe) << f.farbindex;
        EXPECT_EQ(s.farben[3], f.text) << f.farbindex;
        EXPECT_EQ(s.farben[4], f.bild) << f.farbindex;
        // A back colour of 0 is replaced by 0xC0C0C0 here, while farben[4] above still holds the 0
        // for the pictures.
        EXPECT_EQ(s.back, f.backcolor == 0 ? 0xC0C0C0 : f.backcolor);
    }
}

TEST(Formfarben, ColourValuesAreBlueGreenRed)
{
    EXPECT_EQ(drawing::farbeAusBgr(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(drawing::farbeAusBgr(0xFF0000), QColor(0, 0, 255));
    // The literal is too large for int32_t, hence the cast. Without its high byte 0x80 it reads
    // blue 3, green 2, red 1.
    EXPECT_EQ(drawing::farbeAusBgr(static_cast<int32_t>(0x80030201u)), QColor(1, 2, 3));   // a high byte is left out
    // The way back: 3 << 16 | 2 << 8 | 1 gives 0x030201.
    EXPECT_EQ(uibase::bgrWert(QColor(1, 2, 3)), 0x030201);
}

// A small form with one control of each styled kind.
struct Formular {
    // Declared first because the widgets below take it as parent while they are initialised. The
    // form deletes its children, so the raw pointers own nothing and end with it.
    QDialog form;
    QLabel* label = new QLabel("Beschriftung", &form);
    QGroupBox* rahmen = new QGroupBox("Rahmen", &form);
    // A child of the group box, not of the form, so styling has to reach nested widgets too.
    QCheckBox* check = new QCheckBox("Option", rahmen);
    QLineEdit* text = new QLineEdit(&form);
    QListWidget* liste = new QListWidget(&form);
    app::Bildfeld* bild = new app::Bildfeld(&form);
    app::Bildfeld* swatch = new app::Bildfeld(&form);
    Formular()
    {
        // The name sets this picture field apart from bild: it keeps its own background where bild
        // takes the form's picture colour.
        swatch->setObjectName("Picture7(4)");
        swatch->setzeHintergrund(QColor(1, 2, 3));
        // Switched off so that the later hasFrame() check can only pass if styling turned the
        // frame on.
        text->setFrame(false);
    }
};

class StylerTest : public ::testing::Test {
protected:
    void SetUp() override { frisch(); }
    void TearDown() override { frisch(); }
};

TEST_F(StylerTest, LightSwatchGivesDarkerFieldsAndBlackText)
{
    core::einstellungen().Backcolor = 0xC0C0C0;
    core::einstellungen().Farbindex = 2;
    Formular f;
    uibase::setzeFormFarben(&f.form, 0);
    // 0xC0 is 192, the back colour itself; swatch 2 only changes the fields, to 0x5A = 90.
    EXPECT_EQ(f.form.palette().color(QPalette::Window), grau(192));
    EXPECT_EQ(f.rahmen->palette().color(QPalette::Window), grau(192));
    EXPECT_EQ(f.label->palette().color(QPalette::WindowText), grau(0));
    EXPECT_EQ(f.check->palette().color(QPalette::WindowText), grau(0));
    EXPECT_EQ(f.text->palette().color(QPalette::Base), grau(90));
    EXPECT_EQ(f.liste->palette().color(QPalette::Base), grau(90));
    EXPECT_EQ(f.liste->palette().color(QPalette::Text), grau(0));
    EXPECT_EQ(f.liste->font().family(), "Courier New");
    EXPECT_TRUE(f.text->hasFrame());
    EXPECT_EQ(f.bild->palette().color(QPalette::Window), grau(192));
    EXPECT_EQ(f.swatch->hintergrund(), QColor(1, 2, 3));   // swatches keep their colour
    EXPECT_EQ(uibase::state().Formfarben[1], 0x5A5A5A);
    // Disabled text stays readable: between back and text colour.
    EXPECT_EQ(f.label->palette().color(QPalette::Disabled, QPalette::WindowText), grau(96));
}

TEST_F(StylerTest, DarkSwatchGivesLightText)
{
    core::einstellungen().Backcolor = 0x282828;
    core::einstellungen().Farbindex = 6;
    Formular f;
    uibase::setzeFormFarben(&f.form, 0);
    // 0x38 is 56, the same grey as for swatch 6 on 0xC0C0C0 in the table, so on this back colour
    // of 40 the fields come out lighter than the form.
    EXPECT_EQ(f.text->palette().color(QPalette::Base), grau(56));
    EXPECT_EQ(f.label->palette().color(QPalette::WindowText), grau(0xD0));
    EXPECT_EQ(f.text->palette().color(QPalette::Text), grau(0xD0));
}

TEST_F(StylerTest, BlackBackColourKeepsFormsGreyButPicturesBlack)
{
    core::einstellungen().Backcolor = 0;
    core::einstellungen().Farbindex = 0;
    Formular f;
    uibase::setzeFormFarben(&f.form, 0);
    EXPECT_EQ(f.form.palette().color(QPalette::Window), grau(192));
    // The label follows the form's replacement grey, not the black in the settings; only the
    // picture field shows that.
    EXPECT_EQ(f.label->palette().color(QPalette::Window), grau(192));
    EXPECT_EQ(f.bild->palette().color(QPalette::Window), grau(0));
}

TEST_F(StylerTest, TooltipsFollowTheColours)
{
    QWidget* gesehen = nullptr;
    // The hook refers to a local variable and is valid only while this test body runs.
    uibase::dienste().InitToolTipsForm = [&](QWidget* form) { gesehen = form; };
    Formular f;
    uibase::setzeFormFarben(&f.form, 0);
    EXPECT_EQ(gesehen, &f.form);
}

TEST_F(StylerTest, CheckboxLabelsShowTheCaptionsOnce)
{
    Formular f;
    auto* option = new QRadioButton("Wahl", &f.form);
    // No layout manages the box, so this geometry stays in force; x = 105 is relative to the group
    // box.
    f.check->setGeometry(105, 20, 120, 20);
    uibase::setzeFormFarben(&f.form, 0);
    uibase::machCheckboxLabels(&f.form);
    uibase::machCheckboxLabels(&f.form);   // a second call adds nothing
    QList<QLabel*> labels;
    // The search goes through all levels, so it finds the label inside the group box as well as
    // the one directly on the form.
    for (QLabel* l : f.form.findChildren<QLabel*>("lx"))
        labels.append(l);
    // One label for the check box and one for the radio button; a repeated set would make four.
    ASSERT_EQ(labels.size(), 2);
    QLabel* beiCheck = nullptr;
    for (QLabel* l : labels)
        if (l->text() == "Option")
            beiCheck = l;
    ASSERT_NE(beiCheck, nullptr);
    // The label shares the box's parent, so the x positions compared below are in the same
    // coordinates.
    EXPECT_EQ(beiCheck->parentWidget(), f.rahmen);
    EXPECT_GT(beiCheck->x(), 105);
    // The box must end where its label begins, or its own caption would show beside the label's.
    EXPECT_LE(f.check->width(), beiCheck->x() - 105);
    EXPECT_EQ(f.check->text(), "Option");   // the box keeps its caption
    EXPECT_EQ(option->width(), f.check->width());
    // A click on the caption works the box, as a click on a box's own caption does.
    f.form.show();
    ASSERT_FALSE(f.check->isChecked());
    QTest::mouseClick(beiCheck, Qt::LeftButton);
    EXPECT_TRUE(f.check->isChecked());
}

// In a form that a layout arranges (nested layouts included), a caption put beside the box would
// land where the box stood before the layout ran and be drawn a second time by the box that the
// layout stretches back: such a box keeps its own caption, in the form's caption colour.
TEST_F(StylerTest, BoxesPlacedByALayoutKeepTheirOwnCaption)
{
    QDialog form;
    auto* aussen = new QVBoxLayout(&form);
    auto* innen = new QHBoxLayout;
    aussen->addWidget(new QLineEdit(&form));
    aussen->addLayout(innen);
    auto* check = new QCheckBox(QStringLiteral("Größe des Bauteils fixieren"), &form);
    innen->addWidget(check);
    uibase::setzeFormFarben(&form, 0);
    // Runs before adjustSize(), so the box has to be recognised by its membership in a layout, not
    // by where it stands.
    uibase::machCheckboxLabels(&form);
    form.adjustSize();
    EXPECT_TRUE(form.findChildren<QLabel*>("lx").isEmpty());
    EXPECT_EQ(check->text(), QStringLiteral("Größe des Bauteils fixieren"));
    // A box narrowed to its indicator would fail here, as its caption would be cut off.
    EXPECT_GE(check->width(), check->sizeHint().width());
    EXPECT_EQ(check->palette().color(QPalette::WindowText), drawing::farbeAusBgr(uibase::state().Formfarben[3]));
}

TEST_F(StylerTest, CentringInTheMainWindowNeverGoesBelowZero)
{
    app::MDIForm1 haupt;
    haupt.resize(800, 600);
    haupt.show();
    // The central widget's size and global position are read next, so the window must be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QWidget* innen = haupt.centralWidget();
    const QPoint ecke = innen->mapToGlobal(QPoint(0, 0));

    QDialog klein(&haupt);
    klein.resize(200, 100);
    uibase::zentriereFormMDI(&klein);
    // Halves go to the even neighbour.
    const QPoint mitte(static_cast<int>(std::nearbyint(innen->width() / 2.0 - 100)),
                       static_cast<int>(std::nearbyint(innen->height() / 2.0 - 50)));
    // An inner width of 801 gives 300.5 and rounds to 300, whereas 803 gives 301.5 and rounds to
    // 302.
    EXPECT_EQ(klein.pos(), ecke + mitte);

    QDialog breit(&haupt);
    // 200 pixels too wide, so plain centring would give an offset of -100.
    breit.resize(innen->width() + 200, 100);
    uibase::zentriereFormMDI(&breit);
    EXPECT_EQ(breit.pos().x(), ecke.x());   // not 100 pixels left of the area
}

TEST_F(StylerTest, CentringOnTheScreenHasNoBound)
{
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    QDialog d;
    d.resize(300, 200);
    uibase::zentriereForm(&d);
    EXPECT_EQ(d.pos(), schirm.topLeft() + QPoint(schirm.width() / 2 - 150, schirm.height() / 2 - 100));
    QDialog gross;
    gross.resize(schirm.width() + 400, 100);
    uibase::zentriereForm(&gross);
    // Half of the 400 extra pixels hangs over on the left.
    EXPECT_EQ(gross.pos().x(), schirm.left() - 200);
    // Without a main window the first one centres on the screen too, bounded by its corner.
    uibase::zentriereFormMDI(&gross);
    EXPECT_EQ(gross.pos().x(), schirm.left());
}

TEST_F(StylerTest, WindowFitsTheAvailableArea)
{
    app::MDIForm1 haupt;
    haupt.resize(3000, 2500);
    haupt.checkWindowSize();
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(haupt.pos(), frei.topLeft());
    EXPECT_LE(haupt.width(), frei.width());
    EXPECT_LE(haupt.height(), frei.height());
    // Together with the upper bound this allows at most 20 pixels of unused width, so the window
    // may not shrink further than needed.
    EXPECT_GE(haupt.width(), frei.width() - 20);
}

} // namespace

// The bordered text box: its outline and inner box, its stored properties, and which events
// reach the host from the box and from the frame.
#include "QtDruck.h"
#include "controls/PropertyStore.h"
#include "controls/Farben.h"
#include "controls/Schriften.h"
#include "controls/bText.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using controls::bText;
using controls::PropertyStore;

// The control is a plain member, so each test gets a new one. Key input is sent to the inner line
// edit and mouse input to whichever widget the test names, which lets a test tell the frame's
// events from those of the box.
class BTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.resize(120, 24);
        t.show();
        QObject::connect(&t, &bText::Click, &kontext, [this] { ereignisse << "Click"; });
        QObject::connect(&t, &bText::DblClick, &kontext, [this] { ereignisse << "DblClick"; });
        QObject::connect(&t, &bText::MouseDown, &kontext,
                         [this](int16_t& b, int16_t&, float&, float&) { ereignisse << QString("MouseDown(%1)").arg(b); });
        QObject::connect(&t, &bText::MouseMove, &kontext,
                         [this](int16_t& b, int16_t&, float&, float&) { ereignisse << QString("MouseMove(%1)").arg(b); });
        QObject::connect(&t, &bText::MouseUp, &kontext,
                         [this](int16_t& b, int16_t&, float&, float&) { ereignisse << QString("MouseUp(%1)").arg(b); });
        QObject::connect(&t, &bText::KeyDown, &kontext,
                         [this](int16_t& c, int16_t&) { ereignisse << QString("KeyDown(%1)").arg(c); });
        // The character arrives by reference: it is recorded as typed first, and then ersetze, if
        // set, overwrites what the control goes on to use.
        QObject::connect(&t, &bText::KeyPress, &kontext, [this](int16_t& a) {
            ereignisse << QString("KeyPress(%1)").arg(a);
            if (ersetze)
                a = *ersetze;
        });
        QObject::connect(&t, &bText::KeyUp, &kontext,
                         [this](int16_t& c, int16_t&) { ereignisse << QString("KeyUp(%1)").arg(c); });
        QObject::connect(&t, &bText::PropertyChanged, &kontext, [this](const QString& n) { marken << n; });
    }
    // The point is in w's own coordinates, so the same numbers mean different places on the frame
    // and on the box, which starts at (1, 1).
    void klick(QWidget* w, QPoint p)
    {
        QMouseEvent druck(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, {}, Qt::NoModifier);
        QApplication::sendEvent(w, &los);
    }
    void bewege(QWidget* w, QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, {}, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Sends to the inner box, since that is the widget that edits the text. The control passes the
    // keys on as its own signals.
    void tippe(int taste, const QString& text)
    {
        QKeyEvent runter(QEvent::KeyPress, taste, Qt::NoModifier, text);
        QApplication::sendEvent(t.Text1(), &runter);
        QKeyEvent hoch(QEvent::KeyRelease, taste, Qt::NoModifier, text);
        QApplication::sendEvent(t.Text1(), &hoch);
    }

    bText t;
    QStringList ereignisse;
    QStringList marken;
    // Empty leaves typed characters alone. It stays in force for later keys until a test changes
    // it.
    std::optional<int16_t> ersetze;
    // As the last member it is destroyed first, which cuts the connections while the lists and the
    // control still exist.
    QObject kontext;
};

// At 120 x 24 the box keeps one pixel free on every side, which leaves 118 x 22 at (1, 1).
TEST_F(BTextTest, FreshControlShowsItsTextInsideALightGreyOutline)
{
    EXPECT_EQ(t.Text(), "Text1");
    EXPECT_EQ(t.Text1()->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(t.Text1()->hasFrame());
    EXPECT_EQ(t.Text1()->geometry(), QRect(1, 1, 118, 22));
    const QImage bild = t.grab().toImage();
    const QRgb grau = qRgb(0xC0, 0xC0, 0xC0);
    // Samples the top corners and the middle of the bottom, left and right sides. The last valid
    // column is 119 and the last row 23.
    for (QPoint p : {QPoint(0, 0), QPoint(119, 0), QPoint(60, 23), QPoint(0, 12), QPoint(119, 12)})
        EXPECT_EQ(bild.pixel(p) & 0xFFFFFF, grau & 0xFFFFFF) << p.x() << "," << p.y();
    // Column 1 already belongs to the box, so the outline must not reach it.
    EXPECT_NE(bild.pixel(1, 12) & 0xFFFFFF, grau & 0xFFFFFF);
}

// The box geometry does not depend on BorderWidth: with a width of 3 it still starts at (1, 1),
// and after the resize it measures 80 - 2 by 30 - 2, that is 78 x 28.
TEST_F(BTextTest, WiderOutlineKeepsTheBoxOnePixelInside)
{
    t.setBorderWidth(3);
    t.setBorderColor(0x0000FF);
    EXPECT_EQ(marken, (QStringList{"BorderWidth", "BorderColor"}));
    EXPECT_EQ(t.Text1()->geometry(), QRect(1, 1, 118, 22));
    t.resize(80, 30);
    EXPECT_EQ(t.Text1()->geometry(), QRect(1, 1, 78, 28));
    const QImage bild = t.grab().toImage();
    // Control colours hold red in the lowest byte, so 0x0000FF comes out as qRgb(255, 0, 0).
    EXPECT_EQ(bild.pixel(0, 15) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(bild.pixel(79, 29) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST_F(BTextTest, OnlyTheFrameClicksAndOnlyKeysComeFromTheBox)
{
    // Moves and clicks inside the box must leave the record empty.
    klick(t.Text1(), QPoint(30, 10));
    bewege(t.Text1(), QPoint(31, 10));
    EXPECT_TRUE(ereignisse.isEmpty());
    // Column 0 lies left of the box, so these events go to the frame itself and are reported.
    bewege(&t, QPoint(0, 4));
    klick(&t, QPoint(0, 5));
    EXPECT_EQ(ereignisse, (QStringList{"MouseMove(0)", "MouseDown(1)", "MouseUp(1)", "Click"}));
    ereignisse.clear();
    // Removes the initial "Text1", so that the text read back consists only of what is typed
    // below.
    t.Text1()->clear();
    tippe(Qt::Key_A, "a");
    // KeyDown and KeyUp carry the key code, 65 for the A key, while KeyPress carries the
    // character, 97 for a small a.
    EXPECT_EQ(ereignisse, (QStringList{"KeyDown(65)", "KeyPress(97)", "KeyUp(65)"}));
    EXPECT_EQ(t.Text(), "a");
    // The host may swallow a character or type another.
    ersetze = 0;
    tippe(Qt::Key_B, "b");
    // The 0 before swallowed the "b". Now the typed "c" is replaced by 67, a capital C, so the
    // text grows from "a" to "aC".
    ersetze = 67;
    tippe(Qt::Key_C, "c");
    EXPECT_EQ(t.Text(), "aC");
}

TEST_F(BTextTest, StoredPropertiesRoundTripInTheirOrder)
{
    PropertyStore leer;
    t.readProperties(leer);
    // Without a stored font the container's font decides.
    EXPECT_EQ(t.FontName(), QApplication::font().family());
    EXPECT_EQ(t.BorderColor(), 0xC0C0C0);
    EXPECT_EQ(t.BorderWidth(), 1);
    EXPECT_EQ(t.BackColor(), static_cast<int32_t>(0x80000005u));
    EXPECT_EQ(t.ForeColor(), static_cast<int32_t>(0x80000008u));
    EXPECT_EQ(t.Text(), "Text1");
    PropertyStore standard;
    t.writeProperties(standard);
    // The name and size are always written, since their writing defaults never match.
    EXPECT_EQ(standard.keys(), (QStringList{"FontName", "FontSize"}));

    // Asks for a family that is really installed, so the font read back can be compared with the
    // one set.
    QFont arial(controls::installierteFamilie("Arial"));
    arial.setPointSizeF(10);
    t.setFont(arial);
    t.setBorderStyle(1);
    t.setBackStyle(2);
    t.setBorderColor(0x112233);
    t.setBorderWidth(2);
    t.setForeColor(0x445566);
    t.setBackColor(0x778899);
    t.setText("Hallo");
    t.setToolTipText("Tipp");
    PropertyStore bag;
    t.writeProperties(bag);
    const QStringList reihenfolge = {"BackStyle", "BorderStyle", "BackColor", "BorderColor", "BorderWidth",
                                     "ForeColor", "FontName", "FontSize", "Font", "Text", "ToolTipText"};
    // The order of the keys is part of the stored form, so the lists are compared as they stand
    // and not as sets. Each value set above differs from its default, or its key would be missing.
    EXPECT_EQ(bag.keys(), reihenfolge);
    EXPECT_EQ(bag.read("FontSize", 0).toFloat(), 10.0f);

    // A second control loads the bag and writes it again. A property that is written but not read
    // back would show its default there and fail the comparison.
    bText zwei;
    zwei.readProperties(bag);
    PropertyStore wieder;
    zwei.writeProperties(wieder);
    for (const QString& s : reihenfolge)
        EXPECT_TRUE(controls::PropertyStore::gleich(wieder.read(s), bag.read(s)))
            << s.toStdString();
}

// The bag holds contradicting entries: a serif face at 8 points by name and size, and a sans face
// at 14 points as a whole font. The whole font wins for both family and size.
TEST_F(BTextTest, StoredFontDecidesOverNameAndSize)
{
    QFont gross(QStringLiteral("DejaVu Sans"));
    gross.setPointSizeF(14);
    PropertyStore bag;
    bag.write("FontName", "DejaVu Serif");
    bag.write("FontSize", 8.0f);
    bag.write("Font", gross);
    t.readProperties(bag);
    EXPECT_EQ(t.FontName(), "DejaVu Sans");
    EXPECT_EQ(t.FontSize(), 14.0f);
}

} // namespace

/*
 * Builds a small test widget from a check box and a label, paints a test picture and, once asked,
 * the time, and loads and saves its properties through a PropertyStore. The label has no mouse
 * signals of its own, so an event filter turns its mouse events into the widget's signals and into
 * clicks that toggle the box. Setters store a value and tell the host through PropertyChanged,
 * while loading writes the members directly and stays silent. The time text, font and position are
 * worked out in zeigLabel and merely reused by each paint.
 */
#include "Testlabel.h"
#include "ControlsState.h"
#include "CoolCommand.h"
#include "Farben.h"
#include "PropertyStore.h"
#include "Ereigniscodes.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>

namespace controls {

namespace {

constexpr int32_t Rot = 0x0000FF;
const char* const StandardCaption = "Label1";

// Twips of the design as pixels.
int px(int twips) { return twips / TwipsProPixel; }

// Changes a copy of the label's palette and sets it back, so the other colour roles stay as they
// were.
void setzeTextfarbe(QLabel* label, int32_t farbe)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, qFarbe(farbe));
    label->setPalette(p);
}

} // namespace

QPoint zeitLabelLage(int32_t breiteTwips, int32_t hoeheTwips, int32_t textBreite, int32_t textHoehe)
{
    // The halves are taken in floating point so that they survive until the rounding. At 15 twips
    // to the pixel, a width of 3000 twips and a text of 61 pixels give 100 - 30.5 = 69.5, which
    // rounds to 70.
    const double x = static_cast<double>(breiteTwips) / TwipsProPixel / 2.0 - textBreite / 2.0;
    const double y = static_cast<double>(hoeheTwips) / TwipsProPixel / 2.0 - textHoehe / 2.0;
    return QPoint(rundeBegrenzt(x), rundeBegrenzt(y));
}

// The label starts red, which is not the ForeColor default used for loading and saving. An
// untouched control therefore writes its ForeColor, and reading a store without that key turns the
// label to the button text colour.
Testlabel::Testlabel(QWidget* parent)
    : QWidget(parent), backColor_(Schaltflaeche), foreColor_(Rot)
{
    setObjectName(QStringLiteral("UserControl1"));
    Check1 = new QCheckBox(QStringLiteral("Check1"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(px(0), px(225), px(195), px(195));
    Label1 = new QLabel(QString::fromLatin1(StandardCaption), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(2430), px(315), px(1500), px(375));
    Label1->setFont(QFont(QStringLiteral("Arial"), 9));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    setzeTextfarbe(Label1, foreColor_);
    // Without tracking, the label would get move events only while a button is held, and MouseMove
    // would stay silent on plain hovering.
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
    // A change of the box's value, by the user or by the label, is its click.
    connect(Check1, &QCheckBox::toggled, this, [this] { emit Click(); });
    font_ = umgebungsSchrift();
    zeitSchrift_ = QFont(QStringLiteral("Arial"), 13);
}

// Serves as the Font default for both reading and writing. A font left out of the store because it
// matched the parent therefore follows whatever font the parent has at the next load.
QFont Testlabel::umgebungsSchrift() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// Colours, border style and caption are not reset here; they keep what the constructor or later
// calls gave them.
void Testlabel::InitProperties()
{
    enabled_ = false;
    font_ = umgebungsSchrift();
    backStyle_ = 0;
}

void Testlabel::readProperties(const PropertyStore& bag)
{
    // A stored value that does not fit its member skips the step; the member keeps its value.
    if (const auto v = alsLong(bag.read(QStringLiteral("BackColor"), Schaltflaeche)))
        backColor_ = *v;
    if (const auto v = alsLong(bag.read(QStringLiteral("ForeColor"), Schaltflaechentext))) {
        foreColor_ = *v;
        setzeTextfarbe(Label1, foreColor_);
    }
    if (const auto v = alsBoolean(bag.read(QStringLiteral("Enabled"), false)))
        enabled_ = *v;
    const QFont umgebung = umgebungsSchrift();
    const QVariant schrift = bag.read(QStringLiteral("Font"), umgebung);
    // Unlike the other members, the font does not keep its old value when the stored one is
    // unusable; it falls back to the surrounding font.
    font_ = schrift.canConvert<QFont>() ? schrift.value<QFont>() : umgebung;
    if (const auto v = alsInteger(bag.read(QStringLiteral("BackStyle"), 0)))
        backStyle_ = *v;
    if (const auto v = alsInteger(bag.read(QStringLiteral("BorderStyle"), 0)))
        borderStyle_ = *v;
    if (const auto v = alsText(bag.read(QStringLiteral("Caption"), QString::fromLatin1(StandardCaption))))
        Label1->setText(*v);
    update();
}

// Each default must match the one in readProperties. A value equal to its default is not stored,
// so a differing default there would bring back another value.
void Testlabel::writeProperties(PropertyStore& bag) const
{
    bag.write(QStringLiteral("BackColor"), backColor_, Schaltflaeche);
    bag.write(QStringLiteral("ForeColor"), foreColor_, Schaltflaechentext);
    bag.write(QStringLiteral("Enabled"), enabled_, false);
    bag.write(QStringLiteral("Font"), font_, umgebungsSchrift());
    bag.write(QStringLiteral("BackStyle"), backStyle_, 0);
    bag.write(QStringLiteral("BorderStyle"), borderStyle_, 0);
    bag.write(QStringLiteral("Caption"), Caption(), QString::fromLatin1(StandardCaption));
}

void Testlabel::setBackColor(int32_t farbe)
{
    backColor_ = farbe;
    update();
    markiere("BackColor");
}

void Testlabel::setForeColor(int32_t farbe)
{
    foreColor_ = farbe;
    setzeTextfarbe(Label1, farbe);
    markiere("ForeColor");
}

// Hides QWidget::setEnabled and only records the flag, so the widget goes on taking input while
// Enabled is false.
void Testlabel::setEnabled(bool an)
{
    enabled_ = an;
    markiere("Enabled");
}

void Testlabel::setFont(const QFont& schrift)
{
    font_ = schrift;
    markiere("Font");
}

void Testlabel::setBackStyle(int16_t stil)
{
    backStyle_ = stil;
    markiere("BackStyle");
}

void Testlabel::setBorderStyle(int16_t stil)
{
    borderStyle_ = stil;
    update();
    markiere("BorderStyle");
}

QString Testlabel::Caption() const { return Label1->text(); }

void Testlabel::setCaption(const QString& text)
{
    Label1->setText(text);
    markiere("Caption");
}

// Uses the widget's inherited font, not the stored Font property. The image is only px(240) by
// px(195) pixels, so text running past that is cut off.
QImage Testlabel::testBild() const
{
    QImage bild(px(240), px(195), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setFont(QWidget::font());
    maler.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is passed as y to put the top of the text at 0.
    maler.drawText(QPointF(0, QFontMetricsF(QWidget::font(), &bild).ascent()), QStringLiteral("Ravik Maus"));
    // The line runs to (100, 100) twips.
    maler.setPen(qFarbe(Rot));
    maler.drawLine(QPointF(0, 0), QPointF(100.0 / TwipsProPixel, 100.0 / TwipsProPixel));
    return bild;
}

void Testlabel::zeigLabel()
{
    // Each step on its own: a failing one is skipped.
    try {
        zeitText_ = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        const LogFont lf = fontToLogFont(QFont(QStringLiteral("Arial"), 13), logicalDpiY());
        zeitSchrift_ = schriftAus(lf);
        const QFontMetrics masse(zeitSchrift_, this);
        // The size is turned into twips because zeitLabelLage expects them and divides them back.
        // The position holds for the size at this moment; a later resize does not centre the text
        // again.
        zeitLage_ = zeitLabelLage(width() * TwipsProPixel, height() * TwipsProPixel,
                                  masse.horizontalAdvance(zeitText_), masse.height());
    } catch (...) {
    }
    update();
}

// Later steps cover earlier ones: background, picture, border, then the time.
void Testlabel::paintEvent(QPaintEvent*)
{
    // The test picture is made anew on every paint and handed to the control's picture.
    picture_ = testBild();
    QPainter maler(this);
    maler.fillRect(rect(), qFarbe(backColor_));
    maler.drawImage(0, 0, picture_);
    if (borderStyle_ != 0) {
        maler.setPen(Qt::black);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so it is
        // shrunk to keep the right and bottom edges visible.
        maler.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Stays empty until zeigLabel has run, so no time is painted before that.
    if (!zeitText_.isEmpty()) {
        // What an ANSI text output can show: characters outside the code page become "?".
        const QString text = platform::fromCp1252(platform::toCp1252(zeitText_));
        maler.setFont(zeitSchrift_);
        maler.setPen(qFarbe(Rot));
        const int oben = QFontMetrics(zeitSchrift_, this).ascent();
        maler.drawText(zeitLage_ + QPoint(0, oben), text);
        maler.drawText(QPoint(1, 1 + oben), text);
    }
}

// Handled mouse events return true, which keeps them from the label itself and from travelling on
// to the parent. A quick second press arrives as a double click and takes the default branch: it
// raises no MouseDown, and its release raises MouseUp without a click.
bool Testlabel::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt != Label1)
        return QWidget::eventFilter(objekt, ereignis);
    // The signals take references to this lambda's own copies, so a slot may change the arguments
    // without affecting the event or the click test.
    const auto melde = [this](QMouseEvent* e, int16_t knopf, void (Testlabel::*signal)(int16_t&, int16_t&, float&, float&)) {
        int16_t shift = umschaltMaske(e->modifiers());
        // The label reports in its container's scale, twips.
        float x = static_cast<float>(e->position().x() * TwipsProPixel);
        float y = static_cast<float>(e->position().y() * TwipsProPixel);
        emit(this->*signal)(knopf, shift, x, y);
    };
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(ereignis);
        if (e->button() == Qt::LeftButton)
            labelGedrueckt_ = true;
        melde(e, knopfNummer(e->button()), &Testlabel::MouseDown);
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(ereignis);
        // A move reports the mask of all buttons held down, while press and release report the
        // number of the one button that changed.
        melde(e, knopfMaske(e->buttons()), &Testlabel::MouseMove);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(ereignis);
        // A click needs a left press on the label and a left release still inside it. This is
        // worked out before the flag is cleared below.
        const bool klick = labelGedrueckt_ && e->button() == Qt::LeftButton &&
                           Label1->rect().contains(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            labelGedrueckt_ = false;
        melde(e, knopfNummer(e->button()), &Testlabel::MouseUp);
        // The click follows MouseUp, so slots see the release first.
        if (klick)
            Label1_Click();
        return true;
    }
    default:
        return QWidget::eventFilter(objekt, ereignis);
    }
}

void Testlabel::Label1_Click()
{
    // setChecked emits toggled at once, so the first Click goes out with the box already in its
    // new state, before the second one below.
    Check1->setChecked(!Check1->isChecked());
    emit Click();
}

} // namespace controls

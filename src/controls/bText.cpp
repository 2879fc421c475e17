/*
 * Wraps a line edit in a frame that draws the outline and reports input to the host. Text, font
 * and tooltip live in the line edit alone, while colours and border values are kept in the frame
 * and applied by faerbe, ordne and paintEvent. The setters end with PropertyChanged;
 * readProperties sets the same values without raising it. Keys arrive through eventFilter on the
 * line edit, mouse events through the frame's own handlers.
 */
#include "bText.h"
#include "Farben.h"
#include "PropertyStore.h"
#include "Schriften.h"
#include "Ereigniscodes.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

namespace {

// These defaults stand again as initial values in bText.h and must stay equal there, or a new
// control and one read with defaults would differ. The unsigned literal needs the cast because its
// top bit makes the value negative.
constexpr int32_t FensterFarbe = static_cast<int32_t>(0x80000005u);
constexpr int32_t FensterText = static_cast<int32_t>(0x80000008u);
constexpr int32_t HellGrau = 0xC0C0C0;

} // namespace

bText::bText(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Moves over the frame reach the host also without a button held.
    setMouseTracking(true);
    // The frame owns the text box as its Qt parent. It must exist before faerbe and ordne run, as
    // both use it unchecked.
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFrame(false);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setFont(windowsSchrift(QStringLiteral("Arial"), 10));
    text1_->setText(QStringLiteral("Text1"));
    // Without this filter the host would get no KeyDown, KeyPress or KeyUp, for the keys go to the
    // text box and not to the frame.
    text1_->installEventFilter(this);
    faerbe();
    ordne();
}

void bText::InitProperties() { backStyle_ = 0; }

void bText::readProperties(const PropertyStore& bag)
{
    // A stored value that does not fit its part skips the step; the part keeps its value.
    const auto wert = [&bag](const char* key, const QVariant& standard) {
        return bag.read(QString::fromLatin1(key), standard);
    };
    // The fallback font comes from the parent, or from the application without one, so it depends
    // on where the control sits at the time of reading.
    const QFont umgebung = parentWidget() ? parentWidget()->font() : QApplication::font();
    // The base method is called directly because the control's own setEnabled would raise
    // PropertyChanged while loading.
    if (const auto v = alsBoolean(wert("Enabled", true)))
        QFrame::setEnabled(*v);
    if (const auto v = alsInteger(wert("BackStyle", 0)))
        backStyle_ = *v;
    if (const auto v = alsInteger(wert("BorderStyle", 0)))
        borderStyle_ = *v;
    if (const auto v = alsLong(wert("BackColor", FensterFarbe)))
        backColor_ = *v;
    if (const auto v = alsLong(wert("BorderColor", HellGrau)))
        borderColor_ = *v;
    if (const auto v = alsInteger(wert("BorderWidth", 1)))
        borderWidth_ = *v;
    if (const auto v = alsLong(wert("ForeColor", FensterText)))
        foreColor_ = *v;
    // Starting from the current font keeps the family or the size when only the other can be read.
    QFont f = text1_->font();
    if (const auto v = alsText(wert("FontName", QStringLiteral("Arial"))))
        f.setFamily(installierteFamilie(*v));
    // Qt takes only point sizes above 0, so others are left out.
    if (const auto v = alsSingle(wert("FontSize", 10.0f)); v && *v > 0)
        f.setPointSizeF(*v);
    text1_->setFont(f);
    // A stored font object comes last and decides.
    const QVariant schrift = wert("Font", umgebung);
    if (schrift.canConvert<QFont>())
        text1_->setFont(schrift.value<QFont>());
    if (const auto v = alsText(wert("Text", QStringLiteral("Text1"))))
        text1_->setText(*v);
    if (const auto v = alsText(wert("ToolTipText", QString())))
        text1_->setToolTip(*v);
    // The frame style changes contentsRect, so it has to be set before ordne places the text box.
    setFrameStyle(borderStyle_ != 0 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    faerbe();
    ordne();
    update();
}

void bText::writeProperties(PropertyStore& bag) const
{
    // The same fallback as in readProperties; both sides must work it out alike for the font to be
    // compared with the right default.
    const QFont umgebung = parentWidget() ? parentWidget()->font() : QApplication::font();
    bag.write("Enabled", isEnabled(), true);
    bag.write("BackStyle", backStyle_, 0);
    bag.write("BorderStyle", borderStyle_, 0);
    bag.write("BackColor", backColor_, FensterFarbe);
    bag.write("BorderColor", borderColor_, HellGrau);
    bag.write("BorderWidth", borderWidth_, 1);
    bag.write("ForeColor", foreColor_, FensterText);
    bag.write("FontName", FontName(), QString());
    bag.write("FontSize", FontSize(), 0.0f);
    bag.write("Font", text1_->font(), umgebung);
    bag.write("Text", text1_->text(), QStringLiteral("Text1"));
    bag.write("ToolTipText", text1_->toolTip(), QString());
}

// QWidget::setEnabled is not virtual: a call through a QWidget pointer switches the control but
// raises no PropertyChanged.
void bText::setEnabled(bool an)
{
    QFrame::setEnabled(an);
    markiere("Enabled");
}

void bText::setBackStyle(int16_t stil)
{
    backStyle_ = stil;
    markiere("BackStyle");
}

void bText::setBorderStyle(int16_t stil)
{
    borderStyle_ = stil;
    // No resize event follows a change of frame style, so ordne has to be called here to fit the
    // text box to the new inner area.
    setFrameStyle(stil != 0 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    ordne();
    markiere("BorderStyle");
}

void bText::setBackColor(int32_t farbe)
{
    backColor_ = farbe;
    faerbe();
    markiere("BackColor");
}

void bText::setBorderColor(int32_t farbe)
{
    borderColor_ = farbe;
    update();
    markiere("BorderColor");
}

void bText::setBorderWidth(int16_t breite)
{
    // The text box keeps its place whatever the width, so a repaint is enough and ordne is not
    // needed.
    borderWidth_ = breite;
    update();
    markiere("BorderWidth");
}

void bText::setForeColor(int32_t farbe)
{
    foreColor_ = farbe;
    faerbe();
    markiere("ForeColor");
}

QString bText::FontName() const { return text1_->font().family(); }

void bText::setFontName(const QString& name)
{
    QFont f = text1_->font();
    // FontName later returns the family that installierteFamilie chose, which may differ from the
    // name given.
    f.setFamily(installierteFamilie(name));
    text1_->setFont(f);
    markiere("FontName");
}

// Qt reports -1 for a font whose size was set in pixels.
float bText::FontSize() const { return static_cast<float>(text1_->font().pointSizeF()); }

void bText::setFontSize(float groesse)
{
    QFont f = text1_->font();
    // A size of 0 or less leaves the font as it is, yet PropertyChanged is still raised.
    if (groesse > 0)
        f.setPointSizeF(groesse);
    text1_->setFont(f);
    markiere("FontSize");
}

QFont bText::Font() const { return text1_->font(); }

void bText::setFont(const QFont& font)
{
    text1_->setFont(font);
    markiere("Font");
}

QString bText::Text() const { return text1_->text(); }

void bText::setText(const QString& text)
{
    text1_->setText(text);
    markiere("Text");
}

QString bText::ToolTipText() const { return text1_->toolTip(); }

void bText::setToolTipText(const QString& text)
{
    text1_->setToolTip(text);
    markiere("ToolTipText");
}

void bText::faerbe()
{
    // Working on a copy of the current palette keeps its other roles. setColor without a group
    // sets all groups, so the disabled text box gets these colours too.
    QPalette p = text1_->palette();
    p.setColor(QPalette::Base, qFarbe(backColor_));
    p.setColor(QPalette::Text, qFarbe(foreColor_));
    text1_->setPalette(p);
}

void bText::ordne()
{
    // Leaves one pixel free on each side for the outline: an inner area of 100 × 30 at (0, 0)
    // gives a text box of 98 × 28 at (1, 1).
    text1_->setGeometry(contentsRect().adjusted(1, 1, -1, -1));
}

void bText::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    ordne();
}

void bText::paintEvent(QPaintEvent* event)
{
    // The base class draws the BorderStyle line first and is done with its own painter before the
    // one below opens on the same widget.
    QFrame::paintEvent(event);
    // The outline covers the inner area; the text box lies over all of it but its outer pixel.
    const QRect innen = contentsRect();
    // A width of 0 or less still draws one pixel.
    const int b = qMax<int>(1, borderWidth_);
    QPainter p(this);
    const QColor farbe = qFarbe(borderColor_);
    p.fillRect(QRect(innen.left(), innen.top(), innen.width(), b), farbe);
    // QRect::bottom is the last row inside, hence the + 1: with height 30 from 0 and b = 3 the
    // strip starts at 27 and covers rows 27 to 29.
    p.fillRect(QRect(innen.left(), innen.bottom() - b + 1, innen.width(), b), farbe);
    p.fillRect(QRect(innen.left(), innen.top(), b, innen.height()), farbe);
    p.fillRect(QRect(innen.right() - b + 1, innen.top(), b, innen.height()), farbe);
}

bool bText::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt != text1_)
        return QFrame::eventFilter(objekt, ereignis);
    if (ereignis->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(ereignis);
        // The signals take references, but code and shift are not read again, so a host's change
        // to them has no effect; only the character of KeyPress can be changed.
        int16_t code = static_cast<int16_t>(tastenCodeVon(e));
        int16_t shift = umschaltMaske(e->modifiers());
        emit KeyDown(code, shift);
        int16_t ascii = ansiZeichen(e->text());
        if (ascii != 0) {
            const int16_t vorher = ascii;
            emit KeyPress(ascii);
            // The host may swallow the character (0) or type another in its place.
            if (ascii == 0)
                return true;
            if (ascii != vorher) {
                // The new character goes in at the cursor, replacing a selection, and the key
                // itself stops here. If the host turns 97 into 65, A appears and not a.
                text1_->insert(ansiText(ascii));
                return true;
            }
        }
    } else if (ereignis->type() == QEvent::KeyRelease) {
        auto* e = static_cast<QKeyEvent*>(ereignis);
        // A key held down repeats KeyDown and KeyPress, but KeyUp comes once, at the real release.
        if (!e->isAutoRepeat()) {
            int16_t code = static_cast<int16_t>(tastenCodeVon(e));
            int16_t shift = umschaltMaske(e->modifiers());
            emit KeyUp(code, shift);
        }
    }
    // What was not swallowed or replaced goes on to the text box, which then edits as usual.
    return QFrame::eventFilter(objekt, ereignis);
}

bool bText::mausEreignis(QMouseEvent* event, int art)
{
    // Qt names no single button for a move, so a move reports the mask of all buttons held; press
    // and release report the one that changed.
    int16_t button = art == 1 ? knopfMaske(event->buttons()) : knopfNummer(event->button());
    int16_t shift = umschaltMaske(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    switch (art) {
    case 0: emit MouseDown(button, shift, x, y); break;
    case 1: emit MouseMove(button, shift, x, y); break;
    default: emit MouseUp(button, shift, x, y); break;
    }
    return true;
}

void bText::mousePressEvent(QMouseEvent* event)
{
    gedrueckt_ = true;
    mausEreignis(event, 0);
}

void bText::mouseMoveEvent(QMouseEvent* event) { mausEreignis(event, 1); }

void bText::mouseReleaseEvent(QMouseEvent* event)
{
    // MouseUp comes before Click. A release outside the frame still gives MouseUp but no Click.
    mausEreignis(event, 2);
    // A click is a press and a release on the frame.
    if (gedrueckt_ && rect().contains(event->position().toPoint()))
        emit Click();
    gedrueckt_ = false;
}

void bText::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends a double click in place of the second press, so the host sees MouseDown, MouseUp,
    // Click, DblClick, MouseUp. Clearing the flag keeps the last release from raising a second
    // Click.
    gedrueckt_ = false;
    emit DblClick();
}

} // namespace controls

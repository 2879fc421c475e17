/*
 * Draws a push button with gradient, 3D edge, caption and icon, and reports pointer and key events
 * as signals. The face is kept in the image flaeche_: setters, pointer events and the blink timer
 * draw into it, and paintEvent copies it to the screen, while the icon is a child label on top.
 * Drawing runs in layers, gradient, edge, caption, because the gradient wipes what was there.
 * fang_ says that the pointer is over the button, faceState_ whether the face is normal or
 * highlighted, and layoutFresh_ spares a repeated layout. Settings are loaded and saved through a
 * PropertyStore.
 */
#include "CoolCommand.h"
#include "Farben.h"
#include "PropertyStore.h"
#include "Schriften.h"
#include "Ereigniscodes.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

// ---- fonts and pointers ----------------------------------------------------------------------

LogFont fontToLogFont(const QFont& font, int dpiY)
{
    LogFont lf;
    // The record holds 31 characters and the closing zero.
    lf.lfFaceName = font.family().left(31);
    // A font set in pixels reports no point size, so it is converted: 16 pixels at 96 dpi are 16 *
    // 72 / 96 = 12 points. qMax keeps a dpi of 0 from dividing by zero.
    const double punkte = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / qMax(1, dpiY);
    // Negative as Windows font records have it: the height of the characters without the cell's
    // extra leading. 12 points at 96 dpi give -(12 * 96 / 72) = -16. The points are rounded to a
    // whole number before.
    lf.lfHeight = -mulDiv(rundeBegrenzt(punkte), dpiY, 72);
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfWeight = font.bold() ? 700 : 400;
    lf.lfCharSet = 0;
    lf.lfQuality = 4;
    return lf;
}

// The way back from fontToLogFont. Sizes become pixels again with the sign dropped, a height of 0
// leaves Qt's default size, and lfQuality 4, which fontToLogFont writes, asks for smoothed text.
QFont schriftAus(const LogFont& lf)
{
    QFont f(lf.lfFaceName);
    f.setStyleHint(QFont::SansSerif);
    if (lf.lfHeight != 0)
        f.setPixelSize(qAbs(lf.lfHeight));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setWeight(lf.lfWeight >= 700 ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(lf.lfQuality == 4 ? QFont::PreferAntialias : QFont::PreferDefault);
    return f;
}

// Turns a stored pointer number into a Qt cursor. 99 stands for the caller's own picture and falls
// back to the arrow when that is null; numbers not listed, 0 among them, give the arrow too.
QCursor mausZeiger(int16_t zeiger, const QPixmap& icon)
{
    switch (zeiger) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 4:
    case 15: return Qt::SizeAllCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 99:
        if (!icon.isNull())
            return QCursor(icon);
        return Qt::ArrowCursor;
    default: return Qt::ArrowCursor;
    }
}

// ---- creation ----------------------------------------------------------------------------

namespace {

constexpr int32_t BackColor1Standard = 14737632;   // 0xE0E0E0
constexpr int32_t BackColor2Standard = 8421504;    // 0x808080

// Cuts a 32-bit property value to its low 16 bits without an overflow error: 2 stays 2, 65537
// becomes 1, 40000 becomes -25536.
int16_t wort(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }

} // namespace

CoolCommand::CoolCommand(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and zeigerBewegt would miss
    // the pointer coming in.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The design fonts: the surface's "Arial" 8.25, the caption label's "MS Sans Serif" 8.25.
    flaechenSchrift_ = windowsSchrift(QStringLiteral("Arial"), 8.25);
    label1_.font = windowsSchrift(QStringLiteral("MS Sans Serif"), 8.25);
    ico_ = new QLabel(this);
    ico_->setObjectName(QStringLiteral("Ico"));
    ico_->setScaledContents(true);
    // The label lies over the face; presses and moves on the icon must reach the button itself.
    ico_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ico_->resize(0, 0);
    timer1_.setInterval(50);   // polls the tick count; the phase turns every BlinkTakt ms
    connect(&timer1_, &QTimer::timeout, this, &CoolCommand::blinkTakt);
    flaeche_ = QImage(klient().size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);

    layoutFresh_ = false;
    layoutAll();
    highColor1_ = 0xFFC0C0;
    highlightOnHover_ = true;
    gradientStyle_ = 2;
    highColor2_ = 0xFF8080;
    highTextColor_ = 0xFFFFFF;
    backColor1_ = BackColor1Standard;
    backColor2_ = BackColor2Standard;
    // Wipes the edge and caption layoutAll has just drawn; the gradient face comes with the first
    // vollNeu, for instance from resizeEvent.
    leeren();
    faceState_ = QStringLiteral("NORM");
}

CoolCommand::~CoolCommand()
{
    // The button's end draws its edge and caption once more.
    drawRaisedEdge();
    zeigLabel();
}

// Gives a new button its default settings. The members are set directly, so no setter marks a
// change or redraws; the next vollNeu shows the values.
void CoolCommand::InitProperties()
{
    layoutAll();
    highlightOnHover_ = true;
    gradient_ = true;
    gradientStyle_ = 2;
    iconSize_ = 2;
    iconWidth_ = 32;
    iconHeight_ = 32;
    highColor1_ = 0xFFC0C0;
    highColor2_ = 0xFF8080;
    highTextColor_ = 0xFFFFFF;
    backColor1_ = BackColor1Standard;
    backColor2_ = BackColor2Standard;
    iconAlign_ = 0;
    textAlign_ = 0;
    icoDistFromEdge_ = 5;
    borderStyle3D_ = 0;
    blinking_ = false;
    blinkInterval_ = 500;
    blinkColor1_ = 0xFFFF;
    blinkColor2_ = 0xFF8080;
}

// ---- stored properties -------------------------------------------------------------------

void CoolCommand::readProperties(const PropertyStore& bag)
{
    // A stored value that does not fit its member skips the step; the member keeps its value.
    const auto lang = [&bag](const char* key, int32_t standard, int32_t& ziel) {
        if (const auto v = alsLong(bag.read(QString::fromLatin1(key), standard)))
            ziel = *v;
    };
    const auto kurz = [&bag](const char* key, int16_t standard, int16_t& ziel) {
        if (const auto v = alsInteger(bag.read(QString::fromLatin1(key), standard)))
            ziel = *v;
    };
    const auto schalter = [&bag](const char* key, bool standard, bool& ziel) {
        if (const auto v = alsBoolean(bag.read(QString::fromLatin1(key), standard)))
            ziel = *v;
    };
    const auto text = [&bag](const char* key, const QString& standard, QString& ziel) {
        if (const auto v = alsText(bag.read(QString::fromLatin1(key), standard)))
            ziel = *v;
    };
    const QFont umgebung = parentWidget() ? parentWidget()->font() : QApplication::font();

    lang("ForeColor", Schaltflaechentext, label1_.foreColor);
    // foreColorValue_ keeps the normal text colour while label1_.foreColor changes with the
    // highlight, so both must start equal.
    foreColorValue_ = label1_.foreColor;
    bool an = isEnabled();
    schalter("Enabled", true, an);
    // Goes past the button's own setEnabled, which would mark the property as changed.
    QWidget::setEnabled(an);
    const QVariant schrift = bag.read(QStringLiteral("Font"), umgebung);
    setFont(schrift.canConvert<QFont>() ? schrift.value<QFont>() : umgebung);
    int16_t rand = borderStyle_;
    kurz("BorderStyle", 0, rand);
    setBorderStyle(rand);
    kurz("BackStyle", 1, backStyle_);
    text("ToolTipText", QString(), label1_.toolTip);
    layoutAll();
    lang("HighColor1", 0xFFC0C0, highColor1_);
    schalter("HighlightOnHover", true, highlightOnHover_);
    // The gradient style is kept under the key HighlightStyle, in writeProperties as well; a new
    // key on one side would lose stored styles.
    kurz("HighlightStyle", 2, gradientStyle_);
    lang("HighColor2", 0xFF8080, highColor2_);
    text("Caption", QStringLiteral("Command"), label1_.caption);
    captionText_ = label1_.caption;
    setMouseIcon(bag.read(QStringLiteral("MouseIcon")).value<QPixmap>());
    kurz("MousePointer", 0, label1_.mousePointer);
    // setMouseIcon has set the cursor with the old pointer number; now that the number is read,
    // the cursor is worked out again.
    setCursor(mausZeiger(label1_.mousePointer, label1_.mouseIcon));
    lang("HighTextColor", 0xFFFFFF, highTextColor_);
    lang("BackColor1", BackColor1Standard, backColor1_);
    lang("BackColor2", BackColor2Standard, backColor2_);
    schalter("Gradient", true, gradient_);
    icon_ = bag.read(QStringLiteral("Icon")).value<QPixmap>();
    ico_->setPixmap(icon_);
    kurz("IconSize", 2, iconSize_);
    kurz("IconAlign", 0, iconAlign_);
    lang("IconWidth", 32, iconWidth_);
    lang("IconHeight", 32, iconHeight_);
    kurz("TextAlign", 0, textAlign_);
    lang("IcoDistFromEdge", 5, icoDistFromEdge_);
    lang("BorderStyle3D", 0, borderStyle3D_);
    vollNeu();
    // The timer stays as it is: a stored "Blinking" starts nothing.
    schalter("Blinking", false, blinking_);
    lang("BlinkInterval", 500, blinkInterval_);
    lang("BlinkColor1", 0xFFFF, blinkColor1_);
    lang("BlinkColor2", 0xFF8080, blinkColor2_);
}

void CoolCommand::writeProperties(PropertyStore& bag)
{
    const QFont umgebung = parentWidget() ? parentWidget()->font() : QApplication::font();
    bag.write("ForeColor", label1_.foreColor, Schaltflaechentext);
    bag.write("Enabled", isEnabled(), true);
    bag.write("Font", label1_.font, umgebung);
    bag.write("BorderStyle", borderStyle_, 0);
    bag.write("BackStyle", backStyle_, 0);
    bag.write("ToolTipText", label1_.toolTip, QString());
    bag.write("checkcaption", label1_.caption, QStringLiteral("Test"));
    bag.write("HighColor1", highColor1_, 0xFFC0C0);
    bag.write("HighlightOnHover", highlightOnHover_, true);
    bag.write("HighlightStyle", gradientStyle_, 2);
    bag.write("HighColor2", highColor2_, 0xFF8080);
    bag.write("Caption", label1_.caption, QStringLiteral("Command"));
    bag.write("MouseIcon", label1_.mouseIcon, QPixmap());
    bag.write("MousePointer", label1_.mousePointer, 0);
    bag.write("HighTextColor", highTextColor_, 0xFFFFFF);
    bag.write("BackColor1", backColor1_, BackColor1Standard);
    bag.write("BackColor2", backColor2_, BackColor2Standard);
    bag.write("Gradient", gradient_, true);
    bag.write("Icon", icon_, QPixmap());
    bag.write("IconSize", iconSize_, 2);
    bag.write("IconAlign", iconAlign_, 0);
    bag.write("IconWidth", iconWidth_, 32);
    bag.write("IconHeight", iconHeight_, 32);
    bag.write("TextAlign", textAlign_, 0);
    bag.write("IcoDistFromEdge", icoDistFromEdge_, 5);
    bag.write("BorderStyle3D", borderStyle3D_, 0);
    bag.write("Blinking", blinking_, false);
    bag.write("BlinkInterval", blinkInterval_, 500);
    bag.write("BlinkColor1", blinkColor1_, 0xFFFF);
    bag.write("BlinkColor2", blinkColor2_, 0xFF8080);
}

// ---- properties --------------------------------------------------------------------------

int32_t CoolCommand::ForeColor() const { return label1_.foreColor; }

// Sets the colour the highlight returns to along with the current one; zeigLabel draws with
// foreColorValue_, so leaving it out would keep the old colour on the face.
void CoolCommand::setForeColor(int32_t farbe)
{
    label1_.foreColor = farbe;
    foreColorValue_ = farbe;
    markiere("ForeColor");
    vollNeu();
}

void CoolCommand::setEnabled(bool an)
{
    QWidget::setEnabled(an);
    markiere("Enabled");
}

// Replaces both copies of the font: label1_.font is the one saved, flaechenSchrift_ the one
// measured and drawn. QWidget's own font is left alone.
void CoolCommand::setFont(const QFont& font)
{
    label1_.font = font;
    flaechenSchrift_ = font;
    markiere("Font");
    vollNeu();
}

void CoolCommand::setToolTipText(const QString& text)
{
    label1_.toolTip = text;
    markiere("ToolTipText");
}

void CoolCommand::setHighColor1(int32_t farbe)
{
    highColor1_ = farbe;
    markiere("HighColor1");
}

int32_t CoolCommand::TranslateColor(int32_t oClr, int32_t) const
{
    // The button has no palette of its own: a palette entry is taken as its plain colour.
    const auto rgb = uebersetzeFarbe(oClr);
    return rgb ? static_cast<int32_t>(*rgb) : -1;
}

void CoolCommand::setHighlightOnHover(bool an)
{
    highlightOnHover_ = an;
    markiere("HighlightOnHover");
}

int32_t CoolCommand::setGradientStyle(int32_t stil)
{
    // The number is stored and the face cleared before the check, so a style such as 3 gives
    // FehlerStil, a bare face and no change mark.
    gradientStyle_ = wort(stil);
    leeren();
    if (gradientStyle_ != 1 && gradientStyle_ != 2)
        return FehlerStil;
    verlaufImStil(backColor1_, backColor2_);
    drawRaisedEdge();
    markiere("GradientStyle");
    return 0;
}

void CoolCommand::setHighColor2(int32_t farbe)
{
    highColor2_ = farbe;
    markiere("HighColor2");
}

void CoolCommand::setCaption(const QString& text)
{
    // label1_.caption is what writeProperties saves, captionText_ what zeigLabel draws; they have
    // to change together.
    label1_.caption = text;
    captionText_ = text;
    layoutAll();
    markiere("Caption");
}

void CoolCommand::setMouseIcon(const QPixmap& bild)
{
    label1_.mouseIcon = bild;
    setCursor(mausZeiger(label1_.mousePointer, label1_.mouseIcon));
    markiere("MouseIcon");
}

void CoolCommand::setMousePointer(int32_t zeiger)
{
    label1_.mousePointer = wort(zeiger);
    setCursor(mausZeiger(label1_.mousePointer, label1_.mouseIcon));
    markiere("MousePointer");
}

void CoolCommand::setHighTextColor(int32_t farbe)
{
    highTextColor_ = farbe;
    markiere("HighTextColor");
}

void CoolCommand::setBackColor1(int32_t farbe)
{
    backColor1_ = farbe;
    normalesGesicht("BackColor1");
}

void CoolCommand::setBackColor2(int32_t farbe)
{
    backColor2_ = farbe;
    normalesGesicht("BackColor2");
}

void CoolCommand::normalesGesicht(const char* name)
{
    // The caption is not drawn again: a colour setter shows the bare face.
    leeren();
    verlaufImStil(backColor1_, backColor2_);
    drawRaisedEdge();
    markiere(name);
}

void CoolCommand::setGradient(int32_t wert)
{
    // Must be set before drawing: with gradient_ off, the gradient functions stop after clearing
    // the face.
    gradient_ = wert != 0;
    if (wort(wert) != 0)
        verlaufImStil(backColor1_, backColor2_);
    else
        leeren();
    markiere("Gradient");
}

void CoolCommand::setIconSize(int32_t groesse)
{
    iconSize_ = wort(groesse);
    layoutIcon();
    markiere("IconSize");
    markiere("IconHeight");
    markiere("IconWidth");
}

void CoolCommand::setIconAlign(int32_t ausrichtung)
{
    iconAlign_ = wort(ausrichtung);
    layoutIcon();
    markiere("IconAlign");
}

void CoolCommand::setIcon(const QPixmap& bild)
{
    icon_ = bild;
    ico_->setPixmap(bild);
    layoutIcon();
    markiere("Icon");
}

void CoolCommand::setIconWidth(int32_t breite)
{
    iconWidth_ = breite;
    // Size 3 takes the width as given. With 1, 2 or 4 layoutIcon would overwrite iconWidth_ at
    // once, and the new value would be lost.
    iconSize_ = 3;
    layoutIcon();
    markiere("IconWidth");
    markiere("IconSize");
}

void CoolCommand::setIconHeight(int32_t hoehe)
{
    iconHeight_ = hoehe;
    iconSize_ = 3;
    layoutIcon();
    markiere("IconHeight");
    markiere("IconSize");
}

void CoolCommand::setTextAlign(int32_t ausrichtung)
{
    textAlign_ = wort(ausrichtung);
    markiere("TextAlign");
}

void CoolCommand::setIcoDistFromEdge(int32_t abstand)
{
    icoDistFromEdge_ = abstand;
    layoutIcon();
    markiere("IcoDistFromEdge");
}

void CoolCommand::setBorderStyle3D(int32_t stil)
{
    borderStyle3D_ = stil;
    markiere("BorderStyle3D");
    redrawByState();
}

void CoolCommand::setBlinking(bool an)
{
    blinking_ = an;
    markiere("Blinking");
    if (an) {
        // Taken before the start, so the first colour change comes a whole BlinkTakt after
        // switching on; switching on again begins the wait anew.
        letzterTakt_ = platform::tickCount();
        timer1_.start();
    } else {
        timer1_.stop();
    }
    blinkOn_ = 0;
}

void CoolCommand::setBlinkInterval(int32_t ms)
{
    blinkInterval_ = ms;
    markiere("BlinkInterval");
}

void CoolCommand::setBlinkColor1(int32_t farbe)
{
    blinkColor1_ = farbe;
    markiere("BlinkColor1");
}

void CoolCommand::setBlinkColor2(int32_t farbe)
{
    blinkColor2_ = farbe;
    markiere("BlinkColor2");
}

void CoolCommand::setBorderStyle(int16_t stil)
{
    borderStyle_ = stil;
    // The border changes the client size, so the image is made anew; its pixels are undefined
    // until vollNeu draws them.
    flaeche_ = QImage(klient().size(), QImage::Format_RGB32);
    vollNeu();
}

QString CoolCommand::Beschreibung(const QString& eigenschaft)
{
    static const QHash<QString, QString> texte = {
        {"ForeColor", "Specifies the button forecolor"},
        {"Enabled", "Specifies whether the control is enabled or not"},
        {"Font", "Specifies the font of the caption"},
        {"ToolTipText", "Specifies the ToolTip Text"},
        {"HighColor1", "The starting gradient highlight color"},
        {"HighlightOnHover", "Specifies wheter the button should highlight itself on Mouse Hover"},
        {"GradientStyle", "Specifies the Gradient Style (1=Horizontal [slower]) (2=Vertical [fast])"},
        {"HighColor2", "The ending Gradient Highlight color"},
        {"Caption", "Returns/sets the text displayed in an object's title bar or below an object's icon."},
        {"MouseIcon", "Sets a custom mouse icon."},
        {"MousePointer", "Returns/sets the type of mouse pointer displayed when over part of an object."},
        {"HighTextColor", "Specifies the highlighted text color"},
        {"BackColor1", "Specifies the start gradient color"},
        {"BackColor2", "Specifies the end gradient color"},
        {"Gradient", "Enables/Disables the Gradient Effect"},
        {"IconSize", "Sprcifies the size of the icon (1=Small [16 x 16]) (2=Large [32 x 32]) (3=Custom) (4=Stretch "
                     "to fill button)"},
        {"IconAlign", "Specifies the Icon alignment (0=Center) (1=Left) (2=Right) (3=Top) (4=Bottom)"},
        {"Icon", "Returns/sets a graphic to be displayed in a control."},
        {"IconWidth", "Specifies the Icon Width"},
        {"IconHeight", "Specifies the height of the icon"},
        {"TextAlign", "Sets the text alignment (0=Center) (1=Left) (2=Right) (3=Top) (4=Bottom)"},
    };
    return texte.value(eigenschaft);
}

// ---- painting ----------------------------------------------------------------------------

QRect CoolCommand::klient() const
{
    // Any border style but 0 takes one pixel on each side: a button of 100 x 30 keeps a client
    // area of 98 x 28 at (1, 1).
    const int rand = borderStyle_ != 0 ? 1 : 0;
    return rect().adjusted(rand, rand, -rand, -rand);
}

void CoolCommand::leeren()
{
    // Takes edge and caption away too, so a caller that wants them draws them again afterwards.
    // The icon is a label of its own and stays.
    flaeche_.fill(qFarbe(Schaltflaeche));
    update();
}

void CoolCommand::gradientHorizontal(int32_t c1, int32_t c2)
{
    leeren();
    if (!gradient_)
        return;
    fuelleVerlauf(flaeche_, flaeche_.rect(), TranslateColor(c1, 0), TranslateColor(c2, 0), true);
}

void CoolCommand::gradientVertical(int32_t c1, int32_t c2)
{
    leeren();
    if (!gradient_)
        return;
    fuelleVerlauf(flaeche_, flaeche_.rect(), TranslateColor(c1, 0), TranslateColor(c2, 0), false);
}

void CoolCommand::verlaufImStil(int32_t c1, int32_t c2)
{
    // Styles other than 1 and 2 leave the image untouched, not even cleared; callers that need a
    // bare face call leeren first.
    if (gradientStyle_ == 1)
        gradientHorizontal(c1, c2);
    else if (gradientStyle_ == 2)
        gradientVertical(c1, c2);
}

KantenFarben CoolCommand::kantenFarben() const
{
    const auto sys = [](uint32_t index) {
        return qFarbe(static_cast<int32_t>(0x80000000u | index));
    };
    return {sys(20), sys(22), sys(16), sys(21)};
}

void CoolCommand::drawRaisedEdge()
{
    zeichneKante(flaeche_, flaeche_.rect(), true, borderStyle3D_ != 0, kantenFarben());
    update();
}

void CoolCommand::drawSunkenEdge()
{
    zeichneKante(flaeche_, flaeche_.rect(), false, borderStyle3D_ != 0, kantenFarben());
    update();
}

void CoolCommand::layoutIcon()
{
    // The icon is placed by the image's size, so after a size or border change flaeche_ must be
    // replaced before this runs, as resizeEvent and setBorderStyle do.
    const QSize knopf = flaeche_.size();
    icoGroesse_ = icoGroesse(iconSize_, iconWidth_, iconHeight_, knopf);
    // Sizes 1 and 2 write the computed measure back into iconWidth_ and iconHeight_, size 4 writes
    // the size of the face and marks both, any other size leaves them alone.
    if (iconSize_ == 1 || iconSize_ == 2) {
        iconWidth_ = icoGroesse_.width();
        iconHeight_ = icoGroesse_.height();
    } else if (iconSize_ == 4) {
        iconWidth_ = knopf.width();
        iconHeight_ = knopf.height();
        markiere("IconHeight");
        markiere("IconWidth");
    }
    ico_->resize(icoGroesse_.expandedTo(QSize(0, 0)));
    setzeIcoLage(icoLage(iconAlign_, knopf, icoGroesse_, icoDistFromEdge_, icoLage_));
}

void CoolCommand::setzeIcoLage(QPointF lage)
{
    // icoLage_ counts from the client area's corner and keeps its fraction; the border offset and
    // the rounding go into the label's position alone, so they do not add up over repeated moves.
    icoLage_ = lage;
    const QPoint k = klient().topLeft();
    ico_->move(k.x() + rundeBegrenzt(lage.x()), k.y() + rundeBegrenzt(lage.y()));
}

void CoolCommand::zeigLabel()
{
    const QColor farbe = qFarbe(foreColorValue_);
    // Goes through LogFont and back, so the drawn font has whole points and one of two weights,
    // while the measuring below uses flaechenSchrift_ itself.
    LogFont lf = fontToLogFont(flaechenSchrift_, logicalDpiY());
    lf.lfEscapement = 0;
    const QFont schrift = schriftAus(lf);
    const QFontMetricsF masse(flaechenSchrift_, this);
    const int tw = rundeBegrenzt(masse.horizontalAdvance(captionText_));
    const int th = rundeBegrenzt(masse.height());
    // The caption's place is measured on the outer size; it is drawn into the client area.
    const QPoint p = beschriftungsPunkt(textAlign_, size(), tw, th);
    // What an ANSI text output can show: characters outside the code page become "?".
    const QString text = platform::fromCp1252(platform::toCp1252(captionText_));
    QPainter maler(&flaeche_);
    maler.setFont(schrift);
    maler.setPen(farbe);
    // drawText wants the baseline, while p marks the top of the text: with a top of 8 and an
    // ascent of 11 the text sits on 19.
    maler.drawText(QPointF(p.x(), p.y() + QFontMetricsF(schrift, &flaeche_).ascent()), text);
    update();
}

void CoolCommand::vollNeu()
{
    layoutIcon();
    // Style 0 is drawn as 2 here; verlaufImStil would draw nothing for it.
    const int stil = gradientStyle_ == 0 ? 2 : gradientStyle_;
    const int32_t c1 = blinkOn_ != 0 ? blinkColor1_ : backColor1_;
    const int32_t c2 = blinkOn_ != 0 ? blinkColor2_ : backColor2_;
    if (stil == 1)
        gradientHorizontal(c1, c2);
    else if (stil == 2)
        gradientVertical(c1, c2);
    // Goes out with every full redraw, not just a change of size, and before edge and caption are
    // drawn. A directly connected slot that calls a setter ending in vollNeu, such as
    // setForeColor, would come back here without end.
    emit ReSize();
    drawRaisedEdge();
    zeigLabel();
}

void CoolCommand::layoutAll()
{
    layoutIcon();
    drawRaisedEdge();
    clearLayoutFresh();
    zeigLabel();
}

void CoolCommand::relayoutOnce()
{
    if (layoutFresh_)
        return;
    drawRaisedEdge();
    layoutAll();
    // Set last, because layoutAll calls clearLayoutFresh and would undo it. While it stands,
    // further calls return at once.
    layoutFresh_ = true;
}

void CoolCommand::redrawByState()
{
    leeren();
    if (faceState_ == QLatin1String("HIGH")) {
        verlaufImStil(highColor1_, highColor2_);
        drawRaisedEdge();
        label1_.foreColor = highTextColor_;
    } else {
        verlaufImStil(backColor1_, backColor2_);
        drawRaisedEdge();
        label1_.foreColor = foreColorValue_;
    }
    zeigLabel();
}

void CoolCommand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect k = klient();
    if (k != rect()) {
        p.setPen(QColor(Qt::black));
        // drawRect with a one-pixel pen reaches one pixel further right and down than its
        // rectangle, hence the -1; the frame then lies just outside the client area.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.drawImage(k.topLeft(), flaeche_);
}

void CoolCommand::resizeEvent(QResizeEvent*)
{
    flaeche_ = QImage(klient().size(), QImage::Format_RGB32);
    vollNeu();
}

// ---- pointer, keys, focus ----------------------------------------------------------------

void CoolCommand::verlassen()
{
    // Puts the button back to rest when the pointer goes. The face takes the colours of the
    // running blink phase, so leaving does not interrupt blinking; the layout mark stays while the
    // button is pressed.
    fang_ = false;
    leeren();
    if (!isPressed_)
        clearLayoutFresh();
    leeren();
    if (blinkOn_ != 0)
        verlaufImStil(blinkColor1_, blinkColor2_);
    else
        verlaufImStil(backColor1_, backColor2_);
    drawRaisedEdge();
    faceState_ = QStringLiteral("NORM");
    label1_.foreColor = foreColorValue_;
    zeigLabel();
}

// Turns plain moves into entering and leaving. The first move inside sets fang_ and paints the
// highlight if wanted; a move outside with fang_ set calls verlassen and still emits MouseMove;
// outside without fang_ nothing happens.
void CoolCommand::zeigerBewegt(int16_t button, int16_t shift, float x, float y)
{
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    // The far edges count as inside: at a width of 100, x = 100 is in and 101 is out.
    const bool draussen = x < 0 || x > w || y < 0 || y > h;
    if (fang_) {
        if (draussen)
            verlassen();
    } else {
        // Without the capture the button sees only the pointer over itself: what the pointer
        // does elsewhere after leaving belongs to other windows.
        if (draussen)
            return;
        relayoutOnce();
        fang_ = true;
        if (highlightOnHover_) {
            label1_.foreColor = highTextColor_;
            if (faceState_ != QLatin1String("HIGH")) {
                verlaufImStil(highColor1_, highColor2_);
                drawRaisedEdge();
                faceState_ = QStringLiteral("HIGH");
            }
            zeigLabel();
        }
    }
    emit MouseMove(button, shift, x, y);
}

void CoolCommand::mouseMoveEvent(QMouseEvent* event)
{
    // Slots get client coordinates: with a border, the widget point (5, 5) is reported as (4, 4).
    const QPointF p = event->position() - QPointF(klient().topLeft());
    zeigerBewegt(knopfMaske(event->buttons()), umschaltMaske(event->modifiers()), static_cast<float>(p.x()),
                 static_cast<float>(p.y()));
}

void CoolCommand::leaveEvent(QEvent*)
{
    // A move outside with a button held may have called verlassen already; fang_ keeps it from
    // running twice.
    if (fang_)
        verlassen();
}

void CoolCommand::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position() - QPointF(klient().topLeft());
    int16_t button = knopfNummer(event->button());
    int16_t shift = umschaltMaske(event->modifiers());
    float x = static_cast<float>(p.x());
    float y = static_cast<float>(p.y());
    // Sent for any mouse button and before the face reacts, so directly connected slots run ahead
    // of the focus change and the sunken edge; the rest is for button 1.
    emit MouseDown(button, shift, x, y);
    if (button != 1)
        return;
    isPressed_ = true;
    setFocus(Qt::MouseFocusReason);
    setzeIcoLage(icoLage_ + QPointF(20, 20));
    drawSunkenEdge();
}

void CoolCommand::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position() - QPointF(klient().topLeft());
    // After the pointer has left, the release belongs to the window under it.
    if (!fang_ && !rect().contains(event->position().toPoint()))
        return;
    int16_t button = knopfNummer(event->button());
    int16_t shift = umschaltMaske(event->modifiers());
    float x = static_cast<float>(p.x());
    float y = static_cast<float>(p.y());
    // MouseUp comes before Click, which klickEnde sends. isPressed_ stays set until klickEnde is
    // through, since klickEnde and verlassen read it.
    emit MouseUp(button, shift, x, y);
    relayoutOnce();
    klickEnde();
    isPressed_ = false;
    zeigLabel();
}

void CoolCommand::klickEnde()
{
    emit Click();
    if (isPressed_)
        clearLayoutFresh();
    // With NORM set, a pointer marked as absent is taken as entering again and the highlight is
    // drawn; (0, 0) counts as inside. Slots of MouseMove get a call with all zeros after each
    // Click.
    faceState_ = QStringLiteral("NORM");
    zeigerBewegt(0, 0, 0, 0);
    clearLayoutFresh();
}

void CoolCommand::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends this in place of the second press, so that press gives no MouseDown and no sunken
    // edge; its release still runs through mouseReleaseEvent and gives MouseUp and Click.
    emit DblClick();
    faceState_ = QStringLiteral("NORM");
    redrawByState();
}

void CoolCommand::keyPressEvent(QKeyEvent* event)
{
    int16_t code = static_cast<int16_t>(tastenCodeVon(event));
    int16_t shift = umschaltMaske(event->modifiers());
    emit KeyDown(code, shift);
    int16_t ascii = ansiZeichen(event->text());
    if (ascii != 0)
        emit KeyPress(ascii);
}

void CoolCommand::keyReleaseEvent(QKeyEvent* event)
{
    // Qt can send a release with each repeat of a held key; these are dropped, so holding a key
    // gives many KeyDown and one KeyUp.
    if (event->isAutoRepeat())
        return;
    int16_t code = static_cast<int16_t>(tastenCodeVon(event));
    int16_t shift = umschaltMaske(event->modifiers());
    emit KeyUp(code, shift);
}

void CoolCommand::focusOutEvent(QFocusEvent*)
{
    redrawByState();
    clearLayoutFresh();
}

void CoolCommand::showEvent(QShowEvent*)
{
    emit Shown();
}

void CoolCommand::changeEvent(QEvent* event)
{
    // A change of the surroundings (font, palette, style) lays the face out again.
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        layoutAll();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// ---- blinking ----------------------------------------------------------------------------

void CoolCommand::blinkTakt()
{
    if (!blinking_)
        return;
    const int64_t jetzt = platform::tickCount();
    // With T for BlinkTakt: a tick at 1.2 T moves the mark to T, so the next change is due at 2 T
    // and the rhythm holds; a tick at 2.5 T moves it to 2.5 T and skips what was missed.
    if (jetzt - letzterTakt_ < BlinkTakt)
        return;
    // A late tick catches up with the clock rather than firing a burst.
    letzterTakt_ = jetzt - letzterTakt_ >= 2 * BlinkTakt ? jetzt : letzterTakt_ + BlinkTakt;
    blinkOn_ = static_cast<int16_t>(blinkOn_ ^ 1);
    vollNeu();
}

} // namespace controls

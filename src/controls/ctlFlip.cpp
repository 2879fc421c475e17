/*
 * Draws and runs a panel that collapses towards one of its edges and expands again. Style picks
 * the edge, the grip's place and the message for the neighbours; State_ is 0 while expanded. flip
 * hands a start and end size to sizeme, which moves through the sizes with takt_, and only the
 * closing callback changes State_, tells the neighbours through doArrange and emits flipDone. The
 * face is painted into a persistent buffer that paintEvent copies, while the grip is a label
 * refreshed by either the hover or the blink timer. readProperties and writeProperties carry the
 * settings to and from a store.
 */
#include "ctlFlip.h"
#include "Bildtakt.h"
#include "ControlsState.h"
#include "Farben.h"
#include "Picholder.h"
#include "Schriften.h"
#include "ToolBoxGesicht.h"
#include "Zeigerwache.h"
#include "core/Syntax.h"
#include "platform/Ui.h"
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace controls {

namespace {

constexpr int32_t NeueStartfarbe = 99999;
// The grip strip's thickness in pixels.
constexpr int GriffDicke = 9;

// Keeps the number a float inside the QVariant, so a value and its default reach the store with
// the same type.
QVariant singleWert(float v) { return QVariant::fromValue<float>(v); }

// True for the styles whose length runs along the height; for the others it runs along the width.
bool quer(int16_t style) { return style == 0 || style == 3 || style == 4; }

// Grip letter and picture base of a Style and State: the hover table, or the blink table,
// which keeps the letter of the expanded state for top and bottom bars.
struct GriffWahl {
    const char* wo;
    int16_t basis;
};
// Style 0 shows the difference: expanded it gives "u" with picture 3 in both tables, collapsed it
// gives picture 0 at "o" for hovering but at "u" for blinking. The callers add 4 to the base for
// the highlighted picture. Style 4 has base -1, which makes wegausser clear the grip, and an
// unknown style gives no choice, so the grip stays as it is.
std::optional<GriffWahl> griffWahl(int16_t style, uint8_t state, bool blinken)
{
    const bool zu = state != 0;
    switch (style) {
    case 0: return zu ? GriffWahl{blinken ? "u" : "o", 0} : GriffWahl{"u", 3};
    case 1: return zu ? GriffWahl{"l", 1} : GriffWahl{"r", 2};
    case 2: return zu ? GriffWahl{"r", 2} : GriffWahl{"l", 1};
    case 3: return zu ? GriffWahl{blinken ? "o" : "u", 3} : GriffWahl{"o", 0};
    case 4: return GriffWahl{"-", -1};
    default: return std::nullopt;
    }
}

} // namespace

// ---- The face

void malFlipGesicht(QPainter& p, int W, int H, const FlipFlaeche& f)
{
    if (f.style < 0 || f.style > 4)
        return;
    const bool waagrecht = quer(f.style);
    const int laenge = waagrecht ? H : W;
    if (!f.noGradient) {
        const int s = streifenDicke(laenge);
        const std::array<int, 3> start{f.start.rot, f.start.gruen, f.start.blau};
        const std::array<double, 3> diff{static_cast<double>(f.ende.rot - f.start.rot),
                                         static_cast<double>(f.ende.gruen - f.start.gruen),
                                         static_cast<double>(f.ende.blau - f.start.blau)};
        std::array<int, 3> col = start;
        int ende = laenge;
        // Runs from the far end (bottom or right) back to 0 and needs s above 0 to finish. The
        // colour is worked out after its strip is painted and so serves the next one: with a
        // length of 100, s = 4 and a channel rising by 100, the first two strips have the start
        // value, the third start + 4, the fourth start + 8. The strip for pos = 0 lies outside the
        // face.
        for (int pos = laenge; pos >= 0; pos -= s) {
            const QColor farbe = pinselFarbe(col[0], col[1], col[2]);
            if (waagrecht)
                p.fillRect(0, ende - s, W, s, farbe);
            else
                p.fillRect(ende - s, 0, s, H, farbe);
            ende -= s;
            // Each channel is computed from the start value and not from the previous strip, so
            // rounding does not add up. A channel for which rundePassend returns nothing keeps its
            // last value.
            for (size_t i = 0; i < 3; ++i)
                if (auto v = rundePassend<int16_t>(static_cast<double>(laenge - pos) * diff[i] / laenge + start[i]))
                    col[i] = *v;
        }
    }
    if (f.title.isEmpty())
        return;
    const QFont schrift = titelSchrift(f.schrift, p.device()->logicalDpiY(), f.schrift.bold());
    const int tw = titelBreite(p, f.title, schrift);
    // For styles 1 and 2 the vertical position grows with the title's width: a title 60 pixels
    // wide starts at y = 76.
    switch (f.style) {
    case 0: malTitelAn(p, QPointF(4, H - 14), false, f.title, schrift, f.titelFarbe); break;
    case 1: malTitelAn(p, QPointF(W - 16, tw + 16), true, f.title, schrift, f.titelFarbe); break;
    case 2: malTitelAn(p, QPointF(2, tw + 16), true, f.title, schrift, f.titelFarbe); break;
    default: malTitelAn(p, QPointF(4, 12), false, f.title, schrift, f.titelFarbe); break;
    }
}

// These codes are what sendmsg tells apart. "-" and the empty result match none of its branches,
// so a neighbour then keeps its geometry.
QString nachbarCode(int16_t style)
{
    switch (style) {
    case 0: return QStringLiteral("gu");
    case 1: return QStringLiteral("gr");
    case 2: return QStringLiteral("gl");
    case 3: return QStringLiteral("go");
    case 4: return QStringLiteral("-");
    default: return {};
    }
}

// ---- Set-up

ctlFlip::ctlFlip(QWidget* parent) : QWidget(parent)
{
    setProperty("tegrionTyp", QStringLiteral("CTLFLIP"));
    // The base class setter is called directly because the control's own setFont would also emit
    // PropertyChanged.
    QWidget::setFont(windowsSchrift(QStringLiteral("Arial"), 8.25));
    setAutoFillBackground(false);

    Image1[0] = new QLabel(this);
    Image1[0]->setObjectName(QStringLiteral("Image1(0)"));
    Image1[0]->hide();
    // Without this the label would get no DragEnter, which eventFilter answers while the panel is
    // collapsed.
    Image1[0]->setAcceptDrops(true);
    Image1[0]->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &ctlFlip::hoverTick);
    // Only the hover timer runs from the start; the other two wait for startCloseTimer and
    // doBlink.
    Timer1->start();
    CLoseTimer = new QTimer(this);
    CLoseTimer->setObjectName(QStringLiteral("CLoseTimer"));
    CLoseTimer->setInterval(2000);
    connect(CLoseTimer, &QTimer::timeout, this, &ctlFlip::closeTick);
    BlinkTimer = new QTimer(this);
    BlinkTimer->setObjectName(QStringLiteral("BlinkTimer"));
    BlinkTimer->setInterval(400);
    connect(BlinkTimer, &QTimer::timeout, this, &ctlFlip::blink);

    takt_ = new Bildtakt(this);

    // The values of a new instance.
    setGradientStartColor(NeueStartfarbe);
    // setzeFarbe returns early for a colour the field already holds, so the setter would leave
    // endRGB unfilled here.
    if (auto rgb = farbAnteile(GradientEndColor_))
        endRGB = *rgb;
    setBackColor(backColor_);
}

ctlFlip::~ctlFlip() = default;

QFont ctlFlip::ambientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

void ctlFlip::InitProperties() { QWidget::setFont(ambientFont()); }

// ---- The forwarded surface

void ctlFlip::setBackColor(int32_t farbe)
{
    backColor_ = farbe;
    if (uebersetzeFarbe(farbe)) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qFarbe(farbe));
        setPalette(pal);
    }
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void ctlFlip::setForeColor(int32_t farbe)
{
    foreColor_ = farbe;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void ctlFlip::setEnabled(bool an)
{
    QWidget::setEnabled(an);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void ctlFlip::setMousePointer(int16_t wert)
{
    mousePointer_ = wert;
    emit PropertyChanged(QStringLiteral("MousePointer"));
}

QString ctlFlip::FontName() const { return font().family(); }

void ctlFlip::setFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(installierteFamilie(name));
    QWidget::setFont(f);
    emit PropertyChanged(QStringLiteral("FontName"));
}

float ctlFlip::FontSize() const { return static_cast<float>(font().pointSizeF()); }

void ctlFlip::setFontSize(float punkte)
{
    // A size of 0 or less leaves the font as it is, but the change is still announced.
    if (punkte > 0) {
        QFont f = font();
        f.setPointSizeF(static_cast<double>(punkte));
        QWidget::setFont(f);
    }
    emit PropertyChanged(QStringLiteral("FontSize"));
}

void ctlFlip::setFontBold(bool an)
{
    QFont f = font();
    f.setBold(an);
    QWidget::setFont(f);
    emit PropertyChanged(QStringLiteral("FontBold"));
}

void ctlFlip::setFontItalic(bool an)
{
    QFont f = font();
    f.setItalic(an);
    QWidget::setFont(f);
    emit PropertyChanged(QStringLiteral("FontItalic"));
}

void ctlFlip::setFont(const QFont& schrift)
{
    QWidget::setFont(schrift);
    emit PropertyChanged(QStringLiteral("Font"));
}

void ctlFlip::setBackStyle(int16_t wert)
{
    backStyle_ = wert;
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void ctlFlip::setBorderStyle(int16_t wert)
{
    borderStyle_ = wert;
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

// ---- Own properties

void ctlFlip::setStyle(int16_t wert)
{
    Style_ = wert;
    emit PropertyChanged(QStringLiteral("Style"));
}

void ctlFlip::setNoSmooth(uint8_t wert)
{
    noSmooth_ = wert;
    emit PropertyChanged(QStringLiteral("NoSmooth"));
}

// Both go through resize, so resizeEvent and the size watch in hoverTick notice the change like
// any other.
void ctlFlip::setNHeight(int32_t wert) { resize(width(), std::max(0, wert)); }
void ctlFlip::setNWidth(int32_t wert) { resize(std::max(0, wert), height()); }

void ctlFlip::setLabelColor(int32_t farbe)
{
    LabelColor_ = farbe;
    emit PropertyChanged(QStringLiteral("LabelColor"));
    Draw();
}

void ctlFlip::setTitle(const QString& text)
{
    Title_ = text;
    emit PropertyChanged(QStringLiteral("Title"));
    Draw();
}

// Keeps the colour number and its RGB parts in step for both gradient ends. An unchanged colour
// costs no redraw, and one that cannot be translated is stored while the parts keep their last
// values.
void ctlFlip::setzeFarbe(int32_t& feld, core::PanelRGB& teile, int32_t farbe)
{
    if (farbe == feld)
        return;
    feld = farbe;
    if (auto rgb = farbAnteile(farbe))
        teile = *rgb;
    Draw();
}

void ctlFlip::setGradientStartColor(int32_t farbe) { setzeFarbe(GradientStartColor_, startRGB, farbe); }
void ctlFlip::setGradientEndColor(int32_t farbe) { setzeFarbe(GradientEndColor_, endRGB, farbe); }

void ctlFlip::setNoGradient(int16_t wert)
{
    noGradient_ = wert != 0;
    Draw();
}

void ctlFlip::setGriffSteht(int16_t wert)
{
    GriffSteht_ = wert;
    emit PropertyChanged(QStringLiteral("GriffSteht"));
    Draw();
}

void ctlFlip::setPicholder(Picholder* holder)
{
    Picholder_ = holder;
    emit PropertyChanged(QStringLiteral("Picholder"));
}

Picholder* ctlFlip::picholder() const { return Picholder_.data(); }

// ---- Drawing

FlipFlaeche ctlFlip::flaeche() const
{
    FlipFlaeche f;
    f.style = Style_;
    f.noGradient = noGradient_;
    f.start = startRGB;
    f.ende = endRGB;
    f.title = Title_;
    f.schrift = font();
    f.titelFarbe = qFarbe(LabelColor_);
    return f;
}

// Paints at the widget's size, whatever the size of the device, so a larger device is filled only
// in its upper left part.
void ctlFlip::Draw(QPaintDevice& geraet)
{
    QPainter p(&geraet);
    malFlipGesicht(p, width(), height(), flaeche());
}

// Brings the buffer to the widget's size and paints the face into it. While isDrawing is set, a
// paintEvent only copies the buffer and does not start another drawing.
void ctlFlip::Draw()
{
    isDrawing = true;
    if (buffer.size() != size()) {
        // The persistent image keeps what it held; new parts show the back colour.
        QImage neu(size(), QImage::Format_RGB32);
        // A width or height of 0 makes a null image; the buffer is then null too and nothing is
        // painted until the widget has an area again.
        if (!neu.isNull()) {
            neu.fill(qFarbe(backColor_));
            if (!buffer.isNull()) {
                QPainter p(&neu);
                p.drawImage(0, 0, buffer);
            }
        }
        buffer = neu;
    }
    if (!buffer.isNull())
        Draw(buffer);
    // After a drawing in a known style ForeColor reads as the label colour, whatever was set
    // before.
    if (Style_ >= 0 && Style_ <= 4)
        foreColor_ = LabelColor_;
    // When paintEvent is the caller no update may be asked for, or every paint would schedule the
    // next one.
    if (!imPaint_)
        update();
    isDrawing = false;
}

void ctlFlip::paintEvent(QPaintEvent* event)
{
    if (!isDrawing) {
        imPaint_ = true;
        Draw();
        imPaint_ = false;
        // Goes out after the face is drawn and before the buffer is copied to the screen.
        emit Paint();
    }
    QPainter p(this);
    p.drawImage(event->rect(), buffer, event->rect());
}

void ctlFlip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // hoverTick sets noResizeEvent around its own resize call and emits the signal itself.
    if (!noResizeEvent)
        emit Resize();
}

// ---- Collapsing and expanding

bool ctlFlip::animiert() const { return takt_->laeuft(); }

// Leaves out the grip, which must stay reachable on a collapsed panel, and children that are
// windows of their own.
void ctlFlip::zeigeInhalt(bool sichtbar)
{
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != Image1[0] && !w->isWindow())
            w->setVisible(sichtbar);
}

void ctlFlip::flip()
{
    // A second flip during a run is dropped, not queued; State_ still holds the old value until
    // the run ends.
    if (animiert())
        return;
    if (State_ == 0) {
        // The full size is remembered in twips, height for horizontal styles and width for the
        // others, and is the target of the next expansion.
        savedSize = static_cast<float>((quer(Style_) ? height() : width()) * TwipsProPixel);
        // The content disappears only once the panel is small. State_ and the geometry are final
        // before the neighbours and the listeners of flipDone hear of it.
        sizeme(savedSize, ZuDicke, 1, Style_, noSmooth_, [this] {
            State_ = 1;
            zeigeInhalt(false);
            doArrange(nachbarCode(Style_));
            emit flipDone();
        });
    } else {
        // Shown before the run starts, so the content comes into view as the panel grows.
        zeigeInhalt(true);
        sizeme(ZuDicke, savedSize, 1, Style_, noSmooth_, [this] {
            State_ = 0;
            zeigeInhalt(true);
            doArrange(nachbarCode(Style_));
            emit flipDone();
        });
    }
}

// A running animation is brought to its end first; otherwise the comparison would see the old
// State_ and flip would turn the call away. flip leaves 0 or 1 in State_, so another value differs
// from both and causes a flip.
void ctlFlip::setStatus(uint8_t wert)
{
    takt_->vollende();
    if (wert != State_)
        flip();
}

// Turns a size in twips into pixels and applies it at the edge that moves. Styles 0 and 1 keep
// their top left corner. Styles 2 and 3 keep the far edge: with fernKante_ = 300 and 40 pixels,
// style 2 puts x at 260. Other styles keep their size.
void ctlFlip::setzeGroesse(float i, int16_t style)
{
    const int px = std::max(0, rundeBegrenzt(static_cast<double>(i) / TwipsProPixel));
    switch (style) {
    case 0: resize(width(), px); break;
    case 1: resize(px, height()); break;
    case 2: setGeometry(fernKante_ - px, y(), px, height()); break;
    case 3: setGeometry(x(), fernKante_ - px, width(), px); break;
    default: break;
    }
    update();
    // The parent has to repaint the area that a shrinking panel uncovers.
    if (parentWidget())
        parentWidget()->update();
}

// Takes the size from von to bis in steps of a tenth and then calls danach once. A smooth value
// other than 0 means the opposite of its name: the size jumps at once. A typ other than 1 changes
// nothing and just calls danach. Without those shortcuts the call returns before the run is over.
void ctlFlip::sizeme(float von, float bis, int16_t typ, int16_t style, uint8_t smooth, std::function<void()> danach)
{
    const auto fertig = [danach] {
        if (danach)
            danach();
    };
    if (typ != 1) {
        fertig();
        return;
    }
    // Taken before the first resize, since setzeGroesse moves x or y during the run and needs the
    // edge as it was.
    fernKante_ = style == 2 ? x() + width() : y() + height();
    if (smooth != 0) {
        setzeGroesse(bis, style);
        fertig();
        return;
    }
    double schritt = (static_cast<double>(bis) - von) / 10.0;
    // Equal sizes would give a step of 0. With 1 the first frame is already past bis, so anzahl
    // stays 0, no size is set and only danach runs.
    if (schritt == 0)
        schritt = 1;
    // Frames while i has not passed bis; a hair of tolerance keeps the tenth step.
    const double toleranz = std::abs(schritt) * 1e-6;
    int anzahl = 0;
    // Counts the frames: from 1000 to 200 the step is -80, the sizes run 920, 840 down to 200, and
    // the eleventh, 120, is past the end, so anzahl is 10.
    while (anzahl < 20) {
        const double i = von + (anzahl + 1) * schritt;
        if (schritt > 0 ? i > bis + toleranz : i < bis - toleranz)
            break;
        ++anzahl;
    }
    // The callbacks run after sizeme has returned, so the numbers are captured by value. Frame k =
    // 0 is already one step away from von.
    const auto groesse = [von, schritt](int k) { return static_cast<float>(von + (k + 1) * schritt); };
    takt_->starte(
        anzahl, [this, groesse, style](int k) { setzeGroesse(groesse(k), style); },
        [this, groesse, style, anzahl, fertig] {
            // A run ended early still arrives at its last size.
            if (anzahl > 0)
                setzeGroesse(groesse(anzahl - 1), style);
            fertig();
        });
}

// Calls sendmsg by name, so a neighbour can be of any class that has it as an invokable method
// with these parameters. The direct connection means they are resized before this returns.
// Destroyed neighbours read as null and are skipped; a handler must not change after_ during the
// loop.
void ctlFlip::doArrange(const QString& was)
{
    for (const QPointer<QObject>& nachbar : after_)
        if (nachbar)
            QMetaObject::invokeMethod(nachbar.data(), "sendmsg", Qt::DirectConnection, Q_ARG(QString, was),
                                      Q_ARG(QWidget*, this));
}

// Fits this control to the edge of c that faces it and keeps its own opposite edge. With x = 200,
// a width of 300 and c ending at 240, "gr" gives x = 240 and a width of 260. Both need the same
// parent, because positions are compared in parent coordinates. Where c covers the whole extent
// the size becomes 0, not negative.
void ctlFlip::sendmsg(const QString& a, QWidget* c)
{
    if (!c)
        return;
    QRect r = geometry();
    if (a == QLatin1String("gl")) {
        r.setWidth(std::max(0, c->x() - r.x()));
    } else if (a == QLatin1String("gr")) {
        const int e = c->x() + c->width();
        r = QRect(e, r.y(), std::max(0, r.x() + r.width() - e), r.height());
    } else if (a == QLatin1String("go")) {
        r.setHeight(std::max(0, c->y() - r.y()));
    } else if (a == QLatin1String("gu")) {
        const int e = c->y() + c->height();
        r = QRect(r.x(), e, r.width(), std::max(0, r.y() + r.height() - e));
    }
    setGeometry(r);
    update();
}

// A call while the timer runs starts the two seconds anew.
void ctlFlip::startCloseTimer() { CLoseTimer->start(); }

void ctlFlip::closeTick()
{
    // The timer repeats by itself; stopping it here makes it fire once per start. A panel that is
    // already collapsed stays so, since flip would expand it.
    CLoseTimer->stop();
    if (State_ == 0)
        flip();
}

// ---- Grip, hover and blinking

void ctlFlip::wegausser(int16_t w, const QString& wo)
{
    QLabel* griff = Image1[0];
    // The hover tick sets the grip five times a second: only a change may repaint it.
    if (w == -1) {
        if (!griff->pixmap().isNull() || !griff->text().isEmpty())
            griff->clear();
        return;
    }
    if (!Picholder_)
        return;
    const QPixmap bild = Picholder_->getPicture(w);
    // cacheKey is the same only for the same pixmap contents, so an unchanged picture is not set
    // again.
    if (griff->pixmap().cacheKey() != bild.cacheKey())
        griff->setPixmap(bild);
    if (!bild.isNull())
        griff->resize(bild.size());
    if (w < -1)
        return;
    const double d = GriffDicke;
    const double SW = width(), SH = height();
    const double gw = griff->width(), gh = griff->height();
    // GriffSteht_ swaps the edge: on a panel 200 x 100 with a grip 20 wide, "u" gives x = 90 and y
    // = 100 - 9 = 91, or y = 0 when it is set.
    const bool steht = GriffSteht_ != 0;
    QPointF ziel(0, 0);
    if (wo == QLatin1String("u"))
        ziel = {SW / 2 - gw / 2, steht ? 0 : SH - d};
    else if (wo == QLatin1String("o"))
        ziel = {SW / 2 - gw / 2, steht ? SH - d : 0};
    else if (wo == QLatin1String("r"))
        ziel = {steht ? 0 : SW - d, SH / 2 - gh / 2};
    else if (wo == QLatin1String("l"))
        ziel = {steht ? SW - d : 0, SH / 2 - gh / 2};
    const QPoint punkt(rundeBegrenzt(ziel.x()), rundeBegrenzt(ziel.y()));
    if (griff->pos() != punkt) {
        griff->move(punkt);
        griff->show();
        griff->update();
    }
    gripIndex = 0;
}

// Without a window the remembered position is returned in screen coordinates, else in those of the
// window.
int32_t ctlFlip::MouseX(QWidget* fenster)
{
    const QPoint p = gemerkteZeigerPosition();
    return fenster ? fenster->mapFromGlobal(p).x() : p.x();
}

int32_t ctlFlip::MouseY(QWidget* fenster)
{
    const QPoint p = gemerkteZeigerPosition();
    return fenster ? fenster->mapFromGlobal(p).y() : p.y();
}

void ctlFlip::hoverTick()
{
    const int x = MouseX(this);
    const int y = MouseY(this);
    const QRect g = Image1[0]->geometry();
    // The offset selects the highlighted picture: for style 1 collapsed the base is 1, so the grip
    // shows picture 5 under the pointer and 1 otherwise.
    hoverOffset = x >= g.x() && x <= g.x() + g.width() && y >= g.y() && y <= g.y() + g.height() ? 4 : 0;
    // A negative base is passed on without the offset, as -1 + 4 would name a picture instead of
    // clearing the grip.
    if (auto wahl = griffWahl(Style_, State_, false))
        wegausser(wahl->basis < 0 ? wahl->basis : static_cast<int16_t>(wahl->basis + hoverOffset),
                  QString::fromLatin1(wahl->wo));
    // Size watch: a size changed from outside raises Resize once more.
    const int32_t w = width() * TwipsProPixel;
    const int32_t h = height() * TwipsProPixel;
    if (w != lastWidth || h != lastHeight) {
        // The flag silences resizeEvent, so this tick emits Resize exactly once.
        noResizeEvent = true;
        resize(size());
        noResizeEvent = false;
        emit Resize();
    }
    lastWidth = w;
    lastHeight = h;
}

// Both timers set the grip through wegausser and would overwrite each other, so one always stops
// when the other starts. Ending the blinking also restarts a hover timer that t1 had stopped.
void ctlFlip::doBlink(int16_t anaus)
{
    if (anaus != 0) {
        BlinkTimer->start();
        Timer1->stop();
    } else {
        BlinkTimer->stop();
        Timer1->start();
    }
}

void ctlFlip::blink()
{
    // Alternates between 0 and 4 with every tick, so a base of 3 shows pictures 7 and 3 in turn.
    blinkPhase = blinkPhase == 0 ? 4 : 0;
    if (auto wahl = griffWahl(Style_, State_, true))
        wegausser(wahl->basis < 0 ? wahl->basis : static_cast<int16_t>(wahl->basis + blinkPhase),
                  QString::fromLatin1(wahl->wo));
}

// Stopping the hover timer also stops the size watch in hoverTick; a running blink timer is not
// touched.
void ctlFlip::t1(int16_t i)
{
    if (i != 0)
        Timer1->start();
    else
        Timer1->stop();
}

// ---- Events of the surface and the grip

bool ctlFlip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1[0]) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            // Only a left release on the grip flips, so dragging off it before letting go cancels.
            // Releases of other buttons are consumed as well.
            if (m->button() == Qt::LeftButton && Image1[0]->rect().contains(m->position().toPoint()))
                flip();
            return true;
        }
        if (event->type() == QEvent::DragEnter && State_ == 1) {
            platform::ui().messageBox(QStringLiteral("!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                                      QString(), 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {
// The values are bits and add up: left and right together give 3.
int knopf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
// Bits as well: Shift with Ctrl gives 3.
int umschalt(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

void ctlFlip::mausEreignis(QMouseEvent* event, int art)
{
    // A move event carries no single button, so it reports all that are held; press and release
    // report the one that changed.
    int button = knopf(art == 1 ? event->buttons() : Qt::MouseButtons(event->button()));
    int shift = umschalt(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    if (art == 0)
        emit MouseDown(button, shift, x, y);
    else if (art == 1)
        emit MouseMove(button, shift, x, y);
    else
        emit MouseUp(button, shift, x, y);
}

void ctlFlip::mousePressEvent(QMouseEvent* event) { mausEreignis(event, 0); }
void ctlFlip::mouseMoveEvent(QMouseEvent* event) { mausEreignis(event, 1); }
void ctlFlip::mouseReleaseEvent(QMouseEvent* event)
{
    mausEreignis(event, 2);
    // Click follows MouseUp, for any button, and only when the pointer is still inside.
    if (rect().contains(event->position().toPoint()))
        emit Click();
}
// Qt sends this in place of the second press, so that press emits DblClick without a MouseDown;
// its release still emits MouseUp and Click.
void ctlFlip::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

void ctlFlip::keyPressEvent(QKeyEvent* event)
{
    int code = event->key();
    int shift = umschalt(event->modifiers());
    emit KeyDown(code, shift);
    // Keys without text, such as the arrows, emit only KeyDown. Of longer text just the first
    // UTF-16 unit is passed on.
    if (!event->text().isEmpty()) {
        int ascii = event->text().at(0).unicode();
        emit KeyPress(ascii);
    }
}

void ctlFlip::keyReleaseEvent(QKeyEvent* event)
{
    int code = event->key();
    int shift = umschalt(event->modifiers());
    emit KeyUp(code, shift);
}

// ---- Stored properties

void ctlFlip::readProperties(const PropertyStore& store)
{
    const auto lies = [&](const char* key, const QVariant& vorgabe, auto umwandeln, auto setzen) {
        // A stored value that cannot be converted is passed over, and the field keeps what it had.
        if (auto v = umwandeln(store.read(QString::fromLatin1(key), vorgabe)))
            setzen(*v);
    };
    lies("BackColor", Schaltflaeche, alsLong, [&](int32_t v) {
        backColor_ = v;
        if (uebersetzeFarbe(v)) {
            QPalette pal = palette();
            pal.setColor(QPalette::Window, qFarbe(v));
            setPalette(pal);
        }
    });
    lies("ForeColor", Schaltflaechentext, alsLong, [&](int32_t v) { foreColor_ = v; });
    lies("Enabled", true, alsBoolean, [&](bool v) { QWidget::setEnabled(v); });
    lies("MousePointer", 0, alsInteger, [&](int16_t v) { mousePointer_ = v; });
    // The font entries are gathered in f and set once, so a missing conversion leaves just that
    // trait unchanged.
    QFont f = font();
    lies("FontName", QStringLiteral("Arial"), alsText, [&](const QString& v) {
        f.setFamily(installierteFamilie(v.isEmpty() ? QStringLiteral("Arial") : v));
    });
    lies("FontSize", 8, alsSingle, [&](float v) {
        if (v > 0)
            f.setPointSizeF(static_cast<double>(v));
    });
    lies("FontBold", false, alsBoolean, [&](bool v) { f.setBold(v); });
    lies("FontItalic", false, alsBoolean, [&](bool v) { f.setItalic(v); });
    QWidget::setFont(f);
    lies("ScaleLeft", 0, alsSingle, [&](float v) { scaleLeft_ = v; });
    lies("ScaleTop", 0, alsSingle, [&](float v) { scaleTop_ = v; });
    lies("ScaleWidth", 2910, alsSingle, [&](float v) { scaleWidth_ = v; });
    lies("ScaleHeight", 4425, alsSingle, [&](float v) { scaleHeight_ = v; });
    lies("ScaleMode", 1, alsInteger, [&](int16_t v) { scaleMode_ = v; });
    // Read after the single font entries and replaces the font built from them; its default is the
    // ambient font.
    const QVariant schrift = store.read(QStringLiteral("Font"), ambientFont());
    if (schrift.canConvert<QFont>())
        QWidget::setFont(schrift.value<QFont>());
    lies("BackStyle", 1, alsInteger, [&](int16_t v) { backStyle_ = v; });
    lies("BorderStyle", 0, alsInteger, [&](int16_t v) { borderStyle_ = v; });
    lies("Style", 0, alsInteger, [&](int16_t v) { Style_ = v; });
    lies("State", 0, alsByte, [&](uint8_t v) { State_ = v; });
    lies("LabelColor", 0, alsLong, [&](int32_t v) { LabelColor_ = v; });
    lies("Title", QStringLiteral("Titel"), alsText, [&](const QString& v) { Title_ = v; });
    lies("NoSmooth", 0, alsByte, [&](uint8_t v) { noSmooth_ = v; });
    // The gradient colours use their setters because the RGB parts must be filled along with the
    // numbers.
    lies("GradientStartColor", NeueStartfarbe, alsLong, [&](int32_t v) { setGradientStartColor(v); });
    lies("GradientEndColor", 0, alsLong, [&](int32_t v) { setGradientEndColor(v); });
    // Depends on Style_, so it has to come after that entry: styles 1 and 2 remember the width, 0
    // and 3 the height.
    if (Style_ >= 0 && Style_ <= 3)
        savedSize = static_cast<float>((Style_ == 1 || Style_ == 2 ? width() : height()) * TwipsProPixel);
    Picholder_ = alsObjekt<Picholder>(store.read(QStringLiteral("Picholder"), objektWert(nullptr)));
    lies("GriffSteht", 0, alsInteger, [&](int16_t v) { GriffSteht_ = v; });
    lies("NoGradient", false, alsBoolean, [&](bool v) { noGradient_ = v; });
    Draw();
}

// Listeners get the store before the control writes its own entries. Where an entry has a default
// here and in readProperties, such as 2910 for ScaleWidth, the two belong together: change one and
// the other has to follow.
void ctlFlip::writeProperties(PropertyStore& store)
{
    emit WriteProperties(store);
    const QFont ambient = ambientFont();
    store.write(QStringLiteral("BackColor"), backColor_, Schaltflaeche);
    store.write(QStringLiteral("ForeColor"), foreColor_, Schaltflaechentext);
    store.write(QStringLiteral("Enabled"), isEnabled(), true);
    store.write(QStringLiteral("MousePointer"), integerWert(mousePointer_), integerWert(0));
    store.write(QStringLiteral("FontName"), FontName(), QString());
    store.write(QStringLiteral("FontSize"), singleWert(FontSize()), singleWert(0));
    store.write(QStringLiteral("FontBold"), FontBold(), false);
    store.write(QStringLiteral("FontItalic"), FontItalic(), false);
    store.write(QStringLiteral("ScaleLeft"), singleWert(scaleLeft_), singleWert(0));
    store.write(QStringLiteral("ScaleTop"), singleWert(scaleTop_), singleWert(0));
    store.write(QStringLiteral("ScaleWidth"), singleWert(scaleWidth_), singleWert(2910));
    store.write(QStringLiteral("ScaleHeight"), singleWert(scaleHeight_), singleWert(4425));
    store.write(QStringLiteral("ScaleMode"), integerWert(scaleMode_), integerWert(1));
    store.write(QStringLiteral("Font"), font(), ambient);
    store.write(QStringLiteral("BackStyle"), integerWert(backStyle_), integerWert(1));
    store.write(QStringLiteral("BorderStyle"), integerWert(borderStyle_), integerWert(0));
    store.write(QStringLiteral("Style"), integerWert(Style_), integerWert(0));
    store.write(QStringLiteral("NoSmooth"), byteWert(noSmooth_), byteWert(0));
    store.write(QStringLiteral("State"), byteWert(State_), byteWert(0));
    store.write(QStringLiteral("LabelColor"), LabelColor_, 0);
    store.write(QStringLiteral("Title"), Title_, QStringLiteral("Titel"));
    store.write(QStringLiteral("GradientStartColor"), GradientStartColor_, NeueStartfarbe);
    store.write(QStringLiteral("GradientEndColor"), GradientEndColor_, 0);
    store.write(QStringLiteral("Picholder"), objektWert(Picholder_.data()), objektWert(nullptr));
    store.write(QStringLiteral("GriffSteht"), integerWert(GriffSteht_));
    store.write(QStringLiteral("NoGradient"), noGradient_);
}

} // namespace controls

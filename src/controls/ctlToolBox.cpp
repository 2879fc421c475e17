/*
 * Implements a panel widget that paints its face into an image, toggles between sizes and loads
 * and saves its settings through a PropertyStore. Changes reach the screen in two ways: Draw
 * repaints buffer at once, while veralte only marks it stale and leaves the drawing to the next
 * paintEvent, which then copies buffer to the widget. Gradient colours are held twice, as the
 * stored number and as the channel parts the painter needs, and prepareGradient realigns the two
 * after direct field writes. Style_ decides whether height (0) or width (otherwise) is remembered
 * in expandedSize, in twips.
 */
#include "ctlToolBox.h"
#include "ControlsState.h"
#include "Farben.h"
#include "Picholder.h"
#include "Schriften.h"
#include "ToolBoxGesicht.h"
#include "ToolBoxRegeln.h"
#include "Bildtakt.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

namespace controls {

namespace {

// Shared by Initialize and readProperties, so a fresh panel and one whose store lacks the two keys
// start from the same border and container colour.
constexpr int32_t Grau = 8421504;


} // namespace

ctlToolBox::ctlToolBox(QWidget* parent) : QWidget(parent)
{
    // The surface: white, in pixels, Arial 8.25 until Initialize replaces it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(false);
    // The base class call is deliberate here and in Initialize: the panel's own setFont would also
    // mark the face stale and emit PropertyChanged.
    QWidget::setFont(windowsSchrift(QStringLiteral("Arial"), 8.25));

    // Every move over the surface raises MouseOver, pressed or not; drops are sorted by
    // their data.
    setMouseTracking(true);
    setAcceptDrops(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &ctlToolBox::Timer1_Timer);
    // Runs from construction on, ten ticks a second, but the first tick needs the event loop and
    // so finds the constructor finished.
    Timer1->start();
    // Must exist before the first setStatus and until the destructor body has run, since both call
    // it without a null check.
    takt_ = new Bildtakt(this);

    ImgToggle[0] = new QLabel(this);
    ImgToggle[0]->setObjectName(QStringLiteral("ImgToggle(0)"));
    ImgToggle[0]->setGeometry(0, 0, 16, 16);
    ImgToggle[0]->setPixmap(eingebautesToggleBild());
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(0, 0, 16, 16);
    imgIcon->setPixmap(eingebautesIconBild());
    for (QLabel* bild : {ImgToggle[0], imgIcon}) {
        // Mouse tracking is not inherited by child widgets, and a label receives the mouse events
        // over its own area, so each picture needs tracking and the filter for the panel to notice
        // the pointer there.
        bild->setMouseTracking(true);
        bild->installEventFilter(this);
    }

    buffer = QImage(size(), QImage::Format_RGB32);
    buffer.fill(qFarbe(Schaltflaeche));

    // Comes last because its colour setters already call Draw, which paints into buffer.
    Initialize();
}

ctlToolBox::~ctlToolBox()
{
    // No frame of a running animation may reach a panel half torn down.
    takt_->abbreche();
}

// Kept as images: a pixmap must not outlive the application object.
QPixmap ctlToolBox::eingebautesToggleBild()
{
    // Made once, on the first call, from a temporary Picholder and then shared by all panels; each
    // call builds a new pixmap from it.
    static const QImage bild = Picholder().getToggle(0).toImage();
    return QPixmap::fromImage(bild);
}

QPixmap ctlToolBox::eingebautesIconBild()
{
    static const QImage bild = Picholder().getToggle(7).toImage();
    return QPixmap::fromImage(bild);
}

// Sets the starting values. Most go straight into the fields; the final prepareGradient and Draw
// then bring the derived colours and the face into line with them.
void ctlToolBox::Initialize()
{
    // Any nonzero value means bold, as Draw compares with 0.
    FBold_ = -1;
    QWidget::setFont(windowsSchrift(QStringLiteral("Arial"), 10));
    // A height already set is kept; only 0 is replaced, because Resize subtracts this strip from
    // the width or height to place the icon.
    if (tHeight_ == 0)
        tHeight_ = 18;
    Title_.clear();
    TitleAlign_ = 1;
    // Sizes are remembered in twips: at 15 twips to the pixel, a panel 40 pixels high gives 600.
    expandedSize = static_cast<double>(height()) * TwipsProPixel;
    TitleBarBackColor_ = Fensterhintergrund;
    TitleBorderBackColor_ = Grau;
    ContainerBackColor_ = Grau;
    LabelColor_ = 0;
    Icon_.clear();
    Ravik_ = 127;
    noGradient_ = false;
    noSmooth_ = false;
    AutoSize_ = false;
    setGradientStartColor(farbeRGB(100, 100, 100));
    setGradientStartColor2(farbeRGB(100, 100, 100));
    setGradientStartColor3(farbeRGB(100, 100, 100));
    setGradientEndColor(farbeRGB(200, 200, 200));
    setGradientEndColor2(farbeRGB(200, 200, 200));
    setGradientEndColor3(farbeRGB(200, 200, 200));
    Style_ = 0;
    // Needed although the setters ran: setzeFarbe returns early when a field already holds the
    // value, which would leave its channel parts untouched.
    prepareGradient();
    Draw();
}

// Without a parent the font chosen by Initialize stays.
void ctlToolBox::InitProperties()
{
    if (parentWidget())
        QWidget::setFont(parentWidget()->font());
}

// ---- Colours

void ctlToolBox::teileFarbe(int32_t farbe, core::PanelRGB& teile)
{
    // A colour that cannot be translated leaves the previous channel parts in place, so the
    // painter keeps a usable gradient.
    if (auto rgb = farbAnteile(farbe))
        teile = *rgb;
}

// Common path of the six gradient setters. Setting the same number again costs no redraw, and no
// PropertyChanged is emitted here.
void ctlToolBox::setzeFarbe(int32_t& feld, core::PanelRGB& teile, int32_t farbe)
{
    if (farbe == feld)
        return;
    // The number is stored as given even when it has no translation, so writeProperties returns
    // exactly what was set.
    feld = farbe;
    teileFarbe(farbe, teile);
    Draw();
}

void ctlToolBox::setGradientStartColor(int32_t farbe) { setzeFarbe(GradientStartColor_, startRGB, farbe); }
void ctlToolBox::setGradientEndColor(int32_t farbe) { setzeFarbe(GradientEndColor_, endRGB, farbe); }
void ctlToolBox::setGradientStartColor2(int32_t farbe) { setzeFarbe(GradientStartColor2_, startRGB2, farbe); }
void ctlToolBox::setGradientEndColor2(int32_t farbe) { setzeFarbe(GradientEndColor2_, endRGB2, farbe); }
void ctlToolBox::setGradientStartColor3(int32_t farbe) { setzeFarbe(GradientStartColor3_, startRGB3, farbe); }
void ctlToolBox::setGradientEndColor3(int32_t farbe) { setzeFarbe(GradientEndColor3_, endRGB3, farbe); }

// Required after code that writes the colour fields directly, as readProperties does; until then
// the parts still describe the old colours.
void ctlToolBox::prepareGradient()
{
    teileFarbe(GradientStartColor_, startRGB);
    teileFarbe(GradientEndColor_, endRGB);
    teileFarbe(GradientStartColor2_, startRGB2);
    teileFarbe(GradientEndColor2_, endRGB2);
    teileFarbe(GradientStartColor3_, startRGB3);
    teileFarbe(GradientEndColor3_, endRGB3);
}

// ---- Drawing

float ctlToolBox::fbx(float a) { return controls::fbx(a); }

// Brings buffer to the widget's size and returns true if it was replaced, which tells Resize that
// the face must be redrawn. A matching size is left alone and gives false.
bool ctlToolBox::passeBufferAn()
{
    const QSize innen = size();
    if (buffer.size() == innen)
        return false;
    // A width or height of 0 yields a null image. The buffer then becomes null too, and Draw skips
    // its painting.
    QImage neu(innen, QImage::Format_RGB32);
    if (neu.isNull()) {
        buffer = QImage();
        return true;
    }
    // A picture box that keeps its drawing keeps what it held; new parts show its background.
    neu.fill(qFarbe(Schaltflaeche));
    // The old picture is copied unscaled to the top left: growing from 100 to 150 pixels wide
    // leaves a 50 pixel strip of background, and shrinking cuts off the rest.
    if (!buffer.isNull()) {
        QPainter p(&neu);
        p.drawImage(0, 0, buffer);
    }
    buffer = neu;
    return true;
}

// Repaints the whole face from the current fields. It may run outside a paint event because it
// paints into buffer and not onto the widget.
void ctlToolBox::Draw()
{
    // Keeps paintEvent from starting a second Draw while this one has a painter open on buffer.
    isDrawing = true;
    passeBufferAn();
    if (!buffer.isNull()) {
        const int W = buffer.width();
        const int H = buffer.height();
        QPainter p(&buffer);
        ToolBoxFlaeche f;
        f.style = Style_;
        f.noGradient = noGradient_;
        f.status = Status_;
        f.t = tHeight_;
        f.koerper = {startRGB, endRGB};
        f.titelOffen = {startRGB2, endRGB2};
        f.titelZu = {startRGB3, endRGB3};
        malToolBoxFlaeche(p, W, H, f);
        // Other Style values get the face but no title.
        if (Style_ >= 0 && Style_ <= 2) {
            // If the label colour cannot be translated, the title keeps the last text colour that
            // could.
            if (uebersetzeFarbe(LabelColor_))
                textFarbe_ = qFarbe(LabelColor_);
            QFont controlFont = font();
            controlFont.setBold(FBold_ != 0);
            // The font is sized for the resolution of buffer, the device it is painted on.
            const QFont schrift = titelSchrift(controlFont, buffer.logicalDpiY(), FBold_ != 0);
            malToolBoxTitel(p, W, Style_, Title_, schrift, textFarbe_);
        }
    }
    veraltet_ = false;
    // Inside the paint handler the face is shown right away; elsewhere a repaint is asked
    // for, which finds the buffer fresh and only shows it.
    if (!imPaint_)
        update();
    isDrawing = false;
}

// Cheaper than Draw when several properties change in a row: Qt merges the pending updates, so
// setting title, font and strip height together normally costs one redraw.
void ctlToolBox::veralte()
{
    veraltet_ = true;
    update();
}

void ctlToolBox::paintEvent(QPaintEvent* event)
{
    if (!isDrawing && (veraltet_ || buffer.size() != size())) {
        // Tells Draw not to call update, which would otherwise schedule another paint from within
        // this one.
        imPaint_ = true;
        Draw();
        imPaint_ = false;
    }
    QPainter p(this);
    // Copies only the exposed rectangle; source and target coordinates agree because buffer has
    // the widget's size.
    p.drawImage(event->rect(), buffer, event->rect());
}

void ctlToolBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Resize();
}

// Places the two pictures at the ends of the title strip. With Style 0, a width of 200 and a strip
// of 18, the icon goes to x = 182; with Style 1 and a height of 200 it goes to y = 182; Style 2
// puts both at x = W − 18.
void ctlToolBox::Resize()
{
    const int W = width();
    const int H = height();
    const int t = tHeight_;
    switch (Style_) {
    case 0:
        ImgToggle[0]->move(0, 0);
        imgIcon->move(W - t, 0);
        break;
    case 1:
        ImgToggle[0]->move(0, 0);
        imgIcon->move(0, H - t);
        break;
    case 2:
        ImgToggle[0]->move(W - t, 0);
        imgIcon->move(W - t, H - t);
        break;
    default:
        break;
    }
    // Emitted before the buffer is fitted. If a slot calls Draw, that already fits the buffer, and
    // the check below then marks nothing stale.
    emit Resizes();
    // The face of a new size is drawn by the paint that follows.
    if (passeBufferAn())
        veraltet_ = true;
}

// ---- Properties

void ctlToolBox::setStatus(uint8_t strStatus)
{
    // A running toggle finishes first, so its events stay paired with its StatusChanged.
    takt_->vollende();
    // Stored before reToggle so that the toggle works from the new value.
    Status_ = strStatus;
    reToggle();
    emit PropertyChanged(QStringLiteral("Status"));
}

void ctlToolBox::setTitle(const QString& strTitle)
{
    Title_ = strTitle;
    veralte();
    emit PropertyChanged(QStringLiteral("Title"));
}

// Emits RavikChanged with the value before the change, even when old and new are equal.
void ctlToolBox::setRavik(int16_t wert)
{
    previousRavik = Ravik_;
    Ravik_ = wert;
    // The signal gets a copy, so nothing a slot does to its argument can reach previousRavik.
    int16_t vorher = previousRavik;
    emit RavikChanged(vorher);
}

void ctlToolBox::setTHeight(int16_t lbltitleHeight)
{
    tHeight_ = lbltitleHeight;
    veralte();
}

void ctlToolBox::setFBold(int16_t wert)
{
    FBold_ = wert;
    veralte();
}

void ctlToolBox::setNoGradient(int wert)
{
    noGradient_ = wert != 0;
    Draw();
}

void ctlToolBox::setNoSmooth(int wert)
{
    noSmooth_ = wert != 0;
    Draw();
}

void ctlToolBox::setAutoSize(int wert)
{
    AutoSize_ = wert != 0;
    // Only switching on adjusts the size; switching off leaves the panel as large as it is.
    if (AutoSize_)
        makeAutosize();
    Draw();
}

// The rearranging runs only on a real change of Style, and every nonzero Style takes the same
// branch. The remembered sizes are refreshed on each call, even for an unchanged value.
void ctlToolBox::setStyle(int16_t wert)
{
    if (wert != Style_) {
        Style_ = wert;
        if (wert != 0)
            switchrightup();
        else
            switchleftdown();
    }
    if (Style_ != 0) {
        // The current width counts for upright panels: 200 pixels become 3000 twips at 15 to the
        // pixel. fixedSize takes the design size for the same direction.
        expandedSize = static_cast<double>(width()) * TwipsProPixel;
        fixedSize = designWidth;
    } else {
        expandedSize = static_cast<double>(height()) * TwipsProPixel;
        fixedSize = designHeight;
    }
    veralte();
}

void ctlToolBox::setTitleAlign(int16_t TitleAlignment)
{
    // Values outside 1 to 3 are dropped without a signal, and the old alignment stays.
    if (TitleAlignment < 1 || TitleAlignment > 3)
        return;
    TitleAlign_ = TitleAlignment;
    emit PropertyChanged(QStringLiteral("TitleAlign"));
}

void ctlToolBox::setContainerBackColor(int32_t newColor)
{
    ContainerBackColor_ = newColor;
    // An untranslatable colour is still stored and signalled, but the palette keeps its last
    // background.
    if (uebersetzeFarbe(newColor)) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qFarbe(newColor));
        setPalette(pal);
    }
    emit PropertyChanged(QStringLiteral("ContainerBackColor"));
}

void ctlToolBox::setTitleBarBackColor(int32_t newColor)
{
    TitleBarBackColor_ = newColor;
    Draw();
    emit PropertyChanged(QStringLiteral("TitleBarBackColor"));
}

void ctlToolBox::setTitleBorderBackColor(int32_t newColor)
{
    TitleBorderBackColor_ = newColor;
    Draw();
    emit PropertyChanged(QStringLiteral("TitleBorderBackColor"));
}

void ctlToolBox::setLabelColor(int32_t newColor)
{
    LabelColor_ = newColor;
    Draw();
    emit PropertyChanged(QStringLiteral("LabelColor"));
}

// Shows the picture at pfad. An empty path clears the icon, while a failed read or decode logs the
// cause under the name in routine and leaves the old picture.
void ctlToolBox::ladeIcon(const QString& pfad, const QString& routine)
{
    if (pfad.isEmpty()) {
        imgIcon->clear();
        return;
    }
    // Read through the platform's walk, decoded from memory.
    QByteArray bytes;
    QString grund;
    // The result needs no check here: failed reading ends in a null image below, and grund holds
    // the cause.
    platform::readFileBytes(platform::resolvePath(pfad), bytes, &grund);
    QBuffer puffer(&bytes);
    // Opens the buffer itself and recognises the format from the bytes, as no file name is given.
    QImageReader leser(&puffer);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        // A read error takes precedence over the decoder's message, which would only report the
        // lack of image data.
        prott(QStringLiteral("F:") + routine + QLatin1Char(' ') + (grund.isEmpty() ? leser.errorString() : grund));
        return;
    }
    imgIcon->setPixmap(QPixmap::fromImage(bild));
}

// A path to a file that does not exist is ignored and the old icon kept; an empty path is accepted
// and removes the icon.
void ctlToolBox::setIcon(const QString& ImagePath)
{
    if (!ImagePath.isEmpty() && !platform::fileExists(ImagePath))
        return;
    // The path is kept even if decoding then fails, so Icon_ may name a file other than the one
    // shown.
    Icon_ = ImagePath;
    ladeIcon(ImagePath, QStringLiteral("Let Icon"));
    emit PropertyChanged(QStringLiteral("Icon"));
}

void ctlToolBox::setPicholder(Picholder* New_Picholder)
{
    Picholder_ = New_Picholder;
    emit PropertyChanged(QStringLiteral("Picholder"));
}

Picholder* ctlToolBox::picholder() const { return Picholder_.data(); }

float ctlToolBox::Top() const { return static_cast<float>(y()); }
float ctlToolBox::Left() const { return static_cast<float>(x()); }
// In twips, unlike Top and Left, which are pixels. writeProperties stores this value and
// readProperties divides it back: 40 pixels are saved as 600 and read as 40 again.
float ctlToolBox::Height() const { return static_cast<float>(height() * TwipsProPixel); }
float ctlToolBox::Width() const { return static_cast<float>(width() * TwipsProPixel); }

void ctlToolBox::setTop(float New_top)
{
    move(x(), ganzePixel(New_top));
    emit PropertyChanged(QStringLiteral("Top"));
}

void ctlToolBox::setLeft(float New_left)
{
    move(ganzePixel(New_left), y());
    emit PropertyChanged(QStringLiteral("Left"));
}

void ctlToolBox::setHeight(float New_height)
{
    // The argument is in pixels; negative values become 0.
    resize(width(), std::max(0, ganzePixel(New_height)));
    emit PropertyChanged(QStringLiteral("Height"));
}

void ctlToolBox::setWidth(float New_Width)
{
    resize(std::max(0, ganzePixel(New_Width)), height());
    emit PropertyChanged(QStringLiteral("Width"));
}

void ctlToolBox::prott(const QString& text) { meldeFehler(text); }

void ctlToolBox::setFont(const QFont& schrift)
{
    QWidget::setFont(schrift);
    veralte();
    emit PropertyChanged(QStringLiteral("Font"));
}

float ctlToolBox::FontSize() const { return static_cast<float>(font().pointSizeF()); }

void ctlToolBox::setFontSize(float punkte)
{
    // Qt accepts only point sizes above 0, so other values change nothing, though the signal below
    // is still sent.
    if (punkte > 0) {
        QFont f = font();
        f.setPointSizeF(static_cast<double>(punkte));
        QWidget::setFont(f);
        veralte();
    }
    emit PropertyChanged(QStringLiteral("FontSize"));
}

// ---- Stored properties

void ctlToolBox::readProperties(const PropertyStore& store)
{
    const auto fehler = [this](const QString& key) {
        prott(QStringLiteral("F:ReadProperties ") + QStringLiteral("\"%1\" passt nicht").arg(key));
    };
    // Reads one key, converts it and hands the result to setzen. If the conversion fails, the
    // field keeps its value, the key is logged and loading goes on. The lambdas write fields
    // directly, so no redraw or PropertyChanged happens per key.
    const auto lies = [&](const QString& key, const QVariant& vorgabe, auto umwandeln, auto setzen) {
        if (auto v = umwandeln(store.read(key, vorgabe)))
            setzen(*v);
        else
            fehler(key);
    };
    // 1. The gradient colours.
    lies(QStringLiteral("GradientStartColor"), 123, alsLong, [&](int32_t v) { GradientStartColor_ = v; });
    lies(QStringLiteral("GradientEndColor"), 123123, alsLong, [&](int32_t v) { GradientEndColor_ = v; });
    lies(QStringLiteral("GradientStartColor2"), 123, alsLong, [&](int32_t v) { GradientStartColor2_ = v; });
    lies(QStringLiteral("GradientEndColor2"), 123123, alsLong, [&](int32_t v) { GradientEndColor2_ = v; });
    lies(QStringLiteral("GradientStartColor3"), 123, alsLong, [&](int32_t v) { GradientStartColor3_ = v; });
    lies(QStringLiteral("GradientEndColor3"), 123123, alsLong, [&](int32_t v) { GradientEndColor3_ = v; });
    // 2.
    lies(QStringLiteral("noGradient"), false, alsBoolean, [&](bool v) { noGradient_ = v; });
    // 3. The own size in twips.
    lies(QStringLiteral("Height"), 60, alsInteger,
         [&](int16_t v) { resize(width(), std::max(0, ganzePixel(static_cast<double>(v) / TwipsProPixel))); });
    // Stored in twips: the default of 60 gives 4 pixels at 15 to the pixel.
    lies(QStringLiteral("Width"), 60, alsInteger,
         [&](int16_t v) { resize(std::max(0, ganzePixel(static_cast<double>(v) / TwipsProPixel)), height()); });
    // 4.
    lies(QStringLiteral("Autosize"), false, alsBoolean, [&](bool v) { AutoSize_ = v; });
    lies(QStringLiteral("noSmooth"), false, alsBoolean, [&](bool v) { noSmooth_ = v; });
    // 5. The Style is taken as it stands; the contained controls stay where they are.
    lies(QStringLiteral("Ravik"), 255, alsInteger, [&](int16_t v) { Ravik_ = v; });
    lies(QStringLiteral("Style"), 0, alsInteger, [&](int16_t v) { Style_ = v; });
    // 6.
    lies(QStringLiteral("Height"), 60, alsInteger, [&](int16_t v) { designHeight = v; });
    // The same keys are read a second time, now as raw twips for the design size that step 7
    // copies into fixedSize.
    lies(QStringLiteral("Width"), 60, alsInteger, [&](int16_t v) { designWidth = v; });
    // 7.
    if (Style_ == 0) {
        // Taken from the actual pixel height, so it can differ from the stored number: 100 twips
        // are no whole number of pixels, and only fixedSize keeps the 100.
        expandedSize = static_cast<double>(height()) * TwipsProPixel;
        fixedSize = designHeight;
    } else {
        expandedSize = static_cast<double>(width()) * TwipsProPixel;
        fixedSize = designWidth;
    }
    // 8.
    if (AutoSize_)
        makeAutosize();
    // 9. TitleAlign without the check of its setter.
    lies(QStringLiteral("Title"), QString(), alsText, [&](const QString& v) { Title_ = v; });
    lies(QStringLiteral("TitleAlign"), QStringLiteral("1"), alsInteger, [&](int16_t v) { TitleAlign_ = v; });
    lies(QStringLiteral("TitleBarBackColor"), Fensterhintergrund, alsLong, [&](int32_t v) { TitleBarBackColor_ = v; });
    lies(QStringLiteral("TitleBorderBackColor"), Grau, alsLong, [&](int32_t v) { TitleBorderBackColor_ = v; });
    lies(QStringLiteral("ContainerBackColor"), Grau, alsLong, [&](int32_t v) { ContainerBackColor_ = v; });
    lies(QStringLiteral("LabelColor"), 0, alsLong, [&](int32_t v) { LabelColor_ = v; });
    // 10.
    lies(QStringLiteral("Icon"), QCoreApplication::applicationDirPath() + QStringLiteral("\\icon.ico"), alsText,
         [&](const QString& v) { Icon_ = v; });
    lies(QStringLiteral("HasFixedSize"), 0, alsByte, [&](uint8_t v) { HasFixedSize_ = v; });
    // 11.
    if (uebersetzeFarbe(ContainerBackColor_)) {
        // The field was written directly, so the palette has to be updated here as
        // setContainerBackColor would do it.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qFarbe(ContainerBackColor_));
        setPalette(pal);
    }
    // 12. A missing file leaves the built-in picture.
    if (Icon_.isEmpty() || platform::fileExists(Icon_))
        ladeIcon(Icon_, QStringLiteral("ReadProperties"));
    // 13.
    Picholder_ = alsObjekt<Picholder>(store.read(QStringLiteral("Picholder"), objektWert(nullptr)));
    // 14.
    prepareGradient();
    // The one explicit redraw of the load, after prepareGradient has turned the new colour numbers
    // into channel parts.
    Draw();
}

// Saves the fields as they stand. The names and units must fit what readProperties expects, or a
// saved panel comes back with defaults or another size.
void ctlToolBox::writeProperties(PropertyStore& store) const
{
    store.write(QStringLiteral("Title"), Title_, QString());
    store.write(QStringLiteral("TitleAlign"), integerWert(TitleAlign_));
    store.write(QStringLiteral("TitleBarBackColor"), TitleBarBackColor_);
    store.write(QStringLiteral("TitleBorderBackColor"), TitleBorderBackColor_);
    store.write(QStringLiteral("ContainerBackColor"), ContainerBackColor_);
    store.write(QStringLiteral("LabelColor"), LabelColor_);
    store.write(QStringLiteral("Icon"), Icon_);
    store.write(QStringLiteral("Ravik"), integerWert(Ravik_));
    store.write(QStringLiteral("Nogradient"), noGradient_);
    store.write(QStringLiteral("NoSmooth"), noSmooth_);
    store.write(QStringLiteral("Autosize"), AutoSize_);
    store.write(QStringLiteral("GradientStartColor"), GradientStartColor_);
    store.write(QStringLiteral("GradientEndColor"), GradientEndColor_);
    store.write(QStringLiteral("GradientStartColor2"), GradientStartColor2_);
    store.write(QStringLiteral("GradientEndColor2"), GradientEndColor2_);
    store.write(QStringLiteral("GradientStartColor3"), GradientStartColor3_);
    store.write(QStringLiteral("GradientEndColor3"), GradientEndColor3_);
    store.write(QStringLiteral("Style"), integerWert(Style_));
    store.write(QStringLiteral("Picholder"), objektWert(Picholder_.data()), objektWert(nullptr));
    // The present size is saved, not expandedSize, so a panel saved while shut is stored with its
    // shut size.
    store.write(QStringLiteral("Height"), Height());
    store.write(QStringLiteral("Width"), Width());
    store.write(QStringLiteral("HasFixedSize"), byteWert(HasFixedSize_));
}

} // namespace controls

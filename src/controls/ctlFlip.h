#pragma once
#include "controls/PropertyStore.h"
#include "core/Panelfarben.h"
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QTimer;

namespace controls {

class Bildtakt;
class Picholder;

// The colours and layout a bar holder's face is painted from.
struct FlipFlaeche {
    int16_t style = 0;        // 0 and 3, 4 across; 1 and 2 upright; others paint nothing
    bool noGradient = false;
    core::PanelRGB start;     // at the bottom (across) or the right edge (upright)
    core::PanelRGB ende;
    QString title;
    QFont schrift;            // the title font, already in pixels
    QColor titelFarbe;
};

// Paints a bar holder's face W × H pixels: bands of H div 255 (W div 255) pixels, at least
// one, from the bottom (right) edge, each channel start + (H − y)·(end − start) ÷ H rounded
// halves to even; then the title: Style 0 at (4, H − 14), Styles 3 and 4 at (4, 12),
// Style 1 at (W − 16, tw + 16) and Style 2 at (2, tw + 16) turned upward.
void malFlipGesicht(QPainter& p, int W, int H, const FlipFlaeche& f);

// The neighbour code a holder of that Style hands its neighbours after a flip: "gu", "gr",
// "gl", "go" for Styles 0 to 3, "-" for 4, empty for anything else.
QString nachbarCode(int16_t style);

// The slide-in bar holder: a container that paints a gradient face with a title, holds one
// bar of panels and slides shut to a strip 10 pixels thick and open again, with a grip
// picture on its edge that flips it when clicked.
//
// Units: the holder's geometry in its parent (the extender: Left, Top, nWidth, nHeight) is
// in the parent's pixels; the holder's own sizes (savedSize, the sizeme arguments) are twips,
// TwipsProPixel to the pixel. The inner scale is pixels.
//
// A flip animates on the frame driver while the event loop runs on. A second flip asked for
// meanwhile (grip click, flip(), the auto-close) is ignored: it would take a size half-way
// as the size to reopen to. A Status write ends the running flip at once first.
class ctlFlip : public QWidget {
    Q_OBJECT
public:
    explicit ctlFlip(QWidget* parent = nullptr);
    ~ctlFlip() override;

    // ---- The forwarded surface
    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t farbe);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t farbe);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool an);
    int16_t MousePointer() const { return mousePointer_; }
    void setMousePointer(int16_t wert);
    QString FontName() const;
    void setFontName(const QString& name);
    float FontSize() const;
    void setFontSize(float punkte);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool an);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool an);
    QFont Font() const { return font(); }
    void setFont(const QFont& schrift);
    // The inner scale is pixels: 0, 0 and the inner size. The stored scale values are kept
    // as read, so a round trip through the store keeps them.
    float ScaleLeft() const { return 0; }
    float ScaleTop() const { return 0; }
    float ScaleWidth() const { return static_cast<float>(width()); }
    float ScaleHeight() const { return static_cast<float>(height()); }
    int16_t BackStyle() const { return backStyle_; }
    void setBackStyle(int16_t wert);
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t wert);
    void Refresh() { update(); }
    // The control surface stands for its window handle.
    QWidget* hwnd() { return this; }

    // ---- Own properties
    int16_t Style() const { return Style_; }
    // Stores and marks; nothing is redrawn or resized.
    void setStyle(int16_t wert);
    uint8_t noSmooth() const { return noSmooth_; }
    void setNoSmooth(uint8_t wert);
    uint8_t State() const { return State_; }
    uint8_t Status() const { return State_; }
    // Flips when the value differs from State; a running flip is ended first.
    void setStatus(uint8_t wert);
    // The extender's size in the parent's pixels.
    int32_t nHeight() const { return height(); }
    void setNHeight(int32_t wert);
    int32_t nWidth() const { return width(); }
    void setNWidth(int32_t wert);
    int32_t LabelColor() const { return LabelColor_; }
    void setLabelColor(int32_t farbe);
    QString Title() const { return Title_; }
    void setTitle(const QString& text);
    int32_t GradientStartColor() const { return GradientStartColor_; }
    void setGradientStartColor(int32_t farbe);
    int32_t GradientEndColor() const { return GradientEndColor_; }
    void setGradientEndColor(int32_t farbe);
    bool noGradient() const { return noGradient_; }
    void setNoGradient(int16_t wert);
    int16_t GriffSteht() const { return GriffSteht_; }
    void setGriffSteht(int16_t wert);
    void setPicholder(Picholder* holder);
    Picholder* picholder() const;
    QObject* Aftercontrol() const { return after_[0]; }
    void setAftercontrol(QObject* o) { after_[0] = o; }
    QObject* Aftercontrol2() const { return after_[1]; }
    void setAftercontrol2(QObject* o) { after_[1] = o; }
    QObject* Aftercontrol3() const { return after_[2]; }
    void setAftercontrol3(QObject* o) { after_[2] = o; }

    // ---- Drawing: the face into the holder's own surface, or onto any device at the
    // holder's size.
    void Draw();
    void Draw(QPaintDevice& geraet);

    // ---- Collapsing and expanding
    void flip();
    // True while a flip animates.
    bool animiert() const;
    // Resizes from von to bis twips (typ must be 1), in ten frames or, with noSmooth, in one
    // step; `danach` runs once the size has arrived.
    void sizeme(float von, float bis, int16_t typ, int16_t style, uint8_t smooth,
                std::function<void()> danach = {});
    void doArrange(const QString& was);
    // Adjusts this holder by the code a against the flipped holder c.
    Q_INVOKABLE void sendmsg(const QString& a, QWidget* c);
    void startCloseTimer();
    // The auto-close tick.
    void closeTick();

    // ---- Grip, hover and blinking
    void wegausser(int16_t w, const QString& wo);
    // The cursor in pixels, relative to fenster when set, else on the screen; as last asked of
    // the window system (Zeigerwache.h).
    static int32_t MouseX(QWidget* fenster);
    static int32_t MouseY(QWidget* fenster);
    // The hover and size-watch tick.
    void hoverTick();
    void doBlink(int16_t anaus);
    void blink();
    void t1(int16_t i);

    // A new instance placed on a form takes its container's font.
    void InitProperties();
    void readProperties(const PropertyStore& store);
    void writeProperties(PropertyStore& store);

    // The collapsed thickness in pixels and in twips.
    static constexpr int ZuPixel = 10;
    static constexpr float ZuDicke = ZuPixel * 15.0f;

    // ---- Members the three parts share
    core::PanelRGB startRGB, endRGB;
    float savedSize = 0;
    bool isDrawing = false;
    bool noResizeEvent = false;
    int16_t hoverOffset = 0;
    int16_t gripIndex = 0;
    int32_t lastWidth = 0;
    int32_t lastHeight = 0;
    int16_t blinkPhase = 0;

    std::array<QLabel*, 1> Image1{};
    QTimer* Timer1 = nullptr;
    QTimer* CLoseTimer = nullptr;
    QTimer* BlinkTimer = nullptr;
    // The face as last drawn: the holder's persistent image.
    QImage buffer;

signals:
    void flipDone();
    void Resize();
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void Paint();
    void WriteProperties(PropertyStore& PropBag);
    // A stored property changed (its name), so the host saves the holder again.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    FlipFlaeche flaeche() const;
    void setzeFarbe(int32_t& feld, core::PanelRGB& teile, int32_t farbe);
    // Applies size i (twips) of a frame for the Style; Styles 2 and 3 keep their far edge.
    void setzeGroesse(float i, int16_t style);
    // The controls the holder contains: its child widgets except the grip.
    void zeigeInhalt(bool sichtbar);
    QFont ambientFont() const;
    void mausEreignis(QMouseEvent* event, int art);

    int32_t backColor_ = static_cast<int32_t>(0x8000000Fu);
    int32_t foreColor_ = static_cast<int32_t>(0x80000012u);
    int16_t mousePointer_ = 0;
    int16_t backStyle_ = 1;
    int16_t borderStyle_ = 0;
    float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 2910, scaleHeight_ = 4425;
    int16_t scaleMode_ = 1;

    int16_t Style_ = 0;
    uint8_t State_ = 0;
    uint8_t noSmooth_ = 0;
    QString Title_ = QStringLiteral("Titel");
    int32_t LabelColor_ = 0;
    int32_t GradientStartColor_ = 0;
    int32_t GradientEndColor_ = 0;
    bool noGradient_ = false;
    int16_t GriffSteht_ = 0;
    QPointer<Picholder> Picholder_;
    std::array<QPointer<QObject>, 3> after_;

    Bildtakt* takt_ = nullptr;
    // The far edge a right or bottom bar keeps while it animates.
    int fernKante_ = 0;
    bool imPaint_ = false;
};

} // namespace controls

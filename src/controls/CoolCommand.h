#pragma once
#include "KnopfFlaeche.h"
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>

class QLabel;

// The program's own command button: it paints its whole face itself (a two-colour gradient,
// a 3D edge, an optional icon and the caption), highlights itself under the pointer, can
// blink between a second pair of colours and reports clicks, mouse and key actions through
// its events. Every painting step paints into the face image as it would onto the screen;
// the paint event only shows that image, so a step that repaints only the gradient loses
// the caption until the next step that draws it.
namespace controls {

class PropertyStore;

// The font record the caption is drawn with, filled from a font and the pixels per inch.
struct LogFont {
    QString lfFaceName;
    int32_t lfHeight = 0;       // negative: character height in pixels
    int32_t lfEscapement = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfQuality = 0;
};
// Face name cut to 31 characters, height -MulDiv(point size rounded half to even, dpi, 72),
// weight 700 bold or 400, antialiased quality.
LogFont fontToLogFont(const QFont& font, int dpiY);
// The font a record creates.
QFont schriftAus(const LogFont& lf);

// The cursor of a stored "MousePointer" number (0 default, 1 arrow, 2 cross, 3 I-beam,
// 11 hourglass, 99 the stored "MouseIcon", ...; an unknown number is the arrow).
QCursor mausZeiger(int16_t zeiger, const QPixmap& icon);

class CoolCommand : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
public:
    // The key under which host forms keep the button's stored properties.
    static constexpr const char* Klassenkennung = "TEGRION.CoolCommand";
    static constexpr int BlinkTakt = 500;   // ms, whatever BlinkInterval says

    explicit CoolCommand(QWidget* parent = nullptr);
    ~CoolCommand() override;

    // A new button placed on a form, without stored properties.
    void InitProperties();
    // The stored properties, read and written in their key order.
    void readProperties(const PropertyStore& bag);
    void writeProperties(PropertyStore& bag);

    // ---- properties (setters tell the host through PropertyChanged) ----
    int32_t ForeColor() const;
    void setForeColor(int32_t farbe);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool an);
    QFont Font() const { return label1_.font; }
    void setFont(const QFont& font);
    void Refresh() {}
    QString ToolTipText() const { return label1_.toolTip; }
    void setToolTipText(const QString& text);
    int32_t HighColor1() const { return highColor1_; }
    void setHighColor1(int32_t farbe);
    // The RGB value of a colour (system colours resolved); -1 when it cannot be resolved.
    int32_t TranslateColor(int32_t oClr, int32_t hPal = 0) const;
    bool HighlightOnHover() const { return highlightOnHover_; }
    void setHighlightOnHover(bool an);
    int16_t GradientStyle() const { return gradientStyle_; }
    // 1 horizontal, 2 vertical. Another value is stored, leaves the face cleared and answers
    // with the error; 0 otherwise.
    int32_t setGradientStyle(int32_t stil);
    int32_t HighColor2() const { return highColor2_; }
    void setHighColor2(int32_t farbe);
    QString Caption() const { return label1_.caption; }
    void setCaption(const QString& text);
    QPixmap MouseIcon() const { return label1_.mouseIcon; }
    void setMouseIcon(const QPixmap& bild);
    int16_t MousePointer() const { return label1_.mousePointer; }
    void setMousePointer(int32_t zeiger);
    int32_t HighTextColor() const { return highTextColor_; }
    void setHighTextColor(int32_t farbe);
    int32_t BackColor1() const { return backColor1_; }
    void setBackColor1(int32_t farbe);
    int32_t BackColor2() const { return backColor2_; }
    void setBackColor2(int32_t farbe);
    bool Gradient() const { return gradient_; }
    void setGradient(int32_t wert);
    int16_t IconSize() const { return iconSize_; }
    void setIconSize(int32_t groesse);
    int16_t IconAlign() const { return iconAlign_; }
    void setIconAlign(int32_t ausrichtung);
    QPixmap Icon() const { return icon_; }
    void setIcon(const QPixmap& bild);
    int32_t IconWidth() const { return iconWidth_; }
    void setIconWidth(int32_t breite);
    int32_t IconHeight() const { return iconHeight_; }
    void setIconHeight(int32_t hoehe);
    int16_t TextAlign() const { return textAlign_; }
    void setTextAlign(int32_t ausrichtung);
    int32_t IcoDistFromEdge() const { return icoDistFromEdge_; }
    void setIcoDistFromEdge(int32_t abstand);
    int32_t BorderStyle3D() const { return borderStyle3D_; }
    void setBorderStyle3D(int32_t stil);
    void zeigLabel();
    bool Blinking() const { return blinking_; }
    void setBlinking(bool an);
    int32_t BlinkInterval() const { return blinkInterval_; }
    void setBlinkInterval(int32_t ms);
    int32_t BlinkColor1() const { return blinkColor1_; }
    void setBlinkColor1(int32_t farbe);
    int32_t BlinkColor2() const { return blinkColor2_; }
    void setBlinkColor2(int32_t farbe);

    // The description a property browser shows for a property; empty for others.
    static QString Beschreibung(const QString& eigenschaft);

    // The surface's own border (0 none, 1 single) and back style (no visible effect).
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t stil);
    int16_t BackStyle() const { return backStyle_; }
    void setBackStyle(int16_t stil) { backStyle_ = stil; }

    // A command button's usual size, for layouts.
    QSize sizeHint() const override { return {81, 25}; }

    // ---- state the behaviour reads ----
    QString faceState() const { return faceState_; }
    bool isPressed() const { return isPressed_; }
    bool layoutFresh() const { return layoutFresh_; }
    int16_t blinkOn() const { return blinkOn_; }
    bool haeltFang() const { return fang_; }
    QString captionText() const { return captionText_; }
    int32_t foreColorValue() const { return foreColorValue_; }
    // The painted face, client-sized.
    const QImage& flaeche() const { return flaeche_; }
    // The icon box in client pixels, with its halves.
    QRectF icoBox() const { return QRectF(icoLage_, QSizeF(icoGroesse_)); }
    const QLabel* Ico() const { return ico_; }
    // The full redraw of a paint or resize.
    void vollNeu();
    // One tick of the blink timer: toggles the phase once BlinkTakt has passed on the tick
    // count since the last toggle.
    void blinkTakt();
    bool blinkTimerLaeuft() const { return timer1_.isActive(); }

    // The error a GradientStyle other than 1 or 2 answers with.
    static constexpr int32_t FehlerStil = static_cast<int32_t>(0x80040001u);
    static QString fehlerStilText() { return QStringLiteral("Invalid HighlightStyle Value"); }

signals:
    void Click();
    void DblClick();
    void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t& Shift);
    void ReSize();
    void Shown();
    // A stored property changed: the host stores the properties again.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The pointer logic of a move, also run with (0, 0, 0, 0) at the end of a click.
    void zeigerBewegt(int16_t button, int16_t shift, float x, float y);
    void verlassen();
    void klickEnde();

    // painting steps
    void leeren();
    void gradientHorizontal(int32_t c1, int32_t c2);
    void gradientVertical(int32_t c1, int32_t c2);
    void verlaufImStil(int32_t c1, int32_t c2);
    void normalesGesicht(const char* name);
    void drawRaisedEdge();
    void drawSunkenEdge();
    void layoutIcon();
    void setzeIcoLage(QPointF lage);
    void layoutAll();
    void relayoutOnce();
    void clearLayoutFresh() { layoutFresh_ = false; }
    void redrawByState();
    KantenFarben kantenFarben() const;
    QRect klient() const;
    void markiere(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }

    // The never shown label that holds caption, caption colour, font, tooltip and pointer.
    struct Label {
        QString caption = QStringLiteral("Command");
        int32_t foreColor = static_cast<int32_t>(0x80000012u);
        QFont font;
        QString toolTip;
        int16_t mousePointer = 0;
        QPixmap mouseIcon;
    } label1_;

    QImage flaeche_;
    QFont flaechenSchrift_;
    QLabel* ico_ = nullptr;
    QPixmap icon_;
    QPointF icoLage_;
    QSize icoGroesse_;
    QTimer timer1_;
    int64_t letzterTakt_ = 0;
    bool fang_ = false;

    QString captionText_;
    int32_t foreColorValue_ = 0;
    int32_t backColor1_ = 0;
    int32_t backColor2_ = 0;
    int32_t highColor1_ = 0;
    int32_t highColor2_ = 0;
    int32_t blinkColor1_ = 0;
    int32_t blinkColor2_ = 0;
    int32_t highTextColor_ = 0;
    bool highlightOnHover_ = false;
    int16_t gradientStyle_ = 0;
    bool gradient_ = false;
    int16_t iconSize_ = 0;
    int16_t iconAlign_ = 0;
    int32_t iconWidth_ = 0;
    int32_t iconHeight_ = 0;
    int32_t icoDistFromEdge_ = 0;
    int16_t textAlign_ = 0;
    int32_t borderStyle3D_ = 0;
    bool blinking_ = false;
    int32_t blinkInterval_ = 0;
    QString faceState_;
    bool isPressed_ = false;
    bool layoutFresh_ = false;
    int16_t blinkOn_ = 0;
    int16_t borderStyle_ = 0;
    int16_t backStyle_ = 0;
};

} // namespace controls

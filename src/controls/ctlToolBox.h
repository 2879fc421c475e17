#pragma once
#include "controls/PropertyStore.h"
#include "core/Panelfarben.h"
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QMimeData;
class QTimer;

namespace controls {

class Bildtakt;
class Picholder;

// The MIME type of a panel drag; the data carry the dragged panel's object name ("cx(3)").
inline const QString MimePanel = QStringLiteral("application/x-tegrion-panel");

// The collapsible tool-box panel: a title bar (gradient, title, toggle picture, icon) over a
// body that the using window fills. The main window holds 23 of them in its four side bars.
//
// Units: the panel's geometry in its parent (Left, Top and the setters of Width and Height)
// is in pixels; its own size (the getters of Width and Height, expandedSize, fixedSize) in
// twips, TwipsProPixel to the pixel. The face is painted into `buffer` by Draw and shown by
// the paint handler, which draws only when the buffer is stale.
class ctlToolBox : public QWidget {
    Q_OBJECT
public:
    explicit ctlToolBox(QWidget* parent = nullptr);
    ~ctlToolBox() override;

    // ---- Gradient colours: an equal value does nothing, another is split and redrawn.
    int32_t GradientStartColor() const { return GradientStartColor_; }
    void setGradientStartColor(int32_t farbe);
    int32_t GradientEndColor() const { return GradientEndColor_; }
    void setGradientEndColor(int32_t farbe);
    int32_t GradientStartColor2() const { return GradientStartColor2_; }
    void setGradientStartColor2(int32_t farbe);
    int32_t GradientEndColor2() const { return GradientEndColor2_; }
    void setGradientEndColor2(int32_t farbe);
    int32_t GradientStartColor3() const { return GradientStartColor3_; }
    void setGradientStartColor3(int32_t farbe);
    int32_t GradientEndColor3() const { return GradientEndColor3_; }
    void setGradientEndColor3(int32_t farbe);

    void prepareIcons() {}
    // Splits all six colours into their components; draws nothing.
    void prepareGradient();
    // Paints the face into `buffer` at the inner size and shows it.
    void Draw();
    static float fbx(float a);
    // Re-applies the state Status holds, folded to 0 or 1: the size in the collapse direction
    // (expanded or collapsed), Expands or Collapses, doArrange and the toggle picture 9 or 0.
    // No StatusChanged, no animation, no makeAutosize; a running animation ends first.
    void reToggle();

    // ---- Pointer, hover and drag
    // The pointer position in screen pixels, or in the client pixels of hwnd when it is set; as
    // last asked of the window system (Zeigerwache.h).
    int32_t MouseX(const QWidget* hwnd) const;
    int32_t MouseY(const QWidget* hwnd) const;
    // The hover tick (Timer1, every 100 ms, and once at the end of each toggle): shows the
    // hovered or plain toggle picture when the pointer entered or left the title band.
    void Timer1_Timer();
    // The handlers of the panel's own surface; Button and Shift as the events hand them on
    // (Maustaste, platform::KeyShift and its kin), positions in pixels of the panel.
    void UserControl_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void UserControl_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void UserControl_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    // A click on the surface: a left click whose press lay on the title band toggles.
    void UserControl_Click();
    void imgIcon_Click();
    // Starts a drag of the whole panel: OLEStartDrag lets the host set the drag picture,
    // then the drag runs with the effects the host left allowed.
    void OLEDrag();
    // The picture shown while the panel is dragged, with the point of it under the pointer.
    QPixmap DragIcon() const { return DragIcon_; }
    void setDragIcon(const QPixmap& bild, const QPoint& hotSpot = {});
    // A drop on the panel: a dragged panel of this program goes to the host as DragDrop, any
    // other drag of this program shows "!", data from outside "ole dragdrop".
    void ablegen(const QMimeData* daten, QObject* quelle, const QPointF& punkt);

    // ---- Collapse and expand
    // The toggle: expands a collapsed panel, collapses an expanded one (the index is not
    // used). Ignored while the panel's size animation runs.
    void ImgToggle_Click(int16_t Index);
    // Collapse (Expand) an expanded (collapsed) panel; a nonzero noSmooth skips the
    // animation for this call only.
    void Collapse(int16_t noSmooth);
    void Expand(int16_t noSmooth);
    // The size animation from von to bis twips (typ 1 only) along Style 0 (height), 1 (width)
    // or 2 (width, right edge kept): frames of sizemeBilder, each arranging the chain and
    // repainting panel and parent; `danach` runs after the last frame.
    void sizeme(float von, float bis, int16_t typ, int16_t style, std::function<void()> danach = {});
    // Whether the size animation is running.
    bool animiert() const;
    // The frame driver of the size animation (tests count its frames).
    Bildtakt* animation() const { return takt_; }
    // Shows toggle picture w of the picture holder; nothing without a holder.
    void wegausser(int16_t w);
    // Sizes the panel from its place to the end of its parent (Style 0 down, 1 right, 2
    // widened by the distance to the right end) and keeps that as expandedSize.
    void makeAutosize();
    // expandedSize = s twips; an expanded panel takes it at once.
    void setExpandedSize(int32_t s);
    int32_t getExpandedSize() const;
    int32_t getFixedSize() const;
    // tHeight in twips.
    int32_t getCollapsedSize() const;
    // fixedSize = s twips, then the state is applied again.
    void changeFixedSize(int32_t s);

    // ---- Arrangement in a chain
    // The neighbours: any widget places; only a panel arranges on and has a Style.
    QWidget* Precontrol() const { return Precontrol_.data(); }
    void setPrecontrol(QWidget* vorher) { Precontrol_ = vorher; }
    QWidget* Aftercontrol() const { return Aftercontrol_.data(); }
    void setAftercontrol(QWidget* nachher) { Aftercontrol_ = nachher; }
    // Places this panel after its Precontrol and arranges the chain of followers; a chain
    // that comes back to a panel arranged in this run stops there.
    void doArrange();
    // Moves every contained control by tHeight pixels right and up (left and down), to keep
    // it clear of the title when the title moves between the top and a side.
    void switchrightup();
    void switchleftdown();
    // Shares the parent's width among `sisters` panels; with Children 1 one or two contained
    // controls share the panel's width.
    void AdjustWidth(int16_t Children, int16_t mynr, int16_t sisters);
    // The controls in the panel's body in the host's order (creation order), without the
    // panel's own pictures.
    QList<QWidget*> enthalteneSteuerelemente() const;
    // The usable width (height) in pixels of a container; 0 without one.
    static int32_t getScalewidth(const QWidget* c);
    static int32_t getScaleheight(const QWidget* c);

    // ---- Properties
    uint8_t HasFixedSize() const { return HasFixedSize_; }
    void setHasFixedSize(uint8_t wert) { HasFixedSize_ = wert; }
    uint8_t Status() const { return Status_; }
    void setStatus(uint8_t strStatus);
    QString Title() const { return Title_; }
    void setTitle(const QString& strTitle);
    int16_t Ravik() const { return Ravik_; }
    void setRavik(int16_t wert);
    int16_t tHeight() const { return tHeight_; }
    void setTHeight(int16_t lbltitleHeight);
    int16_t FBold() const { return FBold_; }
    void setFBold(int16_t wert);
    int16_t ziel() const { return ziel_; }
    void setZiel(int16_t wert) { ziel_ = wert; }
    int16_t reihe() const { return reihe_; }
    void setReihe(int16_t wert) { reihe_ = wert; }
    // A free text of the host's (the main window keeps the array's name and index in it).
    QString Tag() const { return Tag_; }
    void setTag(const QString& wert) { Tag_ = wert; }
    bool noGradient() const { return noGradient_; }
    void setNoGradient(int wert);
    bool noSmooth() const { return noSmooth_; }
    void setNoSmooth(int wert);
    bool AutoSize() const { return AutoSize_; }
    void setAutoSize(int wert);
    int16_t Style() const { return Style_; }
    // A new Style moves the contained controls (switchrightup to a side title, switchleftdown
    // to the top); every write takes expandedSize from the own size and fixedSize from the
    // design size of the Style's direction. The face follows with the next paint.
    void setStyle(int16_t wert);
    int16_t TitleAlign() const { return TitleAlign_; }
    // Only 1 to 3; other values are ignored.
    void setTitleAlign(int16_t TitleAlignment);
    int32_t ContainerBackColor() const { return ContainerBackColor_; }
    void setContainerBackColor(int32_t newColor);
    int32_t TitleBarBackColor() const { return TitleBarBackColor_; }
    void setTitleBarBackColor(int32_t newColor);
    int32_t TitleBorderBackColor() const { return TitleBorderBackColor_; }
    void setTitleBorderBackColor(int32_t newColor);
    int32_t LabelColor() const { return LabelColor_; }
    void setLabelColor(int32_t newColor);
    QString Icon() const { return Icon_; }
    // A path that names no existing file changes nothing; an empty path clears the icon.
    void setIcon(const QString& ImagePath);
    void setPicholder(Picholder* New_Picholder);
    Picholder* picholder() const;
    // The control surface itself stands for its window handle.
    QWidget* hwnd() { return this; }
    float Top() const;
    void setTop(float New_top);
    float Left() const;
    void setLeft(float New_left);
    // Get: own height (width) in twips; Let: a size in pixels.
    float Height() const;
    void setHeight(float New_height);
    float Width() const;
    void setWidth(float New_Width);
    void prott(const QString& text);
    QFont Font() const { return font(); }
    void setFont(const QFont& font);
    float FontSize() const;
    void setFontSize(float punkte);

    // A new instance without stored properties takes its host's font.
    void InitProperties();
    // Restores (saves) the stored properties from (into) the host's store.
    void readProperties(const PropertyStore& store);
    void writeProperties(PropertyStore& store) const;

    // ---- Members the drawing, pointer handling and toggling share
    core::PanelRGB startRGB, endRGB, startRGB2, endRGB2, startRGB3, endRGB3;
    bool isDrawing = false;
    int16_t mouseDownButton = 0;
    int32_t mouseDownX = 0;
    int32_t mouseDownY = 0;
    int32_t hoverState = 0;
    int32_t hoverSeen = 0;
    bool toggleCancel = false;
    // Twips: the size in the collapse direction that expanding restores, the size used
    // instead while HasFixedSize is set, and the stored design size.
    double expandedSize = 0;
    double fixedSize = 0;
    double designHeight = 0;
    double designWidth = 0;
    int16_t previousRavik = 0;

    // The off-screen face, kept at the inner size in pixels.
    QImage buffer;
    // The 100 ms hover tick.
    QTimer* Timer1 = nullptr;
    // The toggle picture (element 0 only) and the icon picture, 16 × 16 each.
    std::array<QLabel*, 1> ImgToggle{};
    QLabel* imgIcon = nullptr;

    // The pictures the two images show until others are loaded.
    static QPixmap eingebautesToggleBild();
    static QPixmap eingebautesIconBild();

signals:
    void OLEStartDrag(QMimeData* Data, int& AllowedEffects);
    void OLEDragDrop();
    void Expands();
    void Collapses();
    void Resizes();
    void RavikChanged(int16_t& vorher);
    void IconClick();
    void LabelClick(int16_t& Button);
    void LabelDown(int16_t& Button);
    void MouseOver();
    void StatusChanged(uint8_t& mstatus, bool& mCancel);
    // A panel of this program was dropped on this one (X and Y in pixels of this panel).
    void DragDrop(QWidget* Source, float X, float Y);
    // A stored property changed (its name), so the host saves the panel again.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Clicks and moves on the toggle and icon pictures.
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void Initialize();
    void Resize();
    // Brings `buffer` to the inner size, keeping what it holds at the top left; true when
    // its size changed.
    bool passeBufferAn();
    // The face needs drawing before the next paint shows it.
    void veralte();
    void setzeFarbe(int32_t& feld, core::PanelRGB& teile, int32_t farbe);
    static void teileFarbe(int32_t farbe, core::PanelRGB& teile);
    void ladeIcon(const QString& pfad, const QString& routine);
    // The end of a toggle once the size animation is over: final size, Expands or Collapses,
    // doArrange, toggle picture, hover tick.
    void beendeUmschalten(bool aufgeklappt, int w, int h);
    // Shows a state: its size, Expands or Collapses, doArrange, the toggle picture (if any)
    // made visible.
    void zeigeZustand(bool aufgeklappt, int w, int h, std::optional<int16_t> bild);
    // The size in the collapse direction for the state, the other dimension w × h pixels.
    void setzeZustandsGroesse(bool aufgeklappt, int w, int h);
    // The own height (width) in twips, other dimension kept.
    void setzeEigeneHoehe(double twips);
    void setzeEigeneBreite(double twips);
    // The size in twips an expanded panel takes: fixedSize or expandedSize.
    double zielGroesse() const;
    // Places this one panel after its predecessor (one step of doArrange).
    void ordneEin();

    int32_t GradientStartColor_ = 0, GradientEndColor_ = 0;
    int32_t GradientStartColor2_ = 0, GradientEndColor2_ = 0;
    int32_t GradientStartColor3_ = 0, GradientEndColor3_ = 0;
    uint8_t HasFixedSize_ = 0;
    uint8_t Status_ = 0;
    QString Title_;
    int16_t Ravik_ = 0;
    int16_t tHeight_ = 0;
    int16_t FBold_ = 0;
    int16_t ziel_ = 0;
    int16_t reihe_ = 0;
    QString Tag_;
    bool noGradient_ = false;
    bool noSmooth_ = false;
    bool AutoSize_ = false;
    int16_t Style_ = 0;
    int16_t TitleAlign_ = 0;
    int32_t ContainerBackColor_ = 0;
    int32_t TitleBarBackColor_ = 0;
    int32_t TitleBorderBackColor_ = 0;
    int32_t LabelColor_ = 0;
    QString Icon_;
    QPointer<Picholder> Picholder_;
    QPointer<QWidget> Precontrol_;
    QPointer<QWidget> Aftercontrol_;
    QPixmap DragIcon_;
    QPoint DragIconHotSpot_;
    Bildtakt* takt_ = nullptr;
    QColor textFarbe_ = Qt::black;
    bool veraltet_ = true;
    bool imPaint_ = false;
    // The press now held is the second of a double click: its release is no click.
    bool doppelklick_ = false;
};

} // namespace controls

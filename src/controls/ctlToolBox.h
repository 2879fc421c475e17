#pragma once
#include "controls/PropertyStore.h"
#include "core/Panelfarben.h"
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QMimeData;
class QTimer;

namespace controls {

class Picholder;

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
    // Re-applies the size and toggle picture of the current Status; here it folds Status to
    // 0 or 1.
    void reToggle();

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
    bool noGradient() const { return noGradient_; }
    void setNoGradient(int wert);
    bool noSmooth() const { return noSmooth_; }
    void setNoSmooth(int wert);
    bool AutoSize() const { return AutoSize_; }
    void setAutoSize(int wert);
    int16_t Style() const { return Style_; }
    // Stores the Style; the face follows with the next paint.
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

    // Sizes the panel to fill its parent; the chain logic of the bars does the work.
    void makeAutosize();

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
    // A stored property changed (its name), so the host saves the panel again.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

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
    QColor textFarbe_ = Qt::black;
    bool veraltet_ = true;
    bool imPaint_ = false;
};

} // namespace controls

// The tool-box panel's collapse and expand: the toggle, the re-application of a Status, the
// size animation and the size accessors the bars share their length with.
#include "Bildtakt.h"
#include "ControlsState.h"
#include "Picholder.h"
#include "ToolBoxRegeln.h"
#include "ctlToolBox.h"
#include "core/Syntax.h"
#include <QLabel>
#include <algorithm>

namespace controls {

// Turns the collapse state into a size and a picture. ImgToggle_Click flips Status_ (0 is
// expanded, anything else collapsed), then either lets sizeme run the frames with beendeUmschalten
// as their last step or, with noSmooth_ set, calls that step directly. reToggle applies the
// present Status_ without frames. Both roads meet in zeigeZustand, so size, signal, chain and
// picture follow in the same order. Lengths are kept in twips and become pixels only where the
// widget is resized.
double ctlToolBox::zielGroesse() const { return HasFixedSize_ != 0 ? fixedSize : expandedSize; }

void ctlToolBox::setzeEigeneHoehe(double twips)
{
    resize(width(), std::max(0, ganzePixel(twips / TwipsProPixel)));
}

void ctlToolBox::setzeEigeneBreite(double twips)
{
    resize(std::max(0, ganzePixel(twips / TwipsProPixel)), height());
}

void ctlToolBox::setzeZustandsGroesse(bool aufgeklappt, int w, int h)
{
    const double laenge = aufgeklappt ? zielGroesse() : static_cast<double>(tHeight_) * TwipsProPixel;
    switch (Style_) {
    case 0:
        setzeEigeneHoehe(laenge);
        // Puts back the width from before the toggle, because doArrange may have changed it during
        // the frames. For Style 0 only w counts and h is ignored; for 1 and 2 it is the reverse.
        resize(w, height());
        break;
    case 1:
    case 2:
        setzeEigeneBreite(laenge);
        resize(width(), h);
        break;
    default:
        break;
    }
}

bool ctlToolBox::animiert() const { return takt_->laeuft(); }

void ctlToolBox::ImgToggle_Click(int16_t /*Index*/)
{
    // One toggle at a time: a click while the panel still moves would take a half-way size
    // as the size to restore.
    if (takt_->laeuft())
        return;
    // Twips are whole pixels here, so the sizes need no rounding; w and h are restored after
    // the change as the panel had them when the toggle began.
    const int w = width();
    const int h = height();
    const float zu = static_cast<float>(tHeight_) * TwipsProPixel;
    // Read before Status_ flips and before StatusChanged hands it out by reference, so a handler
    // that writes to it cannot turn the direction of this run.
    const bool aufklappen = Status_ != 0;
    Status_ = aufklappen ? 0 : 1;
    veralte();
    emit StatusChanged(Status_, toggleCancel);
    float von = zu;
    float bis = zu;
    if (aufklappen) {
        // Must come before zielGroesse, since it rewrites expandedSize; with HasFixedSize_ set,
        // fixedSize still decides the target.
        if (AutoSize_)
            makeAutosize();
        bis = static_cast<float>(zielGroesse());
    } else {
        // The current size is recorded before the panel shrinks, so a size the user or host gave
        // it since the last toggle comes back on expanding.
        expandedSize = static_cast<double>(Style_ == 0 ? height() : width()) * TwipsProPixel;
        von = static_cast<float>(expandedSize);
    }
    auto rest = [this, aufklappen, w, h] { beendeUmschalten(aufklappen, w, h); };
    if (noSmooth_)
        rest();
    else
        sizeme(von, bis, 1, Style_, rest);
}

void ctlToolBox::zeigeZustand(bool aufgeklappt, int w, int h, std::optional<int16_t> bild)
{
    setzeZustandsGroesse(aufgeklappt, w, h);
    if (aufgeklappt)
        emit Expands();
    else
        emit Collapses();
    // Runs after the resize and the signal, because followers are placed by this panel's final
    // edge, including a size a handler has just changed.
    doArrange();
    if (bild)
        wegausser(*bild);
    ImgToggle[0]->setVisible(true);
}

void ctlToolBox::beendeUmschalten(bool aufgeklappt, int w, int h)
{
    zeigeZustand(aufgeklappt, w, h, bildNachUmschalten(Style_, aufgeklappt));
    Timer1_Timer();
}

void ctlToolBox::reToggle()
{
    // Must precede the reading of width and height, or half-way values would land in w and h.
    // Unlike a toggle, expandedSize is not retaken from the panel here, so a value set beforehand
    // survives.
    takt_->vollende();
    const int w = width();
    const int h = height();
    Status_ = Status_ == 0 ? 0 : 1;
    veralte();
    const bool aufgeklappt = Status_ == 0;
    zeigeZustand(aufgeklappt, w, h, bildNachReToggle(Style_, aufgeklappt));
}

namespace {
// Restores the panel's own noSmooth when Collapse or Expand ends, by whatever road.
class NoSmoothWache {
public:
    NoSmoothWache(bool& feld, int16_t vorgabe) : feld_(feld), vorher_(feld)
    {
        // Zero leaves the panel's own setting in force: the argument can switch the animation off,
        // not on.
        if (vorgabe != 0)
            feld_ = true;
    }
    ~NoSmoothWache() { feld_ = vorher_; }
    NoSmoothWache(const NoSmoothWache&) = delete;
    NoSmoothWache& operator=(const NoSmoothWache&) = delete;
private:
    bool& feld_;
    bool vorher_;
};
} // namespace

void ctlToolBox::Collapse(int16_t noSmooth)
{
    NoSmoothWache wache(noSmooth_, noSmooth);
    // Does nothing on a collapsed panel. Status_ flips when a toggle starts, so during an
    // expansion this test passes, but ImgToggle_Click then ignores the call.
    if (Status_ == 0)
        ImgToggle_Click(0);
}

void ctlToolBox::Expand(int16_t noSmooth)
{
    NoSmoothWache wache(noSmooth_, noSmooth);
    if (Status_ != 0)
        ImgToggle_Click(0);
}

void ctlToolBox::sizeme(float von, float bis, int16_t typ, int16_t style, std::function<void()> danach)
{
    const std::vector<float> bilder = sizemeBilder(von, bis, typ);
    // A panel whose title sits at the right keeps its right edge while it changes width.
    const int rechts = x() + width();
    // The frames run after this function has returned, so the callback holds its own copies of the
    // sizes and the right edge.
    takt_->starte(
        static_cast<int>(bilder.size()),
        [this, bilder, style, rechts](int i) {
            const float groesse = bilder[static_cast<size_t>(i)];
            switch (style) {
            case 0:
                setzeEigeneHoehe(groesse);
                break;
            case 1:
                setzeEigeneBreite(groesse);
                break;
            case 2:
                setzeEigeneBreite(groesse);
                // Measured from the edge at the start, so rounding cannot add up over the frames:
                // with x 100 and width 50 the edge is 150, and a frame 30 wide moves to 120.
                move(rechts - width(), y());
                break;
            default:
                break;
            }
            doArrange();
            update();
            if (parentWidget())
                parentWidget()->update();
        },
        std::move(danach));
}

void ctlToolBox::wegausser(int16_t w)
{
    if (!Picholder_)
        return;
    const QPixmap bild = Picholder_->getToggle(w);
    // Without a picture for w, the one now shown stays.
    if (bild.isNull()) {
        prott(QStringLiteral("F:WegAusser Kein Umschaltbild %1").arg(w));
        return;
    }
    ImgToggle[0]->setPixmap(bild);
}

void ctlToolBox::makeAutosize()
{
    QWidget* eltern = parentWidget();
    if (!eltern || Style_ < 0 || Style_ > 2) {
        if (!eltern)
            prott(QStringLiteral("F:makeAutosize Kein Container"));
        return;
    }
    // For Style 0, a parent 600 pixels high and a panel at y 200 give 400.
    const int neu = Style_ == 0   ? getScaleheight(eltern) - y()
                    : Style_ == 1 ? getScalewidth(eltern) - x()
                                  : getScalewidth(eltern) - x() + width();
    if (neu < 0)
        prott(QStringLiteral("F:makeAutosize Ungültige Größe %1").arg(neu));
    else if (Style_ == 0)
        resize(width(), neu);
    else
        resize(neu, height());
    // Read back from the panel, so it holds the size resize really gave within the widget's
    // minimum and maximum.
    expandedSize = static_cast<double>(Style_ == 0 ? height() : width()) * TwipsProPixel;
}

void ctlToolBox::setExpandedSize(int32_t s)
{
    // A collapsed panel only stores the value; the next expansion picks it up through zielGroesse.
    expandedSize = s;
    if (Status_ != 0)
        return;
    if (s < 0) {
        prott(QStringLiteral("F:setExpandedSize Ungültige Größe %1").arg(s));
        return;
    }
    if (Style_ == 0)
        setzeEigeneHoehe(s);
    else
        setzeEigeneBreite(s);
}

int32_t ctlToolBox::getExpandedSize() const { return rundeBegrenzt(expandedSize); }
int32_t ctlToolBox::getFixedSize() const { return rundeBegrenzt(fixedSize); }
int32_t ctlToolBox::getCollapsedSize() const { return rundeBegrenzt(static_cast<double>(tHeight_) * TwipsProPixel); }

void ctlToolBox::changeFixedSize(int32_t s)
{
    // Shows only on an expanded panel with HasFixedSize_ set, yet reToggle emits Expands or
    // Collapses in either case.
    fixedSize = s;
    reToggle();
}

} // namespace controls

/*
 * Connects the real widgets to the interfaces the bar layout works on. baueSeitenPanel makes a
 * panel from its design row and gives it a scrolling body; ToolBoxPanel, WidgetLeiste and
 * FlipHalter then pass the layout's calls on to panel, bar and holder. The layout reads a bar's
 * length through WidgetLeiste and reports back how far the panels reach; LeistenFlaeche sizes the
 * bar to that, scrolls it and signals when its cross size or its scrolling changes. A change to a
 * panel's size, Style or state must be followed by passeAn, so that its body fits again.
 */
#include "SeitenpanelWidgets.h"
#include "controls/ControlsState.h"
#include "controls/ctlFlip.h"
#include "controls/ctlToolBox.h"
#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace panels {

namespace {

// The designer's colours of every panel.
constexpr int32_t Fensterhintergrund = static_cast<int32_t>(0x80000005u);
constexpr int32_t Grau = 8421504;
constexpr int32_t GradientStart = 6579300;
constexpr int32_t GradientEnde = 13158600;

} // namespace

// The outer index is the PanelFeld, the inner one the panel's index, which also goes into its
// object name: the fourth row of the third array belongs to cz(3). Changing the order of rows
// gives titles and sizes to other panels.
const std::array<std::vector<PanelDesign>, 4>& panelDesigns()
{
    static const std::array<std::vector<PanelDesign>, 4> d = {{
        {{"Minimap", 3900, 1770, 1},
         {"Bauteile", 3630, 7800, 1},
         {"Layer", 3630, 2850, 1},
         {"Klonen", 2085, 1455, 1},
         {"Einstellungen Farbe/Toolbox", 3900, 1770, 1},
         {"Einstellungen 2", 3630, 3120, 1},
         {"Einstellungen 3", 3900, 1365, 1}},
        {{"Firma", 3900, 1500, 1},
         {"Auswahl", 3900, 1500, 1},
         {"Steuerung", 4170, 1500, 1},
         {"Rasterung", 3900, 1500, 1},
         {"Fadenkreuz", 3900, 1770, 1},
         {"Resourcen", 3900, 1500, 1}},
        {{"Dach", 3900, 1770, 0},
         {"Bauteile", 3900, 1500, 0},
         {"Bauteilinfo", 3900, 2130, 0},
         {"Montageinfo", 3900, 2400, 1},
         {"Titel", 3900, 3435, 1},
         {"LastInfo", 3900, 2985, 1}},
        {{"Fenster", 3855, 1590, 1},
         {"Leistung", 3900, 1500, 1},
         {"Klonen", 3360, 1500, 1},
         {"Montagetyp", 3900, 1500, 1}},
    }};
    return d;
}

// Empty for a number outside 0 to 3.
QString feldName(int feld)
{
    static const char* const Namen[4] = {"cx", "cy", "cz", "cw"};
    return feld >= 0 && feld < 4 ? QString::fromLatin1(Namen[feld]) : QString();
}

controls::PropertyStore panelEigenschaften(int feld, int index)
{
    // at() throws std::out_of_range for a wrong index; a negative one becomes huge through the
    // cast and throws too.
    const PanelDesign& d = panelDesigns().at(static_cast<size_t>(feld)).at(static_cast<size_t>(index));
    // The arrays of the side bars stand in columns, those of the top and bottom in rows.
    const int16_t style = feld == Cy || feld == Cw ? 1 : 0;
    controls::PropertyStore s;
    s.write(QStringLiteral("Title"), QString::fromUtf8(d.titel));
    // The explicit types decide what the QVariant holds: a plain literal would be stored as int.
    s.write(QStringLiteral("TitleAlign"), QVariant::fromValue<int16_t>(1));
    s.write(QStringLiteral("TitleBarBackColor"), Fensterhintergrund);
    s.write(QStringLiteral("TitleBorderBackColor"), Grau);
    s.write(QStringLiteral("ContainerBackColor"), Grau);
    s.write(QStringLiteral("LabelColor"), 0);
    s.write(QStringLiteral("Icon"), QString());
    s.write(QStringLiteral("Ravik"), QVariant::fromValue<int16_t>(127));
    s.write(QStringLiteral("Nogradient"), false);
    s.write(QStringLiteral("NoSmooth"), false);
    s.write(QStringLiteral("Autosize"), false);
    s.write(QStringLiteral("GradientStartColor"), GradientStart);
    s.write(QStringLiteral("GradientEndColor"), GradientEnde);
    s.write(QStringLiteral("GradientStartColor2"), GradientStart);
    s.write(QStringLiteral("GradientEndColor2"), GradientEnde);
    s.write(QStringLiteral("GradientStartColor3"), 123);
    s.write(QStringLiteral("GradientEndColor3"), 123123);
    s.write(QStringLiteral("Style"), QVariant::fromValue<int16_t>(style));
    s.write(QStringLiteral("Height"), static_cast<float>(d.hoehe));
    s.write(QStringLiteral("Width"), static_cast<float>(d.breite));
    s.write(QStringLiteral("HasFixedSize"), QVariant::fromValue<uint8_t>(d.hasFixedSize));
    return s;
}

// ---- PanelKoerper -----------------------------------------------------------------------

PanelKoerper::PanelKoerper(controls::ctlToolBox* panel) : QScrollArea(panel), panel_(panel)
{
    setObjectName(QStringLiteral("Koerper"));
    setFrameShape(QFrame::NoFrame);
    // The contents fill the visible part and scroll only when their minimum size is larger.
    setWidgetResizable(true);
    // The panel's face shows through: the body draws no background of its own.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Not "qt_...": the styler passes over Qt's own parts, and must reach the contents.
    viewport()->setObjectName(QStringLiteral("KoerperSicht"));
    auto* in = new QWidget;
    in->setObjectName(QStringLiteral("Inhalt"));
    // The scroll area takes ownership of the contents.
    setWidget(in);
    // setWidget makes the contents opaque; the panel's face is their background.
    in->setAutoFillBackground(false);
    // Gives the body its first geometry; later changes come through the Resizes signal or from
    // ToolBoxPanel.
    passeAn();
}

// Fits the body to the panel less a strip of tHeight() pixels: at the left for Style 1, at the
// right for Style 2, otherwise at the top. A panel of 260 by 100 with a strip of 20 and Style 1
// gets a body at x 20, 240 wide and 100 high. A panel thinner than the strip gets a body of size
// 0, not a negative one.
void PanelKoerper::passeAn()
{
    const controls::ctlToolBox* p = panel_.data();
    if (!p)
        return;
    const int W = p->width();
    const int H = p->height();
    const int t = p->tHeight();
    switch (p->Style()) {
    case 1:
        setGeometry(t, 0, std::max(0, W - t), H);
        break;
    case 2:
        setGeometry(0, 0, std::max(0, W - t), H);
        break;
    default:
        setGeometry(0, t, W, std::max(0, H - t));
        break;
    }
}

PanelKoerper* panelKoerper(const controls::ctlToolBox* panel)
{
    // Direct children only, so a body deeper inside the contents is not taken for this panel's
    // own.
    return panel ? panel->findChild<PanelKoerper*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* panelInhalt(const controls::ctlToolBox* panel)
{
    PanelKoerper* k = panelKoerper(panel);
    return k ? k->inhalt() : nullptr;
}

controls::ctlToolBox* baueSeitenPanel(int feld, int index, QWidget* eltern)
{
    auto* p = new controls::ctlToolBox(eltern);
    p->setObjectName(feldName(feld) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
    // Before the body is made, so that its first fit sees the panel's designed size and Style.
    p->readProperties(panelEigenschaften(feld, index));
    auto* k = new PanelKoerper(p);
    // With the body as receiver the connection ends when the body is destroyed.
    QObject::connect(p, &controls::ctlToolBox::Resizes, k, &PanelKoerper::passeAn);
    return p;
}

// ---- ToolBoxPanel -----------------------------------------------------------------------

ToolBoxPanel::ToolBoxPanel(controls::ctlToolBox* panel) : p_(panel) {}
ToolBoxPanel::~ToolBoxPanel() = default;
controls::ctlToolBox* ToolBoxPanel::panel() const { return p_.data(); }

// Without a widget the getters return 0, so the panel counts as hidden, and the setters do
// nothing.
int16_t ToolBoxPanel::ziel() const { return p_ ? p_->ziel() : 0; }
void ToolBoxPanel::setZiel(int16_t wert)
{
    if (p_)
        p_->setZiel(wert);
}
int16_t ToolBoxPanel::reihe() const { return p_ ? p_->reihe() : 0; }
void ToolBoxPanel::setReihe(int16_t wert)
{
    if (p_)
        p_->setReihe(wert);
}
uint8_t ToolBoxPanel::Status() const { return p_ ? p_->Status() : 0; }
void ToolBoxPanel::setStatus(uint8_t wert)
{
    if (!p_)
        return;
    // The state first: the fit reads the size the panel has after it.
    p_->setStatus(wert);
    passeKoerperAn();
}
int16_t ToolBoxPanel::Style() const { return p_ ? p_->Style() : 0; }
void ToolBoxPanel::setStyle(int16_t wert)
{
    if (!p_)
        return;
    p_->setStyle(wert);
    // The new Style moved the body with the title; it fills the rest of the panel again.
    passeKoerperAn();
}
uint8_t ToolBoxPanel::HasFixedSize() const { return p_ ? p_->HasFixedSize() : 0; }
int32_t ToolBoxPanel::getCollapsedSize() const { return p_ ? p_->getCollapsedSize() : 0; }
int32_t ToolBoxPanel::getExpandedSize() const { return p_ ? p_->getExpandedSize() : 0; }
int32_t ToolBoxPanel::getFixedSize() const { return p_ ? p_->getFixedSize() : 0; }
void ToolBoxPanel::setExpandedSize(int32_t twips)
{
    if (!p_)
        return;
    // An expanded panel keeps at least MindestKoerperTwips beyond its collapsed size: with a
    // collapsed size of 300, a share of 100 becomes 300 + MindestKoerperTwips. check_cx reads the
    // raised value back, so the next panel starts behind it and the bar may grow longer than its
    // visible part.
    p_->setExpandedSize(std::max(twips, p_->getCollapsedSize() + MindestKoerperTwips));
    passeKoerperAn();
}
// A move needs no fit, because the body's geometry is relative to the panel.
void ToolBoxPanel::setLeft(int32_t pixel)
{
    if (p_)
        p_->setLeft(static_cast<float>(pixel));
}
void ToolBoxPanel::setTop(int32_t pixel)
{
    if (p_)
        p_->setTop(static_cast<float>(pixel));
}
void ToolBoxPanel::setWidth(int32_t pixel)
{
    if (!p_)
        return;
    p_->setWidth(static_cast<float>(pixel));
    passeKoerperAn();
}
void ToolBoxPanel::setHeight(int32_t pixel)
{
    if (!p_)
        return;
    p_->setHeight(static_cast<float>(pixel));
    passeKoerperAn();
}

void ToolBoxPanel::setzeContainer(Leiste& leiste)
{
    QWidget* ziel = leiste.widget();
    // A panel already in this container is left alone; setting the parent again would hide it and
    // move it to the corner.
    if (!p_ || !ziel || p_->parentWidget() == ziel)
        return;
    p_->setParent(ziel);
    // setParent hides the widget, so it must be shown again.
    p_->show();
}

void ToolBoxPanel::passeKoerperAn()
{
    // A hidden panel gets its resize event only when it is shown; the body follows at once.
    if (PanelKoerper* k = panelKoerper(p_.data()))
        k->passeAn();
}

// ---- bars and holders -------------------------------------------------------------------

LeistenFlaeche::LeistenFlaeche(QWidget* leiste, bool spalte, QWidget* eltern) : QScrollArea(eltern), spalte_(spalte)
{
    setFrameShape(QFrame::NoFrame);
    // passeAn sizes the bar itself, because its length follows from the layout and not from a size
    // hint.
    setWidgetResizable(false);
    // Scrolling is possible only along the bar, never across it.
    setHorizontalScrollBarPolicy(spalte ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(spalte ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The bar paints its own background; the area shows nothing of its own.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setObjectName(objectName() + QStringLiteral("Sicht"));
    setWidget(leiste);
    // Only after setWidget, as there is no bar to size before it.
    passeAn();
}

// The length of the viewport, not of the bar, which is longer than this while it scrolls.
int LeistenFlaeche::sichtbareLaenge() const
{
    return spalte_ ? viewport()->height() : viewport()->width();
}

void LeistenFlaeche::setzeInhaltLaenge(int pixel)
{
    // A layout that reaches just as far as the last one ends here and does not resize the bar
    // again.
    if (pixel == inhalt_)
        return;
    inhalt_ = std::max(0, pixel);
    passeAn();
}

// Makes the bar as long as its contents and frame, but at least as long as the viewport, and as
// wide across as the viewport. In a column with a viewport 600 high, contents of 700 and a frame
// of 4 give a bar of 704; contents of 500 give 600.
void LeistenFlaeche::passeAn()
{
    QWidget* l = widget();
    if (!l)
        return;
    const QSize alt = l->size();
    const QSize sicht = viewport()->size();
    // The bar's frame lies round its panels.
    const int randLaenge = spalte_ ? l->height() - l->contentsRect().height() : l->width() - l->contentsRect().width();
    const int laenge = std::max(spalte_ ? sicht.height() : sicht.width(), inhalt_ + randLaenge);
    l->resize(spalte_ ? QSize(sicht.width(), laenge) : QSize(laenge, sicht.height()));
    // The cross size changes, for example, when a scroll bar takes room from the viewport; the
    // panels in the bar then need new cross sizes.
    if ((spalte_ ? alt.width() : alt.height()) != (spalte_ ? l->width() : l->height()))
        emit querGeaendert();
    const bool r = rollt();
    if (r != rollt_) {
        // Stored before the signal, so a nested call from a receiver finds the new value and does
        // not signal the same change again.
        rollt_ = r;
        emit rolltGeaendert();
    }
}

bool LeistenFlaeche::rollt() const
{
    const QWidget* l = widget();
    if (!l)
        return false;
    const int randLaenge = spalte_ ? l->height() - l->contentsRect().height() : l->width() - l->contentsRect().width();
    // Decided by the lengths, not by whether a scroll bar is showing; contents that fit exactly do
    // not scroll.
    return inhalt_ + randLaenge > sichtbareLaenge();
}

int LeistenFlaeche::rollDicke() const
{
    // The size hint is available while the scroll bar is hidden too.
    return spalte_ ? verticalScrollBar()->sizeHint().width() : horizontalScrollBar()->sizeHint().height();
}

bool LeistenFlaeche::viewportEvent(QEvent* e)
{
    // The base class handles the event first; after a resize the bar is fitted to the new
    // viewport.
    const bool erledigt = QScrollArea::viewportEvent(e);
    if (e->type() == QEvent::Resize)
        passeAn();
    return erledigt;
}

// Both edges together: width for true, height for false.
int WidgetLeiste::rand(bool breite) const
{
    if (!w_)
        return 0;
    return breite ? w_->width() - w_->contentsRect().width() : w_->height() - w_->contentsRect().height();
}

int32_t WidgetLeiste::ScaleWidth() const
{
    if (!w_)
        return 0;
    // In a scrolling row the length is what can be seen, not the bar's own width. The bar grows
    // with its panels, so shares taken from its width would hold it at that length: with 600
    // visible, a frame of 4 and a bar of 704 the layout gets 596.
    if (flaeche_ && !flaeche_->spalte())
        return flaeche_->sichtbareLaenge() - rand(true);
    return w_->contentsRect().width();
}

int32_t WidgetLeiste::ScaleHeight() const
{
    if (!w_)
        return 0;
    // The same for a column, whose length is its height; across the bar the inner size of the
    // widget counts.
    if (flaeche_ && flaeche_->spalte())
        return flaeche_->sichtbareLaenge() - rand(false);
    return w_->contentsRect().height();
}

void WidgetLeiste::setzeInhaltLaenge(int32_t pixel) const
{
    // A bar without a scroll area keeps its size, and the length is dropped.
    if (flaeche_)
        flaeche_->setzeInhaltLaenge(pixel);
}

FlipHalter::FlipHalter(controls::ctlFlip* h) : h_(h) {}
FlipHalter::~FlipHalter() = default;

// A missing holder reads as 0, open.
uint8_t FlipHalter::Status() const { return h_ ? h_->Status() : 0; }
void FlipHalter::setStatus(uint8_t wert)
{
    if (h_)
        h_->setStatus(wert);
}

} // namespace panels

#include "Toolbox.h"
#include "PanelsState.h"
#include "controls/Schriften.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/BildKomposition.h"
#include "drawing/BildLader.h"
#include "drawing/DeskAnsicht.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "drawing/Markierungen.h"
#include "drawing/Texturkacheln.h"
#include "library/LibraryState.h"
#include "library/ToolDef.h"
#include "library/ToolboxGitter.h"
#include "platform/Clock.h"
#include "project/ProjectState.h"
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <functional>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace panels {

namespace {

// The cell's background: the window colour of the picture boxes.
const QColor ZellenHintergrund(255, 255, 255);
const QColor GitterFarbe(128, 128, 128);
const QColor SchattenFarbe(199, 199, 199);
const QColor DrehKnopfFarbe(192, 192, 192);
const QColor BeschriftungsFarbe(0, 0, 255);
constexpr int32_t ScrollPause = 100;   // ms between automatic scroll steps
constexpr int32_t ZiehSchwelle = 4;    // pixels a drop must lie from the press to count

ToolboxZustand& tb() { return state().toolbox; }

// The library component at index nr; the empty element 0 for an index the library lacks.
Bauteil& toolBauteil(int32_t nr)
{
    auto& tool = core::state().ToolBauteile;
    if (tool.empty())
        tool.resize(1);
    if (nr < 0 || nr >= static_cast<int32_t>(tool.size()))
        nr = 0;
    return tool[static_cast<size_t>(nr)];
}

bool zelleGibtEs(int32_t k)
{
    const auto& lib = library::state();
    return k >= 1 && k <= lib.AnzahlToolMap && k < static_cast<int32_t>(lib.ToolMap.size());
}

Bauteil& zellenBauteil(int32_t k) { return toolBauteil(library::state().ToolMap[static_cast<size_t>(k)].Nr); }

bool istModul(const Bauteil& c) { return c.Layer == layer::L_MODUL; }

// A text drawn with its top-left corner at (x, y), as a picture box prints it.
void druckeText(QPainter& p, int x, int y, const QString& text)
{
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

// The pictures of the texts of cells, kept: a toolbox is drawn anew after every change of its
// map, and its powers and captions come back each time. Bounded only against a run that sees
// ever new texts.
class TextBilder {
public:
    const QImage& bild(const QString& text, QSize band, const std::function<QImage()>& zeichne)
    {
        const Schluessel k(text, (static_cast<qint64>(band.width()) << 32) | static_cast<quint32>(band.height()));
        auto it = bilder_.constFind(k);
        if (it != bilder_.constEnd())
            return *it;
        if (bilder_.size() >= 4096)
            bilder_.clear();
        return *bilder_.insert(k, zeichne());
    }

private:
    using Schluessel = QPair<QString, qint64>;
    QHash<Schluessel, QImage> bilder_;
};

// The power of a module cell, black with its light grey shadow one pixel right and below, on a
// clear ground: it stands over the component's picture.
const QImage& leistungsBild(const QString& text)
{
    static TextBilder bilder;
    return bilder.bild(text, QSize(), [&] {
        const QFont& schrift = drawing::markenSchrift();
        const QFontMetrics fm(schrift);
        QImage b(fm.horizontalAdvance(text) + 2, fm.height() + 1, QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::transparent);
        QPainter p(&b);
        p.setFont(schrift);
        p.setPen(SchattenFarbe);
        druckeText(p, 1, 1, text);
        p.setPen(Qt::black);
        druckeText(p, 0, 0, text);
        return b;
    });
}

// A cell's caption band: the text in blue, centred and broken into lines as wide as the band,
// on the window colour; what does not fit below is cut off.
const QImage& beschriftungsBild(const QString& text, QSize band)
{
    static TextBilder bilder;
    return bilder.bild(text, band, [&] {
        QImage b(band, QImage::Format_RGB32);
        b.fill(ZellenHintergrund);
        QPainter p(&b);
        p.setFont(toolBeschriftungsSchrift());
        p.setPen(BeschriftungsFarbe);
        p.drawText(QRect(QPoint(0, 0), band), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
        return b;
    });
}

// The turn button of a module cell: the grey box from (w - 12, 2) to (w - 2, 15), both
// corners included, with a black "D" one pixel in from its top-left corner. The same for
// every cell, so it is drawn once.
const QImage& drehKnopf()
{
    static const QImage knopf = [] {
        QImage k(11, 14, QImage::Format_RGB32);
        k.fill(DrehKnopfFarbe);
        QPainter p(&k);
        p.setFont(drawing::markenSchrift());
        p.setPen(Qt::black);
        druckeText(p, 1, 1, QStringLiteral("D"));
        return k;
    }();
    return knopf;
}

int16_t alsInteger(int v)
{
    return static_cast<int16_t>(std::clamp<int>(v, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

} // namespace

// ---- Cells --------------------------------------------------------------------------------

QFont toolBeschriftungsSchrift()
{
    static const QFont schrift = controls::windowsSchrift(QStringLiteral("Arial Narrow"), 8.25);
    return schrift;
}

QString toolLeistungsText(float leistung) { return zahlTextS(leistung) + QStringLiteral(" W"); }

void zeichneToolZelle(const Bauteil& c, QImage& zelle)
{
    const int32_t b = library::toolZellenBreite();
    const int32_t h = library::toolZellenHoehe();
    if (b <= 0 || h <= 0) {
        zelle = QImage();
        return;
    }
    // A cell redrawn at its size keeps its picture's memory.
    if (zelle.size() != QSize(b, h) || zelle.format() != QImage::Format_RGB32)
        zelle = QImage(b, h, QImage::Format_RGB32);
    zelle.fill(ZellenHintergrund);

    // A copy of the name: the library record keeps its own.
    QImage bild;
    QString name = c.Bildname;
    doLoadPicture(bild, name);

    QPainter p(&zelle);
    const QRect ziel = library::toolBildRechteck(bild.width(), bild.height());
    if (!ziel.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(ziel, bild);
    }

    if (istModul(c)) {
        p.drawImage(1, 1, leistungsBild(toolLeistungsText(c.Leistung)));
        p.drawImage(b - 12, 2, drehKnopf());
    }

    // The outline's right and bottom edges fall just outside the cell: each cell shows its top
    // and left line, and the cells together a grid.
    p.fillRect(0, 0, b, 1, GitterFarbe);
    p.fillRect(0, 0, 1, h, GitterFarbe);

    const QRect band = library::toolBeschriftungRechteck();
    if (!band.isEmpty())
        p.drawImage(band.topLeft(), beschriftungsBild(c.Icontext, band.size()));
}

namespace {

// Room for the picture of cell k.
void zellenPlatz(ToolboxZustand& t, int32_t k)
{
    if (static_cast<int32_t>(t.zellenBilder.size()) <= k)
        t.zellenBilder.resize(static_cast<size_t>(k) + 1);
    if (static_cast<int32_t>(t.zelleGezeichnet.size()) <= k)
        t.zelleGezeichnet.resize(static_cast<size_t>(k) + 1, 0);
}

void zeichneZelle(ToolboxZustand& t, int32_t k)
{
    zellenPlatz(t, k);
    zeichneToolZelle(zellenBauteil(k), t.zellenBilder[static_cast<size_t>(k)]);
    t.zelleGezeichnet[static_cast<size_t>(k)] = 1;
}

} // namespace

void loadAndInitTool(int32_t k, int)
{
    if (!zelleGibtEs(k)) {
        schreibProt(QStringLiteral("F:loadAndInitTool:Zelle") + zahlTextL(k) + QStringLiteral(" gibt es nicht"));
        return;
    }
    ToolboxZustand& t = tb();
    zeichneZelle(t, k);
    t.dienste.zelleNeu(k);
}

void machToolbar(int noBigPics)
{
    ToolboxZustand& t = tb();
    t.kanvasHoehe = library::legeToolboxAus();
    const auto n = static_cast<size_t>(std::max<int32_t>(library::state().AnzahlToolMap, 0));
    // Pictures of cells that the map no longer has are dropped with them; the others keep
    // their memory for the redraw when they show again.
    t.zellenBilder.resize(n + 1);
    t.zelleGezeichnet.assign(n + 1, 0);
    (void)noBigPics;
    t.dienste.zelleNeu(-1);
}

const QImage& toolZellenBild(int32_t k)
{
    static const QImage keins;
    if (!zelleGibtEs(k))
        return keins;
    ToolboxZustand& t = tb();
    zellenPlatz(t, k);
    if (t.zelleGezeichnet[static_cast<size_t>(k)] == 0)
        zeichneZelle(t, k);
    return t.zellenBilder[static_cast<size_t>(k)];
}

void dreheBauteil(Bauteil& b)
{
    const Bauteil alt = b;
    if (b.Bildname.startsWith(QLatin1Char('@')))
        b.Bildname.remove(0, 1);
    else
        b.Bildname.prepend(QLatin1Char('@'));
    // Prepares the turned picture; the loader writes back the name it found it under.
    QImage gedreht;
    doLoadPicture(gedreht, b.Bildname);
    b.Breite = alt.Hoehe;
    b.Hoehe = alt.Breite;
    b.Istbreite = alt.Isthoehe;
    b.Isthoehe = alt.Istbreite;
    if (alt.Kategorie.startsWith(QLatin1String("R1")))
        b.Kategorie = QStringLiteral("R2") + alt.Kategorie.mid(2);
    else if (alt.Kategorie.startsWith(QLatin1String("R2")))
        b.Kategorie = QStringLiteral("R1") + alt.Kategorie.mid(2);
}

std::optional<int32_t> TScroll_DragOver(int32_t y, int32_t hoehe, int32_t wert, int32_t min, int32_t max,
                                        int32_t klein)
{
    ToolboxZustand& t = tb();
    const int64_t jetzt = platform::tickCount();
    if (jetzt - t.letzterScrollTick <= ScrollPause)
        return std::nullopt;
    t.letzterScrollTick = jetzt;
    const int32_t neu = 2 * static_cast<int64_t>(y) <= hoehe ? wert - klein : wert + klein;
    return std::clamp(neu, min, std::max(min, max));
}

// ---- Mouse on cells -----------------------------------------------------------------------

bool pToolbox_MouseDown(int32_t index, int button, int32_t x, int32_t y)
{
    if (!zelleGibtEs(index))
        return false;
    const bool links = button == 1;
    const bool rechts = button == 2;
    const Bauteil& c = zellenBauteil(index);
    const library::ToolZone zone = library::toolZone(x, y, istModul(c));
    const bool band = (links || rechts) && zone != library::ToolZone::Zelle;

    if (band) {
        const int32_t nr = library::state().ToolMap[static_cast<size_t>(index)].Nr;
        if (zone == library::ToolZone::Drehen) {
            dreheBauteil(zellenBauteil(index));
            loadAndInitTool(index);
        } else if (zone == library::ToolZone::Leistung) {
            tb().dienste.zeigLeistung(1, nr);
            loadAndInitTool(index);
        }
        return false;
    }

    if (rechts) {
        // Switches the layer between on and off; a locked layer stays locked.
        const int l = c.Layer;
        const int wert = core::optionen().clayer(l);
        if (wert == drawing::LayerAn)
            drawing::schalteLayerAnAus(l, drawing::LayerAus);
        else if (wert == drawing::LayerAus)
            drawing::schalteLayerAnAus(l, drawing::LayerAn);
        return false;
    }

    const project::State& ps = project::state();
    return links && ps.projekt.Projektnummer > 0 && ps.dach.DachNummer > 0;
}

std::optional<ToolProxy> setupPTool(int32_t l, QPoint start)
{
    if (!zelleGibtEs(l)) {
        schreibProt(QStringLiteral("F:setupPtool:Zelle") + zahlTextL(l) + QStringLiteral(" gibt es nicht"));
        return std::nullopt;
    }
    ToolboxZustand& t = tb();
    t.dragToolNr = library::state().ToolMap[static_cast<size_t>(l)].Nr;
    t.dragToolZelle = l;
    Bauteil& c = toolBauteil(t.dragToolNr);

    // The loader may rewrite the library record's own picture name.
    QImage quelle;
    doLoadPicture(quelle, c.Bildname);
    const int32_t pw = quelle.width();
    const int32_t ph = quelle.height();
    c.pixelwidth = alsInteger(pw);
    c.pixelheight = alsInteger(ph);

    // The component's nominal size at the desk's scale; a trapezoid sheet is one rib spacing
    // square, whatever its own size.
    const float ppm = drawing::state().ansicht.PixelProMm;
    int32_t w = rundeBegrenzt(static_cast<double>(ppm * static_cast<float>(c.Breite)));
    int32_t h = rundeBegrenzt(static_cast<double>(ppm * static_cast<float>(c.Hoehe)));
    const bool blech = drawing::istBlechEindeckung(c);
    if (blech) {
        const int32_t rippe = drawing::state().komposition.trapez().first;
        w = h = rundeBegrenzt(static_cast<double>(ppm * static_cast<float>(rippe)));
    }
    t.dragToolHotX = rundeBegrenzt(w / 2.0);
    t.dragToolHotY = rundeBegrenzt(h / 2.0);
    t.dragToolBreite = w;
    t.dragToolHoehe = h;
    t.dragToolStart = start;

    ToolProxy proxy;
    if (w > 0 && h > 0) {
        // Only the part round the centre that a screen can show is composed.
        const int32_t bw = std::min(w, ProxyGrenze);
        const int32_t bh = std::min(h, ProxyGrenze);
        const QPoint versatz((w - bw) / 2, (h - bh) / 2);
        proxy.bild = QImage(bw, bh, QImage::Format_RGB32);
        proxy.bild.fill(drawing::LeinwandFarbe);
        if (c.Kacheln == 0 || blech) {
            QPainter p(&proxy.bild);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRect(-versatz.x(), -versatz.y(), w, h), quelle);
        } else if (pw > 0 && ph > 0) {
            drawing::TileForm(proxy.bild, quelle, static_cast<float>(w) / static_cast<float>(pw),
                              static_cast<float>(h) / static_cast<float>(ph), versatz);
        }
        proxy.hotSpot = QPoint(t.dragToolHotX, t.dragToolHotY) - versatz;
    }

    // The dropped component shall show.
    drawing::schalteLayerAnAus(c.Layer, drawing::LayerAn);
    return proxy;
}

void pToolbox_DragDrop(int32_t index, bool vomProxy, bool ctrl, QPoint p)
{
    ToolboxZustand& t = tb();
    if (!vomProxy) {
        zeigMsgBoxCode(QStringLiteral("Das ist nicht erlaubt !"), msgCode::OkOnly, programmTitel());
        return;
    }
    // Ctrl on the cell the drag came from: a copy of the cell goes in beside it, and that is
    // all (a stale current cell would put the copy elsewhere and the move steps would follow).
    if (ctrl && index >= 1 && index == t.dragToolZelle) {
        t.ToolEditNr = index;
        toolboxInsert(index, t.dragToolNr, 0);
        return;
    }
    if (std::abs(t.dragToolStart.y() - p.y()) + std::abs(t.dragToolStart.x() - p.x()) < ZiehSchwelle)
        return;
    t.ToolEditNr = index;
    if (index < 1 || !zelleGibtEs(index))
        return;
    if (library::state().ToolMap[static_cast<size_t>(index)].Nr == t.dragToolNr)
        return;
    toolboxDelete(t.dragToolZelle, 1);
    toolboxInsert(index, t.dragToolNr, 0);
}

void Label1_MouseDown(int32_t index, int button)
{
    if (!zelleGibtEs(index))
        return;
    ToolboxZustand& t = tb();
    t.ToolEditNr = index;
    if (button == 2) {
        zeigToolEdit(index);
        return;
    }
    const int32_t l = zellenBauteil(index).Layer;
    machM_Toolbox(l, index);
    if (t.m_toolbox_1.front().Caption == QLatin1String("-")) {
        zeigMsgBoxCode(QStringLiteral("Es sind vermutlich alle Bauteile dieser Bauteilgruppe ausgeblendet !\r\n"
                                      "Klicken Sie rechts auf den Bauteiltext\r\n"
                                      "und entfernen Sie im Toolbox Editor die Ausblendhäkchen ... "),
                       msgCode::OkOnly, programmTitel());
        return;
    }
    newToolPopup(l, index);
}

void zeigToolEdit(int32_t index)
{
    ToolboxZustand& t = tb();
    t.dienste.zeigToolEditor();
    const auto& tool = core::state().ToolBauteile;
    if (t.ToolEditNr > 0 && t.ToolEditNr < static_cast<int32_t>(tool.size()) && zelleGibtEs(index)) {
        ToolRef& r = library::state().ToolMap[static_cast<size_t>(index)];
        r.Nr = t.ToolEditNr;
        r.Id = tool[static_cast<size_t>(t.ToolEditNr)].Id;
        loadAndInitTool(index);
    }
    sichereTooldef();
}

// ---- Component list -----------------------------------------------------------------------

void machM_Toolbox(int32_t layer, int32_t index)
{
    ToolboxZustand& t = tb();
    const auto& st = core::state();
    const int32_t nTool = std::min<int32_t>(st.AnzahlToolBauteile, static_cast<int32_t>(st.ToolBauteile.size()) - 1);
    const int32_t gezeigt = zelleGibtEs(index) ? library::state().ToolMap[static_cast<size_t>(index)].Nr : -1;
    std::vector<ToolboxEintrag> liste;
    for (int32_t i = 1; i <= nTool; ++i) {
        const Bauteil& b = st.ToolBauteile[static_cast<size_t>(i)];
        if ((layer != -1 && b.Layer != layer) || b.Blendaus != 0)
            continue;
        liste.push_back({QStringLiteral("B") + QString::number(i) + QLatin1Char(' ') + b.Name + QLatin1Char(' ') + b.Id,
                         i == gezeigt});
    }
    if (liste.empty())
        liste.push_back({QStringLiteral("-"), false});
    t.m_toolbox_1 = std::move(liste);
}

void newToolPopup(int32_t layer, int32_t index)
{
    ToolboxZustand& t = tb();
    const QRect r = t.dienste.zelleAufBildschirm(index);
    t.popToolAuswahl = index;
    t.popToolLayer = layer;
    t.dienste.zeigKomponentenliste(r);
    if (t.popToolAuswahl >= 0)
        m_toolbox_1_Click(t.popToolAuswahl);
}

void m_toolbox_1_Click(int32_t i)
{
    ToolboxZustand& t = tb();
    if (i < 0 || i >= static_cast<int32_t>(t.m_toolbox_1.size()))
        return;
    const int32_t n = static_cast<int32_t>(
        rundeGerade(static_cast<double>(fuehrendeZahl(t.m_toolbox_1[static_cast<size_t>(i)].Caption.mid(1)))));
    // The "-" of an empty group names no component.
    if (n < 1)
        return;
    ToolboxChange(t.ToolEditNr, n);
}

QPoint popToolPosition(const QRect& zelle, QSize fenster, int32_t bildschirmHoehe)
{
    // 600 twips.
    constexpr int32_t Abstand = 40;
    QPoint p(zelle.x() + zelle.width(), zelle.y());
    if (p.y() + fenster.height() + Abstand > bildschirmHoehe)
        p.setY(zelle.y() + zelle.height() - fenster.height());
    return p;
}

void ToolboxChange(int32_t zelle, int32_t editNr)
{
    if (zelle < 1 || !zelleGibtEs(zelle))
        return;
    const auto& tool = core::state().ToolBauteile;
    if (editNr < 0 || editNr >= static_cast<int32_t>(tool.size()))
        return;
    ToolRef& r = library::state().ToolMap[static_cast<size_t>(zelle)];
    r.Nr = editNr;
    r.Id = tool[static_cast<size_t>(editNr)].Id;
    loadAndInitTool(zelle);
    const Bauteil& c = tool[static_cast<size_t>(editNr)];
    if (c.Layer == layer::L_DESK) {
        // The desk shows its new picture at once.
        tb().dienste.setzeDeskBild(c.Bildname);
        drawing::m_bauteil_zoomin_Click(6);
    }
    sichereTooldef();
}

void installiereToolbox()
{
    library::Dienste& d = library::state().dienste;
    d.toolboxChange = [](int32_t zelle, int32_t bauteil) { ToolboxChange(zelle, bauteil); };
    d.machToolbar = [](int noBigPics) { machToolbar(noBigPics); };
}

} // namespace panels

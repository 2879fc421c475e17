#include "LayerTabellen.h"
#include "Bauteilbilder.h"
#include "DrawingState.h"
#include "core/CoreState.h"
#include "core/EinstellungsDienste.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include <algorithm>
#include <array>
#include <vector>

namespace drawing {

namespace {

bool gueltigeLayer(int l) { return l >= 0 && l < layer::Anzahl; }

constexpr std::array<int16_t, layer::Anzahl> kOrderZiegel{0, 1, 10, 2, 3, 4, 5, 12, 6, 7, 8, 11, 9};
constexpr std::array<int16_t, layer::Anzahl> kOrderBlech{0, 1, 10, 3, 2, 4, 5, 12, 6, 7, 8, 11, 9};

// Components 0 .. count that exist in the array.
int32_t letzterIndex()
{
    const auto& c = core::state();
    return std::min<int32_t>(c.AnzahlBauteile, static_cast<int32_t>(c.Bauteile.size()) - 1);
}

bool istMontageLayer(int l)
{
    return l == layer::L_MONT0 || l == layer::L_MONT1 || l == layer::L_MONT2
           || l == layer::L_MONT3 || l == layer::L_MONT4;
}

} // namespace

void fuelleLayerTabellen()
{
    LayerZustand& z = state().layer;
    z.LayerStatus.fill(LayerAn);
    z.LayerStatus[layer::L_AREA] = LayerAus;
    for (int i = 0; i < layer::Anzahl; ++i)
        core::optionen().setzeCLayerCaption(i, layerBoxText(i));
    z.Combo3Index = layer::L_MODUL;
    machLayerOrder(0, 0);

    core::EinstellungsDienste& d = core::einstellungsDienste();
    d.layerKlick = [](int l, int) { CLayer_Click(l); };
    d.layerSichtbar = [](int anaus, int which) { layerSichtbar(anaus, which); };
}

QString layerBoxText(int i)
{
    if (!gueltigeLayer(i))
        return {};
    return (QString::number(i) + QLatin1Char(' ') + layer::LayerNamenStandard()[i]).trimmed();
}

QStringList layerFilterEintraege()
{
    QStringList l;
    for (const auto& n : layer::LayerNamenStandard())
        l.append(n);
    l.append(QStringLiteral("Alle Montageteile"));
    return l;
}

int inCombo3(int l)
{
    const int32_t idx = state().layer.Combo3Index;
    if (idx >= 0 && idx < layer::Anzahl)
        return l == idx ? 1 : 0;
    if (idx == layer::Anzahl)
        return istMontageLayer(l) ? 1 : 0;
    return 0;
}

void machLayerOrder(int fall, int allesneu)
{
    State& st = state();
    LayerZustand& z = st.layer;
    if (fall + 10 == z.letzterFall)
        return;
    if (fall == 0)
        z.LayerOrder = kOrderZiegel;
    else if (fall == 1)
        z.LayerOrder = kOrderBlech;
    for (int p = 0; p < layer::Anzahl; ++p) {
        const int l = z.LayerOrder[p];
        if (gueltigeLayer(l))
            z.LayerOrderInvers[l] = static_cast<int16_t>(p);
    }
    if (allesneu != 0)
        st.dienste.allesneu(0);
    z.letzterFall = static_cast<int16_t>(fall + 10);
}

namespace {

// layerVon(i): the layer of component i, from the records or from a pass that read them.
template <typename LayerVon>
std::vector<int32_t> zorderFolgeMit(int32_t n, LayerVon&& layerVon)
{
    const LayerZustand& z = state().layer;
    // One pass over the components sorts them into their layers (a roof holds 20 000).
    static std::array<std::vector<int32_t>, layer::Anzahl> proLayer;
    for (auto& v : proLayer)
        v.clear();
    for (int32_t i = 0; i <= n; ++i) {
        const int l = layerVon(i);
        if (gueltigeLayer(l))
            proLayer[static_cast<size_t>(l)].push_back(i);
    }
    std::vector<int32_t> folge;
    folge.reserve(static_cast<size_t>(n) + 1);
    const auto nachVorn = [&](int l) {
        if (gueltigeLayer(l)) {
            folge.insert(folge.end(), proLayer[static_cast<size_t>(l)].begin(), proLayer[static_cast<size_t>(l)].end());
            return;
        }
        for (int32_t i = 0; i <= n; ++i)
            if (layerVon(i) == l)
                folge.push_back(i);
    };
    // Position 0, the desk layer, stays at the bottom.
    for (int p = 1; p < layer::Anzahl; ++p) {
        const int l = z.LayerOrder[p];
        if (l != z.obersteLayer)
            nachVorn(l);
    }
    if (z.obersteLayer != 0)
        nachVorn(z.obersteLayer);
    return folge;
}

void zordernNach(const std::vector<int32_t>& folge)
{
    Dienste& d = state().dienste;
    d.zeigerVerschieben(true);
    // The drawing's own service takes the whole order in one call.
    const auto* dienst = d.bildNachVorn.target<void (*)(int32_t)>();
    if (dienst != nullptr && *dienst == &bildNachVorn)
        bilderNachVorn(folge);
    else
        for (int32_t i : folge)
            d.bildNachVorn(i);
    d.zeigerVerschieben(false);
}

} // namespace

std::vector<int32_t> zorderFolge()
{
    const auto& bauteile = core::state().Bauteile;
    const int32_t n = letzterIndex();
    return zorderFolgeMit(n, [&bauteile, n](int32_t i) {
        // The records are large: their layer fields lie far apart in memory.
        if (i + 8 <= n)
            __builtin_prefetch(&bauteile[static_cast<size_t>(i + 8)].Layer);
        return static_cast<int>(bauteile[static_cast<size_t>(i)].Layer);
    });
}

std::vector<int32_t> zorderFolge(const std::vector<int16_t>& layer)
{
    const int32_t n = std::min(letzterIndex(), static_cast<int32_t>(layer.size()) - 1);
    return zorderFolgeMit(n, [&layer](int32_t i) { return static_cast<int>(layer[static_cast<size_t>(i)]); });
}

void zordern() { zordernNach(zorderFolge()); }

void zordern(const std::vector<int16_t>& layer) { zordernNach(zorderFolge(layer)); }

void layerSichtbar(int anaus, int which)
{
    State& st = state();
    Dienste& d = st.dienste;
    if (anaus == 0 && which == layer::L_AREA) {
        // Switching the load areas off: everything is drawn anew.
        d.allesneu(0);
        return;
    }
    const int64_t start = platform::tickCount();
    d.bufferREIN();
    // Rendering may touch the component array, so each step looks the component up anew.
    // A component on a layer outside the table keeps its image as it is.
    const auto sichtbar = [&](int32_t i, bool& gueltig) {
        const auto& bauteile = core::state().Bauteile;
        gueltig = i < static_cast<int32_t>(bauteile.size()) && gueltigeLayer(bauteile[i].Layer);
        return gueltig && st.layer.LayerStatus[bauteile[i].Layer] != LayerAus
               && bauteile[i].Loeschflag == 0;
    };
    const int32_t n = letzterIndex();
    bool gueltig = false;
    for (int32_t i = 0; i <= n; ++i)
        if (sichtbar(i, gueltig))
            d.zeigbauteil(i, 1, 0);
    for (int32_t i = 0; i <= n; ++i)
        if (!sichtbar(i, gueltig) && gueltig)
            d.versteckeBild(i);
    protokolliere(QStringLiteral("Layersichtbar:") + QStringLiteral(" T:") + zahlTextL(platform::tickCount() - start));
    d.bufferRAUS();
}

void schalteLayerAnAus(int l, int an)
{
    // The options model runs the click handler when the value changes; bad values are refused.
    core::optionen().setzeCLayer(l, an);
}

void CLayer_MouseDown(int index, int button)
{
    if (!gueltigeLayer(index))
        return;
    LayerZustand& z = state().layer;
    if (button == 1) {
        z.LayerMausTaste = 1;
    } else if (button == 2) {
        // A right press locks the layer: only the click this press causes applies the lock,
        // so later changes by keyboard or code keep their own value.
        z.LayerMausTaste = 2;
        z.rechtsDruckBox = index;
        schalteLayerAnAus(index, LayerGesperrt);
        state().layer.rechtsDruckBox = -1;
    }
}

void CLayer_Click(int index)
{
    if (!gueltigeLayer(index))
        return;
    State& st = state();
    Dienste& d = st.dienste;
    LayerZustand& z = st.layer;
    core::OptionenModell& boxen = core::optionen();
    d.bufferREIN();

    if (index == layer::L_MODUL) {
        if (boxen.clayer(index) != LayerAus)
            d.lastinfoupdate();
        if (zahlWert(z.Text9) != static_cast<double>(layer::L_MODUL))
            Text9_Change();
    } else if (index == layer::L_AREA) {
        if (boxen.clayer(index) != LayerAus) {
            d.windrichtungsKnoepfe(true);
            boxen.setzeXCheck(6, 1);    // "Zahlen"
            boxen.setzeXCheck(10, 0);   // "keine Kommentare"
            d.lastinfoupdate();
        } else {
            d.windrichtungsKnoepfe(false);
            boxen.setzeXCheck(10, 1);
            boxen.setzeXCheck(6, 0);
        }
        Text9_Change();
    }

    if (z.rechtsDruckBox == index)
        boxen.setzeCLayer(index, LayerGesperrt);

    const int wert = boxen.clayer(index);
    z.LayerStatus[index] = static_cast<int16_t>(wert);
    if (!boxen.CLayerIgnorieren)
        layerSichtbar(wert, index);
    d.bufferRAUS();
    st.RegionsNeu = 1;
}

void Command16_Click(int index)
{
    static constexpr int16_t werte[] = {LayerAn, LayerAus, LayerGesperrt};
    if (index < 0 || index > 2)
        return;
    State& st = state();
    core::OptionenModell& boxen = core::optionen();
    st.dienste.bufferREIN();
    boxen.CLayerIgnorieren = 1;
    // The time of each step goes to the protocol: switching 13 layers of a large roof is slow.
    for (int l = 0; l < layer::Anzahl; ++l) {
        const int64_t start = platform::tickCount();
        // "AN" leaves the load areas as they are.
        if (!(index == 0 && l == layer::L_AREA))
            schalteLayerAnAus(l, werte[index]);
        protokolliere(QStringLiteral("lauf") + zahlTextL(l) + zahlTextL(platform::tickCount() - start));
    }
    boxen.CLayerIgnorieren = 0;
    st.layer.sperrLayerSichtbar = 0;
    const int64_t start = platform::tickCount();
    layerSichtbar(0, 0);
    protokolliere(QStringLiteral("lus ") + zahlTextL(layer::Anzahl) + zahlTextL(platform::tickCount() - start));
    st.dienste.bufferRAUS();
}

void setzeText9(const QString& text)
{
    LayerZustand& z = state().layer;
    if (z.Text9 == text)
        return;
    z.Text9 = text;
    state().dienste.text9Geaendert();
    Text9_Change();
}

void Text9_Change()
{
    LayerZustand& z = state().layer;
    // A number that names no layer stacks nothing on top; one the field cannot hold is ignored.
    if (auto v = zahlIntPruef(z.Text9))
        z.obersteLayer = *v;
    if (!z.sperrZordern)
        zordern();
}

} // namespace drawing

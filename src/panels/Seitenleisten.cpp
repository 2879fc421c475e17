/*
 * Keeps the bar model consistent and computes the layout of the bars. The ziel and reihe of each
 * panel are the source; LeistenContainer is derived from them by check_containers. Places that may
 * have gaps or repeats go through nummeriereLeistenNeu first, since the rebuild gives each list
 * just as many elements as the bar has panels. check_cx then walks a rebuilt list, hands out the
 * sizes along the bar and sets the positions.
 */
#include "Seitenleisten.h"
#include "controls/ControlsState.h"
#include "core/Syntax.h"
#include <algorithm>
#include <cstdint>

namespace panels {

namespace {

// The Style of the panels of each bar (left, top, right, bottom).
constexpr std::array<int16_t, 4> LeistenStyle = {0, 1, 0, 1};

// Calls f with each panel and its array index, in the order cx, cy, cz, cw; hidden panels are
// included, empty elements left out.
template <typename F>
void jedesPanel(Seitenleisten& s, F&& f)
{
    for (std::vector<SeitenPanel*>& feld : s.felder)
        for (size_t i = 0; i < feld.size(); ++i)
            if (feld[i])
                f(*feld[i], i);
}

} // namespace

// May be null for a ziel of 1 to 4 as well, while that bar is not set; container() always has a
// list for these.
Leiste* Seitenleisten::leiste(int ziel) const
{
    return ziel >= Links && ziel <= Unten ? leisten[static_cast<size_t>(ziel - 1)] : nullptr;
}

std::vector<SeitenPanel*>* Seitenleisten::container(int ziel)
{
    return ziel >= Links && ziel <= Unten ? &LeistenContainer[static_cast<size_t>(ziel - 1)] : nullptr;
}

// Writes only to the panels; LeistenContainer keeps its old contents until it is filled again.
void belegeContainerGrund(Seitenleisten& s)
{
    for (size_t f = 0; f < s.felder.size(); ++f)
        for (size_t i = 0; i < s.felder[f].size(); ++i)
            if (SeitenPanel* p = s.felder[f][i]) {
                p->setZiel(static_cast<int16_t>(f + 1));
                p->setReihe(static_cast<int16_t>(i));
            }
}

void fuelleLeistenContainer(Seitenleisten& s)
{
    for (size_t f = 0; f < s.felder.size(); ++f)
        s.LeistenContainer[f] = s.felder[f];
}

void nummeriereLeistenNeu(Seitenleisten& s)
{
    for (int ziel = Links; ziel <= Unten; ++ziel) {
        std::vector<SeitenPanel*> leiste;
        jedesPanel(s, [&](SeitenPanel& p, size_t) {
            if (p.ziel() == ziel)
                leiste.push_back(&p);
        });
        // Stable: equal places keep the array order.
        std::stable_sort(leiste.begin(), leiste.end(),
                         [](const SeitenPanel* a, const SeitenPanel* b) { return a->reihe() < b->reihe(); });
        // Numbered only after the sort, which compares the old places: 0, 2, 2 become 0, 1, 2.
        for (size_t k = 0; k < leiste.size(); ++k)
            leiste[k]->setReihe(static_cast<int16_t>(k));
    }
}

bool check_containers(Seitenleisten& s, QString* fehler)
{
    // 1. Containers and Styles; count the panels of each bar.
    std::array<size_t, 4> anzahl{};
    jedesPanel(s, [&](SeitenPanel& p, size_t) {
        const int ziel = p.ziel();
        if (ziel == Versteckt) {
            if (s.parkplatz)
                p.setzeContainer(*s.parkplatz);
        } else if (Leiste* l = s.leiste(ziel)) {
            p.setzeContainer(*l);
            p.setStyle(LeistenStyle[static_cast<size_t>(ziel - 1)]);
            // Only panels whose bar is set are counted. One whose bar is missing finds a list too
            // short in step 3 and ends the run.
            ++anzahl[static_cast<size_t>(ziel - 1)];
        }
    });
    // 2. The lists afresh, every element empty.
    for (size_t b = 0; b < 4; ++b)
        s.LeistenContainer[b].assign(anzahl[b], nullptr);
    // 3. Each panel at its place.
    for (std::vector<SeitenPanel*>& feld : s.felder)
        for (SeitenPanel* p : feld) {
            if (!p)
                continue;
            std::vector<SeitenPanel*>* liste = s.container(p->ziel());
            if (!liste)
                continue;
            const int reihe = p->reihe();
            // Two panels with places 0 and 2 give a list of 2 elements, so place 2 fails here. The
            // containers and Styles from step 1 stay applied; the cross sizes are not set.
            if (reihe < 0 || static_cast<size_t>(reihe) >= liste->size()) {
                if (fehler)
                    *fehler = QStringLiteral("Index außerhalb des gültigen Bereichs");
                return false;
            }
            (*liste)[static_cast<size_t>(reihe)] = p;
        }
    // 4. Cross sizes.
    setzeQuergroessen(s);
    return true;
}

void setzeQuergroessen(Seitenleisten& s)
{
    for (int ziel = Links; ziel <= Unten; ++ziel) {
        const Leiste* l = s.leiste(ziel);
        if (!l)
            continue;
        // Style 0 is a column: its panels take their width from the bar, those of a row their
        // height.
        const bool spalte = LeistenStyle[static_cast<size_t>(ziel - 1)] == 0;
        for (SeitenPanel* p : *s.container(ziel)) {
            if (!p)
                continue;
            if (spalte) {
                p->setLeft(1);
                p->setWidth(l->ScaleWidth() - 2);
            } else {
                p->setTop(1);
                p->setHeight(l->ScaleHeight() - 2);
            }
        }
    }
}

void check_cx(std::vector<SeitenPanel*>& xx, const Leiste& mama)
{
    const auto erstes = std::find_if(xx.begin(), xx.end(), [](const SeitenPanel* p) { return p != nullptr; });
    if (erstes == xx.end())
        return;
    const int32_t H = mama.ScaleHeight();
    const int32_t W = mama.ScaleWidth();
    constexpr int32_t t = controls::TwipsProPixel;
    // The first panel's Style decides the direction for the whole bar.
    const bool zeile = (*erstes)->Style() != 0;
    const int64_t laenge = static_cast<int64_t>(zeile ? W : H) * t;

    // Collapsed and fixed panels keep their sizes; the others share the rest.
    int64_t S = 0;
    int32_t k = 0;
    for (const SeitenPanel* p : xx) {
        if (!p)
            continue;
        if (p->Status() != 0)
            S += p->getCollapsedSize();
        else if (p->HasFixedSize() != 0)
            S += p->getFixedSize();
        else
            ++k;
    }
    if (k >= 1) {
        // For a length of 12000 twips, a collapsed panel of 300 and a fixed one of 2700, two
        // others get (12000 - 3000) / 2 = 4500 each. The share turns negative when the fixed
        // panels need more than the bar has.
        const int32_t anteil = rundeBegrenzt(static_cast<double>(laenge - S) / k);
        for (SeitenPanel* p : xx)
            if (p && p->Status() == 0 && p->HasFixedSize() == 0)
                p->setExpandedSize(anteil);
    }

    // Positions add up in whole pixels, each size rounded by itself, so a panel starts exactly
    // where the rounded one before it ends. The expanded size is read back from the panel, which
    // may have raised the share.
    int64_t pos = 0;
    for (SeitenPanel* p : xx) {
        if (!p)
            continue;
        if (zeile)
            p->setLeft(static_cast<int32_t>(pos));
        else
            p->setTop(static_cast<int32_t>(pos));
        // A share below the title band (the fixed panels already fill the bar) still shows
        // the title: the panels never run back over each other.
        const int32_t groesse = p->Status() != 0      ? p->getCollapsedSize()
                                : p->HasFixedSize() != 0 ? p->getFixedSize()
                                                         : std::max(p->getExpandedSize(), p->getCollapsedSize());
        pos += rundeBegrenzt(static_cast<double>(groesse) / t);
    }
    // The sum is 64 bits wide and capped here to fit the parameter.
    mama.setzeInhaltLaenge(static_cast<int32_t>(std::min<int64_t>(pos, INT32_MAX)));
}

void check_cx_alle(Seitenleisten& s)
{
    for (int ziel = Links; ziel <= Unten; ++ziel)
        if (const Leiste* l = s.leiste(ziel))
            check_cx(*s.container(ziel), *l);
}

} // namespace panels

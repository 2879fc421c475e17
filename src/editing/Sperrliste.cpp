#include "Sperrliste.h"
#include "EditingState.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "drawing/Formregion.h"
#include <algorithm>

namespace editing {

namespace {

// The inner loop of the test: the same comparisons a plain intersection makes.
inline bool ueberlappt(const RECTL& a, const RECTL& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom && a.Left < a.Right
        && a.Top < a.Bottom;
}

void haengeAn(SperrListe& l, int32_t nr, int16_t art, const Bauteil& b)
{
    l.SperrNr.push_back(nr);
    l.SperrArt.push_back(art);
    l.SperrForm.push_back(b.HasRegion != 0 ? b.RegionType : QString());
    l.SperrRect.push_back(b.Rechteck);
    l.SperrBG.push_back(b.Kategorie.contains(QLatin1String("BG")) ? 1 : 0);
}

void leere(SperrListe& l)
{
    l.index.gebaut = false;
    l.SperrNr.resize(1);
    l.SperrArt.resize(1);
    l.SperrForm.resize(1);
    l.SperrRect.resize(1);
    l.SperrBG.resize(1);
    l.SperrAnzahl = 0;
}

// Whether entry p is examined for a candidate on layer `layerNr` with own index `eigene`:
// steps 2 to 4 of the test, rows always.
bool wirdGeprueft(const SperrListe& l, size_t p, int32_t eigene, int layerNr)
{
    const int32_t nr = l.SperrNr[p];
    if (nr < 0)
        return true;
    if (nr == 0 || nr == eigene)
        return false;
    const bool modul = layerNr == layer::L_MODUL;
    if (!(l.SperrArt[p] == 2 || (l.SperrArt[p] == 3 && modul)))
        return false;
    return modul || l.SperrBG[p] == 0;
}

// Steps 7: the triangle whose right angle fills one corner of the blocker's rectangle r. O is
// the overlap; true when its corner nearest the right angle lies strictly inside the triangle,
// O then cut at the hypotenuse.
bool dreieckDeckt(const QString& form, const RECTL& r, RECTL& O)
{
    const int64_t L = r.Left, T = r.Top, W = static_cast<int64_t>(r.Right) - r.Left,
                  H = static_cast<int64_t>(r.Bottom) - r.Top;
    const double w = static_cast<double>(W), h = static_cast<double>(H);
    if (form == QLatin1String(drawing::FormDreieckObenLinks)) {
        const int64_t px = O.Left, py = O.Top;
        const int32_t g = rundeBegrenzt(static_cast<double>(L + W) - static_cast<double>((py - T) * W) / h);
        if (!(px < g))
            return false;
        O.Right = g;
        if (L < O.Left)
            O.Bottom = rundeBegrenzt(static_cast<double>(T) + (h / w) * static_cast<double>(L + W - px));
        return true;
    }
    if (form == QLatin1String(drawing::FormDreieckObenRechts)) {
        const int64_t px = O.Right, py = O.Top;
        const int32_t g = rundeBegrenzt(static_cast<double>(T) + static_cast<double>((px - L) * H) / w);
        if (!(py < g))
            return false;
        O.Bottom = g;
        O.Left = rundeBegrenzt(static_cast<double>(L) + static_cast<double>((py - T) * W) / h);
        return true;
    }
    if (form == QLatin1String(drawing::FormDreieckUntenLinks)) {
        const int64_t px = O.Left, py = O.Bottom;
        const int32_t g = rundeBegrenzt(static_cast<double>(T) + static_cast<double>((px - L) * H) / w);
        if (!(py > g))
            return false;
        O.Top = g;
        O.Right = rundeBegrenzt(static_cast<double>(L) + (w / h) * static_cast<double>(py - T));
        return true;
    }
    // "DUR"
    const int64_t px = O.Right, py = O.Bottom;
    const int32_t g = rundeBegrenzt(static_cast<double>(L + W) - static_cast<double>((py - T) * W) / h);
    if (!(px > g))
        return false;
    O.Left = g;
    O.Top = rundeBegrenzt(static_cast<double>(T) - static_cast<double>((px - L - W) * H) / w);
    return true;
}

// Step 8: whether the overlap O reaches into the user outline of blocker nr with rectangle r,
// at the desk's current scale. The outline comes from the blocker's own record, never from a
// region picture that may show another component by now.
bool benutzerFormDeckt(int32_t nr, const RECTL& r, const RECTL& O)
{
    const auto& bauteile = core::state().Bauteile;
    if (nr >= static_cast<int64_t>(bauteile.size())) {
        protokolliere(QStringLiteral("Fehler pruefsperreausB2") + IndexFehlerText);
        return false;
    }
    const double ppm = drawing::state().ansicht.PixelProMm;
    // Without an outline that can be scaled, the one pixel at the blocker's corner stands in.
    QRegion region(0, 0, 1, 1);
    const RECTL pixel{0, 0, rundeBegrenzt(ppm * (static_cast<double>(r.Right) - r.Left)),
                      rundeBegrenzt(ppm * (static_cast<double>(r.Bottom) - r.Top))};
    if (auto form = drawing::machFormRegion(QLatin1String(drawing::FormBenutzer), pixel,
                                            bauteile[static_cast<size_t>(nr)].RegionString))
        region = *form;
    int32_t l = rundeBegrenzt(ppm * (static_cast<double>(O.Left) - r.Left));
    int32_t t = rundeBegrenzt(ppm * (static_cast<double>(O.Top) - r.Top));
    const int32_t rr = rundeBegrenzt(ppm * (static_cast<double>(O.Right) - r.Left));
    const int32_t b = rundeBegrenzt(ppm * (static_cast<double>(O.Bottom) - r.Top));
    if (l > 0)
        --l;
    if (t > 0)
        --t;
    if (rr <= l || b <= t)
        return false;
    return region.intersects(QRect(l, t, rr - l, b - t));
}

bool istDreieck(const QString& form)
{
    return form == QLatin1String(drawing::FormDreieckObenLinks) || form == QLatin1String(drawing::FormDreieckObenRechts)
        || form == QLatin1String(drawing::FormDreieckUntenLinks) || form == QLatin1String(drawing::FormDreieckUntenRechts);
}

} // namespace

void machASperr(int32_t nr, int16_t nurSperr, int32_t bisNr)
{
    const auto& c = core::state();
    SperrListe& l = state().Sperrliste;
    leere(l);
    const int32_t anzahl = std::min<int64_t>(c.AnzahlBauteile, static_cast<int64_t>(c.Bauteile.size()) - 1);
    const int32_t n = bisNr != 0 ? std::min(bisNr, anzahl) : anzahl;
    const int eigeneLayer =
        nr >= 0 && nr < static_cast<int64_t>(c.Bauteile.size()) ? c.Bauteile[static_cast<size_t>(nr)].Layer : -1;
    for (int32_t j = 1; j <= n; ++j) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(j)];
        if (b.Loeschflag != 0)
            continue;
        if (b.Layer == eigeneLayer) {
            // A component on the candidate's own layer blocks it whatever its Stoertyp.
            if (nurSperr == 0)
                haengeAn(l, j, 2, b);
        } else if (b.Stoertyp == 2 || b.Stoertyp == 3) {
            haengeAn(l, j, b.Stoertyp, b);
        }
    }
    l.SperrAnzahl = static_cast<int32_t>(l.SperrNr.size()) - 1;
}

namespace {

// The grid's cells are at least this wide; larger when the list spans a very large area.
constexpr int64_t ZelleMin = 2000;
constexpr int64_t ZellenMax = int64_t(1) << 18;
// An entry over more cells than this (a blocker as large as the roof) is tested for every
// candidate instead of being put into all of its cells.
constexpr int64_t ZellenProEintragMax = 1024;

bool hatFlaeche(const RECTL& r) { return r.Left < r.Right && r.Top < r.Bottom; }

struct Zellbereich {
    int64_t sx0 = 0, sx1 = -1, zy0 = 0, zy1 = -1;
    bool leer() const { return sx1 < sx0 || zy1 < zy0; }
    int64_t anzahl() const { return leer() ? 0 : (sx1 - sx0 + 1) * (zy1 - zy0 + 1); }
};

// The cells that hold a point of r's inside (right and bottom edges excluded).
Zellbereich zellenVon(const SperrListe::Index& ix, const RECTL& r)
{
    Zellbereich z;
    const int64_t breite = ix.zelle * ix.spalten;
    const int64_t hoehe = ix.zelle * ix.zeilen;
    const int64_t l = std::max<int64_t>(r.Left, ix.x0) - ix.x0;
    const int64_t rr = std::min<int64_t>(static_cast<int64_t>(r.Right) - 1, ix.x0 + breite - 1) - ix.x0;
    const int64_t t = std::max<int64_t>(r.Top, ix.y0) - ix.y0;
    const int64_t b = std::min<int64_t>(static_cast<int64_t>(r.Bottom) - 1, ix.y0 + hoehe - 1) - ix.y0;
    if (rr < l || b < t)
        return z;
    z.sx0 = l / ix.zelle;
    z.sx1 = rr / ix.zelle;
    z.zy0 = t / ix.zelle;
    z.zy1 = b / ix.zelle;
    return z;
}

} // namespace

void baueSperrIndex()
{
    SperrListe& l = state().Sperrliste;
    SperrListe::Index& ix = l.index;
    const size_t anzahl = static_cast<size_t>(std::clamp<int64_t>(l.SperrAnzahl, 0, static_cast<int64_t>(l.SperrRect.size()) - 1));
    ix.gebaut = false;
    ix.anzahl = l.SperrAnzahl;
    ix.spalten = 0;
    ix.zeilen = 0;
    ix.anfang.assign(1, 0);
    ix.eintraege.clear();
    ix.immer.clear();
    ix.marke.assign(l.SperrRect.size(), 0);
    ix.abfrage = 0;
    // Per position, the last one at or before it examined for a candidate on another layer
    // ([0]) or on the module layer ([1]), whatever the candidate's own number.
    for (int modul = 0; modul <= 1; ++modul) {
        std::vector<int32_t>& letzter = ix.letzterGeprueft[modul];
        letzter.assign(anzahl + 1, 0);
        for (size_t p = 1; p <= anzahl; ++p)
            letzter[p] = wirdGeprueft(l, p, -1, modul != 0 ? layer::L_MODUL : layer::L_DESK) ? static_cast<int32_t>(p)
                                                                                                 : letzter[p - 1];
    }
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    for (size_t p = 1; p <= anzahl; ++p) {
        const RECTL& r = l.SperrRect[p];
        if (!hatFlaeche(r))
            continue;
        minX = std::min<int64_t>(minX, r.Left);
        minY = std::min<int64_t>(minY, r.Top);
        maxX = std::max<int64_t>(maxX, r.Right);
        maxY = std::max<int64_t>(maxY, r.Bottom);
    }
    if (minX < maxX && minY < maxY) {
        ix.x0 = minX;
        ix.y0 = minY;
        ix.zelle = ZelleMin;
        const auto teile = [](int64_t laenge, int64_t z) { return (laenge + z - 1) / z; };
        while (teile(maxX - minX, ix.zelle) * teile(maxY - minY, ix.zelle) > ZellenMax)
            ix.zelle *= 2;
        ix.spalten = static_cast<int32_t>(teile(maxX - minX, ix.zelle));
        ix.zeilen = static_cast<int32_t>(teile(maxY - minY, ix.zelle));
        const size_t zellen = static_cast<size_t>(ix.spalten) * static_cast<size_t>(ix.zeilen);
        // Two passes, counting and then filling, keep each cell's entries in list order.
        std::vector<int32_t> zahl(zellen + 1, 0);
        const auto jedeZelle = [&](size_t p, auto&& tu) {
            const Zellbereich z = zellenVon(ix, l.SperrRect[p]);
            for (int64_t y = z.zy0; y <= z.zy1; ++y)
                for (int64_t x = z.sx0; x <= z.sx1; ++x)
                    tu(static_cast<size_t>(y * ix.spalten + x));
        };
        const auto imGitter = [&](size_t p) {
            return hatFlaeche(l.SperrRect[p]) && zellenVon(ix, l.SperrRect[p]).anzahl() <= ZellenProEintragMax;
        };
        for (size_t p = 1; p <= anzahl; ++p) {
            if (!hatFlaeche(l.SperrRect[p]))
                continue;   // overlaps no candidate
            if (!imGitter(p)) {
                ix.immer.push_back(static_cast<int32_t>(p));
                continue;
            }
            jedeZelle(p, [&](size_t c) { ++zahl[c + 1]; });
        }
        for (size_t c = 1; c <= zellen; ++c)
            zahl[c] += zahl[c - 1];
        ix.anfang = zahl;
        ix.eintraege.assign(static_cast<size_t>(zahl[zellen]), 0);
        for (size_t p = 1; p <= anzahl; ++p) {
            if (imGitter(p))
                jedeZelle(p, [&](size_t c) { ix.eintraege[static_cast<size_t>(zahl[c]++)] = static_cast<int32_t>(p); });
        }
    } else {
        // No entry with an area: none can block.
        ix.x0 = ix.y0 = 0;
    }
    ix.gebaut = true;
}

namespace {

// The entries of the index whose rectangles overlap k, in list order.
const std::vector<int32_t>& indexTreffer(SperrListe& l, const RECTL& k)
{
    SperrListe::Index& ix = l.index;
    ix.gefunden.clear();
    if (++ix.abfrage == 0) {
        std::fill(ix.marke.begin(), ix.marke.end(), 0);
        ix.abfrage = 1;
    }
    for (const int32_t p : ix.immer)
        if (ueberlappt(l.SperrRect[static_cast<size_t>(p)], k))
            ix.gefunden.push_back(p);
    if (ix.spalten > 0 && hatFlaeche(k)) {
        const Zellbereich z = zellenVon(ix, k);
        for (int64_t y = z.zy0; y <= z.zy1; ++y)
            for (int64_t x = z.sx0; x <= z.sx1; ++x) {
                const size_t c = static_cast<size_t>(y * ix.spalten + x);
                for (int32_t e = ix.anfang[c]; e < ix.anfang[c + 1]; ++e) {
                    const int32_t p = ix.eintraege[static_cast<size_t>(e)];
                    uint32_t& m = ix.marke[static_cast<size_t>(p)];
                    if (m == ix.abfrage)
                        continue;
                    m = ix.abfrage;
                    if (ueberlappt(l.SperrRect[static_cast<size_t>(p)], k))
                        ix.gefunden.push_back(p);
                }
            }
    }
    std::sort(ix.gefunden.begin(), ix.gefunden.end());
    return ix.gefunden;
}

// Whether an entry after position `nach` is examined for the candidate: the last one examined
// for its kind of layer, passing over entries of its own number.
bool folgtGeprueftes(const SperrListe& l, size_t nach, int32_t eigene, int layerNr)
{
    const std::vector<int32_t>& letzter = l.index.letzterGeprueft[layerNr == layer::L_MODUL ? 1 : 0];
    size_t q = static_cast<size_t>(letzter[static_cast<size_t>(l.index.anzahl)]);
    while (q > nach && !wirdGeprueft(l, q, eigene, layerNr))
        q = static_cast<size_t>(letzter[q - 1]);
    return q > nach;
}

} // namespace

int32_t pruefSperreAusB2()
{
    State& st = state();
    SperrListe& l = st.Sperrliste;
    const Bauteil& kandidat = core::state().b2;
    const RECTL k = kandidat.Rechteck;
    const int32_t eigene = kandidat.Nummer;
    const int layerNr = kandidat.Layer;
    const size_t anzahl = static_cast<size_t>(std::clamp<int64_t>(l.SperrAnzahl, 0, static_cast<int64_t>(l.SperrNr.size()) - 1));

    // The overlap is that of the last entry examined: empty unless that entry was a shape the
    // candidate reached into without being covered, or the entry that covers it.
    int32_t r = 0;
    RECTL O{};
    bool offen = false;
    // An examined entry the candidate overlaps: true when it ends the test, blocking or covering.
    const auto endet = [&](size_t p) {
        offen = drawing::schnittRechteck(O, k, l.SperrRect[p]) != 0;
        r = static_cast<int32_t>(p);
        const int32_t nr = l.SperrNr[p];
        const QString& form = l.SperrForm[p];
        if (nr < 0 || (!istDreieck(form) && form != QLatin1String(drawing::FormBenutzer)))
            return true;
        if (istDreieck(form) ? dreieckDeckt(form, l.SperrRect[p], O) : benutzerFormDeckt(nr, l.SperrRect[p], O))
            return true;
        r = 0;
        return false;
    };
    // The grid knows only entries with an area; a candidate without one may still lie inside an
    // entry, so it takes the whole pass.
    const bool mitIndex = l.index.gebaut && l.index.anzahl == l.SperrAnzahl && l.index.marke.size() == l.SperrRect.size()
        && anzahl == static_cast<size_t>(std::max(l.SperrAnzahl, 0)) && hatFlaeche(k);
    if (mitIndex) {
        // The grid gives the entries the candidate overlaps, in list order. Of the others, which
        // only empty an open overlap, what counts is whether an examined one follows the last
        // examined entry the candidate overlaps.
        size_t zuletzt = 0;
        bool beendet = false;
        for (const int32_t t : indexTreffer(l, k)) {
            const auto p = static_cast<size_t>(t);
            if (!wirdGeprueft(l, p, eigene, layerNr))
                continue;
            zuletzt = p;
            if (endet(p)) {
                beendet = true;
                break;
            }
        }
        if (!beendet && offen && folgtGeprueftes(l, zuletzt, eigene, layerNr))
            O = RECTL{};
    } else {
        for (size_t p = 1; p <= anzahl; ++p) {
            // Only an entry the candidate overlaps can cover it; the others are skipped whether
            // they are examined or not, so the loop tests rectangles first. An examined one empties
            // an overlap still open; while none is open there is nothing to ask.
            if (!ueberlappt(l.SperrRect[p], k)) {
                if (offen && wirdGeprueft(l, p, eigene, layerNr)) {
                    O = RECTL{};
                    offen = false;
                }
                continue;
            }
            if (!wirdGeprueft(l, p, eigene, layerNr))
                continue;
            if (endet(p))
                break;
        }
    }
    // Raster, rafters, covering, blocking areas, load areas and mounting lines may lie anywhere.
    // (A switch, not a text search: the distribution tests a million blocked places.)
    if (r != 0) {
        switch (layerNr) {
        case layer::L_DESK:
        case layer::L_SPARREN:
        case layer::L_EINDECKUNG:
        case layer::L_SPERR:
        case layer::L_AREA:
        case layer::L_MONTAGELINIE: r = 0; break;
        default: break;
        }
    }
    st.SperrRechteck = O;
    if (r != 0 && (O.Left == O.Right || O.Top == O.Bottom))
        r = 0;
    return r;
}

void ImproveAsperr()
{
    State& st = state();
    SperrListe& l = st.Sperrliste;
    l.index.gebaut = false;
    st.ReihenRechtecke.assign(1, RECTL{});
    st.ReihenZahl = 0;
    const auto& bauteile = core::state().Bauteile;
    const size_t anzahl = static_cast<size_t>(std::clamp<int64_t>(l.SperrAnzahl, 0, static_cast<int64_t>(l.SperrNr.size()) - 1));

    const auto aufModulLayer = [&](size_t p) {
        const int32_t nr = l.SperrNr[p];
        if (nr <= 0)
            return false;
        if (nr >= static_cast<int64_t>(bauteile.size())) {
            protokolliere(QStringLiteral("F:ImproveAsperr") + IndexFehlerText);
            return false;
        }
        return bauteile[static_cast<size_t>(nr)].Layer == layer::L_MODUL;
    };
    const auto beendeReihe = [&](size_t s, size_t e) {
        RECTL A = l.SperrRect[s];
        RECTL B = l.SperrRect[e];
        if (B.Left < A.Left)
            std::swap(A, B);
        // A row that turns back (rightwards from the distribution's module, then leftwards from
        // it) does not end at its first and last entries: the rectangle spans every entry, or
        // a module between them would leave the list and be covered by the next one laid.
        for (size_t p = s; p <= e; ++p) {
            A.Left = std::min(A.Left, l.SperrRect[p].Left);
            B.Right = std::max(B.Right, l.SperrRect[p].Right);
        }
        bool verbunden = false;
        if (st.ReihenZahl > 0) {
            RECTL& M = st.ReihenRechtecke[static_cast<size_t>(st.ReihenZahl)];
            if (M.Left == A.Left && M.Right == B.Right) {
                if (M.Top > B.Bottom && static_cast<int64_t>(M.Top) - B.Bottom < 100) {
                    M.Top = A.Top;   // the row lies just above
                    verbunden = true;
                } else if (M.Top <= B.Bottom && static_cast<int64_t>(A.Top) - M.Bottom < 100) {
                    M.Bottom = B.Bottom;   // the row lies just below
                    verbunden = true;
                }
            }
        }
        if (!verbunden) {
            // A row with the newest rectangle's edges but farther away is a block of its own:
            // dropping it would let modules be placed onto it.
            st.ReihenRechtecke.push_back(RECTL{A.Left, A.Top, B.Right, B.Bottom});
            ++st.ReihenZahl;
        }
        for (size_t p = s; p <= e; ++p)
            l.SperrNr[p] = 0;
        if (!verbunden)
            l.SperrNr[s] = -st.ReihenZahl;
    };

    size_t s = 0;
    for (size_t i = 2; i <= anzahl; ++i) {
        const RECTL& a = l.SperrRect[i - 1];
        const RECTL& b = l.SperrRect[i];
        // Signed: a row laid down leftwards continues too.
        const bool weiter = aufModulLayer(i) && b.Top == a.Top && b.Bottom == a.Bottom
            && static_cast<int64_t>(b.Left) - a.Right < 100;
        if (weiter && s == 0)
            s = i - 1;
        else if (!weiter && s != 0) {
            beendeReihe(s, i - 1);
            s = 0;
        }
    }
    if (s != 0)
        beendeReihe(s, anzahl);

    // Compaction; a row entry takes its row's final rectangle, which joining may have grown.
    size_t z = 0;
    for (size_t p = 1; p <= anzahl; ++p) {
        const int32_t nr = l.SperrNr[p];
        if (nr == 0)
            continue;
        ++z;
        l.SperrNr[z] = nr;
        l.SperrArt[z] = l.SperrArt[p];
        l.SperrForm[z] = l.SperrForm[p];
        l.SperrBG[z] = l.SperrBG[p];
        l.SperrRect[z] = nr < 0 && -static_cast<int64_t>(nr) <= st.ReihenZahl ? st.ReihenRechtecke[static_cast<size_t>(-nr)]
                                                                              : l.SperrRect[p];
    }
    l.SperrNr.resize(z + 1);
    l.SperrArt.resize(z + 1);
    l.SperrForm.resize(z + 1);
    l.SperrBG.resize(z + 1);
    l.SperrRect.resize(z + 1);
    l.SperrAnzahl = static_cast<int32_t>(z);
}

} // namespace editing

#include "Schnittlauf.h"
#include "Flaechenindex.h"
#include "MontageSchritt.h"
#include "MountingState.h"
#include "core/LangeArbeit.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <limits>
#include <optional>

namespace mounting {

namespace {

// The fixed tolerance of the band across, in mm.
constexpr int32_t toleranzQuer = 55;

int32_t mitte(int32_t a, int32_t b) { return rundeOderUeberlauf((static_cast<double>(a) + b) / 2.0); }

// One test of a pass, worked out once for every rail: a module band against the rail's centre
// strip, giving "M1" at anfang and "M0" at ende, or a support against the whole rail, giving
// "S" at anfang with width ende. Kept small and flat: every rail runs through all of them.
struct Pruefung {
    RECTL r;
    int32_t anfang = 0;
    int32_t ende = 0;
    bool stuetze = false;
};

void modulBaender(const Schnittart& art, const RECTL& m, std::vector<Pruefung>& pruefungen)
{
    auto band = [&](const RECTL& r, int32_t anfang, int32_t ende) { pruefungen.push_back({r, anfang, ende, false}); };
    switch (art.band) {
    case Modulband::LinienpaarQuer:
        for (const int32_t c : {rundeOderUeberlauf(m.Top + static_cast<double>(art.ydiff)), rundeOderUeberlauf(m.Bottom - static_cast<double>(art.ydiff))})
            band(RECTL{m.Left, c, m.Right, c + 1}, m.Left, m.Right);
        break;
    case Modulband::LinienpaarHoch:
        for (const int32_t c : {rundeOderUeberlauf(m.Left + static_cast<double>(art.ydiff)), rundeOderUeberlauf(m.Right - static_cast<double>(art.ydiff))})
            band(RECTL{c, m.Top, c + 1, m.Bottom}, m.Top, m.Bottom);
        break;
    case Modulband::GanzesModul:
        band(m, m.Top, m.Bottom);
        break;
    case Modulband::ToleranzHoch: {
        const int32_t unten = rundeOderUeberlauf(m.Bottom - static_cast<double>(art.ydiff));
        band(RECTL{m.Left - art.XToleranz, m.Top, m.Right + art.XToleranz, unten}, m.Top, unten);
        break;
    }
    case Modulband::ToleranzQuer: {
        const int32_t rechts = rundeOderUeberlauf(m.Right - static_cast<double>(art.ydiff));
        band(RECTL{m.Left, m.Top - toleranzQuer, rechts, m.Bottom + toleranzQuer}, m.Left, rechts);
        break;
    }
    }
}

// The "S" mark of a support under the rail: its centre along the rail's axis.
Schnittmarke stuetzMarke(const Schnittart& art, const RECTL& s)
{
    if (istQuer(art.band)) {
        const int32_t breite = art.stuetzBreite ? s.Right - s.Left : 0;
        return {rundeOderUeberlauf((static_cast<double>(s.Left) + s.Right) / 2.0 + art.stuetzVersatz), artS(), breite};
    }
    const int32_t breite = art.stuetzBreite ? s.Bottom - s.Top : 0;
    return {rundeOderUeberlauf((static_cast<double>(s.Top) + s.Bottom) / 2.0 + art.stuetzVersatz), artS(), breite};
}

// The tests of the modules and supports among the components from `bekannt` + 1 to the
// current count, in component order.
void erfassePruefungen(const Schnittart& art, std::vector<Pruefung>& pruefungen, int32_t& bekannt)
{
    const core::State& cs = core::state();
    for (; bekannt < cs.AnzahlBauteile; ++bekannt) {
        const Bauteil& b = cs.Bauteile.at(static_cast<size_t>(bekannt) + 1);
        if (b.Loeschflag != 0)
            continue;
        if (b.Layer == layer::L_MODUL && (art.nurselected == 0 || b.Selektiert != 0))
            modulBaender(art, b.Rechteck, pruefungen);
        if (b.Layer == art.stuetzLayer) {
            const Schnittmarke s = stuetzMarke(art, b.Rechteck);
            pruefungen.push_back({b.Rechteck, s.Pos, s.Breite, true});
        }
    }
}

// The two rafter steps: line pairs across, the supports with their widths.
Schnittart sparrenArt(int32_t nurselected, float ydiff, int32_t L_Sparrenteil)
{
    return {.band = Modulband::LinienpaarQuer,
            .nurselected = nurselected,
            .ydiff = ydiff,
            .stuetzLayer = L_Sparrenteil,
            .stuetzBreite = true};
}

// The shared pass with the splitter as the end of each rail: marks handed on when the rail
// carries a module, the rail deleted otherwise.
void trennLauf(int32_t schienenLayer, const Schnittart& art, int32_t UeberstandMax, int32_t kragmax, int32_t off,
               const std::function<void(const Schienenmarken&)>& beobachter = {})
{
    const bool quer = istQuer(art.band);
    schnittLauf(schienenLayer, art, [&](int32_t schiene, Schienenmarken& sm) {
        if (!sm.modul) {
            core::state().Bauteile.at(static_cast<size_t>(schiene)).Loeschflag = 1;
            return;
        }
        if (beobachter)
            beobachter(sm);
        if (quer)
            SplitBauteilX(schiene, sm.marken, sm.anzahl(), UeberstandMax, kragmax, off);
        else
            SplitBauteilY(schiene, sm.marken, sm.anzahl(), UeberstandMax, kragmax, off);
    });
}

} // namespace

const QString& artM1()
{
    static const QString s = QStringLiteral("M1");
    return s;
}
const QString& artM0()
{
    static const QString s = QStringLiteral("M0");
    return s;
}
const QString& artS()
{
    static const QString s = QStringLiteral("S");
    return s;
}

bool istQuer(Modulband band)
{
    return band == Modulband::LinienpaarQuer || band == Modulband::ToleranzQuer;
}

RECTL mittelstreifen(const RECTL& r, bool quer)
{
    RECTL s = r;
    if (quer) {
        s.Top = mitte(r.Top, r.Bottom);
        s.Bottom = s.Top + 1;
    } else {
        s.Left = mitte(r.Left, r.Right);
        s.Right = s.Left + 1;
    }
    return s;
}

void schnittLauf(int32_t schienenLayer, const Schnittart& art,
                 const std::function<void(int32_t schiene, Schienenmarken& m)>& jeSchiene)
{
    core::State& cs = core::state();
    const bool quer = istQuer(art.band);
    // A pass changes only rails: it shortens and deletes them and appends pieces (and the
    // imaginary purlins, which no step takes as supports). So the bands of the modules and
    // the marks of the supports are worked out once, in component order, and only the
    // components appended meanwhile are looked at again. A grid over the tests gives each rail
    // those it may meet, in the same order, instead of every test of the roof.
    std::vector<Pruefung> pruefungen;
    std::optional<Flaechenindex> index;
    int32_t bekannt = 0;
    Schienenmarken sm;
    for (int32_t i = 1; i <= cs.AnzahlBauteile; ++i) {
        {
            const Bauteil& schiene = cs.Bauteile.at(static_cast<size_t>(i));
            if (schiene.Loeschflag != 0 || schiene.Layer != schienenLayer)
                continue;
            const size_t vorher = pruefungen.size();
            erfassePruefungen(art, pruefungen, bekannt);
            if (!index) {
                std::vector<RECTL> flaechen;
                flaechen.reserve(pruefungen.size());
                for (const Pruefung& p : pruefungen)
                    flaechen.push_back(p.r);
                index.emplace(flaechen);
            } else {
                for (size_t k = vorher; k < pruefungen.size(); ++k)
                    index->fuegeEin(pruefungen[k].r);
            }
            sm.marken.assign(1, Schnittmarke{});
            sm.modul = false;
            const RECTL ganz = schiene.Rechteck;
            const RECTL streifen = mittelstreifen(ganz, quer);
            for (const int32_t e : index->treffer(umfassend(ganz, streifen))) {
                const Pruefung& p = pruefungen[static_cast<size_t>(e)];
                if (!ueberlappen(p.r, p.stuetze ? ganz : streifen))
                    continue;
                if (p.stuetze) {
                    sm.marken.push_back({p.anfang, artS(), p.ende});
                } else {
                    sm.marken.push_back({p.anfang, artM1(), 0});
                    sm.marken.push_back({p.ende, artM0(), 0});
                    sm.modul = true;
                }
            }
        }
        jeSchiene(i, sm);
        // A large roof's pass takes a while: the event loop runs (STOP is seen between steps).
        core::arbeitsTakt();
    }
}

namespace {

// How far a module may lie beside an upright cross rail and still hold it, in mm.
constexpr int32_t modulFenster = 50;

RECTL mitModulFenster(const RECTL& q) { return RECTL{q.Left - modulFenster, q.Top, q.Right + modulFenster, q.Bottom}; }

void schienenSchienen(bool hoch, int32_t L_MONT1, int32_t L_MONT2, int32_t UeberstandMax, int32_t kragmax, int32_t off)
{
    core::State& cs = core::state();
    // What a cross rail meets (upper rails, upright also modules with their window) comes from
    // an index, in component order. The pass changes only cross rails and appends pieces of
    // them, which the index takes in only if they could be met.
    const auto trifft = [=](const Bauteil& b) { return b.Layer == L_MONT2 || (hoch && b.Layer == layer::L_MODUL); };
    Partnersuche partner([=](const Bauteil& b) { return b.Loeschflag == 0 && trifft(b); },
                         [=](const Bauteil& b) {
                             return hoch && b.Layer == layer::L_MODUL ? mitModulFenster(b.Rechteck) : b.Rechteck;
                         });
    std::vector<Schnittmarke> marken;
    for (int32_t i = 1; i <= cs.AnzahlBauteile; ++i) {
        {
            const Bauteil& schiene = cs.Bauteile.at(static_cast<size_t>(i));
            if (schiene.Loeschflag != 0 || schiene.Layer != L_MONT1)
                continue;
            const RECTL r = schiene.Rechteck;
            marken.assign(1, Schnittmarke{});
            for (const int32_t k : partner.partner(r, cs.AnzahlBauteile)) {
                const Bauteil& b = cs.Bauteile[static_cast<size_t>(k)];
                if (b.Loeschflag != 0)
                    continue;
                const RECTL& q = b.Rechteck;
                const int32_t mitte = hoch ? rundeOderUeberlauf((static_cast<double>(q.Top) + q.Bottom) / 2.0)
                                           : rundeOderUeberlauf((static_cast<double>(q.Left) + q.Right) / 2.0);
                if (b.Layer == L_MONT2 && ueberlappen(q, r))
                    marken.push_back({mitte, artS(), 0});
                if (hoch && b.Layer == layer::L_MODUL && ueberlappen(mitModulFenster(q), r))
                    marken.push_back({mitte, artS(), 0});
            }
        }
        const auto anzahl = static_cast<int32_t>(marken.size()) - 1;
        if (anzahl == 0)
            cs.Bauteile.at(static_cast<size_t>(i)).Loeschflag = 1;
        else if (hoch)
            SplitBauteilY(i, marken, anzahl, UeberstandMax, kragmax, off);
        else
            SplitBauteilX(i, marken, anzahl, UeberstandMax, kragmax, off);
        core::arbeitsTakt();
    }
}

} // namespace

void mont8_TrennSchienenSchienenSW(int32_t L_MONT1, int32_t L_MONT2, int32_t UeberstandMax, int32_t kragmax, int32_t off)
{
    schienenSchienen(true, L_MONT1, L_MONT2, UeberstandMax, kragmax, off);
}

void mont8_TrennSchienenSchienenWS(int32_t L_MONT1, int32_t L_MONT2, int32_t UeberstandMax, int32_t kragmax, int32_t off)
{
    schienenSchienen(false, L_MONT1, L_MONT2, UeberstandMax, kragmax, off);
}

double pfettenHakenVersatz(int32_t dachhaken)
{
    if (project::state().dach.Eindeckungsart != 1 || state().aktMontagerecord.Montagetyp != 4)
        return 0;
    return core::state().ToolBauteile.at(static_cast<size_t>(dachhaken)).YOffset;
}

void mont5_TrennHorizontalSchienenModulSparren(int32_t L_MONT2, int32_t nurselected, float ydiff,
                                               int32_t UeberstandMax, int32_t kragmax, int32_t off,
                                               int32_t L_Sparrenteil)
{
    trennLauf(L_MONT2, sparrenArt(nurselected, ydiff, L_Sparrenteil), UeberstandMax, kragmax, off);
}

void mont5_TrennHorizontalSchienenModulSparrenFreifeld(int32_t L_MONT2, int32_t nurselected, float ydiff,
                                                       int32_t UeberstandMax, int32_t kragmax, int32_t off,
                                                       int32_t L_Sparrenteil, std::vector<int32_t>& Frei,
                                                       int32_t& Freiz)
{
    const Schnittart art = sparrenArt(nurselected, ydiff, L_Sparrenteil);
    // The module marks of the whole pass; without any, lo > hi and the list stays empty.
    int64_t kleinste = std::numeric_limits<int32_t>::max();
    int64_t groesste = std::numeric_limits<int32_t>::min();
    trennLauf(L_MONT2, art, UeberstandMax, kragmax, off, [&](const Schienenmarken& sm) {
        for (int32_t k = 1; k <= sm.anzahl(); ++k) {
            const Schnittmarke& s = sm.marken[static_cast<size_t>(k)];
            if (s.Art == artS())
                continue;
            kleinste = std::min<int64_t>(kleinste, s.Pos);
            groesste = std::max<int64_t>(groesste, s.Pos);
        }
    });

    const int64_t trapez = project::state().dach.TrapezDistanz;
    const int64_t lo = kleinste - trapez + 1;
    const int64_t hi = groesste + trapez - 1;
    // Grows with the supports: a long roof of narrow rafters may hold more than any fixed room.
    Frei.assign(1, 0);
    Freiz = 0;
    const core::State& cs = core::state();
    for (int32_t i = 1; i <= cs.AnzahlBauteile; ++i) {
        const Bauteil& b = cs.Bauteile.at(static_cast<size_t>(i));
        if (b.Layer != L_Sparrenteil || b.Loeschflag != 0)
            continue;
        const int32_t c = rundeOderUeberlauf(b.PosX + b.Istbreite / 2.0);
        if (lo <= c && c <= hi) {
            Frei.push_back(c);
            ++Freiz;
        }
    }
}

void mont5_TrennVertikalSchienenModulPfetten(int32_t L_MONT2, int32_t nurselected, int32_t UeberstandMax,
                                             int32_t kragmax, int32_t off)
{
    trennLauf(L_MONT2,
              {.band = Modulband::GanzesModul,
               .nurselected = nurselected,
               .stuetzLayer = layer::L_SPARREN,
               .stuetzVersatz = pfettenHakenVersatz(state().aktMontagerecord.Dachhaken)},
              UeberstandMax, kragmax, off);
}

void mont5x8_TrennVertikalSchienenModulPfetten(int32_t L_MONT1, int32_t nurselected, float ydiff,
                                               int32_t UeberstandMax, int32_t kragmax, int32_t off,
                                               int32_t L_SparrenTyp, int32_t XToleranz)
{
    trennLauf(L_MONT1,
              {.band = Modulband::ToleranzHoch,
               .nurselected = nurselected,
               .ydiff = ydiff,
               .XToleranz = XToleranz,
               .stuetzLayer = L_SparrenTyp},
              UeberstandMax, kragmax, off);
}

void mont5x8_TrennHorizontalSchienenModulSparren(int32_t L_MONT1, int32_t nurselected, float ydiff,
                                                 int32_t UeberstandMax, int32_t kragmax, int32_t off,
                                                 int32_t L_SparrenTyp)
{
    trennLauf(L_MONT1,
              {.band = Modulband::ToleranzQuer, .nurselected = nurselected, .ydiff = ydiff, .stuetzLayer = L_SparrenTyp},
              UeberstandMax, kragmax, off);
}

} // namespace mounting

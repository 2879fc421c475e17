/*
 * Places the clamps of a mounting group and chooses the library parts for them. The clamp step
 * lists the group's rails, collects candidate points where modules cross them, sorts these by
 * column, merges close neighbours and appends one part for each that keeps a code. The order
 * matters: merging relies on the sorting, and the code it leaves decides between edge and inner
 * part. Parts are built in the shared record b2, and the shared selection list is emptied on the
 * way. Two lookups give the library Ids for a mounting type and a system variant.
 */
#include "Klemmen.h"
#include "Flaechenindex.h"
#include "MontageSchritt.h"
#include "Schnittlauf.h"
#include "core/CoreState.h"
#include "core/LangeArbeit.h"
#include "core/Einstellungen.h"
#include "core/Schritt.h"
#include "core/Syntax.h"
#include "editing/Anhaengen.h"
#include "editing/EditingState.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace mounting {

namespace {

const QString kKopf = QStringLiteral("mont10_setzKlemmBauteilanSchnittLayerLayer");

bool debugAn() { return core::einstellungen().DebugDateiAn != 0; }

void spur(const QString& text)
{
    if (debugAn())
        core::schreibeEreignis(kKopf + text);
}

// One statement of the step: a failure skips it and is noted in the debug log only.
template <typename F>
void geschuetzt(F&& f)
{
    if (const auto fehler = core::schrittFehler(f); fehler && debugAn())
        core::schreibeEreignis(QStringLiteral("F:") + kKopf + *fehler);
}

enum class Klasse { keine, XKanten, YKanten, Einschub };

// The key is type + 100 x covering: type 3 on covering 1 gives 103, an X-edge system. Type 11 has
// a class on covering 0 only, since 111 and 211 are not listed.
Klasse klasseVon(int32_t k)
{
    switch (k) {
    case 1: case 3: case 5: case 101: case 103: case 105: case 201: case 203: case 205:
        return Klasse::XKanten;
    case 2: case 4: case 6: case 11: case 102: case 104: case 106: case 202: case 204: case 206:
        return Klasse::YKanten;
    case 7: case 8: case 9: case 10: case 107: case 108: case 109: case 110: case 207: case 208: case 209: case 210:
        return Klasse::Einschub;
    default:
        return Klasse::keine;
    }
}

// A candidate: the edge clamp placed at its point. The step may form thousands; the library
// record is added only when a clamp is placed, so candidates stay small to sort and merge.
struct Kandidat {
    // The position the edge clamp would have: the wanted point less that part's offsets, which are
    // added back on placing.
    int32_t PosX, PosY;
    int16_t Traegerwert;
};

// Added in double, so two large coordinates cannot overflow int32_t.
int32_t halb(int32_t a, int32_t b) { return rundeOderUeberlauf((static_cast<double>(a) + b) / 2.0); }

struct Schiene {
    RECTL r;
    int32_t hoehe;
    bool quer;
};

} // namespace

void mont10_setzKlemmBauteilanSchnittLayerLayer(int32_t Layer1, int32_t Layer2, int32_t GL_MontageTypBefestigerRand,
                                                int32_t GL_MontageTypBefestigerInnen, int32_t MTyp, int32_t MGruppe,
                                                int32_t einrueck)
{
    core::State& cs = core::state();
    editing::State& es = editing::state();
    spur({});
    // One blank record with count 0 is the empty list, as entries count from 1.
    es.SelektionsListe.assign(1, Bauteil());
    es.SelektionsZahl = 0;

    // Types 7 and 8 ignore einrueck.
    const int32_t e = (MTyp == 9 || MTyp == 10) ? einrueck : 0;
    const Klasse klasse = klasseVon(MTyp + 100 * project::state().dach.Eindeckungsart);
    const bool einschubTyp = MTyp >= 7 && MTyp <= 10;

    // The group's rails do not change while candidates are collected: listed once, with a
    // grid that gives each module the rails it overlaps in list order.
    std::vector<Schiene> schienen;
    // Runs parallel to schienen: the index returns positions in this list, which are then used on
    // schienen, so both must be filled together.
    std::vector<RECTL> schienenFlaechen;
    for (int32_t i = 1; i <= cs.AnzahlBauteile; ++i) {
        const Bauteil& s = cs.Bauteile.at(static_cast<size_t>(i));
        if (s.Loeschflag == 0 && s.Layer == Layer2 && s.MontageNummer == MGruppe) {
            schienen.push_back({s.Rechteck, s.Isthoehe, s.Kategorie.contains(QLatin1String("R2"))});
            schienenFlaechen.push_back(s.Rechteck);
        }
    }
    Flaechenindex schienenIndex(schienenFlaechen);

    std::vector<Kandidat> kandidaten;
    int32_t randX = 0, randY = 0;
    // If the edge part's index is outside the library, both offsets stay 0 and the candidates hold
    // the bare points. Inner clamps still land on them, while each edge clamp fails at its own
    // lookup and is skipped.
    geschuetzt([&] {
        const Bauteil& rand = cs.ToolBauteile.at(static_cast<size_t>(GL_MontageTypBefestigerRand));
        randX = rand.XOffset;
        randY = rand.YOffset;
    });
    const auto neuerKandidat = [&](int32_t x, int32_t y, int16_t traeger) {
        kandidaten.push_back({x - randX, y - randY, traeger});
    };
    for (int32_t k = 1; k <= cs.AnzahlBauteile && klasse != Klasse::keine; ++k) {
        // A group of thousands of modules makes tens of thousands of parts in this step: the
        // run pauses within it (the loop holds no record across the pause, which appends nothing).
        if (k % 256 == 0)
            core::arbeitsTakt();
        // spur tests the switch itself, but the text would already have been built for every k.
        if (debugAn())
            spur(QStringLiteral(" k=") + zahlTextL(k));
        const Bauteil& m = cs.Bauteile.at(static_cast<size_t>(k));
        // Only the rails were filtered by group. Modules of other groups must be blocked before
        // this step, as a run does.
        if (m.Loeschflag != 0 || m.Layer != Layer1)
            continue;
        const RECTL M = m.Rechteck;
        for (const int32_t nr : schienenIndex.treffer(M)) {
            const Schiene& s = schienen[static_cast<size_t>(nr)];
            const RECTL R{std::max(M.Left, s.r.Left), std::max(M.Top, s.r.Top), std::min(M.Right, s.r.Right),
                          std::min(M.Bottom, s.r.Bottom)};
            geschuetzt([&] {
                switch (klasse) {
                case Klasse::XKanten: {
                    const int32_t y = halb(s.r.Top, s.r.Bottom);
                    // Equality means the rail reaches this module edge. Module 1000..2000 on rail
                    // 900..1500 overlaps in 1000..1500: a candidate at 991, none on the right,
                    // where the rail ends under the module.
                    if (R.Left == M.Left)
                        neuerKandidat(R.Left - 9, y, 1);
                    if (R.Right == M.Right)
                        neuerKandidat(R.Right + 9, y, 2);
                    break;
                }
                case Klasse::YKanten: {
                    const int32_t x = halb(s.r.Left, s.r.Right);
                    if (R.Top == M.Top)
                        neuerKandidat(x, R.Top - 9, 1);
                    if (R.Bottom == M.Bottom)
                        neuerKandidat(x, R.Bottom + 9, 2);
                    break;
                }
                case Klasse::Einschub: {
                    // A cross rail lying with its whole height under the module holds no clamp.
                    if (einschubTyp && s.quer && R.Bottom - R.Top == s.hoehe)
                        break;
                    // The rail's middle, moved by 1: 520 becomes 521 if the module's bottom lies
                    // lower, otherwise 519.
                    int32_t y = halb(s.r.Top, s.r.Bottom);
                    y = y < M.Bottom ? y + 1 : y - 1;
                    // Both ends of the overlap count here, without a test for the module's edge.
                    // With e = 30 the left point moves from 9 outside to 21 inside.
                    neuerKandidat(R.Left - 9 + e, y, 1);
                    neuerKandidat(R.Right + 9 - e, y, 2);
                    break;
                }
                case Klasse::keine:
                    break;
                }
            });
        }
    }

    spur(QStringLiteral(" Stelle1"));
    // Column order, ties in the order collected; key as the shared column sort's.
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [](const Kandidat& a, const Kandidat& b) {
        // PosX 991 and PosY 520 give 99100520, so PosX decides as long as the PosY values lie less
        // than 100000 apart. Double keeps the product from overflowing.
        return static_cast<double>(a.PosX) * 100000.0 + a.PosY < static_cast<double>(b.PosX) * 100000.0 + b.PosY;
    });
    es.SelektionsListe.assign(1, Bauteil());
    es.SelektionsZahl = 0;
    spur(QStringLiteral(" Stelle2"));

    const size_t n = kandidaten.size();
    // 1 stands for a candidate on its own, 0 for one absorbed by an earlier one.
    std::vector<int16_t> codes(n, 1);
    for (size_t a = 0; a + 1 < n; ++a) {
        if (a % 256 == 255)
            core::arbeitsTakt();
        for (size_t b = a + 1; b < n; ++b) {
            const int64_t dxs = static_cast<int64_t>(kandidaten[b].PosX) - kandidaten[a].PosX;
            // PosX rises along the list, so no later candidate can be near enough either.
            if (dxs > 50)
                break;
            if (codes[b] < 1)
                continue;
            const int64_t dx = std::llabs(dxs);
            const int64_t dy = std::llabs(static_cast<int64_t>(kandidaten[b].PosY) - kandidaten[a].PosY);
            if (dx > 49 || dy > 49)
                continue;
            // An absorbed candidate still absorbs later ones and is placed if that lifts its code.
            codes[b] = 0;
            // Modules 20 apart put candidates at 2009 and 2011: dx 2, dy 0, so the first gets code
            // 3. An exact duplicate is absorbed without changing the code, and a lone edge stays
            // an edge.
            if (dx > 0 && dy == 0)
                codes[a] = static_cast<int16_t>(codes[a] + 2);
            else if (dx > 0 && dy > 0)
                codes[a] = static_cast<int16_t>(codes[a] + 8);
            else if (dx == 0 && dy > 0)
                codes[a] = static_cast<int16_t>(codes[a] + 4);
        }
    }

    spur(QStringLiteral(" Stelle3"));
    const int32_t dachX = project::state().dach.DachXmm;
    for (size_t a = 0; a < n; ++a) {
        if (a % 256 == 255)
            core::arbeitsTakt();
        const int16_t code = codes[a];
        if (code == 0)
            continue;
        geschuetzt([&] {
            const Kandidat& k = kandidaten[a];
            // Types 1 to 6 take the inner part for every code but 1. Insertion types keep the edge
            // part for code 3 as well, and type 11 takes it for every code.
            const bool innen = (MTyp < 7 && code != 1) || (einschubTyp && code != 1 && code != 3);
            Bauteil& t = cs.b2;
            t = cs.ToolBauteile.at(static_cast<size_t>(innen ? GL_MontageTypBefestigerInnen : GL_MontageTypBefestigerRand));
            // Swaps the edge part's offset for the chosen part's own. Point 2009 with edge offset
            // 20 was stored as 1989; an inner part with offset 30 goes to 1979, so its anchor is
            // on 2009 again.
            t.PosX = k.PosX + randX - t.XOffset;
            t.PosY = k.PosY + randY - t.YOffset;
            t.Traegerwert = k.Traegerwert;
            t.MontageVariante = code;
            if (einschubTyp) {
                if (code == 3)
                    t.PosX += 10;
                else if (code == 1 || code == 5)
                    t.PosX += k.Traegerwert == 1 ? t.XOffset : -t.XOffset;
            }
            if (t.PosX < 0)
                t.PosX = 0;
            // Comes after all shifts, so they cannot push a part over the edge: on a roof of
            // 10000, a part 40 wide at 9975 goes back to 9960.
            if (static_cast<int64_t>(t.PosX) + t.Istbreite > dachX)
                t.PosX = dachX - t.Istbreite;
            // Appends from b2, so the record must be complete by now.
            editing::neuesBauteilAusb2(1);
        });
    }
}

std::optional<KlemmenWahl> klemmenWahl(int32_t MTyp, int32_t Eindeckungsart)
{
    if (Eindeckungsart < 0 || Eindeckungsart > 2)
        return std::nullopt;
    switch (MTyp) {
    case 1: case 3: case 5:
        return KlemmenWahl{QStringLiteral("HutKlemmGS"), QStringLiteral("HutKlemmS"), false};
    case 2: case 4: case 6:
        return KlemmenWahl{QStringLiteral("HutKlemmGW"), QStringLiteral("HutKlemmW"), false};
    case 11:
        // Matches klasseVon, which has no class for type 11 on the other coverings.
        if (Eindeckungsart != 0)
            return std::nullopt;
        return KlemmenWahl{QStringLiteral("HutKlemmGW"), QStringLiteral("HutKlemmW"), false};
    case 7: case 8: case 9: case 10:
        return KlemmenWahl{QStringLiteral("FlachKlemmGW"), QStringLiteral("FlachKlemmW"), true};
    default:
        return std::nullopt;
    }
}

QString schraubenId(const QString& Variante)
{
    // The comparison is exact: a lower-case "a" selects no part.
    if (Variante == QLatin1String("A"))
        return QStringLiteral("UKlemm");
    if (Variante == QLatin1String("B"))
        return QStringLiteral("KreuzVerbinder_L");
    return {};
}

} // namespace mounting

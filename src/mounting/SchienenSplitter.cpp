/*
 * Cuts one rail component into pieces along X or Y, at places where two supports follow each other
 * after a module end. The marks are sorted, freed of repeats and walked once; a phase and a few
 * counters in SplitLauf decide what each support means. The same SplitLauf goes to the overhang
 * functions, so the order in which start, end and overhang steps run matters. The first piece
 * reuses the rail itself, and later ones are copies appended to the core state.
 */
#include "SchienenSplitter.h"
#include "MontageSchritt.h"
#include "SchienenUeberstand.h"
#include "core/BauteilAblage.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include <algorithm>
#include <stdexcept>

namespace mounting {

namespace {

// Fills entry 0 of the walked list, so that marks count from 1, and answers for an index out of
// range.
const Schnittmarke leereMarke;

enum class Art { S, M1, M0, Andere };

// The kind of a mark by its text, without a string comparison: a pass sorts and walks every
// mark of every rail.
Art artVon(const Schnittmarke& s)
{
    const QString& a = s.Art;
    if (a.size() == 1 && a.at(0) == QLatin1Char('S'))
        return Art::S;
    if (a.size() == 2 && a.at(0) == QLatin1Char('M')) {
        if (a.at(1) == QLatin1Char('1'))
            return Art::M1;
        if (a.at(1) == QLatin1Char('0'))
            return Art::M0;
    }
    return Art::Andere;
}

// At one position a module start sorts after supports and module ends: at 1000 an M0 has key 1000
// and an M1 has 1001. The sum is 64 bits wide, so the largest Pos does not overflow.
int64_t sortierSchluessel(const Schnittmarke& s)
{
    return int64_t{s.Pos} + (artVon(s) == Art::M1 ? 1 : 0);
}

// Subtracts in 64 bits and throws instead of wrapping; a negative length that fits is passed on.
int32_t laenge(int32_t anfang, int32_t ende)
{
    const int64_t l = int64_t{ende} - anfang;
    if (l < INT32_MIN || l > INT32_MAX)
        throw std::overflow_error("Überlauf");
    return static_cast<int32_t>(l);
}

class Splitter {
public:
    Splitter(SplitLauf& l) : l_(l), kopf_(l.achseX ? QStringLiteral("F:SplitBauteilX ") : QStringLiteral("F:SplitBauteilY ")) {}

    template <typename F>
    void schritt(F&& f) { montageSchritt(kopf_, true, std::forward<F>(f)); }

    // Start and length of component k along the rail's axis.
    void setze(int32_t k, int32_t anfang, int32_t lang)
    {
        Bauteil& b = core::state().Bauteile.at(static_cast<size_t>(k));
        if (l_.achseX) {
            b.PosX = anfang;
            b.Istbreite = lang;
        } else {
            b.PosY = anfang;
            b.Isthoehe = lang;
        }
    }

    // Hands over the piece from start to end; extra lengthens it only when it is the rail's own.
    void gibStueck(int32_t extra)
    {
        // The original rail is resized for the first piece, so a rail that is never cut adds no
        // component.
        if (!l_.ersteGegeben) {
            schritt([&] { setze(l_.schiene, l_.start, laenge(l_.start, l_.ende) + extra); });
            schritt([&] { machBauteilRect(l_.schiene); });
            l_.ersteGegeben = true;
            return;
        }
        core::State& cs = core::state();
        ++cs.AnzahlBauteile;
        const int32_t n = cs.AnzahlBauteile;
        ++cs.pBauteilMax;
        schritt([&] { drawing::loadpbauteil(cs.pBauteilMax); });
        schritt([&] {
            // The copy takes over all the rail's values, already resized to the first piece; the
            // number is replaced here, and start and length by the next step.
            Bauteil neu = cs.Bauteile.at(static_cast<size_t>(l_.schiene));
            neu.Nummer = n;
            core::setzeBauteil(n, std::move(neu));
        });
        schritt([&] { setze(n, l_.start, laenge(l_.start, l_.ende)); });
        schritt([&] { machBauteilRect(n); });
    }

    // Needs at least one mark besides entry 0, which split checks before the call.
    void lauf()
    {
        const int32_t n = static_cast<int32_t>(l_.m.size()) - 1;
        l_.start = l_.marke(1).Pos;
        for (l_.i = 1; l_.i <= n; ++l_.i)
            marke(l_.m[static_cast<size_t>(l_.i)]);

        // The last piece has no cut to end it, so it ends at the last mark. In phase Offen no
        // module has come since the last cut, and supports left over there yield no piece.
        if (l_.phase != SplitPhase::Offen) {
            l_.ende = l_.marke(n).Pos;
            // The kind of mark n is the last one walked.
            if (l_.phase == SplitPhase::NachModulEnde && l_.vorige == MarkenArt::Stuetze)
                schritt([&] { ueberstandEnde(l_); });
            gibStueck(l_.achseX ? 0 : l_.off);
        }
        // Without any module mark the phase never left Offen and no piece was handed over; the
        // rail then spans from the first mark to the last.
        if (!l_.modulGesehen) {
            schritt([&] { setze(l_.schiene, l_.marke(1).Pos, laenge(l_.marke(1).Pos, l_.marke(n).Pos)); });
            schritt([&] { machBauteilRect(l_.schiene); });
        }
    }

private:
    void marke(const Schnittmarke& s)
    {
        // A mark of unknown text counts as the kind before it.
        MarkenArt art = l_.vorige;
        const Art text = artVon(s);
        if (text == Art::S) {
            art = MarkenArt::Stuetze;
            if (l_.achseX) {
                l_.letzteStuetze = s.Pos;
                // Supports count only once a module has started since the last cut; the count is
                // raised before stuetze tests it.
                if (l_.startsSeitSchnitt > 0)
                    ++l_.stuetzenSeitStart;
            }
        } else if (text == Art::M0) {
            art = MarkenArt::ModulEnde;
            l_.modulGesehen = true;
        } else if (text == Art::M1) {
            art = MarkenArt::ModulStart;
            l_.modulGesehen = true;
            ++l_.startsSeitSchnitt;
            if (l_.achseX)
                l_.stuetzenSeitStart = 0;
        }

        if (art == MarkenArt::ModulStart) {
            l_.phase = SplitPhase::NachModulStart;
            if (l_.achseX)
                schritt([&] { ueberstandWarnungC(l_); });
        } else if (art == MarkenArt::ModulEnde) {
            l_.phase = SplitPhase::NachModulEnde;
        } else {
            stuetze(s);
        }
        // Set last, because stuetze must still see the kind of the mark before this one.
        l_.vorige = art;
    }

    void stuetze(const Schnittmarke& s)
    {
        const bool vorigeStuetze = l_.vorige == MarkenArt::Stuetze;
        switch (l_.phase) {
        case SplitPhase::Offen:
            // Along X the start follows the supports only up to the first module of the list,
            // along Y up to the next module start, also after a cut.
            if (l_.achseX && vorigeStuetze && !l_.modulGesehen)
                schritt([&] { l_.start = rundeOderUeberlauf(s.Pos - s.Breite / 2.0); });
            else if (!l_.achseX && vorigeStuetze)
                l_.start = s.Pos;
            break;
        case SplitPhase::NachModulStart:
            // Along X only the first support after the piece's first module start gets the left
            // overhang step; along Y each support does until a second module starts.
            if (l_.achseX ? (l_.startsSeitSchnitt == 1 && l_.stuetzenSeitStart == 1) : l_.startsSeitSchnitt == 1)
                schritt([&] { ueberstandLinks(l_); });
            break;
        case SplitPhase::NachModulEnde:
            // A single support between two modules never cuts; the second one does.
            if (!vorigeStuetze)
                break;
            schnitt(s);
            break;
        }
    }

    // Ends the piece at the mark before s and starts the next at s. Along X half the support width
    // is added on both sides: supports at 1010 and 1300, each 40 wide, end one piece at 1030 and
    // start the next at 1280.
    void schnitt(const Schnittmarke& s)
    {
        const Schnittmarke& erste = l_.marke(l_.i - 1);
        schritt([&] { l_.ende = l_.achseX ? rundeOderUeberlauf(erste.Pos + erste.Breite / 2.0) : erste.Pos; });
        // Runs after ende is set and before gibStueck reads it, so a change the overhang step
        // makes to ende reaches the piece.
        schritt([&] { ueberstandRechts(l_); });
        gibStueck(l_.achseX ? 0 : 2 * l_.off);
        schritt([&] { l_.start = l_.achseX ? rundeOderUeberlauf(s.Pos - s.Breite / 2.0) : s.Pos; });
        l_.phase = SplitPhase::Offen;
        // The next module start counts as the first again, which lets the new piece have its own
        // left overhang step. modulGesehen stays set.
        l_.startsSeitSchnitt = 0;
        if (l_.achseX)
            l_.stuetzenSeitStart = 0;
    }

    SplitLauf& l_;
    const QString kopf_;
};

void split(bool achseX, int32_t schiene, const std::vector<Schnittmarke>& marken, int32_t anzahl,
           int32_t UeberstandMax, int32_t kragmax, int32_t off)
{
    SplitLauf l;
    l.achseX = achseX;
    l.schiene = schiene;
    l.UeberstandMax = UeberstandMax;
    l.kragmax = kragmax;
    l.off = off;
    Splitter sp(l);
    sp.schritt([&] {
        const std::vector<int32_t> ordnung = schnittmarkenOrdnung(marken, anzahl);
        l.m.reserve(ordnung.size() + 1);
        l.m.push_back(leereMarke);
        for (int32_t k : ordnung) {
            const Schnittmarke& s = marken[static_cast<size_t>(k)];
            // Repeats would mislead the walk: one support listed twice after a module end would
            // look like two and cause a cut. Neighbours with equal Art and Pos are dropped even if
            // their widths differ.
            if (l.m.size() > 1 && l.m.back().Art == s.Art && l.m.back().Pos == s.Pos)
                continue;
            l.m.push_back(s);
        }
    });
    // Only entry 0 is there, so the rail stays as it is.
    if (l.m.size() < 2)
        return;
    sp.lauf();
}

} // namespace

const Schnittmarke& SplitLauf::marke(int32_t k) const
{
    if (k <= 0 || k >= static_cast<int32_t>(m.size()))
        return leereMarke;
    return m[static_cast<size_t>(k)];
}

// Gives indices into marken, not marks; entry 0 is skipped, and an anzahl beyond the last entry is
// cut back to it.
std::vector<int32_t> schnittmarkenOrdnung(const std::vector<Schnittmarke>& marken, int32_t anzahl)
{
    const int32_t n = std::clamp<int64_t>(anzahl, 0, static_cast<int64_t>(marken.size()) - 1);
    std::vector<std::pair<int64_t, int32_t>> schluessel;
    schluessel.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int32_t k = 1; k <= n; ++k)
        schluessel.emplace_back(sortierSchluessel(marken[static_cast<size_t>(k)]), k);
    // Ties broken by the input index: the same order a stable sort of the keys gives.
    std::sort(schluessel.begin(), schluessel.end());
    std::vector<int32_t> ordnung;
    ordnung.reserve(schluessel.size());
    for (const auto& [key, k] : schluessel)
        ordnung.push_back(k);
    return ordnung;
}

void SplitBauteilX(int32_t schiene, const std::vector<Schnittmarke>& marken, int32_t anzahl,
                   int32_t UeberstandMax, int32_t kragmax, int32_t off)
{
    split(true, schiene, marken, anzahl, UeberstandMax, kragmax, off);
}

void SplitBauteilY(int32_t schiene, const std::vector<Schnittmarke>& marken, int32_t anzahl,
                   int32_t UeberstandMax, int32_t kragmax, int32_t off)
{
    split(false, schiene, marken, anzahl, UeberstandMax, kragmax, off);
}

} // namespace mounting

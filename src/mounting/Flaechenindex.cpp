/*
 * Finds overlapping rectangles through a grid, so that a search tests only those sharing a cell
 * with the one asked about. The constructor fixes the grid from the first rectangles and enters
 * them through fuegeEin, as later ones are; treffer collects candidates from the cells, drops
 * repeats and tests each exactly. Partnersuche puts component numbers on top: entry e of the index
 * belongs to nummern_[e], so both must grow together. It takes in new components before each
 * search, and its answers are buffers that the next search overwrites.
 */
#include "Flaechenindex.h"
#include "Schnittlauf.h"
#include "core/CoreState.h"
#include <algorithm>
#include <cmath>

namespace mounting {

namespace {

bool hatFlaeche(const RECTL& r) { return r.Left < r.Right && r.Top < r.Bottom; }

// Holds for a not negative and b positive: 10 over 4 gives 3.
int64_t aufgerundet(int64_t a, int64_t b) { return (a + b - 1) / b; }

} // namespace

RECTL umfassend(const RECTL& a, const RECTL& b)
{
    return RECTL{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

Flaechenindex::Flaechenindex(const std::vector<RECTL>& rechtecke)
{
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    int64_t mitFlaeche = 0;
    for (const RECTL& r : rechtecke) {
        if (!hatFlaeche(r))
            continue;
        ++mitFlaeche;
        minX = std::min<int64_t>(minX, r.Left);
        minY = std::min<int64_t>(minY, r.Top);
        maxX = std::max<int64_t>(maxX, r.Right);
        maxY = std::max<int64_t>(maxY, r.Bottom);
    }
    // Without any area the grid stays a single cell at the origin, which then takes every later
    // rectangle.
    if (mitFlaeche > 0) {
        // About one rectangle per cell; along a flat box no more cells than twice the
        // rectangles, so that a row of them does not make an empty grid.
        const int64_t breite = maxX - minX;
        const int64_t hoehe = maxY - minY;
        // The side of a square holding one rectangle's share of the box: 4 rectangles in 100 by
        // 100 give 50, hence 2 by 2 cells.
        const double seite = std::sqrt(static_cast<double>(breite) * static_cast<double>(hoehe) /
                                       static_cast<double>(mitFlaeche));
        const int64_t zelle = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seite)));
        const int64_t hoechstens = 2 * mitFlaeche + 8;
        spalten_ = std::clamp<int64_t>(aufgerundet(breite, zelle), 1, hoechstens);
        zeilen_ = std::clamp<int64_t>(aufgerundet(hoehe, zelle), 1, hoechstens);
        // Widened again because the column count may have been capped: 10 rectangles in a box
        // 10000 wide and 1 high want 313 columns, get 28, and each becomes 358 wide.
        zelleB_ = std::max<int64_t>(1, aufgerundet(breite, spalten_));
        zelleH_ = std::max<int64_t>(1, aufgerundet(hoehe, zeilen_));
        x0_ = minX;
        y0_ = minY;
    }
    zellen_.resize(static_cast<size_t>(spalten_ * zeilen_));
    rechtecke_.reserve(rechtecke.size());
    for (const RECTL& r : rechtecke)
        fuegeEin(r);
}

Flaechenindex::Bereich Flaechenindex::zellen(const RECTL& r) const
{
    // The cells holding a point of r's inside (right and bottom edges excluded); a point
    // beyond the grid counts to the border cell, so two overlapping rectangles share a cell
    // wherever they lie.
    const auto spalte = [&](int64_t x) { return std::clamp<int64_t>((x - x0_) / zelleB_, 0, spalten_ - 1); };
    const auto zeile = [&](int64_t y) { return std::clamp<int64_t>((y - y0_) / zelleH_, 0, zeilen_ - 1); };
    // With cells 50 wide from 0, a rectangle from 0 to 50 ends at point 49 and stays in column 0.
    return {spalte(r.Left), spalte(int64_t{r.Right} - 1), zeile(r.Top), zeile(int64_t{r.Bottom} - 1)};
}

void Flaechenindex::trageEin(int32_t e)
{
    const RECTL& r = rechtecke_[static_cast<size_t>(e)];
    if (!hatFlaeche(r))
        return;   // overlaps nothing
    const Bereich b = zellen(r);
    for (int64_t y = b.y0; y <= b.y1; ++y)
        for (int64_t x = b.x0; x <= b.x1; ++x)
            zellen_[static_cast<size_t>(y * spalten_ + x)].push_back(e);
}

int32_t Flaechenindex::fuegeEin(const RECTL& r)
{
    // A rectangle without area gets a number too, though no cell, so numbering follows the order
    // of the calls. It must be stored before trageEin reads it back.
    const auto e = static_cast<int32_t>(rechtecke_.size());
    rechtecke_.push_back(r);
    marke_.push_back(0);
    trageEin(e);
    return e;
}

const std::vector<int32_t>& Flaechenindex::treffer(const RECTL& r)
{
    treffer_.clear();
    if (!hatFlaeche(r))
        return treffer_;
    // Each search has its own stamp, which saves clearing marke_. When the counter wraps to 0, old
    // stamps could match again, so all are reset; 0 stays reserved for entries not yet met.
    if (++abfrage_ == 0) {
        std::fill(marke_.begin(), marke_.end(), 0);
        abfrage_ = 1;
    }
    const Bereich b = zellen(r);
    for (int64_t y = b.y0; y <= b.y1; ++y)
        for (int64_t x = b.x0; x <= b.x1; ++x)
            for (const int32_t e : zellen_[static_cast<size_t>(y * spalten_ + x)]) {
                // A rectangle spanning several cells is met in each of them; the stamp lets it be
                // tested once.
                uint32_t& m = marke_[static_cast<size_t>(e)];
                if (m == abfrage_)
                    continue;
                m = abfrage_;
                if (ueberlappen(rechtecke_[static_cast<size_t>(e)], r))
                    treffer_.push_back(e);
            }
    // Cells are visited row by row, so hits do not arrive in entry order.
    std::sort(treffer_.begin(), treffer_.end());
    return treffer_;
}

Partnersuche::Partnersuche(std::function<bool(const Bauteil&)> nimmt, std::function<RECTL(const Bauteil&)> flaeche)
    : nimmt_(std::move(nimmt)), flaeche_(std::move(flaeche)), index_([this] {
          // The components there now make the grid; later ones join it.
          const core::State& cs = core::state();
          bekannt_ = std::min<int32_t>(cs.AnzahlBauteile, static_cast<int32_t>(cs.Bauteile.size()) - 1);
          std::vector<RECTL> rechtecke;
          for (int32_t i = 1; i <= bekannt_; ++i) {
              const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
              if (!nimmt_(b))
                  continue;
              nummern_.push_back(i);
              rechtecke.push_back(flaeche_(b));
          }
          return rechtecke;
      }())
{
}

void Partnersuche::nimmNeue(int32_t bis)
{
    const core::State& cs = core::state();
    const int32_t ende = std::min<int32_t>(bis, static_cast<int32_t>(cs.Bauteile.size()) - 1);
    // bekannt_ also advances past components not taken, so each is put to nimmt_ once; a smaller
    // bis than before adds nothing.
    for (; bekannt_ < ende; ++bekannt_) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(bekannt_) + 1];
        if (!nimmt_(b))
            continue;
        nummern_.push_back(bekannt_ + 1);
        index_.fuegeEin(flaeche_(b));
    }
}

const std::vector<int32_t>& Partnersuche::partner(const RECTL& r, int32_t bis)
{
    nimmNeue(bis);
    partner_.clear();
    for (const int32_t e : index_.treffer(r)) {
        const int32_t nr = nummern_[static_cast<size_t>(e)];
        // An earlier search with a larger bis may have entered later components, which are left
        // out here.
        if (nr <= bis)
            partner_.push_back(nr);
    }
    return partner_;
}

} // namespace mounting

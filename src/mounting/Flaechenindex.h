#pragma once
#include "core/Bauteil.h"
#include <cstdint>
#include <functional>
#include <vector>

// The crossing searches of a mounting run: which components overlap a rail or a support,
// without testing every component of the roof. A scan of the whole roof for each rail made a
// run grow with the square of the roof once the rafters grow with its width.
namespace mounting {

// Which of a set of rectangles overlap a given one, strictly as ueberlappen (touching edges and
// rectangles without area never do): a uniform grid over the rectangles known at the start,
// about one per cell. Entries are numbered 0, 1, ... in the order they are given; a search
// answers them ascending, each once.
class Flaechenindex {
public:
    explicit Flaechenindex(const std::vector<RECTL>& rechtecke);
    // Adds the next entry; one outside the first rectangles' box lies in the border cells.
    int32_t fuegeEin(const RECTL& r);
    // The entries whose rectangles overlap r, ascending; valid until the next call.
    const std::vector<int32_t>& treffer(const RECTL& r);
    int32_t anzahl() const { return static_cast<int32_t>(rechtecke_.size()); }

private:
    struct Bereich {
        int64_t x0, x1, y0, y1;   // cells, both ends included
    };
    Bereich zellen(const RECTL& r) const;
    void trageEin(int32_t e);

    std::vector<RECTL> rechtecke_;
    std::vector<std::vector<int32_t>> zellen_;
    std::vector<uint32_t> marke_;
    uint32_t abfrage_ = 0;
    std::vector<int32_t> treffer_;
    int64_t x0_ = 0, y0_ = 0, zelleB_ = 1, zelleH_ = 1, spalten_ = 1, zeilen_ = 1;
};

// The components a crossing search looks at: the placed ones that `nimmt` takes, each under
// the rectangle `flaeche` gives it (a superset of every rectangle the caller tests it with).
// Components appended since the start are taken in, through the same test, before each
// search, so a search sees what a scan of components 1 to `bis` would see, provided the
// components already taken keep their rectangles and their answer to `nimmt` (the searches
// of a run only append, or change components they never take).
class Partnersuche {
public:
    Partnersuche(std::function<bool(const Bauteil&)> nimmt, std::function<RECTL(const Bauteil&)> flaeche);
    // The numbers of the taken components up to `bis` whose rectangles overlap r, ascending;
    // valid until the next call.
    const std::vector<int32_t>& partner(const RECTL& r, int32_t bis);

private:
    void nimmNeue(int32_t bis);

    std::function<bool(const Bauteil&)> nimmt_;
    std::function<RECTL(const Bauteil&)> flaeche_;
    // Before the index, which is built from them (members start in this order).
    std::vector<int32_t> nummern_;   // component number of each entry, ascending
    int32_t bekannt_ = 0;            // components 1 to bekannt_ have been looked at
    Flaechenindex index_;
    std::vector<int32_t> partner_;
};

// The smallest rectangle holding both (an empty one holds nothing).
RECTL umfassend(const RECTL& a, const RECTL& b);

} // namespace mounting

/*
 * Sorts a stretch of a text list in place by quicksort, by text or by number and in either
 * direction. sortiere picks the variant by mode; each variant is one instance of the same
 * template, which splits the stretch around a middle key and goes on with both parts. Bereich
 * carries references to the caller's lists and does the index checks and the swaps, so keys and
 * companion values move together. A bad index throws out of the variants, and sortiere swallows
 * it.
 */
#include "Sortieren.h"
#include "Syntax.h"
#include <stdexcept>
#include <utility>

namespace {

enum class Sortierart { TextAuf, TextAb, ZahlAuf, ZahlAb };

// The middle of lo..hi, a half rounded to the even neighbour.
int32_t mitte(int32_t lo, int32_t hi)
{
    // In 64 bits, since two large int32_t indexes could overflow. 1 and 2 give 3, whose half
    // rounds up to 2; 2 and 3 give 5, whose half rounds down to 2.
    const int64_t summe = static_cast<int64_t>(lo) + hi;
    if (summe % 2 == 0)
        return static_cast<int32_t>(summe / 2);
    const int64_t unten = (summe - 1) / 2;   // summe is odd, so this is exact
    return static_cast<int32_t>(unten % 2 == 0 ? unten : unten + 1);
}

struct Bereich {
    QStringList& keys;
    int flag;
    std::vector<int32_t>& begleit;

    const QString& key(int32_t i) const
    {
        if (i < 0 || i >= keys.size())
            throw std::out_of_range("sortiere: Index außerhalb der Liste");
        return keys.at(i);
    }
    double wert(int32_t i) const { return zahlWert(key(i)); }
    void tausche(int32_t a, int32_t b)
    {
        // Called for their bounds check alone; the results are not used.
        key(a);
        key(b);
        // Checked before anything moves, so keys and companion stay in step.
        if (flag == 1 && (static_cast<size_t>(a) >= begleit.size() || static_cast<size_t>(b) >= begleit.size()))
            throw std::out_of_range("sortiere: Begleitliste zu kurz");
        keys.swapItemsAt(a, b);
        if (flag == 1)
            std::swap(begleit[static_cast<size_t>(a)], begleit[static_cast<size_t>(b)]);
    }
};

template <Sortierart A>
void sortBereich(Bereich& b, int32_t lo, int32_t hi)
{
    // The smaller part is sorted by recursion, the larger one in this loop, which keeps the
    // depth low; the parts do not overlap, so the result is the same in either order.
    while (lo < hi) {
        const int32_t first = lo;
        const int32_t last = hi;
        int32_t low = lo;
        int32_t high = hi;
        // A copy, because the swaps below can move another key to the middle.
        const QString pt = b.key(mitte(lo, hi));
        const double pv = (A == Sortierart::ZahlAuf || A == Sortierart::ZahlAb) ? zahlWert(pt) : 0.0;
        do {
            if constexpr (A == Sortierart::TextAuf) {
                while (low <= hi && b.key(low) < pt)
                    ++low;
                while (high >= lo && b.key(high) > pt)
                    --high;
            } else if constexpr (A == Sortierart::TextAb) {
                while (low <= hi && b.key(low) > pt)
                    ++low;
                while (high >= lo && b.key(high) < pt)
                    --high;
            } else if constexpr (A == Sortierart::ZahlAuf) {
                // The text stage looks at the texts only, not at the values again.
                while (low <= hi && b.wert(low) < pv)
                    ++low;
                if (low <= hi && b.wert(low) == pv)
                    while (low <= hi && b.key(low) < pt)
                        ++low;
                while (high >= lo && b.wert(high) > pv)
                    --high;
                if (high >= lo && b.wert(high) == pv)
                    while (high >= lo && b.key(high) > pt)
                        --high;
            } else {
                while (low <= hi && b.wert(low) > pv)
                    ++low;
                if (low <= hi && b.wert(low) == pv)
                    while (low <= hi && b.key(low) > pt)
                        ++low;
                while (high >= lo && b.wert(high) < pv)
                    --high;
                if (high >= lo && b.wert(high) == pv)
                    while (high >= lo && b.key(high) < pt)
                        --high;
            }
            // In the first pass the middle key itself stops both scans, so at least one swap
            // happens and both parts end up shorter than lo..hi. c, a, b with the pivot a: c and a
            // swap, low becomes 1 and high 0, and the range 1..2 is sorted next.
            if (low <= high) {
                b.tausche(low, high);
                ++low;
                --high;
            }
        } while (low <= high);

        const bool linksDa = first < high;
        const bool rechtsDa = low < last;
        if (linksDa && rechtsDa) {
            // The recursion takes at most half of the stretch, so a thousand keys need about ten
            // levels at most. Both lengths are compared in 64 bits.
            if (static_cast<int64_t>(high) - first < static_cast<int64_t>(last) - low) {
                sortBereich<A>(b, first, high);
                lo = low;
                hi = last;
            } else {
                sortBereich<A>(b, low, last);
                lo = first;
                hi = high;
            }
        } else if (linksDa) {
            lo = first;
            hi = high;
        } else if (rechtsDa) {
            lo = low;
            hi = last;
        } else {
            return;
        }
    }
}

template <Sortierart A>
void variante(int32_t lo, int32_t hi, QStringList& keys, int flag, std::vector<int32_t>& begleit)
{
    Bereich b{keys, flag, begleit};
    sortBereich<A>(b, lo, hi);
}

} // namespace

// lo and hi are both included, 0..2 for three keys. With lo at or past hi nothing is read, so even
// indexes outside the list pass without an error.
void sortiereTextAuf(int32_t lo, int32_t hi, QStringList& keys, int flag, std::vector<int32_t>& begleit)
{
    variante<Sortierart::TextAuf>(lo, hi, keys, flag, begleit);
}

void sortiereTextAb(int32_t lo, int32_t hi, QStringList& keys, int flag, std::vector<int32_t>& begleit)
{
    variante<Sortierart::TextAb>(lo, hi, keys, flag, begleit);
}

void sortiereZahlAuf(int32_t lo, int32_t hi, QStringList& keys, int flag, std::vector<int32_t>& begleit)
{
    variante<Sortierart::ZahlAuf>(lo, hi, keys, flag, begleit);
}

void sortiereZahlAb(int32_t lo, int32_t hi, QStringList& keys, int flag, std::vector<int32_t>& begleit)
{
    variante<Sortierart::ZahlAb>(lo, hi, keys, flag, begleit);
}

void sortiere(int32_t lo, int32_t hi, QStringList& keys, int mode, int begleitFlag, std::vector<int32_t>& begleit)
{
    // Only this entry hides the error; swaps already done stay done, in the keys and the companion
    // alike.
    try {
        switch (mode) {
        case 1: sortiereTextAuf(lo, hi, keys, begleitFlag, begleit); break;
        case 2: sortiereTextAb(lo, hi, keys, begleitFlag, begleit); break;
        case 3: sortiereZahlAuf(lo, hi, keys, begleitFlag, begleit); break;
        default: sortiereZahlAb(lo, hi, keys, begleitFlag, begleit); break;
        }
    } catch (const std::exception&) {
        // The caller gets the keys as far as the sort got.
    }
}

void sortiere(int32_t lo, int32_t hi, QStringList& keys, int mode)
{
    // Flag 0 keeps the empty companion from being indexed.
    std::vector<int32_t> keine;
    sortiere(lo, hi, keys, mode, 0, keine);
}

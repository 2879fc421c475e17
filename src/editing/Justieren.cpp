/*
 * Equalises the sizes of selected components, puts them on a raster around a reference component
 * and closes vertical gaps. adjustSelection drives it: it fills SelektionsListe with copies,
 * obtains the gaps, runs adjustSizeBT and then adjustEngesRasterBT, and finally hands each entry
 * to the recorded move. The raster step asks sucheEngesRaster for cell steps, which tests
 * candidates with RasterZellen, and then works down a row-sorted copy. The lists are 1-based with
 * an unused entry 0, and SelektionsListe and SelektionsZahl must agree before either adjust
 * function runs.
 */
#include "Justieren.h"
#include "EditingState.h"
#include "Undo.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Sortieren.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace editing {

namespace {

// Both sizes must be above 0, as they serve as divisors in the ratio test and as the first cell
// steps of the raster search.
bool hatGroesse(const Bauteil& b) { return b.Istbreite > 0 && b.Isthoehe > 0; }

// The cells of the entries for one pair of grid steps. Collisions are found through an
// open-addressing table that is reused from step to step (a stamp per slot instead of
// clearing), so that each step is one linear pass over the entries, never a pairwise test.
class RasterZellen {
public:
    // Stores the distance of each entry from entry nr, so entry i of the list is found at index i
    // - 1 here. The distances are a snapshot: later changes to the list do not reach them. The
    // subtraction runs in 64 bits because two int32 positions can lie further apart than an int32
    // holds.
    RasterZellen(const std::vector<Bauteil>& liste, int32_t n, int32_t nr)
    {
        const Bauteil& ref = liste[static_cast<size_t>(nr)];
        dx_.reserve(static_cast<size_t>(n));
        dy_.reserve(static_cast<size_t>(n));
        for (int32_t i = 1; i <= n; ++i) {
            const Bauteil& b = liste[static_cast<size_t>(i)];
            dx_.push_back(static_cast<double>(static_cast<int64_t>(b.PosX) - ref.PosX));
            dy_.push_back(static_cast<double>(static_cast<int64_t>(b.PosY) - ref.PosY));
        }
        // The capacity is a power of two, so that the mask can replace a modulo, and at least
        // twice the number of entries, so that probing meets a free slot. 20 entries need 40 slots
        // and get 64, with mask 63.
        size_t kap = 16;
        while (kap < 2 * dx_.size())
            kap *= 2;
        maske_ = kap - 1;
        plaetze_.assign(kap, Platz{});
    }

    // Rounds to the nearest cell, with halves going up, so that each cell is one full step wide,
    // also around the reference. With step 1000, distances from -500 to 499 fall into cell 0 and
    // 500 into cell 1.
    static int64_t zelle(double d, double schritt) { return static_cast<int64_t>(std::floor(d / schritt + 0.5)); }

    // False when two entries fall into one cell; otherwise the spread of the cells.
    bool pruefe(double sx, double sy, int64_t& spreizung)
    {
        // A new stamp makes the slots of earlier passes count as free. When the counter wraps to
        // 0, old stamps could match again, so the table is cleared once and counting restarts at
        // 1, since 0 marks an untouched slot.
        if (++stempel_ == 0) {
            std::fill(plaetze_.begin(), plaetze_.end(), Platz{});
            stempel_ = 1;
        }
        int64_t minS = std::numeric_limits<int64_t>::max(), maxS = std::numeric_limits<int64_t>::min();
        int64_t minZ = minS, maxZ = maxS;
        const size_t n = dx_.size();
        for (size_t i = 0; i < n; ++i) {
            const int64_t s = zelle(dx_[i], sx);
            const int64_t z = zelle(dy_[i], sy);
            minS = std::min(minS, s);
            maxS = std::max(maxS, s);
            minZ = std::min(minZ, z);
            maxZ = std::max(maxZ, z);
            uint64_t h = (static_cast<uint64_t>(s) * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(z) * 0xC2B2AE3D27D4EB4Full);
            h ^= h >> 29;
            // Linear probing: a slot with an older stamp is free and takes the cell, while one
            // with the current stamp is either the same cell, which is a collision, or another
            // cell to step past.
            for (size_t p = h & maske_;; p = (p + 1) & maske_) {
                Platz& pl = plaetze_[p];
                if (pl.stempel != stempel_) {
                    pl = Platz{s, z, stempel_};
                    break;
                }
                if (pl.spalte == s && pl.zeile == z)
                    return false;
            }
        }
        // The spread is the product of column and row distance, so 3 columns by 4 rows give 2 * 3
        // = 6, and a single row or column gives 0. The division detects an overflow before the
        // multiplication, and the result then stays at the largest value.
        const int64_t breit = maxS - minS, hoch = maxZ - minZ;
        spreizung = (breit != 0 && hoch > std::numeric_limits<int64_t>::max() / breit)
                        ? std::numeric_limits<int64_t>::max()
                        : breit * hoch;
        return true;
    }

    int64_t spalte(size_t i, double sx) const { return zelle(dx_[i], sx); }
    int64_t zeile(size_t i, double sy) const { return zelle(dy_[i], sy); }

private:
    struct Platz {
        int64_t spalte = 0;
        int64_t zeile = 0;
        uint32_t stempel = 0;
    };
    std::vector<double> dx_, dy_;
    std::vector<Platz> plaetze_;
    size_t maske_ = 0;
    uint32_t stempel_ = 0;
};

// Sorts through text keys and an index list, so that the components themselves are copied just
// once. A count beyond the source is cut to its last entry; with nothing to sort, both output
// lists stay untouched.
void sortiereBauteile(int32_t count, const std::vector<Bauteil>& source, std::vector<Bauteil>& destination,
                      std::vector<int16_t>& codes, bool zeilenweise)
{
    count = std::min<int32_t>(count, static_cast<int32_t>(source.size()) - 1);
    if (count < 1)
        return;
    QStringList keys;
    keys.reserve(count + 1);
    keys << QString();
    std::vector<int32_t> index(static_cast<size_t>(count) + 1);
    for (int32_t i = 1; i <= count; ++i) {
        const Bauteil& b = source[static_cast<size_t>(i)];
        // One number carries both coordinates: in a row sort, PosY 2000 and PosX 1500 give
        // 200001500. PosX decides only between equal rows as long as the PosX values differ by
        // less than 100000; the column sort mirrors this.
        const double key = zeilenweise ? static_cast<double>(b.PosY) * 100000.0 + b.PosX
                                       : static_cast<double>(b.PosX) * 100000.0 + b.PosY;
        keys << zahlTextD(key);
        index[static_cast<size_t>(i)] = i;
    }
    sortiere(1, count, keys, 3, 1, index);
    // Checks the sorted keys pair by pair. A pair out of order raises a message, but the copying
    // below still goes ahead with the index as it is.
    for (int32_t i = 2; i <= count; ++i)
        if (zahlWert(keys[i - 1]) > zahlWert(keys[i]))
            zeigMsgBoxCode(justieren::SortFehler, msgCode::OkOnly, programmTitel());

    // Collected in a separate list first, because destination may be the source itself and writing
    // straight into it would overwrite entries still to be read.
    std::vector<Bauteil> sortiert;
    sortiert.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i)
        sortiert.push_back(source[static_cast<size_t>(index[static_cast<size_t>(i)])]);
    if (destination.size() < static_cast<size_t>(count) + 1)
        destination.resize(static_cast<size_t>(count) + 1);
    if (codes.size() < static_cast<size_t>(count) + 1)
        codes.resize(static_cast<size_t>(count) + 1);
    for (int32_t i = 1; i <= count; ++i) {
        destination[static_cast<size_t>(i)] = std::move(sortiert[static_cast<size_t>(i) - 1]);
        codes[static_cast<size_t>(i)] = 1;
    }
}

// Asks for one gap; nullopt when the answer is empty or cancelled.
std::optional<int32_t> frageLuft(const QString& titel, int32_t vorgabe)
{
    // Cancelling is kept apart from the number, since -1 is a valid answer that means keeping the
    // positions.
    bool abgebrochen = false;
    const QString antwort =
        platform::ui().inputBox(justieren::LuftPrompt, titel, QString::number(vorgabe), &abgebrochen);
    if (abgebrochen || antwort.trimmed().isEmpty())
        return std::nullopt;
    return zahlLong(antwort);
}

} // namespace

void sortiereBauteileSpaltenweise(int32_t count, const std::vector<Bauteil>& source, std::vector<Bauteil>& destination,
                                  std::vector<int16_t>& codes)
{
    sortiereBauteile(count, source, destination, codes, false);
}

void sortiereBauteileZeilenweise(int32_t count, const std::vector<Bauteil>& source, std::vector<Bauteil>& destination,
                                 std::vector<int16_t>& codes)
{
    sortiereBauteile(count, source, destination, codes, true);
}

// Works on the entries in place and keeps their order, so von stays valid for a following raster
// step. The letters in was are applied one after the other to each entry except the reference;
// unknown letters are ignored.
void adjustSizeBT(const QString& was, int32_t von, float fmax)
{
    State& st = state();
    auto& liste = st.SelektionsListe;
    const int32_t n = std::min<int32_t>(st.SelektionsZahl, static_cast<int32_t>(liste.size()) - 1);
    if (von < 1 || von > n)
        return;
    // The limit as a single, so that a ratio exactly at it is still equalised.
    const double grenze = static_cast<double>(fmax == 0.0f ? 1.2f : fmax);
    // Compares the larger with the smaller size, so the direction does not matter. At the default
    // limit, 1000 against 1200 is equalised and 1000 against 1201 is refused. Sizes of 0 or less
    // are refused first, which also keeps the division from meeting a 0.
    const auto zuVerschieden = [grenze](int32_t a, int32_t b) {
        if (a <= 0 || b <= 0)
            return true;
        return static_cast<double>(std::max(a, b)) / std::min(a, b) > grenze;
    };

    QString bericht;
    int32_t abgelehnt = 0;
    for (int32_t j = 1; j <= n; ++j) {
        if (j == von)
            continue;
        const Bauteil& ref = liste[static_cast<size_t>(von)];
        Bauteil& b = liste[static_cast<size_t>(j)];
        // Counts the entry once even when width and height are both refused, while the report
        // names each refused side. A refused width does not stop the height from being equalised.
        bool abgelehntJ = false;
        for (QChar c : was) {
            switch (c.unicode()) {
            case 'B':
                if (zuVerschieden(b.Istbreite, ref.Istbreite)) {
                    bericht += QStringLiteral(" Br:") + zahlTextL(j);
                    abgelehntJ = true;
                } else {
                    b.Istbreite = ref.Istbreite;
                }
                break;
            case 'H':
                if (zuVerschieden(b.Isthoehe, ref.Isthoehe)) {
                    bericht += QStringLiteral(" Ho:") + zahlTextL(j);
                    abgelehntJ = true;
                } else {
                    b.Isthoehe = ref.Isthoehe;
                }
                break;
            case 'X': b.PosX = ref.PosX; break;
            case 'Y': b.PosY = ref.PosY; break;
            default: break;
            }
        }
        if (abgelehntJ)
            ++abgelehnt;
    }
    if (abgelehnt > 0)
        protokolliere(QStringLiteral("Es wurden") + zahlTextL(abgelehnt) +
                        QStringLiteral(" Teile wegen zu großer Größendifferenzen nicht angepasst !\r\n Teile:") + bericht);
}

// Tries whole-millimetre steps from the reference size up to 1.2 times that size, first for
// columns, then for rows, and keeps the step with the smallest spread. Wider steps pull entries
// into fewer cells until two of them meet in one.
RasterSuche sucheEngesRaster(const std::vector<Bauteil>& liste, int32_t n, int32_t nr)
{
    RasterSuche r;
    const Bauteil& ref = liste[static_cast<size_t>(nr)];
    const int32_t W0 = ref.Istbreite, H0 = ref.Isthoehe;
    // The reference size is the answer whenever no tried step is collision-free with a spread
    // below the starting limit.
    r.bestSx = W0;
    r.bestSy = H0;
    if (W0 <= 0 || H0 <= 0)
        return r;
    RasterZellen zellen(liste, n, nr);
    // A reference width of 1000 gives the steps 1000 to 1200, so at most 201 passes for the
    // columns.
    const int32_t W1 = alsLong(static_cast<int64_t>(rundeGerade(W0 * 1.2)));
    const int32_t H1 = alsLong(static_cast<int64_t>(rundeGerade(H0 * 1.2)));
    int64_t best = 999999;
    int64_t spreizung = 0;

    // Columns with rows at the reference height: the first collision ends the search.
    int64_t s = static_cast<int64_t>(W1) + 1;
    for (int64_t sx = W0; sx <= W1; ++sx) {
        ++r.schritte;
        if (!zellen.pruefe(static_cast<double>(sx), H0, spreizung)) {
            // The last step before the collision goes to the row search: a collision at 1051 hands
            // on 1050. If already the first step collides, this is W0 - 1, which for a width of 1
            // would be 0; the lower bound of 1 below prevents a division by it.
            s = sx - 1;
            break;
        }
        // Only a strictly smaller spread replaces the best one, so among equal spreads the
        // smallest step wins.
        if (spreizung < best) {
            best = spreizung;
            r.bestSx = static_cast<int32_t>(sx);
        }
    }
    // Rows with columns at the step where the column search stopped; the best spread carries on.
    s = std::max<int64_t>(s, 1);
    r.spaltenSchritt = static_cast<int32_t>(s);
    for (int64_t sy = H0; sy <= H1; ++sy) {
        ++r.schritte;
        if (!zellen.pruefe(static_cast<double>(s), static_cast<double>(sy), spreizung))
            break;
        if (spreizung < best) {
            best = spreizung;
            r.bestSy = static_cast<int32_t>(sy);
        }
    }
    return r;
}

// Runs in two stages: every entry is set on its raster cell, then vertical gaps are corrected from
// top to bottom. Sizes must be final beforehand, because the cell pitch and the gaps are computed
// from them.
void adjustEngesRasterBT(int32_t rx, int32_t ry, int32_t nr, int yfang)
{
    State& st = state();
    auto& liste = st.SelektionsListe;
    const int32_t n = std::min<int32_t>(st.SelektionsZahl, static_cast<int32_t>(liste.size()) - 1);
    if (nr < 1 || nr > n || !hatGroesse(liste[static_cast<size_t>(nr)]))
        return;
    const int32_t fang = yfang == 0 ? 100 : 2000;
    const Bauteil& ref = liste[static_cast<size_t>(nr)];
    // Widened to 64 bits so that the pitch times the cell number is computed without int32
    // overflow.
    const int64_t W0 = ref.Istbreite, H0 = ref.Isthoehe, X0 = ref.PosX, Y0 = ref.PosY;

    const RasterSuche suche = sucheEngesRaster(liste, n, nr);
    {
        // Holds its own distances from before the loop, so overwriting the positions here does not
        // shift the cells of later entries.
        RasterZellen zellen(liste, n, nr);
        for (int32_t i = 1; i <= n; ++i) {
            Bauteil& b = liste[static_cast<size_t>(i)];
            const int64_t spalte = zellen.spalte(static_cast<size_t>(i) - 1, suche.bestSx);
            const int64_t zeile = zellen.zeile(static_cast<size_t>(i) - 1, suche.bestSy);
            b.RasterSpalte = alsLong(spalte);
            b.RasterZeile = alsLong(zeile);
            // The step found by the search only decides the cell; the pitch is the reference size
            // plus the gap. With X0 500, W0 1000 and rx 20, column 2 starts at 500 + 1020 * 2 =
            // 2540. The reference has distance 0, hence cell 0, and keeps its place.
            b.PosX = alsLong(X0 + (W0 + rx) * spalte);
            b.PosY = alsLong(Y0 + (H0 + ry) * zeile);
        }
    }

    // Vertical closing in row order: the first entry below k that overlaps k horizontally and
    // lies a little too close or too far gets exactly the gap ry, and the entries below it in
    // k's column range move with it. An entry already at the gap ry is k's neighbour: what lies
    // below it is not, and must not be pulled up onto it.
    std::vector<Bauteil> sortiert;
    std::vector<int16_t> codes;
    sortiereBauteileZeilenweise(n, liste, sortiert, codes);
    int32_t korrekturen = 0;
    QString werte;
    for (int32_t k = 1; k < n; ++k) {
        const Bauteil& bk = sortiert[static_cast<size_t>(k)];
        const int64_t Lk = bk.PosX;
        const int64_t Bk = static_cast<int64_t>(bk.PosY) + bk.Isthoehe;
        const int64_t Rk = static_cast<int64_t>(bk.PosX) + bk.Istbreite;
        int64_t unterNachbar = std::numeric_limits<int64_t>::max();
        for (int32_t l = k + 1; l <= n; ++l) {
            const Bauteil& bl = sortiert[static_cast<size_t>(l)];
            if (bl.PosY >= unterNachbar)
                break;
            if (!(bl.PosX < Rk && static_cast<int64_t>(bl.PosX) + bl.Istbreite >= Lk))
                continue;
            // Distance from the bottom of k to the top of l, negative when they overlap. With ry
            // 20 and fang 100, a gap of 5 gives d = 15 and moves down, 60 gives d = -40 and moves
            // up, and 150 is left alone.
            const int64_t g = bl.PosY - Bk;
            if (g == ry)
                unterNachbar = std::min(unterNachbar, static_cast<int64_t>(bl.PosY) + bl.Isthoehe);
            if (!(g < ry || (ry < g && g < fang)))
                continue;
            const int64_t d = ry - g;
            // All affected entries move by the same d, so the distances among them are kept. Entry
            // k lies before l and does not move, so its edges computed above stay valid.
            for (int32_t j = l; j <= n; ++j) {
                Bauteil& bj = sortiert[static_cast<size_t>(j)];
                if (j == l || (bj.PosX <= Rk && static_cast<int64_t>(bj.PosX) + bj.Istbreite >= Lk))
                    bj.PosY = alsLong(bj.PosY + d);
            }
            ++korrekturen;
            werte += zahlTextL(d);
            // One correction per k is enough here, as gaps further down are handled when k reaches
            // those entries.
            break;
        }
    }
    if (korrekturen > 0) {
        protokolliere(QStringLiteral("Es mussten") + zahlTextL(korrekturen) +
                        QStringLiteral(" Korrekturen vorgenommen werden..."));
        protokolliere(QStringLiteral("Werte:") + werte);
    }
    // The row order replaces the selection order, so nr no longer has to point at the reference.
    // Nummer still ties each entry to its component.
    for (int32_t i = 1; i <= n; ++i)
        liste[static_cast<size_t>(i)] = std::move(sortiert[static_cast<size_t>(i)]);
}

void adjustSelection(int32_t nr, int vorgabe, int32_t vorx, int32_t vory, int eng, int noSize, int nurGroesse)
{
    State& st = state();
    const auto& c = core::state();

    // Working copies of the live selected components; one without a size cannot be compared
    // or placed and stays as it is.
    st.SelektionsListe.assign(1, Bauteil());
    st.SelektionsZahl = 0;
    int32_t p = 0;
    bool referenzOhneGroesse = false;
    // Starts at 1, so component 0 is not taken into the selection list.
    for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size()); ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag != 0 || b.Selektiert == 0)
            continue;
        if (!hatGroesse(b)) {
            protokolliere(QStringLiteral("Justieren: Bauteil") + zahlTextL(i) +
                            QStringLiteral(" hat keine Größe und wird nicht ausgerichtet"));
            // A selected reference without a size ends the run without a message box, since the
            // protocol line already gives the reason and the message for an unselected reference
            // would be wrong.
            referenzOhneGroesse = referenzOhneGroesse || i == nr;
            continue;
        }
        st.SelektionsListe.push_back(b);
        // Remembers the component's own number, which the write-back needs once the raster step
        // has reordered the list.
        st.SelektionsListe.back().Nummer = i;
        ++st.SelektionsZahl;
        // The adjust functions expect the position in the list, not the component number: with 4,
        // 7 and 9 selected and nr 7, p is 2.
        if (i == nr)
            p = st.SelektionsZahl;
    }
    if (referenzOhneGroesse)
        return;
    if (p == 0) {
        zeigMsgBoxCode(justieren::NichtSelektiert, msgCode::OkOnly, programmTitel());
        return;
    }

    // -1 stands for keeping the positions. Both stay at -1 in the size-only case, and ry also does
    // when the answer for X is -1, because Y is then not asked.
    int32_t rx = -1, ry = -1;
    if (nurGroesse != 0) {
        if (noSize == 0)
            adjustSizeBT(QStringLiteral("BH"), p, 3.0f);
    } else {
        core::Einstellungen& e = core::einstellungen();
        if (vorgabe != 0) {
            rx = vorx;
            ry = vory;
        } else {
            const auto x = frageLuft(justieren::LuftXTitel, e.ModulLuftX);
            if (!x) {
                // Leaving here changes no component, as up to this point only the copies exist.
                st.bauteileJustiert = false;
                return;
            }
            rx = *x;
            if (rx != -1) {
                const auto y = frageLuft(justieren::LuftYTitel, e.ModulLuftY);
                if (!y) {
                    st.bauteileJustiert = false;
                    return;
                }
                ry = *y;
            }
            // Offers the new standard only when a gap differs from the current one and both are
            // below 50: with 20/20 stored, 25/20 asks and 60/20 does not. Testing ry alone against
            // -1 suffices, since rx = -1 leaves ry at -1.
            if (ry != -1 && (rx != e.ModulLuftX || ry != e.ModulLuftY) && rx < 50 && ry < 50 &&
                zeigMsgBoxCode(justieren::StandardFrage, msgCode::YesNo, programmTitel()) == platform::Yes) {
                // Through the gap boxes, which then show the new standard.
                core::optionen().setzeTMass(0, zahlTextL(rx));
                core::optionen().setzeTMass(1, zahlTextL(ry));
            }
        }
        // Sizes come before positions, because the raster step measures gaps with the new heights
        // and also reorders the list, after which p would no longer be valid. The limit 0 selects
        // the default ratio.
        if (noSize == 0)
            adjustSizeBT(QStringLiteral("BH"), p, 0.0f);
        // A single -1 is enough to keep the positions in both directions.
        if (rx != -1 && ry != -1)
            adjustEngesRasterBT(rx, ry, p, eng);
    }

    // All moves within one user step: one Undo takes them back together. A copy of each
    // entry, as a move may show a message and let other code run meanwhile.
    for (int32_t i = 1; i <= st.SelektionsZahl; ++i) {
        const Bauteil b = st.SelektionsListe[static_cast<size_t>(i)];
        verschiebeBauteilMitUndo(b.Nummer, b.PosX, b.PosY, b.Istbreite, b.Isthoehe, 0);
    }
    if (st.SelektionsZahl > 0)
        project::markiereDachGeaendert();
    drawing::zeigBauteile();
    // Set only after a complete run. A cancelled gap question sets it to false, while the early
    // exits for a missing or sizeless reference leave it as it was.
    st.bauteileJustiert = true;
}

} // namespace editing

#pragma once
#include "SchienenSplitter.h"
#include "core/Bauteil.h"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// The cutting steps at supports: every live rail of one layer gets a list of cut marks where
// the group's modules begin and end along it and where it crosses a support, and goes to the
// rail splitter; a rail that carries no module is deleted. One shared pass serves every step;
// the steps differ in how a module is read (its band) and which supports count.
namespace mounting {

// How a step reads a module M as the stretch a rail carries.
enum class Modulband {
    LinienpaarQuer,   // rails across: the two rail lines, 1 mm high, ydiff inside M's top and bottom
    LinienpaarHoch,   // rails up: the two rail lines, 1 mm wide, ydiff inside M's left and right
    GanzesModul,      // rails up: M itself
    ToleranzHoch,     // rails up: M widened by XToleranz at the sides, its bottom ydiff higher
    ToleranzQuer,     // rails across: M 55 mm taller at both ends, its right ydiff further left
};

struct Schnittart {
    Modulband band = Modulband::LinienpaarQuer;
    int32_t nurselected = 0;        // not 0: only selected modules count
    float ydiff = 0;
    int32_t XToleranz = 0;
    int32_t stuetzLayer = -1;       // the layer of the supports; -1: the step places its own
    double stuetzVersatz = 0;       // added to each support's centre (a hook's YOffset)
    bool stuetzBreite = false;      // "S" marks carry the support's width along the rail
};

// The texts of the three kinds of marks, made once: a pass appends thousands of marks.
const QString& artM1();
const QString& artM0();
const QString& artS();

// True when the rails of this band run across the roof (marks along X, SplitBauteilX).
bool istQuer(Modulband band);

// Two rectangles overlap when the larger left is below the smaller right and the larger top
// below the smaller bottom: touching edges or corners do not, nor does a rectangle without area.
inline bool ueberlappen(const RECTL& a, const RECTL& b)
{
    return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) && std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

// A rail's rectangle narrowed to 1 mm across its axis, on its centre line.
RECTL mittelstreifen(const RECTL& schiene, bool quer);

// The marks of one rail, entry 0 empty, and whether a module was seen on it.
struct Schienenmarken {
    std::vector<Schnittmarke> marken;
    bool modul = false;
    int32_t anzahl() const { return static_cast<int32_t>(marken.size()) - 1; }
};

// The shared pass over the live components of layer `schienenLayer`, the count read anew after
// each one so that the pieces the splitter appends are visited too. For each rail the marks of
// the modules (and of the supports when the step names a support layer) are collected and
// handed to `jeSchiene` with the rail's index; the rail may be appended to meanwhile, so hold
// the index, not the record.
void schnittLauf(int32_t schienenLayer, const Schnittart& art,
                 const std::function<void(int32_t schiene, Schienenmarken& m)>& jeSchiene);

// The steps whose supports are components on the roof. UeberstandMax, kragmax and off go to
// the splitter unchanged.
void mont5_TrennHorizontalSchienenModulSparren(int32_t L_MONT2, int32_t nurselected, float ydiff,
                                               int32_t UeberstandMax, int32_t kragmax, int32_t off,
                                               int32_t L_Sparrenteil);
// The same, then Frei (entries 1 to Freiz) lists the centres of the supports on L_Sparrenteil
// within the module marks of the pass widened by the roof's TrapezDistanz, in component order.
void mont5_TrennHorizontalSchienenModulSparrenFreifeld(int32_t L_MONT2, int32_t nurselected, float ydiff,
                                                       int32_t UeberstandMax, int32_t kragmax, int32_t off,
                                                       int32_t L_Sparrenteil, std::vector<int32_t>& Frei,
                                                       int32_t& Freiz);
// Rails up, cut at the purlins of layer 1; on a sheet roof (covering 1) with mounting type 4
// the marks sit the hook's YOffset off the purlin's centre.
void mont5_TrennVertikalSchienenModulPfetten(int32_t L_MONT2, int32_t nurselected, int32_t UeberstandMax,
                                             int32_t kragmax, int32_t off);
// Rails up resp. across with a tolerance band around the modules, cut at the supports of
// layer L_SparrenTyp.
void mont5x8_TrennVertikalSchienenModulPfetten(int32_t L_MONT1, int32_t nurselected, float ydiff,
                                               int32_t UeberstandMax, int32_t kragmax, int32_t off,
                                               int32_t L_SparrenTyp, int32_t XToleranz);
void mont5x8_TrennHorizontalSchienenModulSparren(int32_t L_MONT1, int32_t nurselected, float ydiff,
                                                 int32_t UeberstandMax, int32_t kragmax, int32_t off,
                                                 int32_t L_SparrenTyp);

// The crossing cut: each live rail of L_MONT1 gets an "S" mark at the centre of every live
// component of L_MONT2 it overlaps (the upright variant also at every module it passes within
// 50 mm, whatever the module's selection) and goes to the splitter; a rail without any mark is
// deleted. SW: rails up the roof (SplitBauteilY); WS: rails across (SplitBauteilX).
void mont8_TrennSchienenSchienenSW(int32_t L_MONT1, int32_t L_MONT2, int32_t UeberstandMax, int32_t kragmax,
                                   int32_t off);
void mont8_TrennSchienenSchienenWS(int32_t L_MONT1, int32_t L_MONT2, int32_t UeberstandMax, int32_t kragmax,
                                   int32_t off);

// The YOffset of library hook `dachhaken` where it shifts the rails off a purlin's centre
// (covering 1 with mounting type 4 of the group's record), otherwise 0.
double pfettenHakenVersatz(int32_t dachhaken);

} // namespace mounting

#pragma once
#include <cstdint>
#include <vector>

// Rails laid as whole, uncut components: the upper rails over the whole roof at the rail
// positions, the cross rails at free positions or along the supports. Each rail is a copy of a
// library record appended with neuesBauteilAusb2 (auto 1), so it carries the run's group and
// type; the cutting steps shorten and split them afterwards. Position lists hold entries 1 to
// their count. The library indices come from the mounting request and must name library
// records: a wrong one throws std::out_of_range to the caller.
namespace mounting {

// One upper rail (library record schieneOben) across the roof, resp. up the roof, per position,
// centred on it and as long as the roof is wide, resp. high.
void mont2_volleSchienenQuer(const std::vector<int32_t>& Hoehe, int32_t hoehen, int32_t schieneOben);
void mont2_volleSchienenLaengs(const std::vector<int32_t>& Hoehe, int32_t hoehen, int32_t schieneOben);

// One cross rail (SchienenUnten of Montageparameter) across, resp. up, the roof per free position.
void mont6_volleSchienenQuerAufFreifeld(const std::vector<int32_t>& feld, int32_t feldz);
void mont6_volleSchienenLaengsAufFreifeld(const std::vector<int32_t>& feld, int32_t feldz);
// One cross rail along every live upright support ("R1" in its category) on layer lBauteil,
// centred on its X centre, with its vertical extent.
void mont6_volleSchienenLaengsAufSparren(int32_t lBauteil);
// One cross rail along every live purlin (layer 1, "R2"), on its centre line; with covering 1
// and mounting type 4 shifted by the hook's YOffset (the hanger bolt sits off the centre).
void mont6_volleSchienenQuerAufPfetten();

} // namespace mounting

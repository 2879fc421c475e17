#pragma once
#include <cstdint>

// Gathering the modules of the roof into mounting groups, and mounting every group in turn.
namespace mounting {

// Regroups every live module: modules whose rectangles, grown by GruppenLuftX/GruppenLuftY,
// overlap and whose orientation class ("R1" in the category or not) is the same form one
// group, touching modules through others too; a module that touches none of its class is a
// group of its own. Group numbers follow the order of the modules in Bauteile. Every
// other component loses its group, type and mounted mark; the roof is marked changed and the
// number of groups is reported. Nothing happens while GruppenLuftY is 0.
void ZaubereGruppenAusModulen();

// The group number of each module in the order given (0-based lists): the orientation class
// and the grown rectangle (left, top, right, bottom) of each; what ZaubereGruppenAusModulen
// gives them. Also the number of groups.
struct GruppenModul {
    int klasse = 0;
    int32_t links = 0, oben = 0, rechts = 0, unten = 0;
};
int32_t bildeGruppen(const GruppenModul* module, int32_t anzahl, int32_t* gruppe);

// Mounts every group from 1 to the highest group of a live module with the self-confirming
// dialog, each with only its own modules selected, then redraws the roof.
void montiereAlleGruppen();
// Selects the modules of the group and mounts it without the dialog (unless the group has its
// own file); a group without live modules is skipped.
void montiereGruppeAutomatisch(int32_t gruppe, int noShow);
// Selects every live module of group n (and asks for its redraw); how many.
int32_t selektiereGruppenModule(int32_t n);

} // namespace mounting

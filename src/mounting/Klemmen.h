#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// Clamps at module edges, and which clamp and screw parts a mounting run uses.
namespace mounting {

// The clamp step of a group: on every crossing of a live module of Layer1 with a live rail of
// Layer2 in group MGruppe, candidates just outside the module's edges (by the class of
// MTyp + 100 x covering: X edges, Y edges or an insertion system, whose candidates move by
// einrueck for types 9 and 10); candidates closer than 50 mm merge into the first in column
// order, whose neighbour code counts what it absorbed (+2 same PosY, +4 same PosX, +8
// diagonal). Each remaining candidate becomes an edge clamp (GL_MontageTypBefestigerRand) or,
// where it absorbed a neighbour, an inner clamp (GL_MontageTypBefestigerInnen; type 11 keeps
// edge clamps), with Traegerwert 1 at the start edge and 2 at the end edge, MontageVariante =
// its code, kept within the roof's width, appended with auto 1. SelektionsListe ends empty.
// A failing statement is skipped, noted in the debug log while that is on.
void mont10_setzKlemmBauteilanSchnittLayerLayer(int32_t Layer1, int32_t Layer2, int32_t GL_MontageTypBefestigerRand,
                                                int32_t GL_MontageTypBefestigerInnen, int32_t MTyp, int32_t MGruppe,
                                                int32_t einrueck);

// The library Ids of a run's clamps for mounting type and roof covering, and whether their
// inset is the request's Randabstand (insertion systems); nothing where no clamps are set.
struct KlemmenWahl {
    QString rand;
    QString innen;
    bool einrueckRandabstand = false;
};
std::optional<KlemmenWahl> klemmenWahl(int32_t MTyp, int32_t Eindeckungsart);

// The library Id of the part joining the two rail layers for a system variant ("A": U clamp,
// "B": cross connector); empty where no such parts are set.
QString schraubenId(const QString& Variante);

} // namespace mounting

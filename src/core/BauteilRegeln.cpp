#include "BauteilRegeln.h"

void ergaenzeBauteil(Bauteil& b)
{
    if (b.Istbreite == 0)
        b.Istbreite = b.Breite;
    if (b.Isthoehe == 0)
        b.Isthoehe = b.Hoehe;
}

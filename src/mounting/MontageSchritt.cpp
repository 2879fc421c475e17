#include "MontageSchritt.h"
#include "core/Protokoll.h"
#include "drawing/Runden.h"
#include <stdexcept>

namespace mounting {

int32_t rundeMm(double v)
{
    if (auto r = drawing::alsLong(v))
        return *r;
    throw std::overflow_error("Überlauf");
}

void meldeSchrittFehler(const QString& kopf, bool mitProt, const QString& fehler)
{
    if (mitProt)
        ::prot(kopf + fehler);
    else
        schreibProt(kopf + fehler);
}

} // namespace mounting

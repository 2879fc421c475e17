/*
 * Sends a failed step's message to prot or to schreibProt, as mitProt selects.
 */
#include "MontageSchritt.h"
#include "core/Protokoll.h"

namespace mounting {

void meldeSchrittFehler(const QString& kopf, bool mitProt, const QString& fehler)
{
    if (mitProt)
        ::prot(kopf + fehler);
    else
        schreibProt(kopf + fehler);
}

} // namespace mounting

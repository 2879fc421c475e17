/*
 * Holds the one drawing state, which is constructed with default services so that desk logic can
 * run before the real owners install theirs.
 */
#include "DrawingState.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "platform/Ui.h"

namespace drawing {

Dienste State::standardDienste()
{
    // Hooks not assigned here, such as versteckeFadenkreuz, stay empty; calling an empty
    // std::function throws, so callers must test them first.
    Dienste d;
    d.allesneu = [](int a) { allesneu(a); };
    d.hideBauteile = [] { hideBauteile(); };
    d.zeigePDesk = [] {};
    d.zeigStatus = [](const QString& text) { ::zeigStatus(text); };
    d.dachGroesseUebernehmen = [](int32_t, int32_t) {};
    d.dachGeaendert = [] {};
    d.zeigbauteil = zeigbauteilDienst;
    d.versteckeBild = [](int32_t i) { versteckeBild(i); };
    // Stored as a plain function: zordernNach() recognises this pointer and restacks all images in
    // one call, which a lambda would prevent.
    d.bildNachVorn = bildNachVorn;
    d.bufferREIN = [] { bufferREIN(); };
    d.bufferRAUS = [] { bufferRAUS(); };
    // 15: the four-way arrow.
    d.zeigerVerschieben = [](bool an) { platform::ui().setScreenPointer(an ? 15 : 0); };
    d.lastinfoupdate = [] {};
    d.text9Geaendert = [] {};
    d.windrichtungsKnoepfe = [](bool) {};
    d.prot = [](const QString& text) { schreibProt(text); };
    d.dachSchluessel = [] { return std::pair<int32_t, int32_t>{0, 0}; };
    d.setzeDeskBauteil = [] {};
    d.dachComboText = [] { return QString(); };
    d.ladeBild = [](const QString& name) { return ladeBauteilBildStandard(name); };
    d.deskEinfrieren = [](bool) {};
    d.nachAllesneu = [] { picture2reset(); };
    d.aktBauteilNull = [] {};
    return d;
}

State& state()
{
    static State s;
    return s;
}

// Assigns in place: references from state() stay valid, but hooks installed earlier are lost.
void resetState() { state() = State(); }

void protokolliere(const QString& text)
{
    if (const auto& p = state().dienste.prot)
        p(text);
}

} // namespace drawing

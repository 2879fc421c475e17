/*
 * Sets the current component and switches the selection of the whole roof. clickBauteil records
 * the number and a copy of the record in the editing state and moves the marker. Command10_Click
 * changes Selektiert record by record and redraws the changed ones, while a DeskPass object around
 * the loop keeps the desk frozen until the pass ends.
 */
#include "Auswahl.h"
#include "EditingState.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Schritt.h"
#include "drawing/DrawingState.h"
#include <algorithm>

namespace editing {

void clickBauteil(int32_t n)
{
    State& st = state();
    const core::State& cs = core::state();
    st.LetztesBauteilNr = n;
    st.AktBauteilNr = n;
    if (n >= 0 && n < static_cast<int32_t>(cs.Bauteile.size()))
        st.AktBauteil = cs.Bauteile[static_cast<size_t>(n)];
    const auto& bilder = drawing::state().deskBilder.pBauteil;
    if (st.dienste.setzeLed && n >= 0 && n < static_cast<int32_t>(bilder.size())) {
        const drawing::BauteilBild& b = bilder[static_cast<size_t>(n)];
        st.dienste.setzeLed(QPoint(b.left, b.top), n);
    }
}

namespace {

// Freezes the desk and shows the busy pointer for one pass, whatever road the pass leaves by.
class DeskPass {
public:
    DeskPass()
    {
        const drawing::Dienste& d = drawing::state().dienste;
        if (d.bufferREIN)
            d.bufferREIN();
        setzeSanduhr();
    }
    ~DeskPass()
    {
        const drawing::Dienste& d = drawing::state().dienste;
        // An exception leaving a destructor would end the program, so a failure is caught and
        // dropped here, and the normal pointer still comes back.
        if (d.bufferRAUS)
            (void)core::schrittFehler([&] { d.bufferRAUS(); });
        setzeNormalZeiger();
    }
    DeskPass(const DeskPass&) = delete;
    DeskPass& operator=(const DeskPass&) = delete;
};

} // namespace

void Command10_Click(int index)
{
    DeskPass pass;
    auto& bauteile = core::state().Bauteile;
    const auto& status = drawing::state().layer.LayerStatus;
    const drawing::Dienste& d = drawing::state().dienste;
    // Last index, inclusive. With an empty array this is at most -1 and the loop does not run.
    const int32_t ende = std::min<int64_t>(core::state().AnzahlBauteile, static_cast<int64_t>(bauteile.size()) - 1);
    const auto wert = static_cast<decltype(Bauteil::Selektiert)>(index);
    for (int32_t i = 0; i <= ende; ++i) {
        Bauteil& b = bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag != 0 || b.Selektiert == wert)
            continue;
        // The range test must come first, because Layer is the index into status.
        if (b.Layer < 0 || b.Layer >= static_cast<int>(status.size()) || status[static_cast<size_t>(b.Layer)] == 0)
            continue;
        b.Selektiert = wert;
        b.Extra = -1;
        if (d.zeigbauteil)
            (void)core::schrittFehler([&] { d.zeigbauteil(i, 1, 0); });
    }
}

} // namespace editing

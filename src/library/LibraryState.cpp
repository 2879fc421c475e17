#include "LibraryState.h"
#include "ToolDef.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"

namespace library {

namespace {

// Least form of the editing's append: the record joins the roof with its number and
// rectangle, so the image counter keeps equal to the component count.
void b2Anhaengen(int32_t)
{
    auto& st = core::state();
    const int32_t n = st.AnzahlBauteile + 1;
    if (static_cast<int32_t>(st.Bauteile.size()) < n + 1)
        st.Bauteile.resize(static_cast<size_t>(n) + 1);
    st.AnzahlBauteile = n;
    st.pBauteilMax = n;
    st.b2.Nummer = n;
    st.Bauteile[static_cast<size_t>(n)] = st.b2;
    machBauteilRect(n);
}

void zelleSetzen(int32_t zelle, int32_t bauteil)
{
    auto& lib = state();
    const auto& tool = core::state().ToolBauteile;
    if (zelle < 1 || zelle > lib.AnzahlToolMap || bauteil < 0 ||
        bauteil >= static_cast<int32_t>(tool.size()))
        return;
    ToolRef& r = lib.ToolMap[static_cast<size_t>(zelle)];
    r.Id = tool[static_cast<size_t>(bauteil)].Id;
    r.Nr = bauteil;
    sichereTooldef();
}

} // namespace

Dienste State::standardDienste()
{
    Dienste d;
    d.neuesBauteilAusb2 = b2Anhaengen;
    d.machToolbar = [](int) {};
    d.toolboxChange = zelleSetzen;
    d.zelleNeu = [](int32_t) {};
    d.bauteilabgleich = [] {};
    d.allePufferReset = [] {};
    d.zeigKlonDialog = [](int32_t, int) {};
    return d;
}

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

} // namespace library

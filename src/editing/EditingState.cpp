#include "EditingState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"

namespace editing {

namespace {

Bauteil* bauteil(int32_t n)
{
    auto& b = core::state().Bauteile;
    if (n < 0 || n >= static_cast<int32_t>(b.size()))
        return nullptr;
    return &b[n];
}

} // namespace

Dienste State::standardDienste()
{
    Dienste d;
    d.verschiebeBauteilMitUndo = [](int32_t n, int32_t x, int32_t y, int32_t w, int32_t h, int32_t) {
        const Bauteil* b = bauteil(n);
        if (!b || b->Gesperrt)
            return;
        verschiebeBauteil(n, x, y, w, h);
    };
    d.neueBauteilID = [](int32_t n) {
        Bauteil* b = bauteil(n);
        if (!b)
            return;
        const QString basis = b->Id.section(QLatin1Char('@'), 0, 0);
        b->Id = basis + QLatin1Char('@') + QString::number(++state().IdCountErsatz);
        schreibProt(QStringLiteral("BauteilID Bt") + zahlTextL(n) + QStringLiteral(" wurde mit neuer ID hochgezählt!"));
    };
    d.prot = [](const QString& text) { ::prot(text); };
    return d;
}

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

void verschiebeBauteil(int32_t n, int32_t x, int32_t y, int32_t breite, int32_t hoehe)
{
    Bauteil* b = bauteil(n);
    if (!b)
        return;
    b->PosX = x;
    b->PosY = y;
    const bool festesModul = b->Layer == layer::L_MODUL && core::optionen().ModuleFixeGroesse;
    if (!b->FixX && !festesModul)
        b->Istbreite = breite;
    if (!b->FixY && !festesModul)
        b->Isthoehe = hoehe;
    ::machBauteilRect(n);
    drawing::state().RegionsNeu = 1;
}

} // namespace editing

#include "Undo.h"
#include "EditingState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "drawing/DrawingState.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"

namespace editing {

namespace {

// Entries closer together than this are taken back by one Undo.
constexpr uint32_t GruppenAbstandMs = 1000;

bool gibtBauteil(int32_t n) { return n >= 0 && n < static_cast<int32_t>(core::state().Bauteile.size()); }

using core::bt;

// The tick count as the entries hold it: its low 32 bits.
int32_t jetzt() { return static_cast<int32_t>(static_cast<uint32_t>(platform::tickCount())); }

// Milliseconds from the older to the newer entry, right across a wrap of the 32-bit count.
uint32_t vergangen(int32_t neuer, int32_t aelter)
{
    return static_cast<uint32_t>(neuer) - static_cast<uint32_t>(aelter);
}

// Position and size as a move sets them: a fixed width or height, and a module's size while
// "Module fixe Größe" is on, stay.
void setzeLage(Bauteil& b, int32_t x, int32_t y, int32_t breite, int32_t hoehe)
{
    b.PosX = x;
    b.PosY = y;
    const bool festesModul = b.Layer == layer::L_MODUL && core::optionen().ModuleFixeGroesse;
    if (festesModul)
        return;
    if (b.FixY == 0)
        b.Isthoehe = hoehe;
    if (b.FixX == 0)
        b.Istbreite = breite;
}

// A move entry from the place and size of `alt` to (x, y, breite, hoehe).
void merkLage(UndoEintrag& e, int32_t x, int32_t y, int32_t breite, int32_t hoehe, const Bauteil& alt)
{
    e.NeuX = x;
    e.NeuY = y;
    e.NeuBreite = breite;
    e.NeuHoehe = hoehe;
    e.AltX = alt.PosX;
    e.AltY = alt.PosY;
    e.AltBreite = alt.Istbreite;
    e.AltHoehe = alt.Isthoehe;
}

UndoEintrag& neuerUndoEintrag(int32_t art, int32_t nr, int32_t autoFlag)
{
    State& s = state();
    UndoEintrag& e = s.UndoListe[static_cast<size_t>(undoPlatz())];
    e.Art = art;
    e.Nr = nr;
    e.Auto = autoFlag;
    e.Zeit = jetzt();
    return e;
}

void zeichneEintrag(int32_t n, int noBlue) { drawing::state().dienste.zeigbauteil(n, noBlue, 0); }
void verstecke(int32_t n) { drawing::state().dienste.versteckeBild(n); }

// Takes back entry e; true when it changed a component.
bool nimmZurueck(const UndoEintrag& e)
{
    if (!gibtBauteil(e.Nr))
        return false;
    Bauteil& b = bt(e.Nr);
    switch (e.Art) {
    case UndoVerschieben:
        // The recorded values as they are: they were the component's before the move.
        b.PosX = e.AltX;
        b.PosY = e.AltY;
        b.Istbreite = e.AltBreite;
        b.Isthoehe = e.AltHoehe;
        machBauteilRect(e.Nr);
        zeichneEintrag(e.Nr, 1);
        return true;
    case UndoLoeschen:
        b.Loeschflag = 0;
        b.Extra = -1;
        zeichneEintrag(e.Nr, 0);
        return true;
    case UndoNeu:
        b.Loeschflag = 1;
        verstecke(e.Nr);
        return true;
    default:
        return false;
    }
}

bool machWieder(const UndoEintrag& e)
{
    if (!gibtBauteil(e.Nr))
        return false;
    Bauteil& b = bt(e.Nr);
    switch (e.Art) {
    case UndoVerschieben:
        setzeLage(b, e.NeuX, e.NeuY, e.NeuBreite, e.NeuHoehe);
        machBauteilRect(e.Nr);
        zeichneEintrag(e.Nr, 1);
        return true;
    case UndoLoeschen:
        b.Loeschflag = 1;
        verstecke(e.Nr);
        return true;
    case UndoNeu:
        // Drawn afresh rather than only shown: the view may have changed while it was gone,
        // and its layer may be off.
        b.Loeschflag = 0;
        b.Extra = -1;
        zeichneEintrag(e.Nr, 0);
        return true;
    default:
        return false;
    }
}

} // namespace

int32_t undoPlatz()
{
    State& s = state();
    s.UndoPos = std::max<int32_t>(s.UndoPos, 0) + 1;
    s.UndoAnzahl = s.UndoPos;
    // Drops the entries that could have been redone; the vector keeps its capacity, so a long
    // run of appends grows it only now and then.
    s.UndoListe.resize(static_cast<size_t>(s.UndoAnzahl) + 1);
    s.UndoListe[static_cast<size_t>(s.UndoAnzahl)] = UndoEintrag{};
    return s.UndoAnzahl;
}

void verschiebeBauteil(int32_t n, int32_t x, int32_t y, int32_t breite, int32_t hoehe)
{
    if (!gibtBauteil(n))
        return;
    setzeLage(bt(n), x, y, breite, hoehe);
    korrigiereModulKategorie(n);
    machBauteilRect(n);
    drawing::state().RegionsNeu = 1;
}

void verschiebeBauteilMitUndo(int32_t n, int32_t x, int32_t y, int32_t breite, int32_t hoehe, int32_t autoFlag)
{
    if (!gibtBauteil(n) || bt(n).Gesperrt != 0)
        return;
    UndoEintrag& e = neuerUndoEintrag(UndoVerschieben, n, autoFlag);
    Bauteil& b = bt(n);
    merkLage(e, x, y, breite, hoehe, b);
    setzeLage(b, x, y, breite, hoehe);
    machBauteilRect(n);
    // Last: its message box lets timers run, which may append components.
    korrigiereModulKategorie(n);
    drawing::state().RegionsNeu = 1;
}

void loescheBauteilMitUndo(int32_t n)
{
    if (!gibtBauteil(n))
        return;
    bt(n).Loeschflag = 1;
    verstecke(n);
    neuerUndoEintrag(UndoLoeschen, n, 0);
}

void merkUndoNeu(int32_t autoFlag) { neuerUndoEintrag(UndoNeu, core::state().AnzahlBauteile, autoFlag); }

void merkUndoLage(int32_t n, const Bauteil& vorher, int32_t zeit)
{
    if (!gibtBauteil(n))
        return;
    UndoEintrag& e = neuerUndoEintrag(UndoVerschieben, n, 0);
    const Bauteil& b = bt(n);
    e.Zeit = zeit;
    merkLage(e, b.PosX, b.PosY, b.Istbreite, b.Isthoehe, vorher);
}

void doUndo()
{
    State& s = state();
    if (s.UndoAnzahl <= 0)
        return;
    bool geaendert = false;
    bool gruppeZuEnde = false;
    while (s.UndoPos > 0 && !gruppeZuEnde) {
        // A copy: drawing may run code that records entries.
        const UndoEintrag e = s.UndoListe[static_cast<size_t>(s.UndoPos)];
        geaendert |= nimmZurueck(e);
        --s.UndoPos;
        // The oldest entry ends its group: element 0 stands for "long before".
        gruppeZuEnde = s.UndoPos == 0 ||
                       vergangen(e.Zeit, s.UndoListe[static_cast<size_t>(s.UndoPos)].Zeit) >= GruppenAbstandMs;
    }
    if (geaendert)
        project::markiereDachGeaendert();
    if (!gruppeZuEnde)
        platform::ui().messageBox(QStringLiteral("Kein weiteres Undo möglich"), platform::MsgButtons::Ok,
                                  platform::MsgIcon::None, QString(), 1);
}

void doRedo()
{
    State& s = state();
    if (s.UndoPos >= s.UndoAnzahl)
        return;
    ++s.UndoPos;
    const UndoEintrag e = s.UndoListe[static_cast<size_t>(s.UndoPos)];
    if (machWieder(e))
        project::markiereDachGeaendert();
}

void undoLeeren()
{
    State& s = state();
    s.UndoAnzahl = 0;
    s.UndoPos = 0;
    s.UndoListe.resize(1);
    s.bauteileJustiert = false;
}

} // namespace editing

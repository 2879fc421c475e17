#include "Fadenkreuz.h"
#include "Dachgrenze.h"
#include "EditingState.h"
#include "Undo.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "platform/Ui.h"
#include <QRegularExpression>

namespace editing {

namespace {

// The answer begins with a number (blanks and a sign before it allowed). A text without one
// used to move the component to 0, which no user meant.
bool istZahl(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*[-+]?\\s*(\\d|\\.\\d)"));
    return zahl.match(text).hasMatch();
}

// One coordinate into wert; false when the user ends the entry.
bool frageZahl(const QString& prompt, const QString& titel, int32_t vorgabe, int32_t& wert)
{
    bool abgebrochen = false;
    const QString antwort = platform::ui().inputBox(prompt, titel, QString::number(vorgabe), &abgebrochen);
    if (abgebrochen || antwort.isEmpty() || !istZahl(antwort))
        return false;
    wert = rundeBegrenzt(zahlWert(antwort));
    return true;
}

} // namespace

void versteckeFadenkreuz()
{
    if (const auto& v = state().dienste.versteckeFadenkreuz)
        v();
}

void FDKTimer_Timer()
{
    State& s = state();
    // The component of the pending point went meanwhile (pruefeMausInfo cleared the tag).
    if (s.FDKTag.isEmpty())
        return;
    const int32_t x = s.FadenkreuzX;
    const int32_t y = s.FadenkreuzY;
    auto& d = drawing::state().dienste;
    if (d.bufferREIN)
        d.bufferREIN();
    if (const auto& z = s.dienste.zeigeFadenkreuz)
        z(x, y, s.FDKTag.section(QLatin1Char(';'), 1));
    if (d.bufferRAUS)
        d.bufferRAUS();
}

void CheckFDK_Click(int wert)
{
    core::optionen().setzeCheckFDK(wert);   // also the setting "Fadenkreuz"
    versteckeFadenkreuz();
}

void FDKLabel_Click()
{
    State& s = state();
    core::State& c = core::state();
    const int32_t i = rundeBegrenzt(zahlWert(s.FDKTag.section(QLatin1Char(';'), 0, 0)));
    // A component deleted since the hover (or a roof loaded since) is no target any more.
    if (i < 1 || i > c.AnzahlBauteile || i >= static_cast<int32_t>(c.Bauteile.size()) ||
        c.Bauteile[static_cast<size_t>(i)].Loeschflag != 0)
        return;
    const Bauteil alt = c.Bauteile[static_cast<size_t>(i)];
    const QString titel = QStringLiteral("Koordinateneingabe:") + alt.StuecklistenId;
    int32_t x = 0, y = 0;
    if (!frageZahl(QStringLiteral("Neu X links:"), titel, alt.PosX, x))
        return;
    if (!frageZahl(QStringLiteral("Neu Y oben:"), titel, alt.PosY, y))
        return;
    verschiebeBauteilMitUndo(i, x, y, alt.Istbreite, alt.Isthoehe, 0);
    auto& d = drawing::state().dienste;
    if (d.zeigbauteil)
        d.zeigbauteil(i, 1, 0);
    // What the component really moved (nothing when it is locked) is what the others follow.
    const Bauteil& neu = c.Bauteile[static_cast<size_t>(i)];
    const int32_t dx = neu.PosX - alt.PosX;
    const int32_t dy = neu.PosY - alt.PosY;
    if (dx != 0 || dy != 0)
        korrigiereVersatz(i, 0, 0, dx, dy);
    drawing::zeigBauteile();
}

} // namespace editing

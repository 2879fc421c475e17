#pragma once
#include <QString>

// The clone counters text2(0) and text2(1) of the panel "Klonen": bordered labels that count
// with the mouse and hold how often the clone buttons repeat a component in x and in y
// (editing::state().DoppelAnzahl). Windowless, so the window only passes its presses on.
namespace app {

// Sets the caption of counter `index` (0 or 1) and runs its change handling.
void setzeText2(int index, const QString& caption);
// Change handling: DoppelAnzahl(index) from the caption, held to 1 or more (the caption then
// shows " 1") and to the 16-bit range; then the caption of the menu "m_bauteil_anzahl".
void text2_Change(int index);
// A press: left without Shift counts up by one; right, or Shift, counts down by one.
void text2_MouseDown(int index, int button, int shift);
// "Anzahl" + both counts as number texts: counts 2 and 1 give "Anzahl 2/ 1".
QString anzahlMenueText();

} // namespace app

#pragma once
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

class QRect;
class QSize;
class QWidget;

namespace uibase {

// Colour values as the settings keep them: &H00BBGGRR (the colour of one: drawing::farbeAusBgr).
int32_t bgrWert(const QColor& farbe);

// The five colours of a form's scheme (see State::Formfarben) and the form's own back colour.
struct FormSchema {
    std::array<int32_t, 5> farben{};
    int32_t back = 0;
};
// The scheme for a back colour and a swatch index: light swatches (0..3) give input fields the
// next darker grey and black text, dark ones the next lighter grey and light grey text.
FormSchema berechneFormfarben(int32_t backcolor, int farbindex,
                              const std::array<int32_t, 14>& palette);

// How the styler treats a control, by its upper-case type name.
enum class StilArt { Unveraendert, Flaeche, Textfeld, Kombifeld, Listenfeld, Bildfeld };
StilArt stilArtFuer(const QString& typName);
// The upper-case type name of a control: its property "tegrionTyp" when set, else the kind
// of Qt control it is ("LABEL", "CHECKBOX", "OPTIONBUTTON", "FRAME", "TEXTBOX", "COMBOBOX",
// "LISTBOX", ...).
QString steuerTyp(const QWidget* w);
// A control's name without the index of its control array: "Picture7(3)" gives "Picture7".
QString basisName(const QString& objectName);

// Gives the form and every control on it the colours of the current settings (back colour,
// swatch index) and then its tooltips. The swatches "Picture7" keep their own colours.
void setzeFormFarben(QWidget* form, int unbenutzt = 0);
// Puts a caption label beside every check box and option button of the form, in the form's
// colours; the box itself shrinks to its square. A box that a layout places keeps its own
// caption in those colours instead. A second call adds nothing.
void machCheckboxLabels(QWidget* form);
// Centres a form in the main window when it belongs to it, else on the screen; never left of
// or above the area's corner.
void zentriereFormMDI(QWidget* form);
// The main window's work area on the screen: the part of the screen's available area below the
// main window's menu bar; without a shown main window, the screen's available area.
QRect arbeitsflaeche(const QWidget* fenster);
// The largest client size a window can have with its frame inside the work area.
QSize platzInArbeitsflaeche(const QWidget* fenster);
// Fits a window with its frame into the work area: it shrinks to what the area holds and is
// centred on the main window's client area, moved as little as needed to lie inside the area.
// Its top never lies above the main window's work area, so it never covers the menu bar.
void passeInArbeitsflaeche(QWidget* fenster);
// Centres a form on the screen, without bound.
void zentriereForm(QWidget* form);
// Fits a window to the screen's available area (the screen minus task bars and panels).
void checkWindowSize(QWidget* fenster);

} // namespace uibase

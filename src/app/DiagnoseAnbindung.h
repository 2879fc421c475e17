#pragma once
#include <QString>

class QWidget;

namespace app {

class MDIForm1;

// What lies under the mouse pointer, for the status bar: a control of the main window with
// its array index, a blank and hInfo of its window; "Mainform" for the main window itself;
// hInfo alone for a window that is no control of the main window. Labels and pictures have
// no window of their own: the control that holds them is named. Empty for no window.
QString holControlUnterMaus(const QWidget* unterMaus, const QWidget* hauptfenster);
// A window's class name, a blank and its own text (a button's or label's caption, a text box's
// text, a window's title).
QString hInfo(const QWidget* w);

// The resource line of the panel "Resourcen" into Label11(2) and Label11(3); a part that
// cannot be formed keeps its label's text.
void zeiglabel32(MDIForm1& w);
// Developer routines without callers.
void zeigKinder(MDIForm1& w, const QWidget* control);
// Shows the number of controls of all open windows.
void listeTimer();
// Reads the controls of the mounting dialog when it is open.
void xxxxx();
// Deletes "prot.txt" in the current folder.
void renameoldprot();

// Installs zeiglabel32 and the hidden "Testformular" (Form6) for the main window.
void installiereDiagnose(MDIForm1& w);

} // namespace app

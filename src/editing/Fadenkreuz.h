#pragma once
#include <QString>
#include <cstdint>

// The crosshair: while the option "Fadenkreuz" is on, the hover (MausInfo.h) hands the corner
// of the component under the mouse over (state().FadenkreuzX/Y, FDKTag) and starts the 300 ms
// timer; its tick shows two short crossing lines and a label with the corner's roof
// millimetres. A click on the label lets the user type new coordinates for the component.
namespace editing {

// FDKTimer.Timer: the marks at the pending point, the label with the text after the tag's ";";
// nothing once the tag is cleared (its component went before the timer ran).
void FDKTimer_Timer();
// CheckFDK.Click: the option takes the box's value (0 off, 1 on); the marks are hidden.
void CheckFDK_Click(int wert);
// Hides the two lines and the label (the full redraw, the bare desk, the option box).
void versteckeFadenkreuz();

// FDKLabel.Click: the coordinate entry for the component the tag names. Two input boxes
// ("Neu X links:", "Neu Y oben:"); an empty answer, a cancel or a text that is no number
// ends it. The component moves with one undo entry (a locked one stays); the selection and
// its group follow by the offset it actually moved.
void FDKLabel_Click();

} // namespace editing

#pragma once
#include <cstdint>

// The shapes of placed components from the component menu's "&Form in Dreieck ändern": a right
// triangle in one corner of the rectangle, a frame, or the user's own outline. The region
// pictures draw the shape (drawing/Regionbilder.h), the blocking test treats it as a polygon.
namespace editing {

// Gives component n the shape of menu index 0 .. 5: "DUR", "DUL", "DOR", "DOL" (the triangle
// whose free corner is top left, top right, bottom left, bottom right), the frame "RUF" and the
// user outline "USER". Another index keeps the code; the outline string always stays. dummy is
// not used. A component that is not on the roof (0: none chosen) is left alone.
void machdreieckneu(int32_t n, int32_t dummy, int16_t index);

// Makes component n a plain rectangle again; its user outline stays for a later "USER".
void keinDreieck(int32_t n);

} // namespace editing

#pragma once
#include "core/Bauteil.h"
#include <QRegion>
#include <QString>
#include <optional>

// The outline of a shaped component (HasRegion 1) as a pixel region: one routine serves the
// desk, which paints and hit-tests the component through it, and the blocking test, which asks
// whether a candidate reaches into a user-drawn outline.
namespace drawing {

// The shape codes of the shape menu and the outline editor.
inline constexpr const char* FormDreieckUntenLinks = "DUL";
inline constexpr const char* FormDreieckUntenRechts = "DUR";
inline constexpr const char* FormDreieckObenLinks = "DOL";
inline constexpr const char* FormDreieckObenRechts = "DOR";
inline constexpr const char* FormRahmen = "RUF";
inline constexpr const char* FormPfeil = "RUX";
inline constexpr const char* FormBenutzer = "USER";

// The region of shape code `type` in the pixel rectangle `rect` (right and bottom exclusive),
// its polygon filled with the winding rule. "USER" takes the outline "w/h/x1/y1/.../xn/yn"
// (at most 1000 fields) of the outline editor and scales it from the editor's w x h area onto
// the rectangle. An unknown or empty code gives an empty region: the component shows nothing
// and takes no clicks. Nothing (nullopt) when a "USER" outline has w or h 0 and so cannot be
// scaled; the caller decides what stands in.
std::optional<QRegion> machFormRegion(const QString& type, const RECTL& rect, const QString& outline);

} // namespace drawing

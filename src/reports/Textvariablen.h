#pragma once
#include <QString>

// Placeholders in the plan's free texts: "#" and a variable name up to the next blank, replaced
// by the value of the current project or roof (reports::dienste().holeTextVariable).
namespace reports {

// Replaces each placeholder once, from left to right; a value is never searched again, so a
// value holding its own placeholder cannot loop. After 1000 placeholders in one text the rest
// stays as it is (with a protocol line).
void parseText(QString& text);

inline constexpr int MaxPlatzhalter = 1000;

} // namespace reports

#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace mounting {

// The texts of the eleven mounting types: long text (the mounting file's echo and the
// start-up table), short text and kind. Element t - 1 belongs to type t.
struct MontageTyp {
    const char* text;
    const char* kurz;
    const char* art;
};
const std::array<MontageTyp, 11>& montageTypen();

// Long text of mounting type t: empty for 0, none for values outside 0 to 11.
std::optional<QString> montageTypText(int32_t t);

} // namespace mounting

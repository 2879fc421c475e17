#pragma once
#include <QString>
#include <cstdint>
#include <map>

namespace project {

// Which roof numbers no road may write: a number that holds any part of a roof is nobody's to
// write until that roof stands whole under one number. "Dach speichern unter", a new roof
// (sucheneueDachnummer skips these numbers), the import and every other road that writes a roof
// under a number ask here, and the roof list leaves out the numbers of a roof that stands split.
struct DachnummerHalt {
    enum class Art {
        Umzug,         // named by a waiting record of this user's renumbering
        FremderSatz,   // named by a renumbering record that is not this program's own (another
                       // user's, or one the register does not know): it moves nothing, but its
                       // numbers are not given to another roof while it stands
        Geteilt,       // a roof file stands without its folder while a roof folder with
                       // components stands without its roof file: the roof's parts are apart
    };
    Art art = Art::Geteilt;
    QString grund;   // why, and what it takes to settle it (German, for a message)
};

// Every number of project p that no road may write now, with why.
std::map<int32_t, DachnummerHalt> gehalteneDachnummern(int32_t p);

// Why roof number n of project p may not be written now (German, for a message: the reason and
// what it takes to settle it); empty where it may.
QString dachnummerGehalten(int32_t p, int32_t n);

// Why roof n of project p must not be opened: its roof file stands without its folder while its
// components stand apart under another number (a split roof), so it would show empty and its next
// save would write it empty. The reason names where its parts stand; empty where it may open.
QString dachGeteilt(int32_t p, int32_t n);

} // namespace project

#pragma once
#include <QString>
#include <cstdint>

namespace core {

// The current user as the settings file names them (tegrion4.ini, read and written with the other
// settings): name, level (0 user, 1 administrator, 2 super-administrator) and the short code
// that names the user's own files (print job, mail account). Empty and 0 when the file sets
// nothing; the program never raises the level itself.
struct Benutzer {
    QString BenutzerName;
    int16_t Benutzerstatus = 0;
    QString Benutzerkuerzel;
};

// The one place every folder reads the user from; tests set it directly. The settings reset
// and the core state reset empty it.
Benutzer& benutzer();

} // namespace core

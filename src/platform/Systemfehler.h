#pragma once
#include <QString>

namespace platform {

// The German text of a system error number (errno), as the user reads it in a message and in
// the "F:" protocol line: "Kein Speicherplatz auf dem Gerät", "Zugriff verweigert", ... An
// unknown number gives the system's own text with the number.
QString systemFehlerText(int errnum);

// The reason of a failed Qt file call: the German text of errnum when Qt's text is the system's
// text of that number (so errno still belongs to the failed call), else Qt's own text.
QString systemFehlerGrund(int errnum, const QString& qtText);

// Whether a file that is there is marked read-only: its owner may not write it, or the system
// refuses writing. Such a file is never replaced by a save, whoever runs the program.
bool istSchreibgeschuetzt(const QString& resolvedPath);
// The reason a save gives for such a file: "Die Datei <path> ist schreibgeschützt."
QString schreibschutzGrund(const QString& resolvedPath);

} // namespace platform

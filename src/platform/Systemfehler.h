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

} // namespace platform

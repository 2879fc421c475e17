#pragma once
#include <QString>

namespace mounting {

// The general conditions under which the mounting system may be installed, as the window
// "Nutzungsbedingungen Tegrion" shows them: the heading, then twenty lines, each preceded by
// CR LF; no line end after the last one.
QString montageBedingungen();

// The heading of the conditions, also the name of their print job.
inline const QString BedingungenKopf = QStringLiteral("Allgemeine Bedingungen für die Montage");

} // namespace mounting

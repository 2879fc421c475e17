#pragma once
#include <QString>
#include <QStringList>

// Deletes the file when it is there; a failure is only written to the protocol
// ("f:trytokill:" + path + ":" + the reason), the caller goes on.
void trytokill(const QString& path);

// Removes the temporary files a killed atomic write left (platform::schreibReste), each with the
// protocol line "Rest einer abgebrochenen Sicherung entfernt: " + its name; one that cannot be
// removed writes "F:" + routine + ":" + its name + ": " + the reason.
void entferneSchreibReste(const QStringList& reste, const QString& routine);

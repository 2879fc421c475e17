#pragma once
#include <QString>

// Deletes the file when it is there; a failure is only written to the protocol
// ("f:trytokill:" + path + ":" + the reason), the caller goes on.
void trytokill(const QString& path);

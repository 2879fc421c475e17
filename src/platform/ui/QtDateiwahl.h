#pragma once
#include "platform/Dateiwahl.h"

namespace platform {

// The save-file dialog on Qt Widgets: Qt's own dialog with German captions, as the program's
// open dialog; it asks before it replaces a file.
class QtDateiwahl : public Dateiwahl {
public:
    QString speichern(const QString& titel, const QString& vorschlag, const QString& filter) override;
};

} // namespace platform

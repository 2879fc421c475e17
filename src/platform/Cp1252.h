#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Data files are Windows-1252 text; inside the program texts are QString.
QString fromCp1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray toCp1252(const QString& text);

} // namespace platform

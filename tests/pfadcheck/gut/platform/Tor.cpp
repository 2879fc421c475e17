// The platform folder is the door itself: the check leaves it out. Never compiled.
#include <QFile>

bool entferne(const QString& pfad) { return QFile::remove(pfad); }

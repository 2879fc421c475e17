#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// In the data folder "\" and "/" both separate folders, and each path component is matched
// without regard to letter case against what exists (the data files spell names in any case).
// Components that do not exist keep the spelling given (so new files are created so).
QString resolvePath(const QString& path);

// Turns "\" into "/" without resolving anything.
QString toSlashes(const QString& path);

// Ordinary files (no folders, no hidden files) matching a path whose last component may
// hold the wildcards * and ?, matched without regard to case. Sorted by name, case-insensitive.
QStringList matchingFiles(const QString& pattern);

// True when a file (not a folder) exists at the resolved path.
bool fileExists(const QString& path);
bool dirExists(const QString& path);
// True when anything stands at the resolved path: a file, a folder, a link (also one that leads
// nowhere). A name that is taken cannot be given to a new file or folder.
bool eintragDa(const QString& path);

// Wildcard match of a single name, * and ?, case-insensitive.
bool wildcardMatch(const QString& pattern, const QString& name);

} // namespace platform

// The check's named exception: the single-instance lock of this file (and only of this file).
// Never compiled.
#include <QLockFile>
#include <memory>

std::unique_ptr<QLockFile> sperre(const QString& pfad) { return std::make_unique<QLockFile>(pfad); }

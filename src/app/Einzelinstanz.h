#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace app {

inline const QString NurEinmalText = QStringLiteral("Tegrion darf nur einmal auf Ihrem Rechner laufen !");

// The per-user lock that keeps a second instance of the program from starting. The lock
// file lies in the user's runtime folder; the OS lock ends with the process, so a crashed
// instance leaves no lock behind that would keep the next start out.
class Einzelinstanz {
public:
    // pfad: the lock file; empty = the standard one of the current user.
    explicit Einzelinstanz(const QString& pfad = {});
    ~Einzelinstanz();
    // True when this process now holds the lock (also when it held it already).
    bool belegen();
    bool belegt() const;
    static QString standardPfad();

private:
    std::unique_ptr<QLockFile> sperre_;
};

} // namespace app

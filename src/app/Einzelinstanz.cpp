#include "Einzelinstanz.h"
#include "platform/SystemInfo.h"
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace app {

Einzelinstanz::Einzelinstanz(const QString& pfad)
    : sperre_(std::make_unique<QLockFile>(pfad.isEmpty() ? standardPfad() : pfad))
{
    // A holder that crashed is recognised by its process id; never wait for a lock to age.
    sperre_->setStaleLockTime(0);
}

Einzelinstanz::~Einzelinstanz() = default;

bool Einzelinstanz::belegen()
{
    if (sperre_->isLocked())
        return true;
    return sperre_->tryLock(0);
}

bool Einzelinstanz::belegt() const { return sperre_->isLocked(); }

QString Einzelinstanz::standardPfad()
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    // Only letters and digits of the login name go into the file name.
    QString benutzer;
    for (const QChar c : platform::userName())
        if (c.isLetterOrNumber())
            benutzer.append(c);
    return QDir(ordner).filePath(QStringLiteral("tegrion4-") + benutzer + QStringLiteral(".lock"));
}

} // namespace app

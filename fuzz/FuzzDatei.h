#pragma once
// Writing a fuzz input to the file a reader under test opens.
#include <QByteArray>
#include <QFile>
#include <QString>

// Plain writes: the targets read back what they wrote; syncing each input would slow them down.
inline bool schreibeFuzzDatei(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

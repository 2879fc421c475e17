#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Writes raw bytes to a file, creating its folders.
bool writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// A scratch working folder that the test changes into and leaves again.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& rel) const { return dir_.path() + "/" + rel; }
private:
    QTemporaryDir dir_;
    QString previous_;
};

} // namespace testsupport

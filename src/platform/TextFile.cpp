#include "TextFile.h"
#include "Cp1252.h"
#include "DataPath.h"
#include <QFile>
#include <QSaveFile>

namespace platform {

QStringList splitDataLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] == '\r') {
            lines.append(fromCp1252(bytes.mid(start, i - start)));
            if (i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(fromCp1252(bytes.mid(start)));
    return lines;
}

bool readFileBytes(const QString& path, QByteArray& out, QString* error)
{
    QFile f(resolvePath(path));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    out = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool TextLineReader::open(const QString& path)
{
    lines_.clear();
    pos_ = 0;
    QByteArray bytes;
    if (!readFileBytes(path, bytes, &error_))
        return false;
    lines_ = splitDataLines(bytes);
    return true;
}

QByteArray TextFileWriter::bytes() const
{
    QByteArray out;
    for (const QString& l : lines_) {
        out += toCp1252(l);
        out += "\r\n";
    }
    out += toCp1252(tail_);
    return out;
}

bool TextFileWriter::save(const QString& path)
{
    return writeFileAtomic(path, bytes(), &error_);
}

namespace {
std::function<QString(const QString&)>& atomicWriteFault()
{
    static std::function<QString(const QString&)> fault;
    return fault;
}
} // namespace

void setAtomicWriteFault(std::function<QString(const QString& resolvedPath)> fault)
{
    atomicWriteFault() = std::move(fault);
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = resolvePath(path);
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (const auto& fault = atomicWriteFault()) {
        const QString reason = fault(target);
        if (!reason.isEmpty()) {
            if (error)
                *error = reason;
            f.cancelWriting();
            return false;
        }
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace platform

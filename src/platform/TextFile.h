#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Line rules of the data files: CR and CR LF end a line, a lone LF stays inside the line.
// The last line may lack its end.
QStringList splitDataLines(const QByteArray& bytes);

// Reads a whole Windows-1252 data file line by line. Paths go through the data-folder layer.
class TextLineReader {
public:
    bool open(const QString& path);     // false when the file cannot be read
    bool atEnd() const { return pos_ >= lines_.size(); }
    QString readLine() { return atEnd() ? QString() : lines_[pos_++]; }
    const QStringList& lines() const { return lines_; }
    QString errorString() const { return error_; }
private:
    QStringList lines_;
    qsizetype pos_ = 0;
    QString error_;
};

// Collects lines and writes them atomically (temporary file, then rename) with CR LF ends.
class TextFileWriter {
public:
    void line(const QString& text) { lines_.append(text); }
    void raw(const QString& text) { tail_ += text; }   // text without a line end (rare)
    const QStringList& lines() const { return lines_; }
    QByteArray bytes() const;
    bool save(const QString& path);   // false with errorString() when the file was not replaced
    QString errorString() const { return error_; }
private:
    QStringList lines_;
    QString tail_;
    QString error_;
};

// Atomically replaces a file's content (QSaveFile); creates missing folders: no.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Test seam: called with the resolved target before an atomic write replaces it. A non-empty
// answer fails that write with this reason and leaves the target as it was, as a full disk, a
// folder without write permission or a process killed before the rename would. Empty: off.
void setAtomicWriteFault(std::function<QString(const QString& resolvedPath)> fault);

// Reads a whole file; false when it cannot be opened or read.
bool readFileBytes(const QString& path, QByteArray& out, QString* error = nullptr);

} // namespace platform

#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

class GehaltenerOrdner;
struct Lesegrenze;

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
    // The same for lines made from another file's bytes: the new file is narrowed to that file's
    // read limit (liesMitnahme in Dateitor.h) before its first byte.
    bool save(const QString& path, const Lesegrenze& grenze);
    QString errorString() const { return error_; }
private:
    QStringList lines_;
    QString tail_;
    QString error_;
};

// Atomically replaces a file's content (StreamWrite); creates missing folders: no. The bytes go
// straight to a temporary file beside the target and are synced before the rename, so a full
// disk or a failing network share is reported here and never turns into an empty or short file.
// A failed write leaves the old file byte for byte and no temporary file; the reason is in
// German, the system's ("Kein Speicherplatz auf dem Gerät") or schreibschutzGrund for a
// read-only target.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same for bytes carried from another file (liesMitnahme in Dateitor.h): once the temporary
// file has the rights of the file it replaces, and before a byte is written, it is narrowed to
// that file's read limit (begrenzeLesen), so nobody reads the bytes here whom it did not let.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error, const Lesegrenze& grenze);
// Test seam: called with the resolved target before an atomic write replaces it. A non-empty
// answer fails that write with this reason and leaves the target as it was, as a full disk, a
// folder without write permission or a process killed before the rename would. Empty: off.
void setAtomicWriteFault(std::function<QString(const QString& resolvedPath)> fault);
// The answer of that seam for a target that is replaced by other means (AtomicFileSet).
QString atomicWriteFaultReason(const QString& resolvedPath);

// The steps by which the writers change the disk; SyncFolder makes a folder's renames durable.
// CreateUnnamed and RenameExclusive: the many new files' file made without a name (O_TMPFILE) and
// their rename that replaces nothing (RENAME_NOREPLACE); EOPNOTSUPP or EINVAL there is a file
// system that has neither (a network share), where those files take their other road.
enum class FileStep { Create, Write, Sync, Rename, Remove, SyncFolder, HoldFolder, ReadRights, CreateUnnamed, RenameExclusive };
// Test seam: asked before every step of every write, rename and removal with the resolved path
// (for an atomic write: its target; for a rename: the new name; for SyncFolder: the folder), once
// a writer holds a folder it walked to (HoldFolder, with the folder), and once a writer holds the
// file it replaces and has read its status, before it reads that file's access list (ReadRights,
// with the target). A non-zero errno fails that step as the system would (ENOSPC on Write is a
// full disk). Empty: off.
void setFileStepFault(std::function<int(FileStep step, const QString& resolvedPath)> fault);

// Renames from over to in one step, replacing an existing target (both on one file system): the
// door's benenneUm (Dateitor.h), both walked from held folders, a link at from renamed as the
// link. The caller syncs the folder (syncOrdner) before anything depends on the new name.
bool renameReplacing(const QString& from, const QString& to, QString* error = nullptr);
// Removes a file (the door's entferneDatei: a link as the link); one that is not there is no error.
bool removeFileChecked(const QString& path, QString* error = nullptr);
// The name a writer gives its temporary file beside the target named zielName:
// ".<zielName>.tegrion-" and six random letters or digits (zielName cut short where the whole
// would not fit a file name). No person types such a name, so what a killed writer left can be
// told from anyone's file by the name alone.
QString schreibRestName(const QString& zielName);
// Whether a file name is one of those (any target).
bool istSchreibRest(const QString& dateiName);
// The file such a temporary file at restPfad was written for: in its folder, its name without the
// leading "." and the mark. A name cut short for its length names no file.
QString schreibRestZiel(const QString& restPfad);
// The temporary files an atomic write of path leaves when it is cut off (a kill, a power cut)
// after its temporary got its name. Plain files only, resolved paths: the folder walked as the
// door walks, read through its own descriptor and each name looked at there without following it.
QStringList schreibReste(const QString& path);
// The same for the file zielName in a folder held already: the names there.
std::vector<QByteArray> schreibReste(const GehaltenerOrdner& ordner, const QByteArray& zielName);
// The time the file system of a folder gives now: the time stamp of a file bearing the
// program's mark that is written there and removed at once. On a shared data folder that is
// the file server's clock, by which it stamps every save's files, not this workstation's.
// Invalid when no file can be written there.
QDateTime ordnerJetzt(const QString& ordner);
// Test seam: answers ordnerJetzt in place of its file (a folder whose server's clock differs
// from this machine's). Empty: off.
void setOrdnerUhr(std::function<QDateTime(const QString& ordner)> uhr);
// Every writer's temporary file in the folder that was last changed more than alterSek before
// the folder's own now (ordnerJetzt): plain files only (no link, no folder), resolved paths,
// sorted. The folder is walked as the door walks (a link on the way judged by the rule for shared
// folders), read through its own descriptor, and each entry's kind and time looked at there. None when the folder's time cannot be had. weiter is asked before each entry of the
// folder: once it says no, the listing ends with what it found so far.
QStringList alteSchreibReste(const QString& ordner, qint64 alterSek, const std::function<bool()>& weiter = {});

// Reads a whole file; false when it cannot be opened or read. Opened as every reader of a data
// file opens it (oeffneZumLesen in Dateitor.h): the path walked from a held folder as a save walks
// it, a link another user planted in a shared folder not followed, a plain file only, without
// waiting; the reason in German.
bool readFileBytes(const QString& path, QByteArray& out, QString* error = nullptr);
// The same in pieces of a few megabytes, calling zwischendurch between them (a long load lets
// the event loop run there).
bool readFileBytes(const QString& path, QByteArray& out, QString* error, const std::function<void()>& zwischendurch);
// The rest of the file open at fd, up to its end (read as readFileBytes reads).
bool liesGanz(int fd, QByteArray& out, QString* error = nullptr, const std::function<void()>& zwischendurch = {});
// Whether the file (opened as readFileBytes opens it) holds exactly bytes, read back in pieces of 256 KB into one buffer,
// calling zwischendurch between them: a written copy checked on the window's thread, which runs
// between the pieces. False with the reason when it cannot be read, false with an empty reason
// when it differs.
bool dateiGleich(const QString& path, const QByteArray& bytes, QString* error, const std::function<void()>& zwischendurch);

} // namespace platform

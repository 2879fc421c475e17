#pragma once
#include "TextFile.h"
#include <QByteArray>
#include <QString>
#include <functional>

// For writers that stream into a temporary file of their own (a download): the same checked
// steps and the same test seam (setFileStepFault) as the atomic writes.
namespace platform {

// The answer of the file step seam for a step such a writer takes (0: go on).
int fileStepFaultErrno(FileStep step, const QString& resolvedPath);
// Every byte to fd, then its sync to the disk: 0, or the errno of the call that failed (ENOSPC
// on a full disk), the seam's faults included.
int writeAllChecked(int fd, const QByteArray& bytes, const QString& resolvedPath);
int syncChecked(int fd, const QString& resolvedPath);

// The file that writing to path reaches: path itself, or the end of the chain of links that
// starts there (also when no file is there yet). A loop of links gives path.
QString dateiHinterVerweisen(const QString& path);

// Makes a folder's entries durable: a rename is on the disk after a power cut only once its
// folder is synced. A folder that cannot be synced undoes nothing and refuses nothing: it is
// told through the report below and answered with its errno (the seam's step SyncFolder).
int syncOrdner(const QString& ordner);
// Where the writers report a folder they could not sync (the program writes a protocol line).
// Called on the writer's thread, which may be a helper thread. Empty: not reported.
void setOrdnerSyncMeldung(std::function<void(const QString& ordner, const QString& grund)> meldung);

// Replaces one file atomically while its bytes come in pieces; writeFileAtomic is this with
// one piece. The bytes go to a temporary file in the target's folder, unbuffered, and commit
// renames it over the target. Where the file system has files without a name (O_TMPFILE) the
// temporary gets its name only for that rename; elsewhere it is named when it is made. Its name
// carries the program's mark (schreibRestName), so that the start-up can tell what a killed
// writer left from anyone's file. An existing target keeps its permissions; a link is followed
// and the file it leads to replaced. Each step answers 0 or the errno of what failed, the
// seam's faults included (Create in open, Write in write, Sync in sync, Rename in commit); a
// failed step leaves the target as it was. After the rename the folder is synced (syncOrdner),
// so that a commit reported done stays done after a power cut. Whatever is not committed is
// cancelled: the temporary file goes.
class StreamWrite {
public:
    // nurEigentuemer: the file holds a secret; only its owner may read it, from its first byte
    // on, whatever permissions the old file had.
    explicit StreamWrite(const QString& resolvedTarget, bool nurEigentuemer = false);
    ~StreamWrite();
    StreamWrite(const StreamWrite&) = delete;
    StreamWrite& operator=(const StreamWrite&) = delete;

    // Makes the temporary file, with the permissions of the file it replaces and, where the user
    // may set it, its group. Refuses a folder in the target's place (EISDIR) and a target
    // marked read-only (EACCES, with schreibgeschuetzt set).
    int open();
    int write(const QByteArray& bytes);
    int sync();
    // The descriptor of the temporary file, for a sync on another thread (syncChecked).
    int handle() const { return fd_; }
    // The temporary file replaces the target; on failure it is removed.
    int commit();
    // For a set of files that replaces its targets itself (AtomicFileSet): the temporary file
    // takes the name pfad, in the folder of ziel(), instead of replacing the target; the seam's
    // Rename is asked with pfad. On failure it is removed.
    int legeAb(const QString& pfad);
    // The file replaced: the target, or where its links lead (known once open has run).
    const QString& ziel() const { return ziel_; }
    void cancelWriting();
    bool schreibgeschuetzt() const { return schreibgeschuetzt_; }

private:
    int benenne();
    int benenneUm(const QString& nach, const QString& seamPfad);

    QString pfad_;   // the target as given: the seam is asked with it
    QString ziel_;   // the file replaced: the target, or where its links lead
    QString name_;   // the temporary file's path once it has one
    int fd_ = -1;
    bool nurEigentuemer_ = false;
    bool schreibgeschuetzt_ = false;
};

} // namespace platform

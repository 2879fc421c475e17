#pragma once
#include "TextFile.h"
#include <QByteArray>
#include <QString>

// For writers that stream into a temporary file of their own (a download): the same checked
// steps and the same test seam (setFileStepFault) as the atomic writes.
namespace platform {

// The answer of the file step seam for a step such a writer takes (0: go on).
int fileStepFaultErrno(FileStep step, const QString& resolvedPath);
// Every byte to fd, then its sync to the disk: 0, or the errno of the call that failed (ENOSPC
// on a full disk), the seam's faults included.
int writeAllChecked(int fd, const QByteArray& bytes, const QString& resolvedPath);
int syncChecked(int fd, const QString& resolvedPath);

// Replaces one file atomically while its bytes come in pieces; writeFileAtomic is this with
// one piece. The bytes go to a temporary file in the target's folder, unbuffered, and commit
// renames it over the target. Where the file system has files without a name (O_TMPFILE) the
// temporary gets its name only for that rename; elsewhere it is named when it is made. Its name
// carries the program's mark (schreibRestName), so that the start-up can tell what a killed
// writer left from anyone's file. An existing target keeps its permissions; a link is followed
// and the file it leads to replaced. Each step answers 0 or the errno of what failed, the
// seam's faults included (Create in open, Write in write, Sync in sync, Rename in commit); a
// failed step leaves the target as it was. Whatever is not committed is cancelled: the
// temporary file goes.
class StreamWrite {
public:
    // nurEigentuemer: the file holds a secret; only its owner may read it, from its first byte
    // on, whatever permissions the old file had.
    explicit StreamWrite(const QString& resolvedTarget, bool nurEigentuemer = false);
    ~StreamWrite();
    StreamWrite(const StreamWrite&) = delete;
    StreamWrite& operator=(const StreamWrite&) = delete;

    // Makes the temporary file. Refuses a folder in the target's place (EISDIR) and a target
    // marked read-only (EACCES, with schreibgeschuetzt set).
    int open();
    int write(const QByteArray& bytes);
    int sync();
    // The descriptor of the temporary file, for a sync on another thread (syncChecked).
    int handle() const { return fd_; }
    // The temporary file replaces the target; on failure it is removed.
    int commit();
    void cancelWriting();
    bool schreibgeschuetzt() const { return schreibgeschuetzt_; }

private:
    int benenne();

    QString pfad_;   // the target as given: the seam is asked with it
    QString ziel_;   // the file replaced: the target, or where its links lead
    QString name_;   // the temporary file's path once it has one
    int fd_ = -1;
    bool nurEigentuemer_ = false;
    bool schreibgeschuetzt_ = false;
};

} // namespace platform

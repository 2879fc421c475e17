#pragma once
#include "TextFile.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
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

// The file that writing to path reaches, as the system follows links: path itself when it is no
// link, else the end of the chain of links that starts there (also when no file is there), its
// folder spelled as the system finds it. A link's relative target is read from the link's real
// folder (that folder's own links resolved), never from the path as spelled: "w/Teile.txt" ->
// "../data/Teile.txt" with "w" -> "x/y" leads to "x/data/Teile.txt". A loop of links (more than
// the system follows) gives path.
QString dateiHinterVerweisen(const QString& path);

// Who could open a replaced file and cannot open the new one: the system kept no access list for
// it (a file system without them, a refusal), so the old owner, group or named entries that the
// new file cannot carry lost their rights. Told once per replaced file, after the file stands,
// on the writer's thread: the program writes a protocol line and tells the user. wer: "Benutzer
// <name>", "Gruppe <name>" (the number where the system knows no name). Empty: not reported.
void setZugriffsMeldung(
    std::function<void(const QString& datei, const QStringList& wer, const QString& grund)> meldung);
// The report above, for a writer that replaces the file itself (AtomicFileSet).
void meldeZugriffsverlust(const QString& datei, const QStringList& wer, const QString& grund);
// Test seam: asked before the access list of a new file is set, with the file replaced. A
// non-zero errno fails that step as the system would (EOPNOTSUPP: no access lists). Empty: off.
void setZugriffslistenFehler(std::function<int(const QString& datei)> fehler);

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
// writer left from anyone's file. Whoever could open an existing target can open the new file,
// and nobody else: it keeps its permissions and access list, its owner and group where the user
// may set them, and where not, the old owner and group keep their rights through named entries
// of the list (a group the file did not have gets none). A link is followed as the system
// follows it (dateiHinterVerweisen) and the file it leads to replaced; a link that leads to no
// file is refused (ENOENT, with verweisOhneZiel set), a loop of links too (ELOOP). Each step answers 0 or the errno of what failed, the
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

    // Makes the temporary file, with the rights of the file it replaces (see above). Refuses a
    // folder in the target's place (EISDIR) and a target marked read-only (EACCES, with
    // schreibgeschuetzt set).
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
    bool verweisOhneZiel() const { return verweisOhneZiel_; }
    // Who loses access to the file replaced (known once open has run; see setZugriffsMeldung),
    // and why. commit reports it; a writer that renames the file itself reports it once the file
    // stands (meldeZugriffsverlust).
    const QStringList& verloreneZugriffe() const { return verloren_; }
    const QString& zugriffsGrund() const { return zugriffsGrund_; }

private:
    int benenne();
    int benenneUm(const QString& nach, const QString& seamPfad);

    QString pfad_;   // the target as given: the seam is asked with it
    QString ziel_;   // the file replaced: the target, or where its links lead
    QString name_;   // the temporary file's path once it has one
    int fd_ = -1;
    bool nurEigentuemer_ = false;
    bool schreibgeschuetzt_ = false;
    bool verweisOhneZiel_ = false;
    QStringList verloren_;
    QString zugriffsGrund_;
};

} // namespace platform

#pragma once
#include "TextFile.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

// For writers that stream into a temporary file of their own (a download): the same checked
// steps and the same test seam (setFileStepFault) as the atomic writes.
namespace platform {

// The answer of the file step seam for a step such a writer takes (0: go on).
int fileStepFaultErrno(FileStep step, const QString& resolvedPath);
// Every byte to fd (writeAllChecked; no sync), and fd's sync to the disk (syncChecked): 0, or the
// errno of the call that failed (ENOSPC on a full disk), the seam's faults included.
int writeAllChecked(int fd, const QByteArray& bytes, const QString& resolvedPath);
int syncChecked(int fd, const QString& resolvedPath);

// Whether files without a name (O_TMPFILE) can be made here and given a name later: the system
// knows them and its /proc can be reached. A file system may still refuse them.
bool ohneNamenMoeglich();

// The path through which the system reaches what fd holds (/proc/self/fd/<fd>): that very file or
// folder, never a name looked up again.
QByteArray procPfad(int fd);
// The path the system finds for what fd holds now, for messages and records only, never walked;
// sonst where it cannot say.
QString echterPfad(int fd, const QString& sonst);

// A descriptor, closed when it goes: a walk's steps, a reader's file, a lock's entry.
class Wegstelle {
public:
    explicit Wegstelle(int fd = -1) : fd_(fd) {}
    ~Wegstelle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Wegstelle(Wegstelle&& andere) noexcept : fd_(std::exchange(andere.fd_, -1)) {}
    Wegstelle& operator=(Wegstelle&& andere) noexcept
    {
        if (this != &andere) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = std::exchange(andere.fd_, -1);
        }
        return *this;
    }
    int fd() const { return fd_; }
    int gib() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A folder held open by its descriptor from the start of a save: whatever the save makes, links,
// renames and syncs there stays in this folder, also when its path is renamed meanwhile and a
// link put in its place.
class GehaltenerOrdner {
public:
    // Takes the descriptor; pfad is the folder's path as it was found (messages, the seam).
    GehaltenerOrdner(int fd, QString pfad) : fd_(fd), pfad_(std::move(pfad)) {}
    ~GehaltenerOrdner();
    GehaltenerOrdner(const GehaltenerOrdner&) = delete;
    GehaltenerOrdner& operator=(const GehaltenerOrdner&) = delete;
    int fd() const { return fd_; }
    const QString& pfad() const { return pfad_; }
    // A name in the folder as a path the system reaches through the descriptor.
    QByteArray zugang(const QByteArray& name) const;
    // A name in the folder as a path for messages and the seam.
    QString datei(const QByteArray& name) const;

private:
    int fd_;
    QString pfad_;
};
using Ordnerhalt = std::shared_ptr<const GehaltenerOrdner>;

// The folder that pfad leads to, walked one name at a time from the working folder (or the
// root), every link on the way judged and followed as findeSchreibziel says: 0, or the errno
// (EACCES with *fremd set for a link the rule for shared folders does not follow). The second
// form walks a path relative to a folder held already (pfad: the folder's path for messages).
int halteOrdner(const QString& pfad, Ordnerhalt& ordner, bool* fremd = nullptr);
int halteOrdner(const Ordnerhalt& basis, const QByteArray& relativ, const QString& pfad, Ordnerhalt& ordner,
                bool* fremd = nullptr);

// The file a save replaces: its folder held, its name there, and its path for messages and the
// seam (the path given where no link was followed, else where the links lead, spelled from the
// real folder of the last one).
struct Schreibziel {
    Ordnerhalt ordner;
    QByteArray name;
    QString pfad;
    bool verweis = false;         // reached through a link
    bool ohneZiel = false;        // a link that leads to no file (ENOENT)
    bool fremderVerweis = false;  // a link the system does not follow for this user (EACCES)
};

// Finds the file that writing to pfad reaches, as the system follows links, and holds its folder:
// a link's target is read from the link's real folder (that folder's own links resolved), never
// from the path as spelled: "w/Teile.txt" -> "../data/Teile.txt" with "w" -> "x/y" leads to
// "x/data/Teile.txt". The folders are walked one name at a time, each opened from the one before
// without following a link, and every link on the way, in the middle of the path as at its end,
// is judged before it is followed: a link in a shared folder (istGeteilterOrdner: another user's
// whatever its mode, or one anyone but its owner may write, sticky or not) is followed only when it belongs to this thread's
// user or to root (never because it is the folder owner's: a colleague owns the project folders
// he makes): else EACCES, with fremderVerweis set (another user may have
// planted it to lead a save into someone's own file elsewhere, which only the link reaches). The system is never left to follow a
// link itself, so its own refusal of such a link (fs.protected_symlinks) cannot come instead. 0, or ENOENT for a link that leads to
// no file (ohneZiel set; ordner and name are then the end of the chain where its folder is
// there), ELOOP for a loop, EISDIR for a folder (ordner and name are that folder's place), or the
// errno of a folder that cannot be opened. The second form starts at a name in a held folder.
int findeSchreibziel(const QString& pfad, Schreibziel& ziel);
int findeSchreibziel(const Ordnerhalt& ordner, const QByteArray& name, const QString& pfad, Schreibziel& ziel);
// The folder in which the last name of pfad stands, walked as halteOrdner walks (every link on
// the way judged), and that name, which is not looked at: the door (Dateitor.h) acts on the name
// itself. 0, or the errno (EACCES with *fremd set for a link the rule refuses; EINVAL for a path
// whose last part names no entry: empty, "/", "." or "..").
int halteOrtVon(const QString& pfad, Ordnerhalt& ordner, QByteArray& name, bool* fremd = nullptr);
// The user whose rights the system checks when this thread opens a file (its file system id).
uid_t dateiBenutzer();
// Whether a folder (its status) is shared: it belongs to anyone but this thread's user and root,
// whatever its mode (its owner may make it writable again at any moment), or anyone but its owner
// may write it, by its group's or the world's write bit or an access list's entry (its mask is the
// group bits). Sticky or not: in a team's folder 2770 a member may put a link or a file in place
// of any name he can make.
bool istGeteilterOrdner(const struct stat& ordner);
// The reason a save gives for such a link.
QString fremderVerweisGrund();
// The reason a writer gives where findeSchreibziel answered e (not 0) for ziel.
QString schreibzielGrund(int e, const Schreibziel& ziel);
// The reasons for what stands at a file's name: a folder, or anything but a plain file (a pipe,
// a device, a link where none is followed).
QString ordnerStattDateiGrund();
QString keineDateiGrund();
// The reason for the user's own file in a shared folder that has further names (hard links),
// where a write or the bytes going on would reach whatever file those names are.
QString weitereNamenGrund();
// The reason a save of an empty path gives (the system would take it for the working folder).
QString leererPfadGrund();

// Who could open a replaced file and cannot open the new one, judged with their groups: the
// system kept no access list for it (a file system without them, a refusal), so the new file
// has the nearest permission bits that give no one more; or the saver could not keep the file's
// group, and its list could give the new group's members the others' rights only by giving a
// shut-out group's members more. Told once per replaced file, after the file stands, on the
// writer's thread: the program writes a protocol line and tells the user. wer: "Benutzer <name>",
// "Gruppe <name>" (its members who have no other way in; the number where the system knows no
// name), "alle übrigen Benutzer". Empty: not reported.
void setZugriffsMeldung(
    std::function<void(const QString& datei, const QStringList& wer, const QString& grund)> meldung);
// The report above, for a writer that replaces the file itself (AtomicFileSet).
void meldeZugriffsverlust(const QString& datei, const QStringList& wer, const QString& grund);
// Test seam: asked before every access list set on a new file (the replaced file's list, then,
// where that is refused, the list of its permission bits), with the file replaced. A non-zero
// errno fails that set as the system would (EOPNOTSUPP: no access lists). Empty: off.
void setZugriffslistenFehler(std::function<int(const QString& datei)> fehler);

// Makes a folder's entries durable: a rename is on the disk after a power cut only once its
// folder is synced. A folder that cannot be synced undoes nothing and refuses nothing: it is
// told through the report below and answered with its errno (the seam's step SyncFolder).
int syncOrdner(const QString& ordner);
int syncOrdner(const GehaltenerOrdner& ordner);
// The syncs themselves, for many issued at once from several threads (NeueDateien): neither asks
// the seam nor reports; the caller asks the seam first on its own thread (steps Sync and
// SyncFolder) and reports a folder's failure after (meldeOrdnerSync). 0, or the errno.
int syncDateiFd(int fd);
int syncOrdnerFd(const GehaltenerOrdner& ordner);
// A folder's sync that failed (e not 0) reported as syncOrdner reports it; e back.
int meldeOrdnerSync(const QString& ordner, int e);
// Where the writers report a folder they could not sync (the program writes a protocol line).
// Called on the writer's thread, which may be a helper thread. Empty: not reported.
void setOrdnerSyncMeldung(std::function<void(const QString& ordner, const QString& grund)> meldung);

// Replaces one file atomically while its bytes come in pieces; writeFileAtomic is this with
// one piece. The bytes go to a temporary file in the target's folder, unbuffered, and commit
// renames it over the target. The folder is held open from open on (findeSchreibziel): the
// temporary file is made, named and renamed in it and the folder synced through its descriptor,
// so a folder of the path that is swapped for a link meanwhile cannot lead the save elsewhere.
// Where the file system has files without a name (O_TMPFILE) the temporary gets its name only
// for that rename; elsewhere it is named when it is made. Its name carries the program's mark
// (schreibRestName), so that the start-up can tell what a killed writer left from anyone's file.
// Whoever could open an existing target for reading or writing can do so with the new file, and
// nobody else (uebertrageRechte in Zugriffsrechte.h): its access list, also where that is only
// the permission bits, its owner and group where the user may set them, named entries for them
// where not, both read from one descriptor of the entry replaced; a target that was not the
// user's own hands on no more than a new file of his would get. A link is followed as the system follows it and the file it leads to replaced; a
// link that leads to no file is refused (ENOENT, with verweisOhneZiel set), a loop of links too
// (ELOOP), and a link the system would not follow for this user (EACCES, verweisFremd). Each step
// answers 0 or the errno of what failed, the seam's faults included (Create in open, Write in
// write, Sync in sync, Rename in commit); a failed step leaves the target as it was. After the
// rename the folder is synced (syncOrdner), so that a commit reported done stays done after a
// power cut. Whatever is not committed is cancelled: the temporary file goes.
class StreamWrite {
public:
    // nurEigentuemer: the file holds a secret; only its owner may read it, from its first byte
    // on, whatever permissions the old file had and whatever list the folder hands down.
    explicit StreamWrite(const QString& resolvedTarget, bool nurEigentuemer = false);
    // A target found already (its folder held): no link is followed again.
    explicit StreamWrite(const Schreibziel& ziel);
    ~StreamWrite();
    StreamWrite(const StreamWrite&) = delete;
    StreamWrite& operator=(const StreamWrite&) = delete;

    // Makes the temporary file, with the rights of the file it replaces (see above). Refuses a
    // folder in the target's place (EISDIR), a target marked read-only (EACCES, with
    // schreibgeschuetzt set) and an empty path (ENOENT, told by leererPfadGrund).
    int open();
    int write(const QByteArray& bytes);
    int sync();
    // The descriptor of the temporary file, for a sync on another thread (syncChecked).
    int handle() const { return fd_; }
    // The temporary file replaces the target; on failure it is removed.
    int commit();
    // For a set of files that replaces its targets itself (AtomicFileSet): the temporary file
    // takes the name of pfad in the folder of ziel() (held since open) instead of replacing the
    // target; the seam's Rename is asked with pfad. On failure it is removed.
    int legeAb(const QString& pfad);
    // The file replaced: the target, or where its links lead (known once open has run).
    const QString& ziel() const { return ziel_; }
    void cancelWriting();
    bool schreibgeschuetzt() const { return schreibgeschuetzt_; }
    bool verweisOhneZiel() const { return verweisOhneZiel_; }
    bool verweisFremd() const { return verweisFremd_; }
    // The reason of a failed step in German: the system's (systemFehlerText), or for open the
    // read-only mark (schreibschutzGrund), a link the system would not follow, an empty path
    // (leererPfadGrund) and a list the file system refused where the new file would have let
    // someone in (uebertrageRechte): the last two are the writer's own (hatEigenenGrund).
    QString fehlerText(int errnum) const;
    bool hatEigenenGrund() const { return !eigenerGrund_.isEmpty(); }
    // Who loses access to the file replaced (known once open has run; see setZugriffsMeldung),
    // and why. commit reports it; a writer that renames the file itself reports it once the file
    // stands (meldeZugriffsverlust).
    const QStringList& verloreneZugriffe() const { return verloren_; }
    const QString& zugriffsGrund() const { return zugriffsGrund_; }

private:
    int benenne();
    int benenneUm(const QByteArray& nach, const QString& seamPfad);

    QString pfad_;   // the target as given: the seam is asked with it
    QString ziel_;   // the file replaced: the target, or where its links lead
    bool vorgefunden_ = false;   // ordner_ and name_ were given, not found by open
    Ordnerhalt ordner_;          // the folder of the file replaced, held from open on
    QByteArray name_;            // the name of the file replaced there
    QByteArray rest_;            // the temporary file's name there once it has one
    int fd_ = -1;
    bool nurEigentuemer_ = false;
    bool schreibgeschuetzt_ = false;
    bool verweisOhneZiel_ = false;
    bool verweisFremd_ = false;
    QStringList verloren_;
    QString zugriffsGrund_;
    QString eigenerGrund_;   // why open failed, where no errno says it
};

// writeFileAtomic for a target found already (its folder held).
bool writeFileAtomic(const Schreibziel& ziel, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform

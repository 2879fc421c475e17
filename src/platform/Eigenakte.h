#pragma once
#include "Eigenbestand.h"
#include "StreamWrite.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <future>

// The program's own files that a later step obeys or reads back (the moves of a renumbering, an
// import's record of its export file), provably its own: made by the program as a new file that
// only the user may read or write, their identity kept where only the user writes (the register
// of what the program made, Eigenbestand.h), and judged and read through one descriptor, so that
// what is judged is what is read. A file at such a name that another user made, that has a second
// name, that others may write or whose identity is not the one kept is no file of the program's,
// whatever it holds: in a shared folder anyone who may write there may have put it there, and a
// member's file in his own project folder must steer nothing of the planner's.
namespace platform {

// Makes name in the held folder: a new file (legeNeueDateiAn, Dateitor.h: nothing may stand at the
// name, not even a link that leads nowhere), 0600 whatever the umask and the folder's default
// access list, with bytes, synced; its identity into *kennung. nebenher, where given, is asked
// with that identity on one of the kept helpers (imHintergrund) while the bytes are written and
// synced, and the folder is synced on the other, so that a file whose identity goes into the
// register costs about one register write, not three syncs one after the other; without it the
// folder is synced afterwards. True once the file stands whole and synced (and nebenher answered
// true); false with the reason (German, with the file's path) otherwise, and then the file is gone
// again (only while its name still names it). The seam setFileStepFault is asked Create with the
// file's path, then Write and Sync.
bool legeEigeneDateiAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QByteArray& bytes,
                       Kennung* kennung = nullptr, QString* fehler = nullptr,
                       const std::function<bool(const Kennung&, QString*)>& nebenher = {});

// A record: made as legeEigeneDateiAn makes a file, its identity entered in the register under art
// with daten beside the write. True once the record stands whole, synced, and in the register;
// false with the reason otherwise, and then the register holds nothing of it either.
bool legeEigeneAkteAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art,
                      const QByteArray& bytes, const QByteArray& daten, Kennung* kennung, QString* fehler = nullptr);

// What stands at the name of a file of the program's own, judged and read through one descriptor.
struct EigeneAkte {
    bool da = false;      // an entry stands at the name
    bool eigen = false;   // the program's own: a plain file of the user's with one name that
                          // nobody else may write, whose identity is the one kept
    Kennung kennung;      // its identity (where it could be opened)
    QByteArray bytes;     // what it holds (read also where it is not the program's, to name it)
    QByteArray daten;     // the register's data for it (liesEigeneAkte, only where eigen)
    QString grund;        // why it is not the program's own, or could not be read (German)
};
// Opens the entry name of the held folder once (oeffneEintragZumLesen: never following a link,
// never waiting on a pipe; only a plain file), judges it by that descriptor and reads it through
// the same descriptor: the program's own where its identity is k.
EigeneAkte liesEigeneDatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& k);
// The same for a record: the program's own where the register holds its identity under art.
EigeneAkte liesEigeneAkte(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art);

// Removes name from the held folder only while it is still the file kennung names
// (entferneWennNoch, Dateitor.h). True where that file is no longer at the name (gone, or another
// entry stands there now, which stays as it is); false with the reason (German, with the file's
// path) where it stays. The seam is asked Remove with the file's path.
bool entferneEigeneDatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& kennung,
                         QString* fehler = nullptr);
// The same for a record, and its register entry is forgotten (where the entry stands elsewhere by
// now, it is forgotten all the same: the program no longer knows where its record is). A caller
// that has more to do meanwhile removes the file with entferneEigeneDatei and forgets the entry
// itself (vergissEigenes), beside that work.
bool entferneEigeneAkte(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art,
                        const Kennung& kennung, QString* fehler = nullptr);

// Runs arbeit on one of two helper threads that are started once and kept (again in a child
// process after a fork), and answers its result through the future: the register's writes and the
// syncs of a record wait for the disk, side by side, without a thread started for each. The
// program's unload waits for every task given (ruhendeHelfer); a task still queued when the
// process ends otherwise (killed) is cut off: give it nothing whose loss harms (forgetting a
// register entry whose record is gone does not). A helper runs with the process's file system
// ids, not with those a single thread may have taken.
std::future<bool> imHintergrund(std::function<bool()> arbeit);
// Waits until the helpers have run every task given them and answers how many threads they keep
// in this process (0 where none was started here): a process that forks knows so which of its
// other threads are the helpers', and that they are idle.
int ruhendeHelfer();

} // namespace platform

#pragma once
#include "Eigenbestand.h"
#include "StreamWrite.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <future>

// A record that a later start obeys (the moves of a renumbering), provably the program's own: made
// by the program as a new file that only the user may read or write, its identity entered in the
// register of what the program made (Eigenbestand.h), and judged and read through one descriptor,
// so that what is judged is what is read. A file at the record's name that another user made,
// that has a second name, or that the register does not know is no record of the program's,
// whatever it holds: in a shared folder anyone who may write there may have put it there, and a
// member's file in his own project folder must steer nothing of the planner's.
namespace platform {

// Makes the record name in the held folder: a new file (nothing may stand at the name, not even a
// link that leads nowhere), 0600 whatever the umask and the folder's default access list, with
// bytes; its identity goes into the register under art with daten. The register's write and the
// syncs of the file and of the folder run side by side, so the record costs about one register
// write, not three syncs one after the other. True once the record stands whole, synced, and in
// the register, with its identity in *kennung; false with the reason (German) otherwise, and then
// the file is gone again (only while its name still names it) and the register holds nothing of it.
// The seam setFileStepFault is asked Create with the record's path, then Write and Sync.
bool legeEigeneAkteAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art,
                      const QByteArray& bytes, const QByteArray& daten, Kennung* kennung, QString* fehler = nullptr);

// What stands at a record's name, judged and read through one descriptor.
struct EigeneAkte {
    bool da = false;      // an entry stands at the name
    bool eigen = false;   // the program's own record: a plain file of the user's with one name
                          // whose identity the register holds under the art asked for
    Kennung kennung;      // its identity (where it could be opened)
    QByteArray bytes;     // what it holds (read also where it is not the program's, to name it)
    QByteArray daten;     // the register's data for it (only where eigen)
    QString grund;        // why it is not the program's own, or could not be read (German)
};
// Opens the entry name in the held folder once (never following a link, never waiting on a pipe;
// only a plain file), judges it by that descriptor and reads it through the same descriptor.
EigeneAkte liesEigeneAkte(const Ordnerhalt& ordner, const QByteArray& name, const QString& art);

// Removes the record name from the held folder only while the entry there still is the file
// kennung names, and forgets its register entry (where the entry stands elsewhere by now, it is
// forgotten all the same: the program no longer knows where its record is). The seam is asked
// Remove with the record's path. False with the reason where the file stays.
bool entferneEigeneAkte(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art,
                        const Kennung& kennung, QString* fehler = nullptr);
// Only the removal of the file, as above: a caller that has more to do meanwhile forgets the
// register entry itself (vergissEigenes), beside that work.
bool entferneAktendatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& kennung,
                        QString* fehler = nullptr);

// Runs arbeit on one of two helper threads that are started once and kept (again in a child
// process after a fork), and answers its result through the future: the register's writes and the
// syncs of a record wait for the disk, side by side, without a thread started for each. A task
// still queued when the program ends may be cut off: give it nothing whose loss harms (forgetting
// a register entry whose record is gone does not).
std::future<bool> imHintergrund(std::function<bool()> arbeit);

// Renames the entry von to nach inside the held folder (a link as the link), refusing a name that
// is taken (nach + " besteht schon"): the moves a record names, each from the one folder held for
// the whole run. Where the file system knows no exclusive rename, nach is looked at first. The
// seam is asked Rename with nach's path. False with the reason otherwise.
bool benenneImOrdner(const GehaltenerOrdner& ordner, const QByteArray& von, const QByteArray& nach,
                     QString* fehler = nullptr);

} // namespace platform

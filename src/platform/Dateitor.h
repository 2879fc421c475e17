#pragma once
#include "Eigenbestand.h"
#include "StreamWrite.h"
#include "Zugriffsrechte.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <sys/types.h>

// The one door for every file operation under the data folder and the working folder that is not
// a save (writeFileAtomic, StreamWrite, AtomicFileSet) or an append (haengeAnDatei): removing,
// renaming, copying, making folders and files, giving a file its owner's write right back, and
// opening a file to read (every reader of a data
// file opens it here, readFileBytes and TextLineReader too). Every path is resolved as the data files spell it (resolvePath) and walked
// one name at a time from a held folder, each link on the way judged by the rule for shared folders
// (findeSchreibziel in StreamWrite.h): a folder of anyone but the user and root, whatever its mode,
// and one that anyone else may write are shared, and a
// link there is followed only where it belongs to the user or to root (not to the folder's owner:
// a colleague owns the project folders he makes). The last name of a path is never followed where the operation acts on the name itself (remove, rename, make):
// a link there is removed or renamed as the link, and nothing behind it is touched. The reasons are
// German, ready for a message or a protocol line; the seam setFileStepFault is asked as for a save
// (Remove for a removal, Rename for a rename with the new name, Create for a new file or folder).
namespace platform {

// Removes the file at pfad; a link there is removed as the link. True where it is gone, also where
// it never was. A folder in its place is refused ("An ihrer Stelle steht ein Ordner").
bool entferneDatei(const QString& pfad, QString* fehler = nullptr);

// Removes the empty folder at pfad; a link in its place is removed as the link (*warVerweis set).
// True where it is gone, also where it never was.
bool entferneOrdner(const QString& pfad, QString* fehler = nullptr, bool* warVerweis = nullptr);

// What leereOrdner did: the names of the files it removed and of the entries it left, whether
// the folder's place held a link (removed as the link, nothing behind it touched) and whether
// the folder itself is gone.
struct Ordnerleerung {
    QStringList entfernt;
    QStringList geblieben;
    bool verweis = false;
    bool ordnerWeg = false;
    QString fehler;   // the first reason something stayed; empty where all went
};
// Empties the folder at pfad of its plain files and links (a link removed as the link) from the
// held folder, then removes the folder; subfolders and hidden entries stay (and so does the folder
// then, with the reason "Ordner nicht entfernt (Unterordner oder versteckte Dateien)"). A link in
// the folder's place is removed as the link. A folder that is not there: ordnerWeg, nothing else.
Ordnerleerung leereOrdner(const QString& pfad);

// Removes the folder at pfad with everything in it, never following a link (a link is removed as
// the link, wherever it stands). True where it is gone; else the reason of the first entry that
// stayed, and what could be removed is gone.
bool entferneBaum(const QString& pfad, QString* fehler = nullptr);

// An entry held since it was chosen or made: the folder it stands in (held), its name there, who
// it is (Kennung, Eigenbestand.h: device, inode, birth time; of a link, the link's own) and, where
// it is a folder, that folder held open, so that its inode cannot pass to another entry while it
// is held. A command that asks before it removes holds the entry before it asks: whoever may write
// the folder it stands in may put another entry at its name while the planner answers, and only
// the entry chosen may go. A workshop the program makes for its own work (Werkstatt.h) is such an
// entry too, its folder held from the moment it is made.
struct GehaltenerEintrag {
    Ordnerhalt ort;      // the folder it stands in
    QByteArray name;     // its name there
    QString pfad;        // its path, for messages and the seam
    Kennung kennung;
    Ordnerhalt ordner;   // the folder itself, where it is one and could be opened
    // Whether an entry stood at the name when it was held.
    bool da() const { return ort != nullptr; }
};
// Holds the entry at pfad, walked as the door walks (a link at the name held as the link). True
// also where nothing stands there (halt.da() false then); false with the reason where the entry
// cannot be looked at. The second form holds the entry name of a folder held already.
bool halteEintrag(const QString& pfad, GehaltenerEintrag& halt, QString* fehler = nullptr);
bool halteEintrag(const Ordnerhalt& ort, const QByteArray& name, const QString& pfad, GehaltenerEintrag& halt,
                  QString* fehler = nullptr);
// Whether the held entry still stands at its name.
bool stehtNoch(const GehaltenerEintrag& halt);
// Removes the held entry: a file or a link as itself, a folder with everything in it as
// entferneBaum does, emptied from the folder it holds. Where anything else stands at the name by
// then, nothing is removed and the reason says so (andererEintragGrund); a folder put at the name
// while it is emptied stays too. True where the held entry is gone from its name, also where
// nothing was held or nothing stands at the name any more.
bool entferneEintrag(const GehaltenerEintrag& halt, QString* fehler = nullptr);
// Empties the held folder (halt.ordner) from its descriptor, depth first, never following a link.
// Without eigen everything in it goes (a link as the link). With eigen only what the caller made
// there: eigen is asked with each entry's path below the folder ("dach3", "dach3/bau1.bau") and
// whether it is a folder; a plain file it names goes, a folder it names is emptied the same way;
// links, anything not named and whatever is in it stay (geblieben: their paths below the folder).
// A folder in it goes only once it is empty and while its name still names the folder emptied.
// True where the held folder is empty afterwards; else the first reason (with the entry's path).
bool leereEintrag(const GehaltenerEintrag& halt, const std::function<bool(const QString& relativ, bool ordner)>& eigen = {},
                  QStringList* geblieben = nullptr, QString* fehler = nullptr);
// The reason given where another entry stands at a held entry's name.
QString andererEintragGrund();

// The one step that removes an entry the caller knows: the entry name of the held folder (a file
// or a link as itself, a folder only where it is empty) goes only while it is still the entry k.
// 0 where it is gone, also where nothing stands there; ESTALE where another entry stands at the
// name (it stays as it is); else the errno. The seam is asked Remove with pfad.
int entferneWennNoch(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& k, const QString& pfad);
// The one step that renames an entry the caller knows: von of the held folder a to nach of the
// held folder b (a link as the link), only while von is still the entry k (else
// andererEintragGrund), never replacing what stands at nach ("<pfadNach> besteht schon"; where the
// file system knows no exclusive rename, nach is looked at first). With sichern both folders are
// synced afterwards; a run of many renames that a record guards leaves that out. The seam is asked
// Rename with pfadNach. False with the reason otherwise.
bool benenneEigenesUm(const GehaltenerOrdner& a, const QByteArray& von, const GehaltenerOrdner& b, const QByteArray& nach,
                      const Kennung& k, const QString& pfadNach, QString* fehler = nullptr, bool sichern = true);

// Opens the plain file name of the held folder to read without waiting, never through a link:
// what is no plain file is not even opened (a device may act on an open). The descriptor, or -1
// with errno (EINVAL for anything but a plain file, also a link).
int oeffneEintragZumLesen(const GehaltenerOrdner& ordner, const QByteArray& name);

// Moves the file or folder at pfad into the user's trash (a link as the link): the folder it lies in
// is walked with the rule for links and the entry is moved from that held folder with one rename
// (verschiebeInPapierkorb, Papierkorb.h), so a link planted in the middle of the path, before or
// during the move, cannot send the planner's own folder elsewhere into the trash. Where the user
// has no trash of his own that it can reach, nothing moves. False with the reason where it stays.
bool inDenPapierkorb(const QString& pfad, QString* fehler = nullptr);

// Renames von to nach, both walked from held folders; a link at von is renamed as the link. With
// ersetzen false a name that is there already at nach is refused (nach + " besteht schon"), with
// true it is replaced in one step (a folder only by an empty folder, as the system does).
bool benenneUm(const QString& von, const QString& nach, bool ersetzen = false, QString* fehler = nullptr);

// Makes the folder at pfad (0777 less the umask, the parent's default list), and with mitEltern
// every missing folder on the way. True where a folder stands there afterwards (also one that was
// there); a link in its place is not taken for a folder where the rule does not follow it.
bool legeOrdnerAn(const QString& pfad, bool mitEltern = false, QString* fehler = nullptr);

// Makes a new file at pfad exclusively (nothing may stand at the name, not even a link that leads
// nowhere) with the rights of a new file of a save (0666 less the umask, the folder's default list)
// and writes bytes to it, synced. A failure removes what it made.
bool legeDateiAn(const QString& pfad, const QByteArray& bytes, QString* fehler = nullptr);

// The one step that makes a new file in a held folder (legeDateiAn and the program's own files,
// Eigenakte.h, use it): name made exclusively (nothing may stand at the name, not even a link that
// leads nowhere) with modus less the umask and the folder's default list, without waiting; vorher
// asked with its descriptor before a byte is written (0, or the errno that stops it); bytes
// written and synced, the file closed. 0 with its identity in *kennung; else the errno, and the
// file made is gone again (only while its name still names it). The folder is not synced: the
// caller syncs it, or has it synced beside the write. The seam is asked Create with pfad (then
// Write and Sync).
int legeNeueDateiAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& pfad, mode_t modus,
                    const QByteArray& bytes, const std::function<int(int fd)>& vorher = {}, Kennung* kennung = nullptr);

// Opens the file at pfad to read, as every reader of a data file opens it (readFileBytes,
// TextLineReader, dateiGleich and the door): walked as a save walks it, every link on the way and
// at its end judged by the rule for shared folders, the last name opened from its held folder
// without following it and without waiting, and only a plain file (a folder, a pipe or a device
// in its place is refused before it is opened). With weiter the bytes go on into another file, a
// mail or an export: in a shared folder a file of the user's own that has further names is refused
// too, since anyone who may write there may have made it a second name of the user's private
// file. The descriptor, or -1 with errno and the reason in German in *fehler.
int oeffneZumLesen(const QString& pfad, QString* fehler = nullptr, bool weiter = false);
// The same for a name in a folder held already (pfad names it in the reasons).
int oeffneZumLesen(const Ordnerhalt& ordner, const QByteArray& name, const QString& pfad, QString* fehler = nullptr,
                   bool weiter = false);

// Reads the whole file at pfad where its bytes go on (into another file, a mail, an export):
// opened as oeffneZumLesen opens it with weiter (a pipe or a device in its place is refused, "An
// ihrer Stelle steht keine gewöhnliche Datei"; a second name of the user's own file in a shared
// folder, "... hat weitere Namen (harte Verweise)").
bool liesDateiGeprueft(const QString& pfad, QByteArray& out, QString* fehler = nullptr);

// A file's bytes on their way into another file, and who may read them there (lesegrenzeVon: the
// file's rights and the folders on its way), both taken through the one descriptor the bytes were
// read from.
struct Mitnahme {
    QByteArray bytes;
    Lesegrenze grenze;
};
// Every road that carries a file's bytes into another file reads them here: the copy, the mounting
// files a roof saved under another number takes along, the import of an export file, the mounting
// files an export takes up. Read as liesDateiGeprueft reads. The writer of the new file narrows it
// with the limit (begrenzeLesen) once it has its rights and before its first byte
// (kopiereDatei, writeFileAtomic and TextFileWriter::save with a Lesegrenze, AtomicFileSet's write
// with one), so nobody may read the bytes there whom the file did not let read them.
bool liesMitnahme(const QString& pfad, Mitnahme& out, QString* fehler = nullptr);

// Who may read the file at pfad (lesegrenzeVon: its rights and the folders on its way), taken
// through a descriptor opened as oeffneZumLesen opens it, without reading a byte: the limit a file
// written from memory in its stead keeps to (a roof saved under another number, an export). False
// with the reason and errno where it cannot be opened (ENOENT where nothing stands there).
bool liesLesegrenze(const QString& pfad, Lesegrenze& grenze, QString* fehler = nullptr);

// Copies the file von to nach: von read by liesMitnahme, nach made with legeDateiAn (ersetzen
// false: nothing may stand at nach) or replaced as a save replaces a file (ersetzen true), and
// narrowed to von's read limit before its first byte: where von is not open to everyone on its
// way, the copy keeps its group's read only where that is von's group and all of it could read
// von; the others and the named lines of the copy's access list keep no read.
bool kopiereDatei(const QString& von, const QString& nach, bool ersetzen = false, QString* fehler = nullptr);

// Whether the entry at pfad (a link as the link), looked at from its held folder, belongs to the
// user or to root: what the program left in a folder others may write is taken up only so. False
// where nothing stands there or it cannot be looked at.
bool eigenerEintrag(const QString& pfad);

// oeffneZumLesen without the reason: a plain file's descriptor, or -1 with errno (ENOENT where
// nothing is there, EINVAL for anything but a plain file, EACCES also for a link the rule refuses).
int oeffneZumLesenOhneWarten(const QString& pfad);

// Gives the file at pfad its owner's write right again (the write bit of its owner set, its other
// rights as they are): walked as the door walks (every link on the way judged by the rule for
// shared folders), the last name looked at from its held folder and never followed, so a link
// there never lends what it leads to the right; only a plain file (a folder, a pipe or a device is
// refused before it is opened), opened without waiting and set through its descriptor. A file with
// further names is refused ("... hat weitere Namen (harte Verweise)"): anyone who may write a
// folder it stands in may have made the second name. False with the reason (German) where the bit
// could not be set; the kernel decides who may set it.
bool entferneSchreibschutz(const QString& pfad, QString* fehler = nullptr);

} // namespace platform

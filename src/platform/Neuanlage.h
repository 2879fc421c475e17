#pragma once
#include "StreamWrite.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <sys/types.h>
#include <vector>

// Many new files and folders at once, the first run's unpacking: every folder walked once and held
// (each link on the way judged as every walk judges it), each file made without a name and linked
// in only once it is whole, never over anything that stands at its name, and nothing synced file by
// file as it is made: its writeback only starts then, and the files and folders written to are
// synced together once all files are in (abschliessen), their syncs issued at once from several
// threads, so that the disk commits them together. Where the file system has no files without a
// name and no rename that replaces nothing (the Linux NFS client, FUSE file systems), a file is
// written whole under a temporary name with the program's mark and given its name as a second
// name (link, which never replaces), the temporary name removed after, as lock files are made on
// NFS; what a file system lacks is learned at its first file and not asked again.
// Reasons: made in place, a first start killed midway left a short file that every later start
// kept as "already there"; synced file by file (the file and its folder each time) the first start
// took three times as long, and synced one after the other at the end six times as long where
// every sync waits 10 ms; one sync of the whole file system waited for every other program's
// writes; on FUSE every call the file system refuses is a round trip to its daemon.
namespace platform {

// A sync that failed: the file or folder and the reason (German).
struct Syncfehler {
    QString pfad;
    QString grund;
    bool ordner = false;
};

class NeueDateien {
public:
    // How the caller waits while a batch of syncs runs on threads of their own: warten runs what
    // it is given and returns once that is done (the program: as long work waits, the event loop
    // turning). Without it the caller's thread simply waits.
    using Warten = std::function<void(const std::function<void()>& syncs)>;
    explicit NeueDateien(Warten warten = {}) : warten_(std::move(warten)) {}
    ~NeueDateien();
    NeueDateien(const NeueDateien&) = delete;
    NeueDateien& operator=(const NeueDateien&) = delete;

    // Makes the folder and those above it that are missing (0777 less the umask, the folder's
    // default list); a folder that is there, in any letter case, is taken. False with the reason
    // where it can be neither made nor taken (a link the rule refuses, a file in its place).
    bool legeOrdnerAn(const QString& pfad, QString* fehler = nullptr);
    // Makes the file with these bytes, its folders as legeOrdnerAn: a new file of the user's
    // (0666 less the umask, the folder's default list). Where something stands at its name (in any
    // letter case) already, that is kept as it is and *belegt is set; a link there that leads to
    // no file is refused, as nothing may be made through it. False with the reason.
    bool legeDateiAn(const QString& pfad, const QByteArray& bytes, bool* belegt = nullptr, QString* fehler = nullptr);
    // Puts what was made on the disk: each file made (the seam's step Sync, with the file), then
    // each folder a file or folder was made in (SyncFolder, with the folder), the seam asked on
    // this thread in that order, the syncs themselves issued together (warten); files may have
    // been synced before in batches of the same kind, as many are made. A sync that fails refuses
    // nothing and undoes nothing: every one is answered here (and a folder's also reported as
    // every folder's sync is, setOrdnerSyncMeldung), for the caller to tell. Done once all files
    // are made.
    [[nodiscard]] std::vector<Syncfehler> abschliessen();

private:
    // What a file system lacks, learned at the first file made on it: files without a name, the
    // rename that replaces nothing. Only "lacks" is learned: a file system taken to lack what it
    // has takes the other road, which is sound everywhere.
    struct Fehlt {
        bool ohneNamen = false;
        bool exklusiv = false;
    };
    struct Ordner {
        Ordnerhalt halt;
        QString pfad;                    // as given, without a trailing "/"
        QHash<QString, QString> namen;   // its entries by their case-folded name
        bool gelistet = false;
        bool zuSyncen = false;           // a file or folder was made in it
        std::shared_ptr<Fehlt> fehlt;    // shared by the folders of its file system
    };
    // A file made whose sync is still to come: held open, so that the very file is synced.
    struct Offen {
        int fd;
        QString pfad;
    };
    Ordner* halte(const QString& pfad, QString* fehler);
    void liste(Ordner& o);
    std::shared_ptr<Fehlt> fehltAuf(const Ordnerhalt& halt);
    // The files held open synced together, and with them the folders written to (abschliessen).
    void synchronisiere(bool ordnerAuch);

    Warten warten_;
    std::map<QString, Ordner> ordner_;
    std::map<dev_t, std::shared_ptr<Fehlt>> geraete_;
    std::vector<Offen> offen_;
    std::vector<Syncfehler> fehler_;   // syncs of files synced before abschliessen that failed
};

} // namespace platform

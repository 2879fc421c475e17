#pragma once
#include "StreamWrite.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <vector>

// Many new files and folders at once, the first run's unpacking: every folder walked once and held
// (each link on the way judged as every walk judges it), each file made without a name and linked
// in only once it is whole, never over anything that stands at its name, and nothing synced file by
// file: one sync of each file system written to once all files are in (abschliessen).
// Reasons: made in place, a first start killed midway left a short file that every later start
// kept as "already there"; synced file by file (the file and its folder each time) the first start
// took three times as long, ten times on a disk whose syncs are slow.
namespace platform {

class NeueDateien {
public:
    // Makes the folder and those above it that are missing (0777 less the umask, the folder's
    // default list); a folder that is there, in any letter case, is taken. False with the reason
    // where it can be neither made nor taken (a link the rule refuses, a file in its place).
    bool legeOrdnerAn(const QString& pfad, QString* fehler = nullptr);
    // Makes the file with these bytes, its folders as legeOrdnerAn: a new file of the user's
    // (0666 less the umask, the folder's default list). Where something stands at its name (in any
    // letter case) already, that is kept as it is and *belegt is set; a link there that leads to
    // no file is refused, as nothing may be made through it. False with the reason.
    bool legeDateiAn(const QString& pfad, const QByteArray& bytes, bool* belegt = nullptr, QString* fehler = nullptr);
    // Puts every file made on the disk: one sync of each file system written to (the seam's step
    // SyncFolder, with the first folder written to there). A sync that fails refuses nothing; it is
    // reported as a folder's sync is (setOrdnerSyncMeldung). Done once all files are made.
    void abschliessen();

private:
    struct Ordner {
        Ordnerhalt halt;
        QString pfad;                    // as given, without a trailing "/"
        QHash<QString, QString> namen;   // its entries by their case-folded name
        bool gelistet = false;
    };
    Ordner* halte(const QString& pfad, QString* fehler);
    void liste(Ordner& o);
    void merkeSync(const Ordner* o);

    std::map<QString, Ordner> ordner_;
    std::map<dev_t, const Ordner*> zuSyncen_;   // a folder written to, per file system
};

} // namespace platform

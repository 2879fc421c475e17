#pragma once
#include "Eigenbestand.h"
#include "StreamWrite.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// A workshop: a folder the program makes for its own work beside what that work becomes (an
// import's files before they move in), so that nobody but the user may put anything into it while
// it exists: made 0700 whatever the umask and the folder's default list, held by its descriptor
// from the moment it is made, and known by its identity (Kennung, Eigenbestand.h), which the
// caller records in the register before the work begins. Every step here acts from held folders
// on an entry whose identity it checked just before: a name, an owner or a record found in a
// shared folder leads nowhere. The seam setFileStepFault is asked as the door asks it (Create for
// a new folder or file, Rename with the new name, Remove), with the path given.
namespace platform {

struct Werkstatt {
    Ordnerhalt eltern;   // the folder it stands in, held
    QByteArray name;     // its name there
    Ordnerhalt ordner;   // the workshop itself, held
    Kennung kennung;
    QString pfad;        // its path, for messages and the seam
    explicit operator bool() const { return static_cast<bool>(ordner); }
};

// Makes the folder name in the held folder eltern exclusively, 0700, and holds it: only a folder of
// the user's that is empty when it is opened counts (one put at the name in between is no workshop
// and is left as it is). False with the reason (German).
bool legeWerkstattAn(const Ordnerhalt& eltern, const QByteArray& name, const QString& pfad, Werkstatt& w,
                     QString* fehler = nullptr);

// Holds the folder name of the held folder eltern where it is a folder (no link) whose identity is
// k: opened without following and compared through its own descriptor. False otherwise.
bool halteWerkstatt(const Ordnerhalt& eltern, const QByteArray& name, const QString& pfad, const Kennung& k,
                    Werkstatt& w);

// Makes the file name in the held folder exclusively, 0600 (only the user may read or write it),
// writes bytes and syncs them; its identity into *k. A failure removes the file it made, and only
// that file. False with the reason (German).
bool legeEigeneDateiAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& pfad,
                       const QByteArray& bytes, Kennung* k = nullptr, QString* fehler = nullptr);

// Reads the file name of the held folder where it is still the file k, through one descriptor that
// is judged and read: a plain file of the user's with one name that nobody else may write. False
// for anything else (nothing is then taken from it).
bool liesEigeneDatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& k, QByteArray& bytes);

// Renames von of the held folder a to nach of the held folder b where von is still the entry k,
// never replacing what stands at nach ("<pfadNach> besteht schon"). False with the reason.
bool benenneEigenesUm(const GehaltenerOrdner& a, const QByteArray& von, const GehaltenerOrdner& b,
                      const QByteArray& nach, const Kennung& k, const QString& pfadNach, QString* fehler = nullptr);

// Removes the file name of the held folder where it is still the file k. True where it is gone
// (also where nothing stands there); an entry that is not k stays (false, with the reason).
bool entferneEigeneDatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& k,
                         const QString& pfad, QString* fehler = nullptr);

// Removes from the held workshop the entries the work put there: eigen is asked with each entry's
// path relative to the workshop ("dach3", "dach3/bau1.bau") and whether it is a folder; a plain
// file it names is removed, a folder it names is emptied the same way and removed where nothing
// stayed in it. Links, anything not named and whatever is in it stay (geblieben: their relative
// paths). True where the workshop is empty afterwards; else the first reason in *fehler.
bool raeumeWerkstattAus(const Werkstatt& w, const std::function<bool(const QString& relativ, bool ordner)>& eigen,
                        QStringList* geblieben = nullptr, QString* fehler = nullptr);

// Removes the empty workshop from the folder it stands in, where its name there still holds it.
// True where it is gone.
bool entferneWerkstatt(const Werkstatt& w, QString* fehler = nullptr);

// Whether the entry name of the held workshop's folder still is the workshop (a name given to
// another folder meanwhile is not).
bool werkstattAmOrt(const Werkstatt& w);

// Gives the workshop the rights a folder made beside it gets (its folder's default list, the
// umask, the group's bit), as a whole that moves in to stand for such a folder needs: the kernel
// makes a folder with them inside the workshop, which inherits what its own folder hands down,
// and that folder's rights are set on the workshop. 0, or the errno.
int gibWerkstattOrdnerrechte(const Werkstatt& w);

} // namespace platform

#pragma once
#include "Dateitor.h"
#include "Eigenbestand.h"
#include <QByteArray>
#include <QString>

// A workshop: a folder the program makes for its own work beside what that work becomes (an
// import's files before they move in), so that nobody but the user may put anything into it while
// it exists: made 0700 whatever the umask and the folder's default list, held from the moment it
// is made (a held entry, GehaltenerEintrag in Dateitor.h, whose folder is held too), and known by
// its identity, which the caller records in the register (Eigenbestand.h) before the work begins.
// What the work puts into it and takes out again goes through the held entry's steps (the files of
// the program's own in Eigenakte.h; benenneEigenesUm, leereEintrag, stehtNoch in Dateitor.h): a
// name, an owner or a record found in a shared folder leads nowhere. The seam setFileStepFault is
// asked as the door asks it (Create for the new folder, Remove), with the path given.
namespace platform {

// Makes the folder name in the held folder ort exclusively, 0700, and holds it (w.ordner): only a
// folder of the user's that is empty when it is opened counts (one put at the name in between is
// no workshop and is left as it is). False with the reason (German).
bool legeWerkstattAn(const Ordnerhalt& ort, const QByteArray& name, const QString& pfad, GehaltenerEintrag& w,
                     QString* fehler = nullptr);

// Holds the folder name of the held folder ort where it is a folder (no link) whose identity is
// k: opened without following and compared through its own descriptor. False otherwise.
bool halteWerkstatt(const Ordnerhalt& ort, const QByteArray& name, const QString& pfad, const Kennung& k,
                    GehaltenerEintrag& w);

// Removes the emptied workshop from the folder it stands in, where its name there still holds it
// (entferneWennNoch). True where it is gone.
bool entferneWerkstatt(const GehaltenerEintrag& w, QString* fehler = nullptr);

// Gives the workshop the rights a folder made beside it gets (its folder's default list, the
// umask, the group's bit), as a whole that moves in to stand for such a folder needs: the kernel
// makes a folder with them inside the workshop, which inherits what its own folder hands down,
// and that folder's rights are set on the workshop. 0, or the errno.
int gibWerkstattOrdnerrechte(const GehaltenerEintrag& w);

} // namespace platform

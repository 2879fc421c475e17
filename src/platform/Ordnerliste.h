#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// The listing of a folder under the data folder and the working folder: the folder is walked
// from a held folder as the door walks (Dateitor.h), every link on the way judged by the rule for
// shared folders, and read through its own descriptor; a link among its entries is looked through
// only where that rule follows it. A listing by path (QDir::entryList) let the system follow a
// colleague's link in a team's folder and showed, or handed on, what stands in the planner's
// folders elsewhere.
namespace platform {

// One entry of a folder, as the folder holds it.
struct Ordnereintrag {
    QString name;
    bool verweis = false;   // the entry is a link; what follows is what it leads to
    bool datei = false;     // a plain file (through a link the rule follows)
    bool ordner = false;    // a folder (through a link the rule follows)
    qint64 groesse = 0;
    QDateTime geaendert;    // the last change of its content (invalid for a link not followed)
    bool versteckt() const { return name.startsWith(QLatin1Char('.')); }
};

// Lists the folder at pfad (spelled as the data files spell it, resolvePath): every entry but "."
// and "..", in the order the folder gives them (a caller sorts where the order shows). A link that leads nowhere, or one the rule does not
// follow, is listed as a link that is neither file nor folder. False with the reason (German)
// where the folder cannot be reached or read; eintraege then holds nothing.
bool listeOrdner(const QString& pfad, std::vector<Ordnereintrag>& eintraege, QString* fehler = nullptr);

// The names in the folder held by fd, an open or a path-only descriptor (not "." or ".."), in the
// folder's order, read through a descriptor of its own: 0, or the errno. The door, the listing
// and the first run's new files read a folder only so.
int namenImOrdner(int fd, std::vector<QByteArray>& namen);

// Sorts names as a folder's listing shows them: without regard to letter case, names that differ
// only in it by their letters.
void sortiereNamen(QStringList& namen);

} // namespace platform

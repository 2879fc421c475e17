#pragma once
#include "StreamWrite.h"
#include <QByteArray>
#include <QList>
#include <QString>

// What the program made for a later start to finish, take back or remove (a roof import's
// workshop, a new project's hidden folder, the export file an import renames, the moves of a
// renumbering), known by the identity it had when the program made it, never by its name, its
// owner or a record found beside it: in a shared folder anyone who may rename there can give the
// user's own folder a workshop's name, and anyone who may write a group-writable record can
// rewrite it. The identities are kept in a register only the user writes: one file in the user's
// own state folder ($XDG_STATE_HOME/tegrion where that is an absolute path, else
// $HOME/.local/state/tegrion), made 0700, the file 0600, replaced whole and synced under a lock,
// so that two programs of the user's never lose each other's entries. A start acts only on an
// entry that matches; what wears a name without the identity is left as it is.
namespace platform {

// The identity of a file or folder: its device, its inode and, where the file system tells it,
// its birth time (so that an inode number given again to a later entry is no match). A rename
// keeps all three.
struct Kennung {
    quint64 geraet = 0;
    quint64 inode = 0;
    qint64 geburtSek = 0;   // 0 where the file system does not tell it
    quint32 geburtNsek = 0;
    bool gueltig() const { return inode != 0; }
    friend bool operator==(const Kennung&, const Kennung&) = default;
    // "geraet:inode:sek.nsek", and back (an invalid Kennung for any other text).
    QByteArray alsText() const;
    static Kennung ausText(const QByteArray& text);
};

// The identity of what fd is open on; invalid where it cannot be looked at.
Kennung kennungVon(int fd);
// The identity of the entry name in a held folder, looked at without following a link; invalid
// where nothing stands there.
Kennung kennungVon(const GehaltenerOrdner& ordner, const QByteArray& name);

// One entry of the register: what it is for (art, e.g. "dachimport"), the identity, and what the
// step needs later (free bytes, e.g. the identity of the export file a workshop was made for).
struct EigenerEintrag {
    QString art;
    Kennung kennung;
    QByteArray daten;
};

// Records that the program made the entry k for art, with daten (an entry of the same art and
// identity is replaced). Synced before it returns. False with the reason (German) where the
// register cannot be written: a step that needs it for its recovery then does not begin.
bool merkeEigenes(const QString& art, const Kennung& k, const QByteArray& daten = {}, QString* fehler = nullptr);
// Whether the register holds art with k; its data into *daten. False also where the register
// cannot be read (nothing is then taken for the program's own).
bool istEigenes(const QString& art, const Kennung& k, QByteArray* daten = nullptr);
// Every entry of art (for a start that looks for what an earlier run left).
QList<EigenerEintrag> eigeneEintraege(const QString& art);
// Removes the entry art/k. True also where it was not there.
bool vergissEigenes(const QString& art, const Kennung& k, QString* fehler = nullptr);

// The register's folder: the environment's (above), or one set here (tests; empty: the
// environment's again). Empty where neither names one.
void setEigenbestandOrdner(const QString& ordner);
QString eigenbestandOrdner();

} // namespace platform

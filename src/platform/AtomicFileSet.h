#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

namespace platform {

// Replaces several files as one: after commit either every file has its new content (and every
// file to remove is gone) or every file is as it was, also when the process dies or the disk
// fills up midway. The new contents are written beside their targets first ("<name>.neu");
// only when all are on the disk does a small journal record the step, the old files move aside
// ("<name>.alt") and the new ones in. A journal left behind by a crash tells recoverFileSet
// whether to finish the step (it was recorded) or to undo it.
class AtomicFileSet {
public:
    // journalPath: where the journal lives while a commit runs; data-folder paths are fine.
    explicit AtomicFileSet(const QString& journalPath);

    void write(const QString& path, const QByteArray& bytes);
    void remove(const QString& path);
    bool empty() const { return eintraege_.empty(); }

    // False with the reason (the file and the system's reason) when the set could not be
    // replaced; the old files are then in place. In the rare case that neither finishing nor
    // undoing a started step is possible, the journal stays and the next recoverFileSet settles it.
    bool commit(QString* error = nullptr);

    struct Eintrag {
        QString ziel;         // resolved path
        QByteArray inhalt;
        bool entfernen = false;
        bool vorhanden = false;   // the target existed before the commit
    };

private:
    QString journal_;
    std::vector<Eintrag> eintraege_;
};

// Settles a commit that a crash interrupted: finishes it when its journal was written whole,
// else undoes what it began. True when there was nothing to do or all is settled; false with
// the reason when the files could not be brought to one state (the journal then stays).
bool recoverFileSet(const QString& journalPath, QString* error = nullptr);

} // namespace platform

#pragma once
#include "Zugriffsrechte.h"
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class GehaltenerOrdner;

// Replaces several files as one: after commit either every file has its new content (and every
// file to remove is gone) or every file is as it was, also when the process dies or the disk
// fills up midway. Each new content is written as StreamWrite writes it (the replaced file's
// permissions and group; a link followed to the file it leads to, the link staying) and put
// beside the file it replaces ("<name>.neu"); only when all are on the disk does a small
// journal record the step, the old files move aside ("<name>.alt") and the new ones in, each
// folder synced before the next step relies on its renames. The folders of the set (the
// journal's, the one above it, those its links lead to) are held open from the start of a
// commit or a recovery, and every step is taken in them. Beside a file reached through a
// link, the two copies bear the program's mark (".<name>.tegrion-neu", "-alt"): a link may lead
// anywhere, and there no one's own file may be taken for one. A journal left behind by a crash
// tells recoverFileSet whether to finish the step (it was recorded) or to undo it.
class AtomicFileSet {
public:
    // journalPath: where the journal lives while a commit runs; data-folder paths are fine. The
    // files of the set lie in the journal's folder, or are the one file beside that folder
    // that bears its name (a roof's folder "dach3\" and its roof file "dach3.dac").
    explicit AtomicFileSet(const QString& journalPath);

    void write(const QString& path, const QByteArray& bytes);
    // A member made from another file's bytes (liesMitnahme in Dateitor.h): once its new content
    // has the rights of the file it replaces (or of a new file), and before its first byte, it is
    // narrowed to that file's read limit (begrenzeLesen), as writeFileAtomic does with one.
    void write(const QString& path, const QByteArray& bytes, const Lesegrenze& grenze);
    void remove(const QString& path);
    bool empty() const { return eintraege_.empty(); }
    // Called after each new content is on the disk, before the step is recorded (a long save
    // lets the event loop run there). When it answers false, the commit is undone and fails
    // with grund; the old files are in place.
    void zwischendurch(std::function<bool()> weiter, const QString& grund)
    {
        weiter_ = std::move(weiter);
        abbruchGrund_ = grund;
    }

    // False with the reason (the file and the system's reason) when the set could not be
    // replaced; the old files are then in place. A member marked read-only, or a link that
    // leads to no file or round in a loop, is refused before anything is written. Who loses
    // access to a replaced file is told (meldeZugriffsverlust) once the set stands. In the rare case that neither finishing nor
    // undoing a started step is possible, the journal stays and the next recoverFileSet settles it.
    bool commit(QString* error = nullptr);

    struct Eintrag {
        QString ziel;         // resolved path
        QByteArray inhalt;
        std::optional<Lesegrenze> grenze;   // the read limit of the file inhalt was read from
        bool entfernen = false;
        bool vorhanden = false;   // the target existed before the commit
        QString datei;        // the file replaced: ziel, or where its links lead (not for removals)
        QStringList verloren; // who loses access to it with the new content, and why
        QString zugriffsGrund;
        // Where a commit or a recovery finds the member and the file it replaces: in folders held
        // from its start (filled then), so that a folder swapped meanwhile cannot lead it elsewhere.
        std::shared_ptr<const GehaltenerOrdner> ort, dateiOrt;
        QByteArray name, dateiName;
    };

private:
    QString journal_;
    std::vector<Eintrag> eintraege_;
    std::function<bool()> weiter_;
    QString abbruchGrund_;
};

// What a recovery found of an interrupted commit.
enum class Nachlauf {
    Nichts,            // no interrupted commit
    Abgeschlossen,     // the new files are in place: the commit was recorded before the crash
    Zurueckgenommen,   // the old files are in place: the crash came before the commit was recorded
};

// Settles a commit that a crash interrupted: finishes it when its journal was written whole,
// else undoes what it began. True when there was nothing to do or all is settled; false with
// the reason when the files could not be brought to one state (the journal then stays).
// A damaged journal (not whole, not text, a folder, or naming any file but those of its own
// folder and the file beside the folder that bears its name) changes nothing: false, with
// *beschaedigt set, until the user removes it. The temporary files of a journal write that the
// crash cut off (schreibReste of the journal) are removed too, and with a journal those of its
// members' new contents. *was tells what was settled.
bool recoverFileSet(const QString& journalPath, QString* error = nullptr, bool* beschaedigt = nullptr,
                    Nachlauf* was = nullptr);
// Whether such temporary files of the journal lie beside it.
bool hatJournalReste(const QString& journalPath);

// The journal's text as recoverFileSet reads it, for the journal in folder ordner: false when
// it is damaged (eintraege is then empty). Names are plain file names in ordner, or
// "../<folder name>.<extension>" for the file beside the folder that bears its name.
bool leseJournalText(const QByteArray& bytes, const QDir& ordner, QString& richtung,
                     std::vector<AtomicFileSet::Eintrag>& eintraege);

} // namespace platform

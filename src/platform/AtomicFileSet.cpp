#include "AtomicFileSet.h"
#include "Cp1252.h"
#include "DataPath.h"
#include "TextFile.h"
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

const QString kNeu = QStringLiteral(".neu");
const QString kAlt = QStringLiteral(".alt");
// First line of the journal: the step is to be finished, or to be undone.
const QString kVor = QStringLiteral("VOR");
const QString kZurueck = QStringLiteral("ZURUECK");

using Eintraege = std::vector<AtomicFileSet::Eintrag>;

bool fehlt(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

bool da(const QString& pfad) { return QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink(); }

QString mitDatei(const QString& pfad, const QString& grund)
{
    return QStringLiteral("Die Datei ") + QDir::toNativeSeparators(pfad) +
           QStringLiteral(" konnte nicht geschrieben werden (") + grund + QStringLiteral(").");
}

bool schreibJournal(const QString& journal, const QString& richtung, const Eintraege& eintraege, QString* fehler)
{
    // Paths relative to the journal's folder, so that a data folder reached under another
    // mount point elsewhere still finds its files.
    const QDir ordner = QFileInfo(journal).absoluteDir();
    TextFileWriter w;
    w.line(richtung);
    for (const auto& e : eintraege) {
        const QString rel = ordner.relativeFilePath(QFileInfo(e.ziel).absoluteFilePath());
        if (e.entfernen)
            w.line(QStringLiteral("R;") + rel);
        else
            w.line(QStringLiteral("W;") + (e.vorhanden ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(';') + rel);
    }
    QString grund;
    return writeFileAtomic(journal, w.bytes(), &grund) || fehlt(fehler, mitDatei(journal, grund));
}

bool leseJournal(const QString& journal, QString& richtung, Eintraege& eintraege, QString* fehler)
{
    TextLineReader r;
    if (!r.open(journal))
        return fehlt(fehler, mitDatei(journal, r.errorString()));
    const QDir ordner = QFileInfo(journal).absoluteDir();
    const QStringList& zeilen = r.lines();
    richtung = zeilen.value(0);
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        AtomicFileSet::Eintrag e;
        if (z.startsWith(QLatin1String("R;"))) {
            e.entfernen = true;
            e.ziel = QDir::cleanPath(ordner.absoluteFilePath(z.mid(2)));
        } else if (z.startsWith(QLatin1String("W;")) && z.size() > 4 && z[3] == QLatin1Char(';')) {
            e.vorhanden = z[2] == QLatin1Char('1');
            e.ziel = QDir::cleanPath(ordner.absoluteFilePath(z.mid(4)));
        } else if (!z.isEmpty()) {
            richtung.clear();
        }
        if (!e.ziel.isEmpty())
            eintraege.push_back(e);
    }
    // A journal is written atomically: one that is not whole was never ours.
    if (richtung != kVor && richtung != kZurueck)
        return fehlt(fehler, mitDatei(journal, QStringLiteral("Das Journal ist beschädigt")));
    return true;
}

// Old files aside, new files in. Safe to repeat: what was done already is skipped.
bool vorwaerts(const Eintraege& eintraege, QString* fehler)
{
    QString grund;
    for (const auto& e : eintraege) {
        const QString neu = e.ziel + kNeu, alt = e.ziel + kAlt;
        if (e.entfernen) {
            if (da(e.ziel) && !renameReplacing(e.ziel, alt, &grund))
                return fehlt(fehler, mitDatei(e.ziel, grund));
            continue;
        }
        if (!da(neu))
            continue;   // moved in already
        if (e.vorhanden && da(e.ziel) && !da(alt) && !renameReplacing(e.ziel, alt, &grund))
            return fehlt(fehler, mitDatei(e.ziel, grund));
        if (!renameReplacing(neu, e.ziel, &grund))
            return fehlt(fehler, mitDatei(e.ziel, grund));
    }
    return true;
}

// Old files back, new files gone. Safe to repeat.
bool zurueck(const Eintraege& eintraege, QString* fehler)
{
    QString grund;
    for (const auto& e : eintraege) {
        const QString neu = e.ziel + kNeu, alt = e.ziel + kAlt;
        if (da(alt)) {
            if (!renameReplacing(alt, e.ziel, &grund))
                return fehlt(fehler, mitDatei(e.ziel, grund));
        } else if (!e.entfernen && !e.vorhanden && !da(neu) && !removeFileChecked(e.ziel, &grund)) {
            // A file that did not exist before and was moved in already.
            return fehlt(fehler, mitDatei(e.ziel, grund));
        }
        if (!e.entfernen && !removeFileChecked(neu, &grund))
            return fehlt(fehler, mitDatei(neu, grund));
    }
    return true;
}

// After a finished step: the old copies go, then the journal. A copy that cannot be removed
// keeps the journal, so that the next recovery clears it up (the step itself stands).
void aufraeumen(const QString& journal, const Eintraege& eintraege)
{
    bool alle = true;
    for (const auto& e : eintraege)
        alle = removeFileChecked(e.ziel + kAlt) && alle;
    if (alle)
        removeFileChecked(resolvePath(journal));
}

} // namespace

AtomicFileSet::AtomicFileSet(const QString& journalPath) : journal_(resolvePath(journalPath)) {}

void AtomicFileSet::write(const QString& path, const QByteArray& bytes)
{
    Eintrag e;
    e.ziel = resolvePath(path);
    e.inhalt = bytes;
    eintraege_.push_back(std::move(e));
}

void AtomicFileSet::remove(const QString& path)
{
    Eintrag e;
    e.ziel = resolvePath(path);
    e.entfernen = true;
    eintraege_.push_back(std::move(e));
}

bool AtomicFileSet::commit(QString* error)
{
    if (eintraege_.empty())
        return true;
    // A step that a crash left unsettled is settled first: its journal must not be overwritten.
    if (!recoverFileSet(journal_, error))
        return false;
    QString grund;
    // 1. Before anything is written: a copy "<name>.alt" left over from an earlier commit that
    // could not clear up would pass for the old file, and the journal names the set, so that a
    // crash while the new contents are written leaves nothing a recovery cannot clear away.
    for (Eintrag& e : eintraege_) {
        e.vorhanden = da(e.ziel);
        if (!removeFileChecked(e.ziel + kAlt, &grund))
            return fehlt(error, mitDatei(e.ziel, grund));
    }
    if (!schreibJournal(journal_, kZurueck, eintraege_, error))
        return false;
    auto abbrechen = [this](const QString& text, QString* error) {
        QString nebenbei;
        if (zurueck(eintraege_, &nebenbei))
            removeFileChecked(resolvePath(journal_));
        return fehlt(error, text);
    };
    // 2. Every new content on the disk beside its target; nothing of the old is touched yet.
    for (const Eintrag& e : eintraege_) {
        if (e.entfernen)
            continue;
        grund = atomicWriteFaultReason(e.ziel);
        if (!grund.isEmpty() || !writeFileChecked(e.ziel + kNeu, e.inhalt, &grund))
            return abbrechen(mitDatei(e.ziel, grund), error);
    }
    // The journal turns: from here on the step is finished, also after a crash.
    if (QString text; !schreibJournal(journal_, kVor, eintraege_, &text))
        return abbrechen(text, error);
    // 3. The old files aside, the new ones in.
    QString fehler;
    if (vorwaerts(eintraege_, &fehler)) {
        aufraeumen(journal_, eintraege_);
        return true;
    }
    // Undo when the journal can say so (an undo begun is only ever carried on, by the next
    // recovery if need be); without that, finishing is the only way to one state.
    QString nebenbei;
    if (schreibJournal(journal_, kZurueck, eintraege_, &nebenbei))
        return abbrechen(fehler, error);
    if (vorwaerts(eintraege_, &nebenbei)) {
        aufraeumen(journal_, eintraege_);
        return true;
    }
    return fehlt(error, fehler);
}

bool recoverFileSet(const QString& journalPath, QString* error)
{
    const QString journal = resolvePath(journalPath);
    if (!da(journal))
        return true;
    QString richtung;
    Eintraege eintraege;
    if (!leseJournal(journal, richtung, eintraege, error))
        return false;
    if (richtung == kVor) {
        if (!vorwaerts(eintraege, error))
            return false;
        aufraeumen(journal, eintraege);
        return true;
    }
    if (!zurueck(eintraege, error))
        return false;
    return removeFileChecked(journal, error);
}

} // namespace platform

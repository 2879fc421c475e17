#include "AtomicFileSet.h"
#include "Cp1252.h"
#include "DataPath.h"
#include "StreamWrite.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include <QDir>
#include <QFileInfo>
#include <set>

namespace platform {

namespace {

const QString kNeu = QStringLiteral(".neu");
const QString kAlt = QStringLiteral(".alt");
// The same beside a file that a link leads to: names bearing the program's mark.
const QString kVerweisNeu = QStringLiteral(".tegrion-neu");
const QString kVerweisAlt = QStringLiteral(".tegrion-alt");
// First line of the journal: the step is to be finished, or to be undone.
const QString kVor = QStringLiteral("VOR");
const QString kZurueck = QStringLiteral("ZURUECK");

using Eintraege = std::vector<AtomicFileSet::Eintrag>;

// A journal is plain text of one line per file: even a roof of the old layout with tens of
// thousands of component files stays far below this.
constexpr qint64 kJournalHoechstens = 16 * 1024 * 1024;

bool fehlt(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

bool da(const QString& pfad) { return QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink(); }
bool istOrdner(const QString& pfad) { return QFileInfo(pfad).isDir() && !QFileInfo(pfad).isSymLink(); }

QString mitDatei(const QString& pfad, const QString& grund)
{
    return QStringLiteral("Die Datei ") + QDir::toNativeSeparators(pfad) +
           QStringLiteral(" konnte nicht geschrieben werden (") + grund + QStringLiteral(").");
}

QString istEinOrdner(const QString& pfad)
{
    return QStringLiteral("An der Stelle der Datei ") + QDir::toNativeSeparators(pfad) +
           QStringLiteral(" steht ein Ordner; sie wird nicht ersetzt.");
}

// Where a member's new content waits and its old content goes aside: beside the file replaced.
QString beiDatei(const AtomicFileSet::Eintrag& e, const QString& endung, const QString& verweisEndung)
{
    if (e.entfernen || e.datei.isEmpty() || e.datei == e.ziel)
        return e.ziel + endung;
    const QFileInfo fi(e.datei);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + verweisEndung;
}
QString neuVon(const AtomicFileSet::Eintrag& e) { return beiDatei(e, kNeu, kVerweisNeu); }
QString altVon(const AtomicFileSet::Eintrag& e) { return beiDatei(e, kAlt, kVerweisAlt); }
// The file a member's content replaces; a removal takes the member itself (a link goes as a link).
QString dateiVon(const AtomicFileSet::Eintrag& e) { return e.entfernen || e.datei.isEmpty() ? e.ziel : e.datei; }

// Follows the links of the members that are written, as StreamWrite does.
void loeseVerweise(std::vector<AtomicFileSet::Eintrag>& eintraege)
{
    for (auto& e : eintraege)
        e.datei = e.entfernen ? e.ziel : dateiHinterVerweisen(e.ziel);
}

// The folders whose entries a step renamed: synced once the step is through (also when it
// failed midway), before anything relies on the new names.
class ZuSichern {
public:
    ZuSichern() = default;
    ZuSichern(const ZuSichern&) = delete;
    ZuSichern& operator=(const ZuSichern&) = delete;
    ~ZuSichern()
    {
        for (const QString& ordner : ordner_)
            syncOrdner(ordner);
    }
    void merke(const QString& pfad) { ordner_.insert(QFileInfo(pfad).absolutePath()); }

private:
    std::set<QString> ordner_;
};

bool umbenennen(const QString& von, const QString& nach, ZuSichern& sichern, QString* grund)
{
    if (!renameReplacing(von, nach, grund))
        return false;
    sichern.merke(nach);
    return true;
}

// A name the journal may hold: a plain file name in the journal's folder, with no folder part.
bool schlichterName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.size() > 255)
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?')
            return false;
    return true;
}

// The one file outside the folder that a journal may name: the file beside the folder that
// bears the folder's name ("dach3.dac" beside "dach3\"), written "../dach3.dac". It is named
// by this rule, so a journal can never reach any other file.
QString begleitName(const QDir& ordner, const QString& name)
{
    const QString basis = ordner.dirName() + QLatin1Char('.');
    if (!name.startsWith(basis, Qt::CaseInsensitive))
        return {};
    const QString endung = name.mid(basis.size());
    if (endung.isEmpty() || endung.size() > 8)
        return {};
    for (const QChar c : endung)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80))
            return {};
    return name;
}

// The journal's name for a target; empty when the journal may not name it.
QString journalName(const QDir& ordner, const QString& ziel)
{
    const QFileInfo fi(ziel);
    const QString name = fi.fileName();
    const QString dort = QDir::cleanPath(fi.absolutePath());
    if (dort == QDir::cleanPath(ordner.absolutePath()))
        return schlichterName(name) ? name : QString();
    QDir oben = ordner;
    if (oben.cdUp() && dort == QDir::cleanPath(oben.absolutePath()) && !begleitName(ordner, name).isEmpty())
        return QStringLiteral("../") + name;
    return {};
}

// The target that a name of the journal stands for; empty when the name is not one the
// journal may hold (a path, "..", a drive, a file other than the folder's own beside it).
QString zielAusName(const QDir& ordner, const QString& name)
{
    if (name.startsWith(QLatin1String("../"))) {
        const QString datei = begleitName(ordner, name.mid(3));
        if (datei.isEmpty())
            return {};
        QDir oben = ordner;
        if (!oben.cdUp())
            return {};
        return QDir::cleanPath(oben.absoluteFilePath(datei));
    }
    if (!schlichterName(name))
        return {};
    return QDir::cleanPath(ordner.absoluteFilePath(name));
}

bool schreibJournal(const QString& journal, const QString& richtung, const Eintraege& eintraege, QString* fehler)
{
    // Names relative to the journal's folder, so that a data folder reached under another
    // mount point elsewhere still finds its files.
    const QDir ordner = QFileInfo(journal).absoluteDir();
    TextFileWriter w;
    w.line(richtung);
    for (const auto& e : eintraege) {
        const QString name = journalName(ordner, e.ziel);
        if (e.entfernen)
            w.line(QStringLiteral("R;") + name);
        else
            w.line(QStringLiteral("W;") + (e.vorhanden ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(';') + name);
    }
    QString grund;
    return writeFileAtomic(journal, w.bytes(), &grund) || fehlt(fehler, mitDatei(journal, grund));
}

// A journal that is not whole, names anything but its own files or cannot be read as one is
// damaged: nothing it names is renamed or removed.
bool leseJournal(const QString& journal, QString& richtung, Eintraege& eintraege, QString* fehler,
                 bool* beschaedigt)
{
    if (beschaedigt)
        *beschaedigt = false;
    auto kaputt = [&](const QString& grund) {
        if (beschaedigt)
            *beschaedigt = true;
        eintraege.clear();
        return fehlt(fehler, QStringLiteral("Die Sicherungsdatei ") + QDir::toNativeSeparators(journal) +
                                 QStringLiteral(" ist beschädigt (") + grund + QStringLiteral(")."));
    };
    if (istOrdner(journal))
        return kaputt(QStringLiteral("sie ist ein Ordner"));
    if (QFileInfo(journal).size() > kJournalHoechstens)
        return kaputt(QStringLiteral("sie ist zu groß"));
    QByteArray bytes;
    QString grund;
    if (!readFileBytes(journal, bytes, &grund))
        return fehlt(fehler, QStringLiteral("Die Sicherungsdatei ") + QDir::toNativeSeparators(journal) +
                                 QStringLiteral(" konnte nicht gelesen werden (") + grund + QStringLiteral(")."));
    if (!leseJournalText(bytes, QFileInfo(journal).absoluteDir(), richtung, eintraege))
        return kaputt(QStringLiteral("sie nennt andere Dateien als die ihres Ordners oder ist unvollständig"));
    return true;
}

} // namespace

bool leseJournalText(const QByteArray& bytes, const QDir& ordner, QString& richtung, std::vector<AtomicFileSet::Eintrag>& eintraege)
{
    eintraege.clear();
    if (bytes.size() > kJournalHoechstens) {
        richtung.clear();
        return false;
    }
    const QStringList zeilen = splitDataLines(bytes);
    richtung = zeilen.value(0);
    if (richtung != kVor && richtung != kZurueck) {
        richtung.clear();
        return false;
    }
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        if (z.isEmpty())
            continue;
        AtomicFileSet::Eintrag e;
        QString name;
        if (z.startsWith(QLatin1String("R;"))) {
            e.entfernen = true;
            name = z.mid(2);
        } else if (z.startsWith(QLatin1String("W;")) && z.size() > 4 && z[3] == QLatin1Char(';') &&
                   (z[2] == QLatin1Char('0') || z[2] == QLatin1Char('1'))) {
            e.vorhanden = z[2] == QLatin1Char('1');
            name = z.mid(4);
        }
        e.ziel = zielAusName(ordner, name);
        if (e.ziel.isEmpty()) {
            eintraege.clear();
            richtung.clear();
            return false;
        }
        eintraege.push_back(std::move(e));
    }
    return true;
}

namespace {

// Nothing of a set is a folder: a folder in a file's place is never moved aside or replaced.
bool keineOrdner(const Eintraege& eintraege, QString* fehler)
{
    for (const auto& e : eintraege)
        for (const QString& p : {e.ziel, dateiVon(e), neuVon(e), altVon(e)})
            if (istOrdner(p))
                return fehlt(fehler, istEinOrdner(p));
    return true;
}

// Old files aside, new files in. Safe to repeat: what was done already is skipped.
bool vorwaerts(const Eintraege& eintraege, QString* fehler)
{
    ZuSichern sichern;
    QString grund;
    for (const auto& e : eintraege) {
        const QString datei = dateiVon(e), neu = neuVon(e), alt = altVon(e);
        if (e.entfernen) {
            if (da(e.ziel) && !umbenennen(e.ziel, alt, sichern, &grund))
                return fehlt(fehler, mitDatei(e.ziel, grund));
            continue;
        }
        if (!da(neu))
            continue;   // moved in already
        if (e.vorhanden && da(datei) && !da(alt) && !umbenennen(datei, alt, sichern, &grund))
            return fehlt(fehler, mitDatei(e.ziel, grund));
        if (!umbenennen(neu, datei, sichern, &grund))
            return fehlt(fehler, mitDatei(e.ziel, grund));
    }
    return true;
}

// Old files back, new files gone. Safe to repeat.
bool zurueck(const Eintraege& eintraege, QString* fehler)
{
    {
        ZuSichern sichern;
        QString grund;
        for (const auto& e : eintraege) {
            const QString datei = dateiVon(e), neu = neuVon(e), alt = altVon(e);
            if (da(alt)) {
                if (!umbenennen(alt, datei, sichern, &grund))
                    return fehlt(fehler, mitDatei(e.ziel, grund));
            } else if (!e.entfernen && !e.vorhanden && !da(neu) && datei == e.ziel &&
                       !removeFileChecked(e.ziel, &grund)) {
                // A file that did not exist before and was moved in already. Never through a
                // link: a link was there before, and what it leads to is no file of the set's.
                return fehlt(fehler, mitDatei(e.ziel, grund));
            }
        }
    }
    QString grund;
    for (const auto& e : eintraege)
        if (!e.entfernen && !removeFileChecked(neuVon(e), &grund))
            return fehlt(fehler, mitDatei(neuVon(e), grund));
    return true;
}

// Once the new files stand: who lost access to one is told.
void meldeVerluste(const Eintraege& eintraege)
{
    for (const auto& e : eintraege)
        if (!e.entfernen)
            meldeZugriffsverlust(dateiVon(e), e.verloren, e.zugriffsGrund);
}

// After a finished step: the old copies go, then the journal. A copy that cannot be removed
// keeps the journal, so that the next recovery clears it up (the step itself stands).
void aufraeumen(const QString& journal, const Eintraege& eintraege)
{
    bool alle = true;
    for (const auto& e : eintraege)
        alle = removeFileChecked(altVon(e)) && alle;
    if (alle)
        removeFileChecked(resolvePath(journal));
}

// A member's new content, written as StreamWrite writes a file, waits under its ".neu" name.
bool schreibNeu(AtomicFileSet::Eintrag& e, QString* fehler)
{
    StreamWrite datei(e.ziel);
    int r = datei.open();
    if (r == EACCES && datei.schreibgeschuetzt())
        return fehlt(fehler, schreibschutzGrund(datei.ziel()));
    e.verloren = datei.verloreneZugriffe();
    e.zugriffsGrund = datei.zugriffsGrund();
    if (r == 0)
        r = datei.write(e.inhalt);
    if (r == 0)
        r = datei.sync();
    if (r == 0)
        r = datei.legeAb(neuVon(e));
    return r == 0 || fehlt(fehler, mitDatei(e.ziel, systemFehlerText(r)));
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
    // Only files the journal can name are part of a set, and no folder stands in their places.
    const QDir ordner = QFileInfo(journal_).absoluteDir();
    for (const Eintrag& e : eintraege_)
        if (journalName(ordner, e.ziel).isEmpty())
            return fehlt(error, mitDatei(e.ziel, QStringLiteral("sie liegt nicht im Ordner ") +
                                                     QDir::toNativeSeparators(ordner.absolutePath())));
    loeseVerweise(eintraege_);
    for (const Eintrag& e : eintraege_) {
        if (e.entfernen)
            continue;
        if (e.datei == e.ziel && QFileInfo(e.ziel).isSymLink())
            return fehlt(error, mitDatei(e.ziel, QStringLiteral("ihre Verweise führen im Kreis")));
        if (e.datei != e.ziel && !QFileInfo::exists(e.datei))
            return fehlt(error, mitDatei(e.ziel, QStringLiteral("ihr Verweis führt zu keiner Datei")));
    }
    if (!keineOrdner(eintraege_, error))
        return false;
    QString grund;
    // 1. Before anything is written: a copy "<name>.alt" left over from an earlier commit that
    // could not clear up would pass for the old file, and the journal names the set, so that a
    // crash while the new contents are written leaves nothing a recovery cannot clear away.
    // A "<name>.neu" left behind goes too: the new content is written into a file of its own,
    // never through whatever was left in its place.
    for (Eintrag& e : eintraege_) {
        e.vorhanden = da(e.ziel);
        if (!removeFileChecked(altVon(e), &grund) || (!e.entfernen && !removeFileChecked(neuVon(e), &grund)))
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
    // 2. Every new content on the disk beside the file it replaces, under its name there (the
    // folder synced); nothing of the old is touched yet.
    for (Eintrag& e : eintraege_) {
        if (e.entfernen)
            continue;
        grund = atomicWriteFaultReason(e.ziel);
        if (!grund.isEmpty())
            return abbrechen(mitDatei(e.ziel, grund), error);
        if (QString text; !schreibNeu(e, &text))
            return abbrechen(text, error);
        if (weiter_ && !weiter_())
            return abbrechen(abbruchGrund_, error);
    }
    // The journal turns: from here on the step is finished, also after a crash.
    if (QString text; !schreibJournal(journal_, kVor, eintraege_, &text))
        return abbrechen(text, error);
    // 3. The old files aside, the new ones in.
    QString fehler;
    if (vorwaerts(eintraege_, &fehler)) {
        aufraeumen(journal_, eintraege_);
        meldeVerluste(eintraege_);
        return true;
    }
    // Undo when the journal can say so (an undo begun is only ever carried on, by the next
    // recovery if need be); without that, finishing is the only way to one state.
    QString nebenbei;
    if (schreibJournal(journal_, kZurueck, eintraege_, &nebenbei))
        return abbrechen(fehler, error);
    if (vorwaerts(eintraege_, &nebenbei)) {
        aufraeumen(journal_, eintraege_);
        meldeVerluste(eintraege_);
        return true;
    }
    return fehlt(error, fehler);
}

bool hatJournalReste(const QString& journalPath) { return !schreibReste(resolvePath(journalPath)).isEmpty(); }

bool recoverFileSet(const QString& journalPath, QString* error, bool* beschaedigt, Nachlauf* was)
{
    if (beschaedigt)
        *beschaedigt = false;
    if (was)
        *was = Nachlauf::Nichts;
    const QString journal = resolvePath(journalPath);
    // A journal write cut off by the crash: before the journal said anything, nothing of the
    // set was touched (or the journal there still says to undo it).
    // A damaged journal keeps them too: it changes nothing until the user removes it.
    const QStringList reste = schreibReste(journal);
    const auto entferneReste = [&reste] {
        for (const QString& rest : reste)
            removeFileChecked(rest);
    };
    if (!da(journal)) {
        entferneReste();
        if (!reste.isEmpty() && was)
            *was = Nachlauf::Zurueckgenommen;
        return true;
    }
    QString richtung;
    Eintraege eintraege;
    if (!leseJournal(journal, richtung, eintraege, error, beschaedigt))
        return false;
    entferneReste();
    loeseVerweise(eintraege);
    if (!keineOrdner(eintraege, error))
        return false;
    // A new content that the crash cut off before it took its ".neu" name.
    for (const auto& e : eintraege)
        if (!e.entfernen)
            for (const QString& rest : schreibReste(dateiVon(e)))
                removeFileChecked(rest);
    if (richtung == kVor) {
        if (!vorwaerts(eintraege, error))
            return false;
        aufraeumen(journal, eintraege);
        if (was)
            *was = Nachlauf::Abgeschlossen;
        return true;
    }
    if (!zurueck(eintraege, error))
        return false;
    if (!removeFileChecked(journal, error))
        return false;
    if (was)
        *was = Nachlauf::Zurueckgenommen;
    return true;
}

} // namespace platform

#include "AtomicFileSet.h"
#include "Dateitor.h"
#include "Cp1252.h"
#include "DataPath.h"
#include "StreamWrite.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include "Zugriffsrechte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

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

QString mitDatei(const QString& pfad, const QString& grund)
{
    return QStringLiteral("Die Datei ") + (pfad.isEmpty() ? QString() : QDir::toNativeSeparators(pfad) + QLatin1Char(' ')) +
           QStringLiteral("konnte nicht geschrieben werden (") + grund + QStringLiteral(").");
}

// A file that was to go (a member removed with the set, a copy an earlier commit left): the
// message says so, not that it was written.
QString nichtEntferntText(const QString& pfad, const QString& grund)
{
    return QStringLiteral("Die Datei ") + (pfad.isEmpty() ? QString() : QDir::toNativeSeparators(pfad) + QLatin1Char(' ')) +
           QStringLiteral("konnte nicht entfernt werden (") + grund + QStringLiteral(").");
}

QString istEinOrdner(const QString& pfad)
{
    return QStringLiteral("An der Stelle der Datei ") + QDir::toNativeSeparators(pfad) +
           QStringLiteral(" steht ein Ordner; sie wird nicht ersetzt.");
}

// A place in a held folder: a name there, and its path for messages and the seam.
struct Stelle {
    Ordnerhalt ordner;
    QByteArray name;
    QString pfad;
};

Stelle stelleIn(const Ordnerhalt& ordner, const QByteArray& name) { return {ordner, name, ordner->datei(name)}; }

bool statusVon(const Stelle& s, struct stat& st)
{
    return s.ordner && ::fstatat(s.ordner->fd(), s.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}
// There as a file, a link or anything else.
bool da(const Stelle& s)
{
    struct stat st {};
    return statusVon(s, st);
}
bool istOrdner(const Stelle& s)
{
    struct stat st {};
    return statusVon(s, st) && S_ISDIR(st.st_mode);
}

using Eintrag = AtomicFileSet::Eintrag;

// The member itself; the file its new content replaces (where its links lead; a removal takes
// the member itself, a link goes as a link).
Stelle zielVon(const Eintrag& e) { return {e.ort, e.name, e.ziel}; }
bool ueberVerweis(const Eintrag& e) { return !e.entfernen && e.dateiOrt && e.datei != e.ziel; }
Stelle dateiVon(const Eintrag& e) { return ueberVerweis(e) ? Stelle{e.dateiOrt, e.dateiName, e.datei} : zielVon(e); }

// Where a member's new content waits and its old content goes aside: beside the file replaced.
Stelle beiDatei(const Eintrag& e, const QString& endung, const QString& verweisEndung)
{
    if (!ueberVerweis(e))
        return {e.ort, e.name + QFile::encodeName(endung), e.ziel + endung};
    return stelleIn(e.dateiOrt, '.' + e.dateiName + QFile::encodeName(verweisEndung));
}
Stelle neuVon(const Eintrag& e) { return beiDatei(e, kNeu, kVerweisNeu); }
Stelle altVon(const Eintrag& e) { return beiDatei(e, kAlt, kVerweisAlt); }

// The folders whose entries a step renamed: synced once the step is through (also when it
// failed midway), before anything relies on the new names.
class ZuSichern {
public:
    ZuSichern() = default;
    ZuSichern(const ZuSichern&) = delete;
    ZuSichern& operator=(const ZuSichern&) = delete;
    ~ZuSichern()
    {
        for (const auto& [pfad, ordner] : ordner_)
            syncOrdner(*ordner);
    }
    void merke(const Ordnerhalt& ordner) { ordner_.emplace(ordner->pfad(), ordner); }

private:
    std::map<QString, Ordnerhalt> ordner_;
};

bool umbenennen(const Stelle& von, const Stelle& nach, ZuSichern& sichern, QString* grund)
{
    int e = fileStepFaultErrno(FileStep::Rename, nach.pfad);
    if (e == 0 && ::renameat(von.ordner->fd(), von.name.constData(), nach.ordner->fd(), nach.name.constData()) != 0)
        e = errno;
    if (e != 0)
        return fehlt(grund, systemFehlerText(e));
    sichern.merke(nach.ordner);
    return true;
}

// Removes a file (a link as a link); one that is not there is no error.
bool entferne(const Stelle& s, QString* grund = nullptr)
{
    int e = fileStepFaultErrno(FileStep::Remove, s.pfad);
    if (e == 0 && ::unlinkat(s.ordner->fd(), s.name.constData(), 0) != 0 && errno != ENOENT)
        e = errno;
    return e == 0 || fehlt(grund, systemFehlerText(e));
}

// What a writer killed while it wrote the file at s left beside it (schreibReste), in its folder.
std::vector<Stelle> resteVon(const Stelle& s)
{
    std::vector<Stelle> reste;
    for (const QByteArray& rest : schreibReste(*s.ordner, s.name))
        reste.push_back(stelleIn(s.ordner, rest));
    return reste;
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

// The folders of a set, held from the start of a commit or a recovery: the journal's and the
// one above it (for the file beside the folder that bears its name), from one walk of the
// journal's path as spelled: the folder above is walked to, and the journal's folder is its name
// there, opened from it. So a folder of the path that is renamed and replaced by a link between
// the two can never part them: both are the real ones the walk passed.
struct Satzordner {
    QString journal;
    QByteArray journalName;
    QDir ordner;
    Ordnerhalt hier, oben;
};

// 0, or the errno (EACCES with fremd set for a link the rule for shared folders does not follow).
int halteSatzordner(const QString& journal, Satzordner& so, bool& fremd)
{
    so.journal = journal;
    so.journalName = QFile::encodeName(QFileInfo(journal).fileName());
    so.ordner = QFileInfo(journal).absoluteDir();
    const QString hier = so.ordner.absolutePath();
    if (const int e = halteOrdner(QFileInfo(hier).absolutePath(), so.oben, &fremd))
        return e;
    return halteOrdner(so.oben, QFile::encodeName(so.ordner.dirName()), hier, so.hier, &fremd);
}

// Why the set's folders could not be held.
QString satzordnerFehler(const QString& journal, int e, bool fremd)
{
    return mitDatei(journal, fremd ? fremderVerweisGrund() : systemFehlerText(e));
}

Stelle journalVon(const Satzordner& so) { return {so.hier, so.journalName, so.journal}; }

// A member's place in the held folders, by the name the journal gives it.
bool verorte(const Satzordner& so, AtomicFileSet::Eintrag& e, QString* fehler)
{
    const auto text = e.entfernen ? nichtEntferntText : mitDatei;
    if (e.ziel.isEmpty())
        return fehlt(fehler, text(e.ziel, leererPfadGrund()));
    const QString name = journalName(so.ordner, e.ziel);
    if (name.isEmpty())
        return fehlt(fehler, text(e.ziel, QStringLiteral("sie liegt nicht im Ordner ") +
                                              QDir::toNativeSeparators(so.ordner.absolutePath())));
    const bool oben = name.startsWith(QLatin1String("../"));
    e.ort = oben ? so.oben : so.hier;
    e.name = QFile::encodeName(oben ? name.mid(3) : name);
    return true;
}

// Follows the links of the members that are written, as StreamWrite does, from the held folders.
// In a recovery a link may lead to no file for a while (the file went aside).
bool loeseVerweise(Eintraege& eintraege, bool nachlauf, QString* fehler)
{
    for (AtomicFileSet::Eintrag& e : eintraege) {
        e.datei = e.ziel;
        e.dateiOrt = e.ort;
        e.dateiName = e.name;
        if (e.entfernen)
            continue;
        Schreibziel z;
        const int r = findeSchreibziel(e.ort, e.name, e.ziel, z);
        if (z.ordner) {
            e.dateiOrt = z.ordner;
            e.dateiName = z.name;
            e.datei = z.pfad;
        }
        if (r == 0 || r == EISDIR || (r == ENOENT && z.ohneZiel && nachlauf && z.ordner))
            continue;   // a folder is named by keineOrdner
        return fehlt(fehler, mitDatei(e.ziel, schreibzielGrund(r, z)));
    }
    return true;
}

bool schreibJournal(const Satzordner& so, const QString& richtung, const Eintraege& eintraege, QString* fehler)
{
    // Names relative to the journal's folder, so that a data folder reached under another
    // mount point elsewhere still finds its files.
    TextFileWriter w;
    w.line(richtung);
    for (const auto& e : eintraege) {
        const QString name = journalName(so.ordner, e.ziel);
        if (e.entfernen)
            w.line(QStringLiteral("R;") + name);
        else
            w.line(QStringLiteral("W;") + (e.vorhanden ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(';') + name);
    }
    Schreibziel ziel;
    if (const int e = findeSchreibziel(so.hier, so.journalName, so.journal, ziel))
        return fehlt(fehler, mitDatei(so.journal, schreibzielGrund(e, ziel)));
    QString grund;
    return writeFileAtomic(ziel, w.bytes(), &grund) || fehlt(fehler, mitDatei(so.journal, grund));
}

// A journal that is not whole, names anything but its own files or cannot be read as one is
// damaged: nothing it names is renamed or removed.
bool leseJournal(const Satzordner& so, QString& richtung, Eintraege& eintraege, QString* fehler, bool* beschaedigt)
{
    if (beschaedigt)
        *beschaedigt = false;
    auto kaputt = [&](const QString& grund) {
        if (beschaedigt)
            *beschaedigt = true;
        eintraege.clear();
        return fehlt(fehler, QStringLiteral("Die Sicherungsdatei ") + QDir::toNativeSeparators(so.journal) +
                                 QStringLiteral(" ist beschädigt (") + grund + QStringLiteral(")."));
    };
    struct stat st {};
    if (istOrdner(journalVon(so)))
        return kaputt(QStringLiteral("sie ist ein Ordner"));
    if (::fstatat(so.hier->fd(), so.journalName.constData(), &st, 0) == 0 && st.st_size > kJournalHoechstens)
        return kaputt(QStringLiteral("sie ist zu groß"));
    QByteArray bytes;
    QString grund;
    // Read from the folder held, its name judged as every reader judges it: a path through /proc
    // would be walked anew.
    const int fd = oeffneZumLesen(so.hier, so.journalName, so.journal, &grund);
    const bool gelesen = fd >= 0 && liesGanz(fd, bytes, &grund);
    if (fd >= 0)
        ::close(fd);
    if (!gelesen)
        return fehlt(fehler, QStringLiteral("Die Sicherungsdatei ") + QDir::toNativeSeparators(so.journal) +
                                 QStringLiteral(" konnte nicht gelesen werden (") + grund + QStringLiteral(")."));
    if (!leseJournalText(bytes, so.ordner, richtung, eintraege))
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
        for (const Stelle& s : {zielVon(e), dateiVon(e), neuVon(e), altVon(e)})
            if (istOrdner(s))
                return fehlt(fehler, istEinOrdner(s.pfad));
    return true;
}

// A member that stands under its name in neither state: what is left of it (its two copies, and
// what a writer killed while it wrote it left beside it), so that nothing of it is cleared away
// and the user knows where to look.
QString fehltNoch(const Eintrag& e)
{
    QStringList uebrig;
    for (const Stelle& s : {neuVon(e), altVon(e)})
        if (da(s))
            uebrig << QDir::toNativeSeparators(s.pfad);
    if (!e.entfernen)
        for (const Stelle& rest : resteVon(dateiVon(e)))
            uebrig << QDir::toNativeSeparators(rest.pfad);
    return QStringLiteral("Die Datei ") + QDir::toNativeSeparators(dateiVon(e).pfad) + QStringLiteral(" fehlt") +
           (uebrig.isEmpty() ? QStringLiteral("; von ihr ist nichts mehr da.")
                             : QStringLiteral("; von ihr ist noch ") + uebrig.join(QStringLiteral(" und ")) +
                                   QStringLiteral(" da."));
}

// Every member is looked at before a step moves or removes anything of the set: one that stands
// in neither state (finishing: its new content neither beside it nor under its name; undoing: the
// file that was there neither aside nor under its name) fails the step before it begins, and what
// is left of it is named, so that no step clears away a last copy of it.
bool jedesMitgliedDa(const Eintraege& eintraege, bool vor, QString* fehler)
{
    for (const auto& e : eintraege) {
        const bool steht = vor ? e.entfernen || da(neuVon(e)) || da(dateiVon(e))
                               : !e.vorhanden || da(altVon(e)) || da(dateiVon(e));
        if (!steht)
            return fehlt(fehler, fehltNoch(e));
    }
    return true;
}

// Old files aside, new files in. Safe to repeat: what was done already is skipped. A member
// whose new content is neither beside it nor under its name fails the step (it is not done).
bool vorwaerts(const Eintraege& eintraege, QString* fehler)
{
    if (!jedesMitgliedDa(eintraege, true, fehler))
        return false;
    ZuSichern sichern;
    QString grund;
    for (const auto& e : eintraege) {
        const Stelle datei = dateiVon(e), neu = neuVon(e), alt = altVon(e);
        if (e.entfernen) {
            if (da(datei) && !umbenennen(datei, alt, sichern, &grund))
                return fehlt(fehler, nichtEntferntText(e.ziel, grund));
            continue;
        }
        if (!da(neu)) {
            if (!da(datei))
                return fehlt(fehler, fehltNoch(e));
            continue;   // moved in already
        }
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
    if (!jedesMitgliedDa(eintraege, false, fehler))
        return false;
    {
        ZuSichern sichern;
        QString grund;
        for (const auto& e : eintraege) {
            const Stelle datei = dateiVon(e), neu = neuVon(e), alt = altVon(e);
            if (da(alt)) {
                if (!umbenennen(alt, datei, sichern, &grund))
                    return fehlt(fehler, QStringLiteral("Die Datei ") + QDir::toNativeSeparators(e.ziel) +
                                             QStringLiteral(" konnte nicht wiederhergestellt werden (") + grund +
                                             QStringLiteral(")."));
            } else if (!e.entfernen && !e.vorhanden && !da(neu) && !ueberVerweis(e) && !entferne(zielVon(e), &grund)) {
                // A file that did not exist before and was moved in already. Never through a
                // link: a link was there before, and what it leads to is no file of the set's.
                return fehlt(fehler, nichtEntferntText(e.ziel, grund));
            }
        }
    }
    // Undone means every file that was there stands under its name again.
    for (const auto& e : eintraege)
        if (e.vorhanden && !da(dateiVon(e)))
            return fehlt(fehler, fehltNoch(e));
    QString grund;
    for (const auto& e : eintraege)
        if (!e.entfernen && !entferne(neuVon(e), &grund))
            return fehlt(fehler, nichtEntferntText(neuVon(e).pfad, grund));
    return true;
}

// Once the new files stand: who lost access to one is told.
void meldeVerluste(const Eintraege& eintraege)
{
    for (const auto& e : eintraege)
        if (!e.entfernen)
            meldeZugriffsverlust(dateiVon(e).pfad, e.verloren, e.zugriffsGrund);
}

// After a finished step: the old copies go, then the journal. A copy that cannot be removed
// keeps the journal, so that the next recovery clears it up (the step itself stands).
void aufraeumen(const Satzordner& so, const Eintraege& eintraege)
{
    bool alle = true;
    for (const auto& e : eintraege)
        alle = entferne(altVon(e)) && alle;
    if (alle)
        entferne(journalVon(so));
}

// A member's new content, written as StreamWrite writes a file, waits under its ".neu" name.
bool schreibNeu(Eintrag& e, QString* fehler)
{
    Schreibziel ziel;
    ziel.ordner = e.dateiOrt;
    ziel.name = e.dateiName;
    ziel.pfad = e.datei;
    StreamWrite datei(ziel);
    int r = datei.open();
    if (r == EACCES && datei.schreibgeschuetzt())
        return fehlt(fehler, schreibschutzGrund(datei.ziel()));
    e.verloren = datei.verloreneZugriffe();
    e.zugriffsGrund = datei.zugriffsGrund();
    // Bytes carried from another file: nobody reads them here whom that file did not let.
    if (r == 0 && e.grenze)
        r = begrenzeLesen(datei.handle(), *e.grenze);
    if (r == 0)
        r = datei.write(e.inhalt);
    if (r == 0)
        r = datei.sync();
    if (r == 0)
        r = datei.legeAb(neuVon(e).pfad);
    return r == 0 || fehlt(fehler, mitDatei(e.ziel, datei.fehlerText(r)));
}

// Settles what a crash left of a commit, in the held folders (see recoverFileSet).
bool settleFileSet(const Satzordner& so, QString* error, bool* beschaedigt, Nachlauf* was)
{
    if (beschaedigt)
        *beschaedigt = false;
    if (was)
        *was = Nachlauf::Nichts;
    const Stelle journal = journalVon(so);
    // The walk holds a folder it may not search (O_PATH needs no right): there every name looks
    // missing, and a journal there would be taken for none. Such a folder is said, the journal
    // left as it is.
    for (const Stelle& s : {journal, Stelle{so.oben, QFile::encodeName(so.ordner.dirName()), so.ordner.absolutePath()}}) {
        struct stat st {};
        if (!statusVon(s, st) && errno != ENOENT)
            return fehlt(error, mitDatei(s.pfad, systemFehlerText(errno)));
    }
    // A journal write cut off by the crash: before the journal said anything, nothing of the
    // set was touched (or the journal there still says to undo it).
    // A damaged journal keeps them too: it changes nothing until the user removes it.
    const std::vector<Stelle> reste = resteVon(journal);
    const auto entferneReste = [&reste] {
        for (const Stelle& rest : reste)
            entferne(rest);
    };
    if (!da(journal)) {
        entferneReste();
        if (!reste.empty() && was)
            *was = Nachlauf::Zurueckgenommen;
        return true;
    }
    QString richtung;
    Eintraege eintraege;
    if (!leseJournal(so, richtung, eintraege, error, beschaedigt))
        return false;
    for (Eintrag& e : eintraege)
        if (!verorte(so, e, error))
            return false;
    if (!loeseVerweise(eintraege, true, error) || !keineOrdner(eintraege, error))
        return false;
    // Nothing goes before every member is looked at: where one is missing, what a writer left of
    // it may be its last copy.
    if (!jedesMitgliedDa(eintraege, richtung == kVor, error))
        return false;
    entferneReste();
    // A new content that the crash cut off before it took its ".neu" name.
    for (const auto& e : eintraege)
        if (!e.entfernen)
            for (const Stelle& rest : resteVon(dateiVon(e)))
                entferne(rest);
    if (richtung == kVor) {
        if (!vorwaerts(eintraege, error))
            return false;
        aufraeumen(so, eintraege);
        if (was)
            *was = Nachlauf::Abgeschlossen;
        return true;
    }
    if (!zurueck(eintraege, error))
        return false;
    if (!entferne(journal, error))
        return false;
    if (was)
        *was = Nachlauf::Zurueckgenommen;
    return true;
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

void AtomicFileSet::write(const QString& path, const QByteArray& bytes, const Lesegrenze& grenze)
{
    write(path, bytes);
    eintraege_.back().grenze = grenze;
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
    if (journal_.isEmpty())
        return fehlt(error, mitDatei(journal_, leererPfadGrund()));
    // The folders are held from here on: a folder of a path swapped meanwhile leads no step
    // elsewhere. They are let go when the commit is through, by whatever road.
    struct Loslassen {
        Eintraege& eintraege;
        ~Loslassen()
        {
            for (Eintrag& e : eintraege) {
                e.ort.reset();
                e.dateiOrt.reset();
            }
        }
    } loslassen{eintraege_};
    Satzordner so;
    bool fremd = false;
    if (const int e = halteSatzordner(journal_, so, fremd))
        return fehlt(error, satzordnerFehler(journal_, e, fremd));
    // A step that a crash left unsettled is settled first: its journal must not be overwritten.
    if (!settleFileSet(so, error, nullptr, nullptr))
        return false;
    // Only files the journal can name are part of a set, and no folder stands in their places.
    for (Eintrag& e : eintraege_)
        if (!verorte(so, e, error))
            return false;
    if (!loeseVerweise(eintraege_, false, error) || !keineOrdner(eintraege_, error))
        return false;
    QString grund;
    // 1. Before anything is written: a copy "<name>.alt" left over from an earlier commit that
    // could not clear up would pass for the old file, and the journal names the set, so that a
    // crash while the new contents are written leaves nothing a recovery cannot clear away.
    // A "<name>.neu" left behind goes too: the new content is written into a file of its own,
    // never through whatever was left in its place.
    for (Eintrag& e : eintraege_) {
        e.vorhanden = da(zielVon(e));
        if (!entferne(altVon(e), &grund))
            return fehlt(error, nichtEntferntText(altVon(e).pfad, grund));
        if (!e.entfernen && !entferne(neuVon(e), &grund))
            return fehlt(error, nichtEntferntText(neuVon(e).pfad, grund));
    }
    if (!schreibJournal(so, kZurueck, eintraege_, error))
        return false;
    auto abbrechen = [this, &so](const QString& text, QString* error) {
        QString nebenbei;
        if (zurueck(eintraege_, &nebenbei))
            entferne(journalVon(so));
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
    if (QString text; !schreibJournal(so, kVor, eintraege_, &text))
        return abbrechen(text, error);
    // 3. The old files aside, the new ones in.
    QString fehler;
    if (vorwaerts(eintraege_, &fehler)) {
        aufraeumen(so, eintraege_);
        meldeVerluste(eintraege_);
        return true;
    }
    // Undo when the journal can say so (an undo begun is only ever carried on, by the next
    // recovery if need be); without that, finishing is the only way to one state.
    QString nebenbei;
    if (schreibJournal(so, kZurueck, eintraege_, &nebenbei))
        return abbrechen(fehler, error);
    if (vorwaerts(eintraege_, &nebenbei)) {
        aufraeumen(so, eintraege_);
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
    // A folder that is not there holds no journal to settle. One that cannot be held (one behind
    // a link another user planted among them) is not looked into, and the journal there, if any,
    // is left as it is: the recovery fails with the reason.
    Satzordner so;
    bool fremd = false;
    const QString journal = resolvePath(journalPath);
    if (const int e = halteSatzordner(journal, so, fremd))
        return (!fremd && (e == ENOENT || e == ENOTDIR)) || fehlt(error, satzordnerFehler(journal, e, fremd));
    return settleFileSet(so, error, beschaedigt, was);
}

} // namespace platform

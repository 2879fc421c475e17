/*
 * Drives the pool editor: compares the local component folder with the server's, and loads,
 * uploads, marks or deletes files from the result. It draws nothing itself but keeps what is shown
 * in plain fields and in the pool, and calls neuZeichnen, aktionGeaendert and schliessen when the
 * window has to act. At the centre is lauf, which reads the lists, compares them and refills the
 * check-box lists; most actions that change files end with it. Actions that load, send or delete
 * first refuse to start while aktion_ is above zero and then hold an AktionsWache. Painting and
 * fetching may let events run in between, so that counter is what keeps a second click out.
 */
#include "PoolEditorLogik.h"
#include "Http.h"
#include "NetState.h"
#include "core/DateiLoeschen.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QHash>
#include <QUrl>
#include <optional>

namespace net {

// Marks an action as running for its whole length, so the window disables its buttons and
// refuses to close; repaints on the way in and out.
class AktionsWache {
public:
    // Counts instead of setting a flag, because guards nest: Command2_Click holds one while lauf
    // makes its own. Only the step from 0 to 1 reports the start and only the step back to 0
    // reports the end, so the buttons stay disabled between the download and the comparison after
    // it.
    explicit AktionsWache(PoolEditorLogik& l) : l_(l)
    {
        if (++l_.aktion_ == 1 && l_.aktionGeaendert)
            l_.aktionGeaendert(true);
        l_.zeichne();
    }
    ~AktionsWache()
    {
        --l_.aktion_;
        l_.zeichne();
        // "Ende" while the action ran: the window goes now (before it is made modal again, so
        // that it is not shown once more on its way out).
        if (l_.aktion_ == 0 && l_.endeGewuenscht_) {
            // Cleared before the call, so that a later action on the same object does not close
            // the window once more.
            l_.endeGewuenscht_ = false;
            if (l_.schliessen)
                l_.schliessen();
        }
        // The logic object is still read here, after schliessen has run, so that callback must not
        // destroy it.
        if (l_.aktion_ == 0 && l_.aktionGeaendert)
            l_.aktionGeaendert(false);
    }
    // A copy would lower the counter a second time for one raise.
    AktionsWache(const AktionsWache&) = delete;
    AktionsWache& operator=(const AktionsWache&) = delete;

private:
    PoolEditorLogik& l_;
};

namespace {

// The refused answers of a run of downloads, told once at its end (the first ten of them).
void meldeAbweisungen(const QStringList& meldungen)
{
    // An empty list shows no box, so callers hand over their list without a check of their own.
    // With 13 messages the box has ten lines and then "... und 3 weitere".
    if (meldungen.isEmpty())
        return;
    constexpr qsizetype hoechstens = 10;
    QStringList zeilen = meldungen.mid(0, hoechstens);
    if (meldungen.size() > hoechstens)
        zeilen << QStringLiteral("... und %1 weitere").arg(meldungen.size() - hoechstens);
    zeigMsgBoxCode(zeilen.join(QStringLiteral("\r\n")), msgCode::OkOnly, programmTitel());
}

} // namespace

// The entries of the check-box lists start with the file name, and whatever follows the first
// colon is display text. "a.dat: privat markiert" gives "a.dat"; a text without a colon is
// returned whole.
QString eintragsName(const QString& text)
{
    const qsizetype p = text.indexOf(QLatin1Char(':'));
    return p < 0 ? text : text.left(p);
}

void PoolEditorLogik::zeichne()
{
    if (neuZeichnen)
        neuZeichnen();
}

// The name is encoded as one path segment, so a space becomes %20 and an umlaut its UTF-8 bytes.
// The encoded form is pure ASCII, which is why fromLatin1 loses nothing.
QString PoolEditorLogik::serverPfad(const QString& name)
{
    return serverAdresse(QStringLiteral("bauteile/") + QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

// No separator is put between the setting and "bauteile", so NetzWerkPfad has to bring its own at
// the end.
QString PoolEditorLogik::lokalerPfad(const QString& name)
{
    return core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\") + name;
}

// Fetches one component from the server into the local folder and returns its length, or 0 for any
// failure. The three pointers may be null. meldungen is appended to, gestoppt is only ever set to
// true, and grund is written only on failure, so a caller starts them empty or false and can pass
// the same ones through a whole loop.
qint64 PoolEditorLogik::ladeBauteil(const QString& name, QStringList* meldungen, bool* gestoppt, QString* grund,
                                    qint64 erwartet)
{
    const auto gescheitert = [grund](const QString& g) {
        if (grund)
            *grund = g;
        return qint64{0};
    };
    // A name from a list becomes a path only when it is a plain file name, and never the path
    // of one of the program's own lists in the component folder.
    if (!istEinfacherDateiname(name))
        return gescheitert(QStringLiteral("kein einfacher Dateiname"));
    if (istLokaleListe(name))
        return gescheitert(QStringLiteral("eine Liste des Programms wird nicht vom Pool geladen"));
    const DateiLadung l =
        ladeInDatei(serverPfad(name), lokalerPfad(name), ZugangSystem, QStringLiteral("OpenURLSaveFile"), {}, erwartet);
    if (meldungen && l.abgewiesen())
        *meldungen << l.abweisung.meldung;
    if (gestoppt && l.abweisung.gestoppt)
        *gestoppt = true;
    if (!l.geladen)
        return gescheitert(l.abgewiesen() ? l.abweisung.grund : l.fehler);
    // An empty file has to count as a failure, since a returned 0 could not be told from one.
    if (l.laenge == 0)
        return gescheitert(QStringLiteral("die Datei ist leer"));
    return l.laenge;
}

// Takes ladeBauteil's result as it is: any length but 0 is success, and the reason is used only
// for 0.
QString PoolEditorLogik::ladeZeile(const QString& name, qint64 n, const QString& grund)
{
    if (n != 0)
        return QStringLiteral("Ok ") + name + QLatin1Char(' ') + zahlTextL(n) + QStringLiteral(" Bytes");
    return QStringLiteral("Fehler bei ") + name + (grund.isEmpty() ? QString() : QStringLiteral(": ") + grund);
}

// Puts the pool into its starting state. The reference stamp is copied from the text box here, so
// it is in place before the first comparison.
void PoolEditorLogik::Form_Load()
{
    pool.ServerlisteFehlt = 0;
    Breite = 6540;
    pool.Referenzstempel = Text1;
    pool.SFiles.clear();
    pool.SListFiles.clear();
    pool.UFiles.clear();
    pool.UListFiles.clear();
}

// The first comparison goes through Command7_Click like a user's click, so it too is refused while
// another action runs.
void PoolEditorLogik::StartTimer_Timer()
{
    setzeSanduhr();
    setzeNormalZeiger();
    Command7Aktiv = true;
    Command7_Click();
}

void PoolEditorLogik::Command7_Click()
{
    if (aktion_ > 0)
        return;
    lauf();
}

// The whole comparison. It does not test aktion_ itself, because the upload, the download, the
// deletion and the marking of private files call it while their own guard is still counted; a test
// here would make those calls do nothing. A click comes in through Command7_Click, which does
// test.
void PoolEditorLogik::lauf()
{
    AktionsWache wache(*this);
    LStatus = QStringLiteral("Abgleich...");
    const QString alt = LInfo;
    LInfo = QStringLiteral("...");
    setzeSanduhr();
    zeichne();
    // Both local text files are read anew on each run, since pruefeGleichheit and Command14_Click
    // write them without updating the lists in memory.
    liesPrivateFiles();
    liesEqualFiles();
    pool.holServerListe();
    if (pool.ServerlisteFehlt != 1) {
        pool.holUserListe();
        pool.vergleichenList();
        // Needs the flags the comparison has just given to the user list, so it cannot move up.
        checkEqualFiles();
        const bool laden = !pool.List1.empty();
        LInfoSichtbar = !laden;
        Frame1Sichtbar = laden;
        List6Sichtbar = laden;
        Picture1.sichtbar = laden;
        // The green box stays until a frame covers it again.
        gruenLinks = !laden;
        const bool hoch = !pool.List5.empty();
        LInfo2Sichtbar = !hoch;
        Frame2Sichtbar = hoch;
        List7Sichtbar = hoch;
        gruenRechts = !hoch;
        // Inverts on the state of the first entry, so the outcome depends on how the comparison
        // leaves that entry's tick.
        Command10_Click();
        // The admin list's toggle: every entry but the private ones becomes checked.
        Command13_Click();
        // Has to come after the toggle: it takes away the ticks just given to private files and
        // writes the mark into their text.
        uncheckPrivateFiles();
    }
    LStatus.clear();
    LInfo = alt;
    setzeNormalZeiger();
    zeichne();
    // Without a server list there is nothing to compare, so the editor closes.
    if (pool.ServerlisteFehlt == 1 && schliessen)
        schliessen();
}

// Loads the ticked entries of the download list, compares again, and, if at least one byte
// arrived, reloads the library and asks for the window to close. The two blocks each hold their
// own guard, since the check between them may end the action.
void PoolEditorLogik::Command2_Click()
{
    if (aktion_ > 0)
        return;
    qint64 fertig = 0;
    {
        AktionsWache wache(*this);
        const QString alt = LInfo;
        setzeSanduhr();
        List6.clear();
        List6Index = -1;
        // The checked entries as they stand now; the run afterwards refills the list.
        std::vector<ListenZeile> gewaehlt;
        for (const ListenZeile& z : pool.List1)
            if (z.haken)
                gewaehlt.push_back(z);
        qint64 gesamt = 0;
        // The total comes from the lengths in the server list, while progress below adds the bytes
        // really received, so the two can differ.
        for (const ListenZeile& z : gewaehlt)
            gesamt += pool.slen(eintragsName(z.text));
        Picture1.von = gesamt;
        Picture1.bis = 0;
        Picture1.sichtbar = true;
        zeichne();
        QStringList abweisungen;
        // The downloads are long work: STOP ends them, the file under way too.
        std::optional<core::LangeArbeit> arbeit(std::in_place, QStringLiteral("Bauteile laden"));
        bool gestoppt = false;
        for (const ListenZeile& z : gewaehlt) {
            if (gestoppt || endeGewuenscht_ || !arbeit->weiter())
                break;
            LInfo = QStringLiteral("Lade ") + z.text + QStringLiteral(" ...");
            zeichne();
            const QString name = eintragsName(z.text);
            QString grund;
            const qint64 n = ladeBauteil(name, &abweisungen, &gestoppt, &grund, pool.serverLaenge(name));
            List6 << ladeZeile(name, n, grund);
            // Only a successful line is selected; after a failure the selection stays on the last
            // file that loaded.
            if (n != 0)
                List6Index = static_cast<int>(List6.size()) - 1;
            fertig += n;
            // From dark to bright green; without a total the colour stays.
            if (gesamt > 0) {
                // The green part runs from 20 to 255. With 400 of 1000 bytes, 0.4 * 235 + 20 gives
                // 114 and the colour 0x647264. More bytes than announced would pass 255 and spill
                // into the next colour byte, hence the cap.
                const double g = rundeGerade(static_cast<double>(fertig) / static_cast<double>(gesamt) * 235.0 + 20.0);
                const uint32_t gruen = g > 255 ? 255u : static_cast<uint32_t>(g);
                Picture1.farbe = (100u << 16) | (gruen << 8) | 100u;
            }
            Picture1.bis = fertig;
            zeichne();
        }
        // The STOP was this run's; the comparison after it is a run of its own.
        arbeit.reset();
        Picture1.bis = 0;
        Picture1.sichtbar = false;
        setzeNormalZeiger();
        LInfo = alt;
        meldeAbweisungen(abweisungen);
        // Leaving: no new comparison.
        if (!endeGewuenscht_)
            lauf();
    }
    // Nothing arrived, so library and roof are unchanged and the window stays open.
    if (fertig < 1)
        return;
    {
        // Reloading the library and the roof is long work too, with its STOP buttons in reach.
        AktionsWache wache(*this);
        zeigMsgBoxCode(ToolboxResetText, msgCode::OkOnly, programmTitel());
        // A roof kept on the desk after a failed save is not reloaded either.
        const auto& laden = dienste().performLoading;
        // Without a loading service the second step runs at once; with one, only if it reports
        // true.
        if (!laden || laden()) {
            if (const auto& f = dienste().Combo2Click)
                f();
        }
        // Then the window closes (once, also after an "Ende" meanwhile).
        endeGewuenscht_ = true;
    }
}

// Loads every file of the server list after a question, whatever the comparison said. Unlike
// Command2_Click it neither compares again nor reloads the library, so the lists on display stay
// as they were until the next run.
void PoolEditorLogik::Command8_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    setzeSanduhr();
    const QString alt = LInfo;
    const int antwort = zeigMsgBoxCode(QStringLiteral("Wirklich alle ") +
                                           zahlTextL(static_cast<int64_t>(pool.SListFiles.size())) +
                                           QStringLiteral(" Dateien laden ?"),
                                       msgCode::YesNo, QStringLiteral("Laden"));
    if (antwort != platform::Yes) {
        setzeNormalZeiger();
        return;
    }
    qint64 gesamt = 0;
    for (const PoolEintrag& e : pool.SListFiles)
        gesamt += zahlLong(e.Size);
    Picture1.von = gesamt;
    Picture1.bis = 0;
    Picture1.farbe = 0x00FF00;
    Picture1.sichtbar = true;
    List6.clear();
    List6Index = -1;
    qint64 fertig = 0;
    // A copy, so the loop does not depend on the pool's own list staying unchanged while events
    // run.
    const std::vector<PoolEintrag> eintraege = pool.SListFiles;
    QStringList abweisungen;
    std::optional<core::LangeArbeit> arbeit(std::in_place, QStringLiteral("Bauteile laden"));
    bool gestoppt = false;
    for (const PoolEintrag& e : eintraege) {
        if (gestoppt || endeGewuenscht_ || !arbeit->weiter())
            break;
        LInfo = QStringLiteral("Lade ") + e.Name + QStringLiteral(" ...");
        zeichne();
        QString grund;
        const qint64 n = ladeBauteil(e.Name, &abweisungen, &gestoppt, &grund, pool.serverLaenge(e.Name));
        List6 << ladeZeile(e.Name, n, grund);
        fertig += n;
        List6Index = static_cast<int>(List6.size()) - 1;
        Picture1.bis = fertig;
        zeichne();
    }
    arbeit.reset();
    setzeNormalZeiger();
    meldeAbweisungen(abweisungen);
    zeigMsgBoxCode(LadevorgangBeendetText, msgCode::OkOnly, programmTitel());
    Picture1.bis = 0;
    Picture1.sichtbar = false;
    LInfo = alt;
}

void PoolEditorLogik::Command10_Click()
{
    if (pool.List1.empty())
        return;
    // The first entry decides for all: off, on, on becomes all on, and on, off, off becomes all
    // off.
    const bool an = !pool.List1.front().haken;
    for (ListenZeile& z : pool.List1)
        z.haken = an;
    zeichne();
}

// Toggles the upload list by its first entry, but not evenly: unticking reaches every entry, while
// ticking passes over texts with "privat" in them. That word comes from uncheckPrivateFiles and is
// matched in lower case only; a file name containing it is passed over as well.
void PoolEditorLogik::Command13_Click()
{
    if (pool.List5.empty())
        return;
    if (pool.List5.front().haken) {
        for (ListenZeile& z : pool.List5)
            z.haken = false;
    } else {
        for (ListenZeile& z : pool.List5)
            if (!z.text.contains(QLatin1String("privat")))
                z.haken = true;
    }
    zeichne();
}

// Returns true when the close was asked for at once, false when it was put off. In the second case
// the flag ends the download loops before their next file, and the last AktionsWache to go closes
// the window.
bool PoolEditorLogik::Command11_Click()
{
    if (aktion_ > 0) {
        endeGewuenscht_ = true;
        return false;
    }
    if (schliessen)
        schliessen();
    return true;
}

// A missing or unreadable file gives an empty list. Lines starting with an apostrophe are left
// out, so checkEqualFiles does not have them to write out again.
void PoolEditorLogik::liesEqualFiles()
{
    pool.EqualFiles.clear();
    if (!existiertDatei(EqualFilesDatei))
        return;
    platform::TextLineReader r;
    if (!r.open(EqualFilesDatei))
        return;
    for (const QString& z : r.lines())
        if (!z.isEmpty() && !z.startsWith(QLatin1Char('\'')))
            pool.EqualFiles << z;
}

// Keeps the names twice: as written, and in upper case as a set, so that checkPrivate ignores case
// and needs no search through the list. Both must be cleared and filled together.
void PoolEditorLogik::liesPrivateFiles()
{
    PrivateFiles.clear();
    privatGross_.clear();
    if (!existiertDatei(PrivateFilesDatei))
        return;
    platform::TextLineReader r;
    if (!r.open(PrivateFilesDatei))
        return;
    for (const QString& z : r.lines()) {
        if (z.isEmpty())
            continue;
        PrivateFiles << z;
        privatGross_.insert(z.toUpper());
    }
}

bool PoolEditorLogik::checkPrivate(const QString& name) const { return privatGross_.contains(name.toUpper()); }

void PoolEditorLogik::uncheckPrivateFiles()
{
    for (ListenZeile& z : pool.List5) {
        const QString name = eintragsName(z.text);
        if (checkPrivate(name)) {
            z.haken = false;
            // The name stays in front of a colon, so eintragsName still finds it and a second pass
            // gives the same text.
            z.text = name + QStringLiteral(": privat markiert");
        }
    }
}

// Writes EqualFiles.txt anew from the lines that still fit. A line holds the name and both stamps,
// so as soon as either side's file has a new stamp the old line matches no entry and drops out.
void PoolEditorLogik::checkEqualFiles()
{
    // Removes the download that the last checkServerGleich may have left behind.
    trytokill(QStringLiteral("dummy.dat"));
    const std::vector<PoolEintrag>& u = pool.UListFiles;
    // Each entry line by its text, in list order; a used line is blanked.
    QHash<QString, QList<int>> zeilen;
    zeilen.reserve(static_cast<qsizetype>(u.size()));
    std::vector<bool> verbraucht(u.size(), false);
    for (int k = 0; k < static_cast<int>(u.size()); ++k) {
        const PoolEintrag& e = u[static_cast<size_t>(k)];
        zeilen[gleichZeile(e)].append(k);
    }
    platform::TextFileWriter w;
    for (const QString& zeile : pool.EqualFiles) {
        auto it = zeilen.find(zeile);
        if (it == zeilen.end())
            continue;
        bool frei = false;
        // Each entry can vouch for one line only. If a line stands twice in the file but one entry
        // matches, the first takes the entry and the second finds none free and is dropped.
        for (int k : *it) {
            if (!verbraucht[static_cast<size_t>(k)]) {
                verbraucht[static_cast<size_t>(k)] = true;
                frei = true;
                break;
            }
        }
        if (frei)
            w.line(zeile);
    }
    for (size_t k = 0; k < u.size(); ++k) {
        const PoolEintrag& e = u[k];
        // Adds the equal pairs that had no line yet. Flag 8 is what pruefeGleichheit sets; pairs
        // it found after EqualFiles was read are not in that list and would be missing from the
        // new file without this loop.
        if (!verbraucht[k] && (e.Flags == 2 || e.Flags == 8))
            w.line(gleichZeile(e));
    }
    if (!w.save(EqualFilesDatei))
        schreibProt(QStringLiteral("F:checkEqualFiles:") + w.errorString());
}

} // namespace net

namespace net {

PoolEditorLogik::PoolEditorLogik()
{
    // The lambda holds this object's address, so the object must stay where it is: a copy's pool
    // would still call the first one.
    pool.gleichheitsPruefung = [this] { pruefeGleichheit(); };
}

// Uploads the ticked files. The names are collected first, because their number sets the progress
// range and the list may be refilled later.
void PoolEditorLogik::Command1_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    LStatus = QStringLiteral("Upload erfolgt...");
    setzeSanduhr();
    qint64 anzahl = 0;
    std::vector<QString> namen;
    for (const ListenZeile& z : pool.List5)
        if (z.haken)
            namen.push_back(eintragsName(z.text));
    anzahl = static_cast<qint64>(namen.size());
    List7.clear();
    List7Index = -1;
    Picture2 = Fortschritt{0, anzahl, 0x00FF00, Picture2.sichtbar};
    zeichne();
    int fertig = 0;
    for (const QString& name : namen) {
        ++fertig;
        if (!istEinfacherDateiname(name)) {
            schreibProt(QStringLiteral("F:C1:kein einfacher Dateiname ") + name);
        } else {
            QString lokal = lokalerPfad(name), entfernt = name, ordner = QStringLiteral("bauteile"), leer;
            int32_t a = 0, c = 0;
            const int32_t r = UploadDatei(lokal, entfernt, ordner, a, leer, c);
            if (r != 0) {
                QString grund;
                // Each uploaded file is fetched back over the local one, and its line shows that
                // result. No expected length is passed: the server list in memory still describes
                // the file before the upload.
                const qint64 n = ladeBauteil(name, nullptr, nullptr, &grund);
                List7 << ladeZeile(name, n, grund);
            } else {
                List7 << name + QStringLiteral("konnte nicht hochgeladen werden");
            }
        }
        // While List7 is empty, as after a first name that was passed over, this gives -1, the
        // same value as at the start.
        List7Index = static_cast<int>(List7.size()) - 1;
        Picture2.bis = fertig;
        zeichne();
    }
    Picture2.bis = 0;
    LStatus.clear();
    setzeNormalZeiger();
    zeichne();
    // Counts attempts, not successes, so this message means that no entry was ticked.
    if (fertig == 0) {
        zeigMsgBoxCode(NichtsZuTunText, msgCode::OkOnly, programmTitel());
        return;
    }
    Command4_Click();
    lauf();
}

// Makes the unticked entries of the upload list the private files. The names come from List5
// alone, so one that was private before but has no line there is not written. The run afterwards
// reads the file back and marks the entries.
void PoolEditorLogik::Command14_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    platform::TextFileWriter w;
    for (const ListenZeile& z : pool.List5)
        if (!z.haken)
            w.line(eintragsName(z.text));
    if (!w.save(PrivateFilesDatei))
        schreibProt(QStringLiteral("F:Command14:") + w.errorString());
    lauf();
}

// Deletes the local copies of the ticked upload entries; the server is not touched. Names that are
// no plain file names and files that do not exist are passed over without a line.
void PoolEditorLogik::Command15_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    if (zeigMsgBoxCode(LoeschFrage, msgCode::YesNo, programmTitel()) != platform::Yes)
        return;
    // Only a file really removed counts; one that could not be removed is named with its reason.
    int anzahl = 0;
    QStringList nichtGeloescht;
    for (const ListenZeile& z : pool.List5) {
        if (!z.haken)
            continue;
        // Only a plain file name is deleted.
        const QString name = eintragsName(z.text);
        if (!istEinfacherDateiname(name))
            continue;
        const QString pfad = lokalerPfad(name);
        if (!existiertDatei(pfad))
            continue;
        QString fehler;
        if (platform::removeFileChecked(platform::resolvePath(pfad), &fehler)) {
            ++anzahl;
            List7 << name + QStringLiteral(" gelöscht");
        } else {
            schreibProt(QStringLiteral("f:trytokill:") + pfad + QLatin1Char(':') + fehler);
            nichtGeloescht << name + QStringLiteral(": ") + fehler;
            List7 << name + QStringLiteral(" nicht gelöscht: ") + fehler;
        }
        List7Index = static_cast<int>(List7.size()) - 1;
    }
    // Nothing was removed and nothing failed, so the folder is unchanged and neither a message nor
    // a new comparison is needed.
    if (anzahl == 0 && nichtGeloescht.isEmpty())
        return;
    QString text = QStringLiteral("Es wurden ") + zahlTextL(anzahl) + QStringLiteral(" Dateien gelöscht");
    if (!nichtGeloescht.isEmpty())
        text += QStringLiteral("\r\n") + NichtGeloeschtText + QStringLiteral("\r\n") + nichtGeloescht.join(QStringLiteral("\r\n"));
    zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel());
    lauf();
}

void PoolEditorLogik::Command12_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    pruefeGleichheit();
}

bool PoolEditorLogik::checkServerGleich(const QString& name)
{
    const QString dummy = QStringLiteral("dummy.dat");
    trytokill(dummy);
    if (!istEinfacherDateiname(name))
        return false;
    Abweisung abweisung;
    OpenURLSaveFile(serverPfad(name), dummy, ZugangSystem, &abweisung);
    // A refusal is only collected here; pruefeGleichheit tells them all at once at its end.
    if (abweisung.liegtVor())
        pruefAbweisungen_ << abweisung.meldung;
    return dateienGleich(lokalerPfad(name), dummy);
}

// Settles the entries the comparison left unsure by comparing the real files. It does not test
// aktion_, because besides Command12_Click the pool starts it through gleichheitsPruefung, also in
// the middle of a run.
void PoolEditorLogik::pruefeGleichheit()
{
    const bool vorher = pool.PruefungLaeuft;
    pool.PruefungLaeuft = true;
    LStatus = QStringLiteral("Prüfung...");
    setzeSanduhr();
    int gleich = 0, ungleich = 0;
    List7.clear();
    List7Index = -1;
    const qint64 n = static_cast<qint64>(pool.UListFiles.size());
    Picture2 = Fortschritt{0, n, 0x00FF00, true};
    zeichne();
    QStringList neu;
    pruefAbweisungen_.clear();
    // The size is asked again on each pass, as the list may have become shorter during a fetch.
    for (qint64 a = 0; a < n && a < static_cast<qint64>(pool.UListFiles.size()); ++a) {
        // Indices, not references: the fetch below lets events run.
        if (pool.UListFiles[static_cast<size_t>(a)].Flags == 128) {
            const QString name = pool.UListFiles[static_cast<size_t>(a)].Name;
            if (checkServerGleich(name)) {
                PoolEintrag& e = pool.UListFiles[static_cast<size_t>(a)];
                List7 << name + QStringLiteral(" sind echt gleich");
                neu << gleichZeile(e);
                e.Flags = 8;
                ++gleich;
            } else {
                List7 << name + QStringLiteral(" sind ungleich");
                ++ungleich;
            }
            List7Index = static_cast<int>(List7.size()) - 1;
        }
        Picture2.bis = a + 1;
        zeichne();
    }
    if (!neu.isEmpty()) {
        // Appended: the lines already there stay as they are.
        QByteArray alt;
        if (existiertDatei(EqualFilesDatei))
            platform::readFileBytes(platform::resolvePath(EqualFilesDatei), alt);
        platform::TextFileWriter w;
        for (const QString& z : neu)
            w.line(z);
        QString fehler;
        // Old and new content are written in one atomic step, so a failed write leaves the
        // existing file as it was.
        if (!platform::writeFileAtomic(platform::resolvePath(EqualFilesDatei), alt + w.bytes(), &fehler))
            schreibProt(QStringLiteral("F:Command12:") + fehler);
    }
    LStatus.clear();
    setzeNormalZeiger();
    Picture2.bis = 0;
    Picture2.sichtbar = false;
    meldeAbweisungen(pruefAbweisungen_);
    pruefAbweisungen_.clear();
    // Runs while PruefungLaeuft is still set, so the display can tell that a check is under way;
    // the former value comes back only at the end.
    pool.listenAnzeige();
    // The two tests are separate. With 3 equal and none different only the second message comes,
    // with 2 different and none equal only the first, with its upload hint, and with a mixed
    // result neither.
    if (gleich == 0) {
        QString t = QStringLiteral("Admin: Es wurden keine weiteren Dateien als gleich erkannt");
        if (ungleich != 0)
            t += QStringLiteral("\r\nEs ist evtl ein Upload auf den Server erforderlich");
        zeigMsgBoxCode(t, msgCode::OkOnly, programmTitel());
    }
    if (ungleich == 0)
        zeigMsgBoxCode(QStringLiteral("Admin: Es wurden alle ") + zahlTextL(gleich) +
                           QStringLiteral(" Dateien als gleich erkannt\r\nKeine Aktion erforderlich"),
                       msgCode::OkOnly, programmTitel());
    pool.PruefungLaeuft = vorher;
    zeichne();
}

void PoolEditorLogik::Command3_Click()
{
    // Form_Load starts at 6540, so the first click widens to 25620; after that the width changes
    // between 13395 and 25620.
    if (Breite >= 25000) {
        Breite = 13395;
        Command3Text = QStringLiteral(">>");
    } else {
        Breite = 25620;
        Command3Text = QStringLiteral("<<");
    }
    zeichne();
}

void PoolEditorLogik::Command5_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    pool.holServerListe();
}

void PoolEditorLogik::Command9_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    pool.holUserListe();
}

// Measures the reading of the local folder together with the building of the user list and shows
// the difference in ticks.
void PoolEditorLogik::Command6_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    const int64_t t = platform::tickCount();
    pool.holLokaleDateien(&pool.flx[1]);
    pool.bauUserListeNull();
    zeigMsgBoxCode(zahlTextL(static_cast<int64_t>(platform::tickCount() - t)), msgCode::OkOnly, programmTitel());
}

void PoolEditorLogik::Timer1_Timer()
{
    Labe1 = QStringLiteral("SFilesz") + zahlTextL(static_cast<int64_t>(pool.SFiles.size()));
    Label2 = QStringLiteral("SListFilesz") + zahlTextL(static_cast<int64_t>(pool.SListFiles.size()));
    Label3 = QStringLiteral("UFilesz") + zahlTextL(static_cast<int64_t>(pool.UFiles.size()));
    Label4 = QStringLiteral("UListFilesz") + zahlTextL(static_cast<int64_t>(pool.UListFiles.size()));
    Label5 = zahlTextL(static_cast<int64_t>(pool.List1.size())) + zahlTextL(static_cast<int64_t>(pool.List2.size()));
}

// Keeps the box and the pool's stamp the same. No comparison is started; the new stamp counts from
// the next one.
void PoolEditorLogik::Text1_Change(const QString& text)
{
    Text1 = text;
    pool.Referenzstempel = text;
}

void PoolEditorLogik::List3_Click(int index)
{
    if (index >= 0 && index < List3.size())
        Caption = List3[index];
}

// Position, counted from 1, of the first character of a that is not in b, or 0 if there is none:
// "12a4" with the digits as b gives 3. An empty a gives 0.
int32_t PoolEditorLogik::sucheNicht(const QString& a, const QString& b)
{
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!b.contains(a[i]))
            return static_cast<int32_t>(i + 1);
    return 0;
}

// The counterpart of sucheNicht: position, counted from 1, of the first character of a that does
// occur in b. "ab;c" with ";" gives 3; 0 means no match.
int32_t PoolEditorLogik::sucheErst(const QString& a, const QString& b)
{
    for (qsizetype i = 0; i < a.size(); ++i)
        if (b.contains(a[i]))
            return static_cast<int32_t>(i + 1);
    return 0;
}

} // namespace net

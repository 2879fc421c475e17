#include "ProjektListe.h"
#include "DachDatei.h"
#include "DachExport.h"
#include "DachWechsel.h"
#include "ProjektDatei.h"
#include "ProjektDienste.h"
#include "ProjektLoeschen.h"
#include "ProjektSperre.h"
#include "ProjectState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Sortieren.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace project {

namespace {

// Tells what a start settled of work a crash cut off: the heading, then a line each; a
// warning where something stays as it is (bleibt), else a note. Nothing where nothing was settled.
void meldeUnterbrochen(const QString& kopf, const QStringList& zeilen, bool bleibt)
{
    if (!zeilen.isEmpty())
        platform::ui().messageBox(kopf + QLatin1Char('\n') + zeilen.join(QLatin1Char('\n')), platform::MsgButtons::Ok,
                                  bleibt ? platform::MsgIcon::Exclamation : platform::MsgIcon::Information, QString(), 1);
}


const QString Gesperrt = QStringLiteral(" Projekt gesperrt");
// A project folder without its projekt.pro: nobody holds it, but it is no project either.
const QString OhneProjektdatei = QStringLiteral(" ohne Projektdatei");

QString projekteOrdner() { return core::einstellungen().NetzWerkPfad + QStringLiteral("projekte"); }

// Entries (files and folders) of a folder without "." and "..", hidden ones left out as the
// file listing of the data folder always did; sorted by name. With ordner set, the names of the
// folders among them.
QStringList eintraege(const QString& ordner, QSet<QString>* ordnerNamen = nullptr)
{
    const QString p = platform::resolvePath(ordner);
    std::vector<platform::Ordnereintrag> liste;
    if (!platform::listeOrdner(p.isEmpty() ? QStringLiteral(".") : p, liste))
        return {};
    QStringList namen;
    for (const platform::Ordnereintrag& e : liste) {
        if (e.versteckt())
            continue;
        namen << e.name;
        if (ordnerNamen && e.ordner)
            ordnerNamen->insert(e.name);
    }
    platform::sortiereNamen(namen);
    return namen;
}

void keinProjekt()
{
    dienste().setzeKeinprojekt();
    state().projekt.Projektnummer = 0;
    state().projekt.Dirty = 0;
}

} // namespace

QString vierStellig(int64_t n)
{
    if (n < 0 || n > 9999)
        return QString::number(n);
    return zahlTextL(n + 10000).right(4);
}

int32_t projektNrAusName(const QString& name)
{
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    return zahlLong((punkt >= 0 ? name.left(punkt) : name).mid(3));
}

int32_t dachNrAusName(const QString& name)
{
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    return zahlLong((punkt >= 0 ? name.left(punkt) : name).mid(4));
}

bool istProjektEintrag(const QString& name)
{
    const QString g = name.toUpper();
    return g != QLatin1String("PRO-1") && !g.startsWith(QLatin1String("PRO0"));
}

void fuelleProjektListe(int sortmode)
{
    State& s = state();
    s.Combo1.clear();
    s.Combo1ListIndex = -1;
    verschiebeAlteProjektdateien();
    // An import into a new project cut off before its folder moved in: finished or taken back
    // before the projects are listed, so that the project is listed once and no hidden one stays.
    bool importBleibt = false;
    const QStringList importe = raeumeAbgebrochenenProjektImportAuf(&importBleibt);
    meldeUnterbrochen(importMeldungKopf(importe), importe, importBleibt);

    struct Eintrag {
        int32_t n = 0;
        QString gezeigt;
    };
    std::vector<Eintrag> liste;
    QStringList keys;
    // One entry per project number: its folder, or where it has none, the first other entry of
    // that number (a stray file is listed as such). An old-layout file the conversion left beside
    // the folder ("pro1.alt.pro") is the project's old copy, no project of its own.
    QSet<QString> ordnerNamen;
    const QStringList namen = eintraege(projekteOrdner(), &ordnerNamen);
    std::set<int32_t> mitOrdner;
    for (const QString& e : namen)
        if (ordnerNamen.contains(e) && istProjektEintrag(e))
            mitOrdner.insert(projektNrAusName(e));
    std::set<int32_t> gelistet;
    for (const QString& e : namen) {
        if (!istProjektEintrag(e))
            continue;
        const int32_t nr = projektNrAusName(e);
        if ((mitOrdner.count(nr) != 0 && !ordnerNamen.contains(e)) || !gelistet.insert(nr).second)
            continue;
        Eintrag en;
        en.n = nr;
        int gesperrt = 0;
        QString name;
        ladeProjektHeaderNeu(en.n, gesperrt, name);
        if (gesperrt != 0 && en.n == s.projekt.Projektnummer) {
            // Our own open project.
            gesperrt = 0;
            name = s.projekt.Name;
        }
        en.gezeigt = gesperrt == 1 ? Gesperrt : gesperrt == 2 ? OhneProjektdatei : name;
        if (sortmode == 0)
            keys.append(gesperrt != 0 ? en.gezeigt : name.left(1).toUpper() + name.mid(1));
        else
            keys.append(gesperrt != 0 ? vierStellig(en.n) : QStringLiteral("9") + vierStellig(en.n));
        liste.push_back(en);
    }

    std::vector<int32_t> reihe(liste.size());
    std::iota(reihe.begin(), reihe.end(), 0);
    sortiere(0, static_cast<int32_t>(keys.size()) - 1, keys, sortmode == 0 ? 1 : 3, 1, reihe);

    s.FreierProjektIndex = -1;
    for (size_t k = 0; k < reihe.size(); ++k) {
        const Eintrag& en = liste[static_cast<size_t>(reihe[k])];
        s.Combo1.append(vierStellig(en.n) + QLatin1Char(' ') + en.gezeigt);
        if (!en.gezeigt.contains(QLatin1String("gesperrt")) && en.gezeigt != OhneProjektdatei &&
            en.n != s.projekt.Projektnummer)
            s.FreierProjektIndex = static_cast<int32_t>(k);
    }
    dienste().projektListeGeaendert();
}

void erneuereSperrmarken()
{
    State& s = state();
    bool geaendert = false;
    for (QString& eintrag : s.Combo1) {
        if (!eintrag.endsWith(Gesperrt))
            continue;
        const int32_t n = fuehrendeZahlLong(eintrag);
        int gesperrt = 0;
        QString name;
        ladeProjektHeaderNeu(n, gesperrt, name);
        if (gesperrt == 0) {
            eintrag = vierStellig(n) + QLatin1Char(' ') + name;
            geaendert = true;
        }
    }
    if (geaendert)
        dienste().projektListeGeaendert();
}

int32_t projektListenPosition(int32_t n)
{
    const QStringList& liste = state().Combo1;
    if (n <= 0)
        return -1;
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (fuehrendeZahlLong(liste[i]) == n)
            return static_cast<int32_t>(i);
    return -1;
}

void waehleProjekt(int32_t k)
{
    State& s = state();
    s.Combo1ListIndex = (k >= 0 && k < s.Combo1.size()) ? k : -1;
    dienste().projektListeGeaendert();
    Combo1Click();
}

namespace {

// The list selects the open project again and names it as its record in memory does.
void bleibImOffenenProjekt()
{
    State& s = state();
    const int32_t k = projektListenPosition(s.projekt.Projektnummer);
    if (k >= 0)
        s.Combo1[k] = vierStellig(s.projekt.Projektnummer) + QLatin1Char(' ') + s.projekt.Name;
    s.Combo1ListIndex = k;
    dienste().projektListeGeaendert();
}

QString gesperrtMeldung(const QString& eintrag)
{
    return QStringLiteral("Bitte ein anderes Projekt laden - das gerade gewählte '") + eintrag +
           QStringLiteral("' ist durch einen anderen Benutzer gesperrt!");
}

} // namespace

void Combo1Click()
{
    State& s = state();
    ProjektDienste& d = dienste();
    const int32_t gewaehlt = s.Combo1ListIndex;
    if (s.Combo1Ignorieren)
        return;
    const QString comboText = s.Combo1.value(gewaehlt);
    const int32_t n = fuehrendeZahlLong(comboText);
    const int32_t offen = s.projekt.Projektnummer;
    const int32_t warDach = s.dach.DachNummer;
    if (n == offen) {
        // Nothing leaves: a roof or record that could not be saved stays marked changed.
        if (d.dachGeaendert())
            d.savedach();
        projektsatzSichern();
    } else {
        if (const QString ohne = n > 0 ? ordnerOhneProjektdatei(n) : QString(); !ohne.isEmpty()) {
            // No project to open: nothing leaves, and the planner learns what the folder holds,
            // not that a colleague holds it.
            schreibProt(QStringLiteral("Combo1Click: Projekt ohne Projektdatei:") + projektOrdner(n));
            zeigMeldung(QStringLiteral("Das Projekt ") + vierStellig(n) +
                        QStringLiteral(" kann nicht geöffnet werden. ") + ohne);
            if (gewaehlt >= 0 && gewaehlt < s.Combo1.size())
                s.Combo1[gewaehlt] = vierStellig(n) + QLatin1Char(' ') + OhneProjektdatei;
            if (offen > 0) {
                bleibImOffenenProjekt();
                return;
            }
            s.Combo1ListIndex = -1;
            d.projektListeGeaendert();
            return;
        }
        if (offen > 0 && n > 0 && pruefeSperre(projektDateiPfad(n)) == SperrZustand::Fremd) {
            // Another instance holds the chosen project: the open one stays as it is, with its
            // roof on the desk, and the list marks the chosen one as it is now.
            schreibProt(QStringLiteral("Combo1Click: Projekt ist gesperrt:") + projektDateiPfad(n));
            zeigMeldung(gesperrtMeldung(comboText));
            if (gewaehlt >= 0 && gewaehlt < s.Combo1.size())
                s.Combo1[gewaehlt] = vierStellig(n) + QLatin1Char(' ') + Gesperrt;
            bleibImOffenenProjekt();
            return;
        }
        if (!projektDarfGehen()) {
            // Roof and record stay with their changes, in their project: the list names that
            // project again.
            bleibImOffenenProjekt();
            return;
        }
        // The roof leaves with its project, saved or dropped by the planner: its number names
        // no roof of the next project, so nothing can save it into that project's folder; a
        // dropped record becomes what its file holds.
        dachLoslassen();
        projektsatzLoslassen();
    }
    if (n == 0) {
        entsperreProjekt(QStringLiteral("Entsperre nun letztes Projekt ..."));
        keinProjekt();
        return;
    }
    d.setzeEinprojekt();
    if (n == s.projekt.Projektnummer) {
        schreibProt(QStringLiteral("Kann Projekt nicht doppelt laden"));
        return;
    }
    d.leereListenZeigeDesk();
    // The old project's roof leaves the desk, also for a project without roofs: what shows it
    // (an open list) follows through the statistics step, as for any roof leaving.
    s.dach.DirtyStatistik = 1;

    int q = 0;
    QString text;
    ladeProjektHeader(n, 1, q, text);
    // q = 2: a lock file nobody holds that cannot be taken, told with its reason already.
    if (!text.isEmpty() && q != 2)
        zeigMeldung(QStringLiteral("Bitte die Projektangaben überprüfen !") + text);
    if (q != 0) {
        if (q == 1)
            zeigMeldung(gesperrtMeldung(comboText));
        if (s.projekt.Projektnummer > 0) {
            // Taken meanwhile by another instance (or its lock file cannot be taken): the open
            // project stays, its roofs listed and the roof that was on the desk loaded again as
            // its file holds it.
            if (q == 1 && gewaehlt >= 0 && gewaehlt < s.Combo1.size())
                s.Combo1[gewaehlt] = vierStellig(n) + QLatin1Char(' ') + Gesperrt;
            bleibImOffenenProjekt();
            s.projekt.Combo1index = s.Combo1ListIndex;
            fuelleDachListe();
            const int32_t k = dachListenPosition(warDach);
            if (s.Combo2.isEmpty())
                d.versteckeDesk();
            else
                waehleDach(k >= 0 ? k : static_cast<int32_t>(s.Combo2.size()) - 1);
            d.leftBarFokus();
            return;
        }
        fuelleProjektListe(0);
        if (s.FreierProjektIndex == -1 || s.FreierProjektIndex == gewaehlt)
            zeigMeldung(QStringLiteral("Kein freies Projekt - bitte ein neues Projekt anlegen !"));
        else
            waehleProjekt(s.FreierProjektIndex);
        // The locked project was not opened; without a project open before, the window goes
        // back to the state without a project.
        if (s.projekt.Projektnummer <= 0) {
            keinProjekt();
            return;
        }
    }
    s.projekt.Combo1index = s.Combo1ListIndex;
    // The project is ours now: an entry that the last scan marked as held by an instance that
    // has ended since names it.
    if (const QString e = s.Combo1.value(s.Combo1ListIndex);
        e.endsWith(Gesperrt) && fuehrendeZahlLong(e) == s.projekt.Projektnummer)
        bleibImOffenenProjekt();
    fuelleDachListe();
    if (s.Combo2.isEmpty()) {
        // No roof is current in a project without roofs (the old roof left above).
        d.versteckeDesk();
    } else {
        waehleDach(static_cast<int32_t>(s.Combo2.size()) - 1);
    }
    if (d.planFensterGeladen())
        d.planFensterAnpassen();
    d.leftBarFokus();
}

namespace {

// Roofs whose last save was interrupted: a journal in the roof's folder, or a roof file moved
// aside or not yet moved in ("dach<D>.dac.alt", "dach<D>.dac.neu"). A roof file that is a
// folder is a roof as well; loading it reports it.
std::set<int32_t> unterbrocheneDaecher(const QString& ordner, std::set<int32_t>& alsOrdner)
{
    static const QRegularExpression muster(QStringLiteral("^dach(\\d{1,9})(\\.dac(\\.neu|\\.alt)?)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    std::set<int32_t> nummern;
    std::vector<platform::Ordnereintrag> liste;
    platform::listeOrdner(ordner, liste);
    for (const platform::Ordnereintrag& fi : liste) {
        if (fi.versteckt())
            continue;
        const auto m = muster.match(fi.name);
        if (!m.hasMatch())
            continue;
        const int32_t nr = m.captured(1).toInt();
        if (nr < 1)
            continue;
        if (m.captured(2).isEmpty()) {
            if (fi.ordner && dachsicherungUnterbrochen(state().projekt.Projektnummer, nr))
                nummern.insert(nr);
        } else if (!m.captured(3).isEmpty()) {
            nummern.insert(nr);
        } else if (fi.ordner) {
            alsOrdner.insert(nr);
        }
    }
    return nummern;
}

} // namespace

void fuelleDachListe()
{
    State& s = state();
    s.Combo2.clear();
    s.Combo2ListIndex = -1;
    s.projekt.Dachz = 0;
    s.projekt.DachNr.assign(1, 0);

    const int32_t p = s.projekt.Projektnummer;
    const QString ordner = projektOrdner(p);
    // An import cut off before its roof was whole: finished or taken back before the roofs are
    // counted, so that no half roof is listed and its number is free again.
    bool importBleibt = false;
    const QStringList importe = raeumeAbgebrochenenImportAuf(p, &importBleibt);
    meldeUnterbrochen(importMeldungKopf(importe), importe, importBleibt);
    // A renumbering cut off between the renames of one roof: that roof is made whole under one
    // number before the roofs are counted. One that stays split is left out, told once.
    std::vector<int32_t> ausgelassen;
    bool umzugBleibt = false;
    const QStringList umzug = stelleUmnummerierungFertig(p, &ausgelassen, &umzugBleibt);
    meldeUnterbrochen(QStringLiteral("Beim letzten Mal wurde das Umnummerieren der Dächer unterbrochen:"), umzug, umzugBleibt);
    const auto weggelassen = [&ausgelassen](int32_t nr) {
        return std::find(ausgelassen.begin(), ausgelassen.end(), nr) != ausgelassen.end();
    };
    // Saves that a crash interrupted are settled before the roofs are counted, so that such a
    // roof is listed and its number is never given to a new roof. One that cannot be settled
    // is listed all the same and reported.
    std::set<int32_t> alsOrdner;
    std::set<int32_t> belegt;
    QStringList meldungen;
    // What was settled, roof by roof, told in the same one message.
    QStringList hinweise;
    for (const int32_t nr : unterbrocheneDaecher(ordner, alsOrdner)) {
        QString fehler;
        QString hinweis;
        const bool gesichert = stelleDachsicherungFertig(p, nr, &fehler, nullptr, &hinweis);
        if (!hinweis.isEmpty())
            hinweise.append(hinweis);
        if (!gesichert) {
            meldungen.append(fehler);
            belegt.insert(nr);
        } else if (!platform::fileExists(dachDateiPfad(p, nr))) {
            // A roof file aside or half written without a journal: not ours to choose.
            const QString aussen = platform::fileExists(dachDateiPfad(p, nr) + QStringLiteral(".alt"))
                                       ? dachDateiPfad(p, nr) + QStringLiteral(".alt")
                                       : dachDateiPfad(p, nr) + QStringLiteral(".neu");
            if (platform::fileExists(aussen) || QFileInfo::exists(platform::resolvePath(aussen))) {
                meldungen.append(QStringLiteral("Die Dachdatei ") + platform::toSlashes(dachDateiPfad(p, nr)) +
                                 QStringLiteral(" fehlt; es gibt nur ") + platform::toSlashes(aussen) +
                                 QStringLiteral(". Das Dach wurde nicht verändert."));
                belegt.insert(nr);
            }
        }
    }
    for (const int32_t nr : alsOrdner)
        belegt.insert(nr);

    QStringList keys;
    QStringList items;
    auto eintrag = [&](int32_t dnr, const QString& name) {
        items.append(zahlTextL(dnr) + (name.isEmpty() ? QStringLiteral(" Dach") : QLatin1Char(' ') + name));
        keys.append(zahlTextL(dnr));
        ++s.projekt.Dachz;
        s.projekt.DachNr.push_back(dnr);
    };
    const QStringList dateien = platform::matchingFiles(ordner + QStringLiteral("\\*.dac"));
    for (const QString& datei : dateien) {
        const int32_t dnr = dachNrAusName(QFileInfo(datei).fileName());
        belegt.erase(dnr);
        if (!weggelassen(dnr))
            eintrag(dnr, dachNameAusDatei(datei));
    }
    for (const int32_t dnr : belegt)
        if (!weggelassen(dnr))
            eintrag(dnr, QString());
    for (const QString& m : meldungen)
        schreibProt(QStringLiteral("F:fuelleDachListe:") + m);
    if (!meldungen.isEmpty() || !hinweise.isEmpty()) {
        const QString kopf = hinweise.isEmpty() ? QString()
                                                : QStringLiteral("Beim letzten Mal wurde das Speichern unterbrochen:\n");
        platform::ui().messageBox(kopf + (hinweise + meldungen).join(QStringLiteral("\n\n")), platform::MsgButtons::Ok,
                                  meldungen.isEmpty() ? platform::MsgIcon::Information : platform::MsgIcon::Exclamation,
                                  QString(), 1);
    }
    std::vector<int32_t> reihe(static_cast<size_t>(items.size()));
    std::iota(reihe.begin(), reihe.end(), 0);
    sortiere(0, static_cast<int32_t>(keys.size()) - 1, keys, 3, 1, reihe);
    for (int32_t i : reihe)
        s.Combo2.append(items[i]);
    dienste().dachListeGeaendert();
}

void waehleDach(int32_t k)
{
    State& s = state();
    s.Combo2ListIndex = (k >= 0 && k < s.Combo2.size()) ? k : -1;
    dienste().dachListeGeaendert();
    dienste().dachGewaehlt(s.Combo2ListIndex);
}

QString dachNameAusDatei(const QString& pfad)
{
    QByteArray bytes;
    if (!platform::readFileBytes(pfad, bytes))
        return {};
    const QString text = platform::fromCp1252(bytes);
    const qsizetype pos = text.indexOf(QLatin1String("Name;"));
    if (pos < 0)
        return {};
    const qsizetype start = pos + 6;
    const qsizetype ende = start <= text.size() ? text.indexOf(QLatin1Char('"'), start) : -1;
    if (ende < 0)
        return {};
    return text.mid(start, ende - start);
}

int32_t projektnummerBelegt(int32_t n) { return existiertDatei(projektDateiPfad(n)) ? n : -1; }

int32_t freieProjektnummer()
{
    for (int32_t n = 1; n <= 9999; ++n)
        if (!platform::eintragDa(projektOrdner(n)) && projektnummerBelegt(n) == -1)
            return n;
    return -1;
}

QString ordnerOhneProjektdatei(int32_t n)
{
    const QString ordner = projektOrdner(n);
    const QFileInfo fi(platform::resolvePath(ordner));
    if (existiertDatei(projektDateiPfad(n)) || (!fi.exists() && !fi.isSymLink()))
        return {};
    QString inhalt;
    if (fi.isSymLink()) {
        inhalt = QStringLiteral("ist ein Verweis");
    } else if (!fi.isDir()) {
        inhalt = QStringLiteral("ist eine Datei");
    } else {
        // Every entry counts, hidden ones too: a half finished import is something as well. A
        // roof is named once for its file, folder and picture.
        static const QRegularExpression dachMuster(QStringLiteral("^dach(\\d{1,9})(\\.dac|\\.jpg)?$"),
                                                   QRegularExpression::CaseInsensitiveOption);
        std::map<int32_t, QString> daecher;
        int32_t andere = 0;
        std::vector<platform::Ordnereintrag> liste;
        platform::listeOrdner(fi.filePath(), liste);
        for (const platform::Ordnereintrag& eintrag : liste) {
            const QString& name = eintrag.name;
            const auto m = dachMuster.match(name);
            const int32_t nr = m.hasMatch() ? m.captured(1).toInt() : 0;
            if (nr < 1) {
                ++andere;
                continue;
            }
            QString& dachName = daecher[nr];
            if (m.captured(2).compare(QLatin1String(".dac"), Qt::CaseInsensitive) == 0)
                dachName = dachNameAusDatei(ordner + QLatin1Char('\\') + name);
        }
        QStringList teile;
        if (!daecher.empty()) {
            QStringList genannt;
            for (const auto& [nr, name] : daecher)
                genannt << QStringLiteral("Dach ") + QString::number(nr) +
                               (name.isEmpty() ? QString() : QStringLiteral(" \"") + name + QLatin1Char('"'));
            const QString wort = daecher.size() == 1 ? QStringLiteral(" Dach (") : QStringLiteral(" Dächer (");
            teile << QString::number(daecher.size()) + wort + genannt.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        if (andere > 0) {
            const QString weitere = daecher.empty() ? QString()
                                    : andere == 1   ? QStringLiteral(" weiteren")
                                                    : QStringLiteral(" weitere");
            teile << QString::number(andere) + weitere +
                         (andere == 1 ? QStringLiteral(" Eintrag") : QStringLiteral(" Einträge"));
        }
        inhalt = teile.isEmpty() ? QStringLiteral("ist leer")
                                 : QStringLiteral("enthält ") + teile.join(QStringLiteral(" und "));
    }
    return QStringLiteral("Der Ordner ") + platform::toSlashes(ordner) +
           QStringLiteral(" hat keine Projektdatei (projekt.pro) und ") + inhalt + QLatin1Char('.');
}

int32_t zaehleProjekte() { return static_cast<int32_t>(eintraege(projekteOrdner()).size()); }

int32_t zaehleDaecher()
{
    int32_t summe = 0;
    for (const QString& e : eintraege(projekteOrdner()))
        summe += zaehleDaecherImOrdner(projekteOrdner() + QLatin1Char('\\') + e + QLatin1Char('\\'));
    return summe;
}

int32_t zaehleDaecherImOrdner(const QString& pfad)
{
    QString p = pfad;
    while (p.endsWith(QLatin1Char('\\')) || (p.size() > 1 && p.endsWith(QLatin1Char('/'))))
        p.chop(1);
    const QStringList liste = eintraege(p);
    return static_cast<int32_t>(std::count_if(liste.begin(), liste.end(), istDachordner));
}

bool istDachordner(const QString& name)
{
    return name.left(4).toUpper() == QLatin1String("DACH") && !name.contains(QLatin1Char('.'));
}

QStringList alteProjektdateien(int32_t n)
{
    QStringList dateien;
    for (const QString& pfad : platform::matchingFiles(projekteOrdner() + QStringLiteral("\\*.pro"))) {
        const QString datei = QFileInfo(pfad).fileName();
        const QString stamm = datei.left(datei.indexOf(QLatin1Char('.')));
        if (istProjektEintrag(stamm) && projektNrAusName(stamm) == n)
            dateien << pfad;
    }
    return dateien;
}

void verschiebeAlteProjektdateien()
{
    QStringList dateien = platform::matchingFiles(projekteOrdner() + QStringLiteral("\\*.pro"));
    // A project's record in the old layout is the file named for it alone ("pro5.pro"); the
    // planner's copies beside it ("pro5.alt.pro") may take the record only where that is missing.
    std::stable_partition(dateien.begin(), dateien.end(),
                          [](const QString& pfad) { return QFileInfo(pfad).fileName().count(QLatin1Char('.')) == 1; });
    for (const QString& alt : dateien) {
        const QString datei = QFileInfo(alt).fileName();
        const QString stamm = datei.left(datei.indexOf(QLatin1Char('.')));
        const QString ordner = projekteOrdner() + QLatin1Char('\\') + stamm;
        const QString ziel = ordner + QStringLiteral("\\projekt.pro");
        QByteArray bytes, zurueck;
        QString fehler;
        // The old file goes only once its copy is in place and reads back the same. The copy is
        // the door's: in the shared projects folder a member's link or a second name of a private
        // file of the planner's is not read, and the copy lets nobody read what the old file did
        // not let him read (a plain read and a save made a team-readable copy of it).
        // Judged before anything is made: a refused old file leaves no empty project folder.
        if (!platform::liesDateiGeprueft(alt, bytes, &fehler)) {
            schreibProt(QStringLiteral("F:verschiebeAlteProjektdateien:") + fehler + QLatin1Char(' ') + alt);
            continue;
        }
        if (!platform::legeOrdnerAn(ordner, false, &fehler)) {
            schreibProt(QStringLiteral("F:verschiebeAlteProjektdateien:Ordner nicht angelegt ") + ordner + QStringLiteral(": ") + fehler);
            continue;
        }
        // Only a project without its record takes the old file, and the record is made exclusively,
        // never over anything that stands at its name (a dangling link too): the planner's own
        // older copy "pro5.alt.pro" or a member's "pro5.pro" beside project 5 replaced the current
        // record, and the old file went after it. Names match without regard to case, so
        // "PRO5.sicher.pro" meets the record in "pro5" as well.
        if (!platform::kopiereDatei(alt, ziel, false, &fehler)) {
            if (platform::eintragDa(ziel))
                schreibProt(QStringLiteral("F:verschiebeAlteProjektdateien:nicht übernommen, ") + platform::resolvePath(ziel) +
                            QStringLiteral(" besteht schon; die alte Datei bleibt: ") + alt);
            else
                schreibProt(QStringLiteral("F:verschiebeAlteProjektdateien:") + fehler + QLatin1Char(' ') + alt);
            continue;
        }
        if (!platform::readFileBytes(ziel, zurueck, &fehler)) {
            schreibProt(QStringLiteral("F:verschiebeAlteProjektdateien:") + fehler + QLatin1Char(' ') + alt);
            continue;
        }
        if (zurueck != bytes) {
            schreibProt(QStringLiteral("F:verschiebeAlteProjektdateien:Kopie fehlerhaft ") + ziel);
            continue;
        }
        if (!platform::entferneDatei(alt, &fehler))
            schreibProt(QStringLiteral("F:verschiebeAlteProjektdateien:nicht gelöscht ") + alt + QStringLiteral(": ") + fehler);
    }
}

} // namespace project

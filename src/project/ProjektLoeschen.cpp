#include "ProjektLoeschen.h"
#include "DachDatei.h"
#include "DachDienste.h"
#include "DachVerwaltungDienste.h"
#include "DachWechsel.h"
#include "ProjectState.h"
#include "ProjektDatei.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "ProjektSperre.h"
#include "core/LangeArbeit.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

namespace project {

namespace {


// The roof folder without its closing "\", and the thumbnail beside it.
QString ordnerVon(int32_t p, int32_t d) { return dachOrdner(p, d).chopped(1); }
QString bildVon(int32_t p, int32_t d) { return ordnerVon(p, d) + QStringLiteral(".jpg"); }

bool ja(const QString& text, const QString& titel, int vorgabe = msgCode::DefaultButton1)
{
    return zeigMsgBoxCode(text, msgCode::YesNo | msgCode::Question | vorgabe, titel) == platform::Yes;
}

// Leaves the current project for the state without a project: a changed roof and project
// record are saved as opening another project would do, the lock is released, the roof list
// emptied. False when either could not be saved and the planner kept them: nothing was left.
bool verlasseProjekt()
{
    if (!projektDarfGehen())
        return false;
    projektLoslassen();
    return true;
}

} // namespace

void projektLoslassen()
{
    State& s = state();
    ProjektDienste& d = dienste();
    // Saved or dropped by the planner before (projektDarfGehen): nothing is written here, also
    // not the record in memory, whose changes the planner let go where its save failed.
    projektsatzLoslassen();
    entsperreProjekt(QStringLiteral("Entsperre nun letztes Projekt ..."));
    d.setzeKeinprojekt();
    s.projekt.Projektnummer = 0;
    s.projekt.Dirty = 0;
    s.projekt.Dachz = 0;
    s.projekt.DachNr.assign(1, 0);
    dachLoslassen();
    s.Combo2.clear();
    s.Combo2ListIndex = -1;
    d.dachListeGeaendert();
}

namespace {

// Deletes what was held for good, a folder with everything in it; false with the reason when
// something stayed. A link in the folder's place goes as the link: nothing it leads to is
// touched. Whatever stands at its name by now in its stead stays.
bool loescheEndgueltig(const platform::GehaltenerEintrag& halt, QString* fehler)
{
    return platform::entferneEintrag(halt, fehler);
}

// Removes a file when it is there, a link as the link; false with the reason when it stays.
bool entferneDatei(const QString& pfad, QString* fehler)
{
    QString grund;
    if (platform::entferneDatei(pfad, &grund))
        return true;
    if (fehler)
        *fehler = pfad + QStringLiteral(": ") + grund;
    return false;
}

} // namespace

// ---- Projects ---------------------------------------------------------------------------

void m_projekt_loeschenClick()
{
    State& s = state();
    const int32_t n = s.projekt.Projektnummer;
    if (n <= 0) {
        zeigMeldung(QStringLiteral("Es muß zuerst ein Projekt geladen werden, um es zu löschen !"));
        return;
    }
    int32_t pos = projektListenPosition(n);
    if (pos < 0)
        pos = s.projekt.Combo1index;

    if (loeschProjekt(n) == 1) {
        s.Combo1.removeIf([n](const QString& e) { return fuehrendeZahlLong(e) == n; });
        waehleProjekt(s.Combo1.isEmpty() ? -1 : 0);
        return;
    }
    // Not deleted: after leaving it for the deletion, the project is opened again.
    if (s.projekt.Projektnummer != n && pos >= 0)
        waehleProjekt(pos);
}

int loeschProjekt(int32_t n)
{
    if (n <= 0)
        return 0;
    // What goes is held before the first question: the project's folder and the old-layout copies
    // the next start would make the project from again. Whoever may write the projects folder may
    // put another folder at the project's name while the planner answers; only what was chosen
    // goes, into the trash or for good.
    struct Teil {
        QString pfad;
        platform::GehaltenerEintrag halt;
        QString fehler;   // why it cannot be held
    };
    std::vector<Teil> teile;
    for (const QString& pfad : QStringList{projektOrdner(n)} + alteProjektdateien(n)) {
        Teil t{pfad, {}, {}};
        platform::halteEintrag(pfad, t.halt, &t.fehler);
        teile.push_back(std::move(t));
    }
    const QString frage = QStringLiteral("Soll das Projekt ") + zahlTextL(n);
    if (!ja(frage + QStringLiteral(" wirklich komplett mit allen Dächern gelöscht werden?"), QStringLiteral("Frage")))
        return 0;
    if (!ja(QStringLiteral("Die Löschen ist nicht rückgängig zu machen und betrifft ALLE Dächer dieses Projekts") + CrLf +
                frage + QStringLiteral(" also wirklich komplett mit allen Dächern gelöscht werden?"),
            QStringLiteral("Frage")))
        return 0;

    // The project is left first, so that its lock is released before its folder goes.
    if (state().projekt.Projektnummer == n && !verlasseProjekt())
        return 0;

    // Into the trash, each part only while its name still names it; a part that stands elsewhere
    // now (another entry at its name) is not the planner's choice and stays.
    const auto inDenKorb = [](Teil& t, QString* grund) {
        if (!t.fehler.isEmpty()) {
            *grund = t.fehler;
            return false;
        }
        if (!platform::eintragDa(t.pfad))
            return true;
        if (!platform::stehtNoch(t.halt)) {
            *grund = platform::andererEintragGrund();
            return false;
        }
        return ordnerInPapierkorb(t.pfad, grund);
    };
    const QString endgueltig = QStringLiteral("Soll das Projekt") + zahlTextL(n) + QStringLiteral(" endgültig gelöscht werden?");
    QString fehler;
    Teil& ordner = teile.front();
    bool gefragt = false;
    if (!inDenKorb(ordner, &fehler)) {
        schreibProt(QStringLiteral("F:loeschProjekt:Papierkorb:") + fehler + QLatin1Char(' ') + ordner.pfad);
        bool weg = false;
        if (ordner.fehler.isEmpty() && fehler != platform::andererEintragGrund()) {
            if (!ja(QStringLiteral("Der Ordner des Projekts") + zahlTextL(n) +
                        QStringLiteral(" kann nicht in den Papierkorb verschoben werden:") + CrLf + fehler + CrLf + endgueltig,
                    QStringLiteral("Frage"), msgCode::DefaultButton2))
                return 0;
            gefragt = true;
            weg = loescheEndgueltig(ordner.halt, &fehler);
        }
        if (!weg) {
            schreibProt(QStringLiteral("F:loeschProjekt:") + fehler + QLatin1Char(' ') + ordner.pfad);
            zeigMeldung(QStringLiteral("Das Projekt") + zahlTextL(n) + QStringLiteral(" konnte nicht gelöscht werden:") + CrLf +
                        fehler);
            return 0;
        }
    }

    // The old copies follow the folder; where the trash refuses one, the planner's word decides.
    QStringList bleiben;
    QStringList abgelehnt;
    std::vector<Teil*> offen;
    for (auto it = teile.begin() + 1; it != teile.end(); ++it) {
        QString grund;
        if (inDenKorb(*it, &grund))
            continue;
        if (it->fehler.isEmpty() && grund != platform::andererEintragGrund()) {
            abgelehnt << QStringLiteral("Die alte Projektdatei ") + platform::toSlashes(it->pfad) +
                           QStringLiteral(" kann nicht in den Papierkorb verschoben werden:") + CrLf + grund;
            offen.push_back(&*it);
        } else {
            bleiben << platform::toSlashes(it->pfad) + QStringLiteral(": ") + grund;
        }
    }
    if (!offen.empty() &&
        (gefragt || ja(abgelehnt.join(CrLf) + CrLf + endgueltig, QStringLiteral("Frage"), msgCode::DefaultButton2))) {
        for (Teil* t : offen)
            if (QString grund; !loescheEndgueltig(t->halt, &grund))
                bleiben << platform::toSlashes(t->pfad) + QStringLiteral(": ") + grund;
    } else {
        for (Teil* t : offen)
            bleiben << platform::toSlashes(t->pfad);
    }
    if (!bleiben.isEmpty()) {
        schreibProt(QStringLiteral("F:loeschProjekt:alte Projektdateien bleiben: ") + bleiben.join(QStringLiteral(", ")));
        zeigMeldung(QStringLiteral("Das Projekt") + zahlTextL(n) +
                    QStringLiteral(" wurde gelöscht, aber diese alten Projektdateien sind geblieben; der nächste Start "
                                   "legt das Projekt aus ihnen wieder an:") +
                    CrLf + bleiben.join(CrLf));
    }
    return 1;
}

bool ordnerInPapierkorb(const QString& pfad, QString* fehler)
{
    const QString p = platform::resolvePath(pfad);
    if (const QFileInfo info(p); !info.exists() && !info.isSymLink()) {
        if (fehler)
            *fehler = QStringLiteral("nicht vorhanden");
        return false;
    }
    QString grund;
    const auto& papierkorb = dachVerwaltungDienste().papierkorb;
    if (papierkorb && papierkorb(p, &grund))
        return true;
    if (fehler)
        *fehler = grund.isEmpty() ? QStringLiteral("kein Papierkorb") : grund;
    return false;
}

// ---- Roofs ------------------------------------------------------------------------------

QString loeschDach(int32_t k)
{
    const int32_t p = state().projekt.Projektnummer;
    if (p <= 0 || k <= 0)
        return QStringLiteral("kein Dach");
    // The folder is emptied from its held descriptor: a link in its place goes as the link, and
    // whatever it leads to stays untouched. Where something stays, the reason names what went
    // and what stayed, so that nobody has to guess what is left of the roof.
    const QString ordner = ordnerVon(p, k);
    const platform::Ordnerleerung leerung = platform::leereOrdner(ordner);
    QStringList weg;
    for (const QString& name : leerung.entfernt)
        weg << ordner + QLatin1Char('\\') + name;
    if (leerung.verweis && leerung.ordnerWeg)
        schreibProt(QStringLiteral("loeschDach: ") + ordner + QStringLiteral(" war ein Verweis, nur er wurde entfernt"));
    if (!leerung.ordnerWeg) {
        QString text = ordner + QStringLiteral(": ") + leerung.fehler;
        if (leerung.verweis)
            text += CrLf + QStringLiteral("An Stelle des Ordners steht ein Verweis; was er erreicht, blieb unberührt.");
        if (!leerung.geblieben.isEmpty())
            text += CrLf + QStringLiteral("Geblieben: ") + leerung.geblieben.join(QStringLiteral(", "));
        if (!weg.isEmpty())
            text += CrLf + QStringLiteral("Entfernt: ") + weg.join(QStringLiteral(", "));
        return text;
    }
    // The roof file of an interrupted save too: left behind it would keep the number taken.
    for (const QString& datei : {dachDateiPfad(p, k), dachDateiPfad(p, k) + QStringLiteral(".neu"),
                                 dachDateiPfad(p, k) + QStringLiteral(".alt"), bildVon(p, k)}) {
        const QFileInfo vorher(platform::resolvePath(datei));
        const bool da = vorher.exists() || vorher.isSymLink();
        QString fehler;
        if (!entferneDatei(datei, &fehler)) {
            QString text = fehler;
            if (!weg.isEmpty())
                text += CrLf + QStringLiteral("Entfernt: ") + weg.join(QStringLiteral(", "));
            return text;
        }
        if (da)
            weg << datei;
    }
    return {};
}

bool istLeererDachordner(const QString& ordner)
{
    const QString p = platform::resolvePath(ordner);
    if (!QFileInfo(p).isDir())
        return true;
    // A folder that cannot be listed is not known to be empty.
    std::vector<platform::Ordnereintrag> liste;
    if (!platform::listeOrdner(p, liste))
        return false;
    return std::none_of(liste.begin(), liste.end(), [](const platform::Ordnereintrag& e) { return e.datei && !e.versteckt(); });
}

// ---- Project-wide refresh ---------------------------------------------------------------

namespace {

// Asks one whole number of the range; 0 when the answer is empty, cancelled, no number or 0,
// which ends the command, told: the planner pressing Enter on an offered 0 (a project without
// roofs offers it) would otherwise see nothing happen.
int32_t frageZahl(const QString& prompt, const QString& vorgabe)
{
    bool abgebrochen = false;
    const QString antwort = platform::ui().inputBox(prompt, QStringLiteral("Eingabe"), vorgabe, &abgebrochen).trimmed();
    const int32_t zahl = abgebrochen || antwort.isEmpty() ? 0 : zahlLong(antwort);
    if (zahl == 0) {
        const QString frage = QStringLiteral("„") + QString(prompt).remove(QLatin1Char(':')) + QStringLiteral("“");
        zeigMeldung(QStringLiteral("Der Projektabgleich wurde nicht begonnen: ") +
                    (abgebrochen        ? QStringLiteral("die Eingabe ") + frage + QStringLiteral(" wurde abgebrochen.")
                     : antwort.isEmpty() ? QStringLiteral("bei ") + frage + QStringLiteral(" wurde keine Nummer angegeben.")
                                        : QStringLiteral("„") + antwort + QStringLiteral("“ ist keine Nummer für ") +
                                              frage + QLatin1Char('.')));
    }
    return zahl;
}

QString daecherText(int32_t n)
{
    return n == 1 ? QStringLiteral("1 Dach") : QString::number(n) + QStringLiteral(" Dächer");
}

bool abgleichLaeuftSchon = false;

} // namespace

void m_ProjektabgleichClick()
{
    if (abgleichLaeuftSchon)
        return;
    State& s = state();
    DachVerwaltungDienste& v = dachVerwaltungDienste();

    int32_t hoechstesProjekt = 0;
    for (const QString& e : s.Combo1)
        hoechstesProjekt = std::max(hoechstesProjekt, fuehrendeZahlLong(e));
    int32_t hoechstesDach = 0;
    for (int32_t i = 1; i <= s.projekt.Dachz && i < static_cast<int32_t>(s.projekt.DachNr.size()); ++i)
        hoechstesDach = std::max(hoechstesDach, s.projekt.DachNr[static_cast<size_t>(i)]);

    const int32_t projektAb = frageZahl(QStringLiteral("Ab welcher Projektnummer:"), QStringLiteral("1"));
    if (projektAb == 0)
        return;
    const int32_t projektBis = frageZahl(QStringLiteral("Bis zu welcher Projektnummer:"), zahlTextL(hoechstesProjekt));
    if (projektBis == 0)
        return;
    const int32_t dachAb = frageZahl(QStringLiteral("Ab welcher Dachnummer:"), QStringLiteral("1"));
    if (dachAb == 0)
        return;
    const int32_t dachBis = frageZahl(QStringLiteral("Bis zu welcher Dachnummer:"), zahlTextL(hoechstesDach));
    if (dachBis == 0)
        return;

    // The roof on the desk leaves first, asked once where its save fails; kept, the run does
    // not start. Every roof the run loads is then its file's and saved by the run itself: a
    // failed save of one ends the run without a question, as nothing of the planner's is at
    // stake but the refresh, which stays on the desk, marked changed.
    if (!dachDarfGehen()) {
        zeigMeldung(QStringLiteral("Der Projektabgleich wurde nicht begonnen: Dach ") + QString::number(s.dach.DachNummer) +
                    QStringLiteral(" konnte nicht gespeichert werden und bleibt mit seinen Änderungen geladen."));
        return;
    }
    if (dienste().dachGeaendert())
        dachLoslassen();

    zeigMeldung(QStringLiteral("Das Programm muß nun offen bleiben, damit die Vorschaubilder korrekt gespeichert werden können !"));

    abgleichLaeuftSchon = true;
    // One long run round the roofs' saves and loads, so that a STOP pressed in one of them
    // ends the refresh too.
    std::optional<core::LangeArbeit> arbeit(std::in_place, QStringLiteral("Projektabgleich"));
    v.zeigStopKnopf(true);
    core::optionen().setzeXCheck(2, 0);
    const int64_t start = platform::tickCount();
    // Set from the first roof on, so that every roof of the run is loaded refreshed.
    s.AbgleichLaeuft = 1;

    // The projects of the range as the list names them now; numbers without a project are skipped.
    std::set<int32_t> projekte;
    for (const QString& e : s.Combo1) {
        const int32_t nr = fuehrendeZahlLong(e);
        if (nr >= projektAb && nr <= projektBis)
            projekte.insert(nr);
    }
    int32_t abgeglichen = 0;
    // The projects with a roof refreshed and saved.
    std::set<int32_t> abgeglicheneProjekte;
    // "Projekt <p>: <why>" for every project of the range the run left out; told at its end.
    QStringList ausgelassen;
    // Why the run ended before its range did; told instead of "Fertig !".
    QString abbruch;
    // "Projekt <p>, Dach <d>: <library Ids>" for every saved roof with components the library
    // no longer holds.
    QStringList ohneBibliothek;
    const auto bisher = [&abgeglichen] {
        return (abgeglichen == 1 ? QStringLiteral(" Bis dahin wurde ") : QStringLiteral(" Bis dahin wurden ")) +
               daecherText(abgeglichen) + QStringLiteral(" abgeglichen und gespeichert.");
    };
    bool stop = false;
    for (const int32_t p : projekte) {
        if (s.projekt.Projektnummer != p) {
            const int32_t pos = projektListenPosition(p);
            if (pos < 0)
                continue;
            // Opening it would only say so, in the middle of the run: it is named at the end.
            if (pruefeSperre(projektDateiPfad(p)) == SperrZustand::Fremd) {
                schreibProt(QStringLiteral("F:m_Projektabgleich:Projekt") + zahlTextL(p) + QStringLiteral(" gesperrt"));
                ausgelassen << QStringLiteral("Projekt ") + QString::number(p) +
                                   QStringLiteral(": von einer anderen Programminstanz geöffnet");
                continue;
            }
            // The roof the project opens with is no roof of the run: it is shown as its file
            // holds it, not refreshed and then left unsaved when it lies outside the range.
            s.AbgleichLaeuft = 0;
            waehleProjekt(pos);
            s.AbgleichLaeuft = 1;
        }
        if (s.projekt.Projektnummer != p) {
            schreibProt(QStringLiteral("F:m_Projektabgleich:Projekt") + zahlTextL(p) + QStringLiteral(" nicht geöffnet"));
            // A roof or project record whose save failed and that the planner kept ends the
            // refresh: every further project would ask again.
            const bool dach = s.dach.Dirty != 0;
            const bool satz = s.projekt.Dirty != 0;
            if (dach || satz) {
                const QString dachText = QStringLiteral("Dach ") + QString::number(s.dach.DachNummer);
                const QString satzText = QStringLiteral("Projekt ") + QString::number(s.projekt.Projektnummer);
                abbruch = QStringLiteral("Der Projektabgleich wurde vor Projekt ") + QString::number(p) +
                          QStringLiteral(" beendet: ") +
                          (dach && satz ? dachText + QStringLiteral(" und ") + satzText +
                                              QStringLiteral(" konnten nicht gespeichert werden und bleiben mit ihren "
                                                             "Änderungen geladen.")
                                        : (dach ? dachText : satzText) +
                                              QStringLiteral(" konnte nicht gespeichert werden und bleibt mit seinen "
                                                             "Änderungen geladen.")) +
                          bisher();
                break;
            }
            ausgelassen << QStringLiteral("Projekt ") + QString::number(p) + QStringLiteral(": konnte nicht geöffnet werden");
            continue;
        }
        if (s.projekt.Dachz < 1)
            ausgelassen << QStringLiteral("Projekt ") + QString::number(p) + QStringLiteral(": hat keine Dächer");
        std::set<int32_t> daecher;
        for (int32_t i = 1; i <= s.projekt.Dachz && i < static_cast<int32_t>(s.projekt.DachNr.size()); ++i) {
            const int32_t nr = s.projekt.DachNr[static_cast<size_t>(i)];
            if (nr >= dachAb && nr <= dachBis)
                daecher.insert(nr);
        }
        for (const int32_t dnr : daecher) {
            // Loaded with the flag set: refreshed from the library.
            SucheundLadeDach(dnr);
            if (s.dach.DachNummer != dnr) {
                schreibProt(QStringLiteral("F:m_Projektabgleich:Dach") + zahlTextL(dnr) + QStringLiteral(" nicht geladen"));
                ausgelassen << QStringLiteral("Projekt ") + QString::number(p) + QStringLiteral(", Dach ") +
                                   QString::number(dnr) + QStringLiteral(": konnte nicht geladen werden");
                continue;
            }
            const QStringList fehlend = s.AbgleichOhneBibliothek;
            if (const auto& info = dachDienste().setzeInfoText)
                info(QStringLiteral("Abgleich Dach") + zahlTextL(s.dach.DachNummer));
            s.dach.Dirty = 1;
            s.dach.DirtyStatistik = 1;
            if (!dienste().savedach()) {
                // Its pictures stay those of its file: no preview of a roof that is not saved.
                abbruch = QStringLiteral("Der Projektabgleich wurde bei Projekt ") + QString::number(p) +
                          QStringLiteral(", Dach ") + QString::number(dnr) +
                          QStringLiteral(" beendet: das Dach konnte nicht gespeichert werden. Es bleibt abgeglichen, "
                                         "aber ungespeichert geladen; seine Vorschaubilder sind unverändert.") +
                          bisher();
                stop = true;
                break;
            }
            ++abgeglichen;
            abgeglicheneProjekte.insert(p);
            if (!fehlend.isEmpty())
                ohneBibliothek.append(QStringLiteral("Projekt ") + QString::number(p) + QStringLiteral(", Dach ") +
                                      QString::number(dnr) + QStringLiteral(": ") + fehlend.join(QStringLiteral(", ")));
            // Loaded again from the file just written, so the pictures show the roof on disk.
            dienste().dachGewaehlt(s.Combo2ListIndex);
            if (s.dach.DachNummer == dnr && s.dach.Dirty == 0) {
                if (const auto& vorschau = dachWechselDienste().autobildspeichern)
                    vorschau();
                if (const auto& bild = dachDienste().savedachbild)
                    bild();
            }
            if (!arbeit->pause() || v.stopGedrueckt()) {
                stop = true;
                break;
            }
        }
        if (stop)
            break;
    }

    arbeit.reset();
    const int64_t dauer = platform::tickCount() - start;
    schreibProt(QStringLiteral("Projektabgleich Gesamt:") + QStringLiteral(" T:") + zahlTextL(dauer));
    QString meldung = abbruch;
    if (abbruch.isEmpty()) {
        const auto n = static_cast<int32_t>(abgeglicheneProjekte.size());
        meldung = QStringLiteral("Fertig !") + nk2(static_cast<float>(static_cast<double>(dauer) / 1000.0)) +
                  QStringLiteral("\r\n") +
                  (abgeglichen == 0 ? QStringLiteral("Es wurde kein Dach abgeglichen.")
                                    : QStringLiteral("Abgeglichen und gespeichert: ") + daecherText(abgeglichen) +
                                          QStringLiteral(" in ") +
                                          (n == 1 ? QStringLiteral("1 Projekt")
                                                  : QString::number(n) + QStringLiteral(" Projekten")) +
                                          QLatin1Char('.'));
    }
    if (!ausgelassen.isEmpty())
        meldung += QStringLiteral("\r\n\r\nNicht abgeglichen:\r\n") + ausgelassen.join(QStringLiteral("\r\n"));
    if (!ohneBibliothek.isEmpty()) {
        for (const QString& z : ohneBibliothek)
            schreibProt(QStringLiteral("F:m_Projektabgleich:nicht in der Bibliothek ") + z);
        meldung += QStringLiteral("\r\n\r\n") + OhneBibliothekText + ohneBibliothek.join(QStringLiteral("\r\n"));
    }
    zeigMeldung(meldung);
    s.AbgleichLaeuft = 0;
    v.stopZuruecksetzen();
    v.zeigStopKnopf(false);
    abgleichLaeuftSchon = false;
}

} // namespace project

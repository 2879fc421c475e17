#include "ProjektDatei.h"
#include "ProjektSperre.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFileInfo>

namespace project {

namespace {


QString ziffern(int64_t n) { return QString::number(n); }

QString inQuotes(const QString& key, const QString& value)
{
    return key + QStringLiteral(";\"") + value + QLatin1Char('"');
}

// Takes the known keys of a project file into p; stopNachName ends after the "Name" line.
void uebernimmZeile(const KeyLine& l, Projekt& p)
{
    const QString v = l.value();
    if (v.isEmpty())
        return;
    const QString& k = l.key;
    if (k == QLatin1String("NAME"))
        p.Name = v;
    else if (k == QLatin1String("KNAME"))
        p.KName = v;
    else if (k == QLatin1String("KSTRASSE"))
        p.KStrasse = v;
    else if (k == QLatin1String("KORT"))
        p.KOrt = v;
    else if (k == QLatin1String("KPLZ"))
        p.KPlz = zahlLong(v);
    else if (k == QLatin1String("KLAND"))
        p.KLand = v;
    else if (k == QLatin1String("KMHOEHE"))
        p.KMHoehe = zahlLong(v);
    else if (k == QLatin1String("KSLZ"))
        p.KSLZ = v;
    else if (k == QLatin1String("KWZ"))
        p.KWZ = v;
    else if (k == QLatin1String("GELAENDEKATEGORIE"))
        p.GelaendeKategorie = v;
    else if (k == QLatin1String("TELEFON"))
        p.Telefon = v;
    else if (k == QLatin1String("EMAIL"))
        p.EMail = v;
}

// The reason another instance keeps us out of a project, naming the holder when known.
QString gesperrtText(const SperrHalter& h)
{
    QString t = QStringLiteral("Zugriff verweigert");
    if (!h.benutzer.isEmpty() || !h.rechner.isEmpty())
        t += QStringLiteral(" (Benutzer ") + h.benutzer + QStringLiteral(", Rechner ") + h.rechner +
             QLatin1Char(')');
    return t;
}

// Reads a project file into p; false with the error text when it cannot be read or another
// instance holds the project.
bool leseProjektDatei(const QString& pfad, Projekt& p, bool nurName, QString& fehler)
{
    SperrHalter h;
    if (pruefeSperre(pfad, &h) == SperrZustand::Fremd) {
        fehler = gesperrtText(h);
        return false;
    }
    return leseKeyDatei(
        pfad,
        [&](const KeyLine& l) {
            uebernimmZeile(l, p);
            return !(nurName && l.key == QLatin1String("NAME"));
        },
        &fehler);
}

} // namespace

void leseProjektZeilen(const QStringList& zeilen, Projekt& p)
{
    leseKeyZeilen(zeilen, [&](const KeyLine& l) {
        uebernimmZeile(l, p);
        return true;
    });
}

QString projektOrdner(int32_t nr)
{
    return core::einstellungen().NetzWerkPfad + QStringLiteral("projekte\\pro") + ziffern(nr);
}

QString projektDateiPfad(int32_t nr) { return projektOrdner(nr) + QStringLiteral("\\projekt.pro"); }

QStringList projektBlock(const Projekt& p)
{
    return {
        QStringLiteral("'PROJEKT START"),
        QStringLiteral("Projektnummer;") + zahlTextL(p.Projektnummer),
        inQuotes(QStringLiteral("Name"), p.Name),
        inQuotes(QStringLiteral("KName"), p.KName),
        inQuotes(QStringLiteral("KStrasse"), p.KStrasse),
        inQuotes(QStringLiteral("KOrt"), p.KOrt),
        inQuotes(QStringLiteral("KPlz"), zahlDruck(p.KPlz)),
        inQuotes(QStringLiteral("KLand"), p.KLand),
        inQuotes(QStringLiteral("KMHoehe"), zahlDruck(p.KMHoehe)),
        inQuotes(QStringLiteral("KSLZ"), p.KSLZ),
        inQuotes(QStringLiteral("KWZ"), p.KWZ),
        inQuotes(QStringLiteral("Gelaendekategorie"), p.GelaendeKategorie),
        inQuotes(QStringLiteral("Telefon"), p.Telefon),
        inQuotes(QStringLiteral("EMail"), p.EMail),
        QStringLiteral("'PROJEKT ENDE"),
    };
}

bool saveProject(const QString& dfil, int append, int alt)
{
    State& s = state();
    // The lock is advisory and stays held: writing needs no release, and releasing would let
    // another user open the project while it is still being edited here.
    const Projekt rec = alt != 0 ? s.projekt : s.ProjektEingabe;
    // Only the open project's own file takes its changes: a copy elsewhere (the export) or
    // another project's record (a new project's) leaves the open record marked changed.
    const bool eigeneDatei = dfil.isEmpty() && rec.Projektnummer == s.projekt.Projektnummer;
    const QString& netz = core::einstellungen().NetzWerkPfad;
    // A folder that cannot be made fails the save below, which tells why.
    platform::legeOrdnerAn(netz + QStringLiteral("projekte"));
    platform::legeOrdnerAn(projektOrdner(rec.Projektnummer));

    const QString ziel = dfil.isEmpty() ? projektDateiPfad(rec.Projektnummer) : dfil;
    platform::TextFileWriter w;
    for (const QString& l : projektBlock(rec))
        w.line(l);
    QByteArray bytes = w.bytes();
    QString fehler;
    bool ok = true;
    if (append != 0 && platform::fileExists(ziel)) {
        QByteArray alt;
        ok = platform::readFileBytes(ziel, alt, &fehler);
        bytes.prepend(alt);
    }
    if (ok)
        ok = platform::writeFileAtomic(ziel, bytes, &fehler);
    if (ok && eigeneDatei)
        s.projekt.Dirty = 0;
    if (!ok) {
        schreibProt(QStringLiteral("F:saveProject:") + fehler + QLatin1Char(' ') + ziel);
        zeigMsgBoxCode(QStringLiteral("Das Projekt konnte nicht gespeichert werden:") + CrLf + ziel + CrLf + fehler,
                       msgCode::OkOnly | msgCode::Exclamation, programmTitel());
    }
    return ok;
}

QString pruefeProjektAngaben(const Projekt& p)
{
    QString t;
    if (p.KMHoehe == 0)
        t += CrLf + QStringLiteral("Falsche Ortshöhe 0 m");
    if (p.KWZ.isEmpty())
        t += CrLf + QStringLiteral("Falsche Windzone");
    if (p.KSLZ.isEmpty())
        t += CrLf + QStringLiteral("Falsche Schneelastzone");
    if (!QStringLiteral("1/1a/2/2a/3/").contains(p.KSLZ + QLatin1Char('/')))
        t += CrLf + QStringLiteral("Falsche Schneelastzone(") + p.KSLZ + QLatin1Char(')');
    if (!QStringLiteral("1/2/3/4/").contains(p.KWZ + QLatin1Char('/')))
        t += CrLf + QStringLiteral(" Falsche Windzone(") + p.KWZ + QLatin1Char(')');
    if (!QStringLiteral("012").contains(p.GelaendeKategorie))
        t += CrLf + QStringLiteral(" Falsche Geländekategorie(") + p.GelaendeKategorie + QLatin1Char(')');
    return t;
}

void ladeProjektHeader(int32_t pr, int p, int& q, QString& text)
{
    State& s = state();
    q = 0;
    text.clear();
    const QString pfad = projektDateiPfad(pr);
    if (!existiertDatei(pfad) && pr > 0)
        schreibProt(QStringLiteral("Projekt ist ohne PRO-Datei !") + pfad);

    Projekt neu;
    neu.Projektnummer = pr;
    QString fehler;
    if (!leseProjektDatei(pfad, neu, false, fehler)) {
        if (pr > 0) {
            schreibProt(QStringLiteral("ladeProjektHeader F:") + fehler);
            schreibProt(QStringLiteral("vermutlich Datei gesperrt:") + pfad);
        }
        text = QStringLiteral("F:") + fehler + QStringLiteral(" Vermtl.Datei gesperrt");
        q = 1;
        return;
    }

    if (const int32_t schon = p == 1 ? eigeneSperre(pfad) : 0; schon != 0) {
        if (schon != s.ProjektSperreNr)
            entsperreProjekt(QStringLiteral("Entsperre nun letztes Projekt ..."));
        s.ProjektSperreNr = schon;
        s.ProjektSperrePfad = pfad;
    } else if (p == 1) {
        // The new lock is taken before the old one is given up, so that a project that turns
        // out to be locked leaves the current project open and locked.
        bool belegt = false;
        const int32_t nr = sperreProjektDatei(pfad, &fehler, nullptr, &belegt);
        if (nr == 0 && !belegt) {
            // Nobody holds it: the planner is told why it cannot be taken, never that it is locked.
            text = QStringLiteral("Das Projekt lässt sich nicht sperren: ") + fehler;
            zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel());
            schreibProt(QStringLiteral("F:ladeProjektHeader:") + fehler + QLatin1Char(' ') + pfad);
            q = 2;
            return;
        }
        if (nr == 0) {
            zeigMsgBoxCode(QStringLiteral("Projekt ist momentan gesperrt"), msgCode::OkOnly, programmTitel());
            if (pr > 0)
                schreibProt(QStringLiteral("ladeProjektHeader: Projekt ist gesperrt:") + pfad);
            schreibProt(QStringLiteral("F:ladeProjektHeader:") + fehler);
            text = QStringLiteral("Projekt ist momentan gesperrt");
            q = 1;
            return;
        }
        entsperreProjekt(QStringLiteral("Entsperre nun letztes Projekt ..."));
        s.ProjektSperreNr = nr;
        s.ProjektSperrePfad = pfad;
        schreibProt(QStringLiteral("Sperre neues Projekt:") + pfad);
    }

    s.projekt = neu;
    const QString probleme = pruefeProjektAngaben(neu);
    if (!probleme.isEmpty())
        text = QStringLiteral("Pr:") + ziffern(pr) + QLatin1Char(':') + probleme;
}

void ladeProjektHeaderNeu(int32_t pr, int& gesperrt, QString& name)
{
    gesperrt = 0;
    name.clear();
    const QString pfad = projektDateiPfad(pr);
    if (!existiertDatei(pfad))
        schreibProt(QStringLiteral("Projekt ist ohne PRO-Datei !") + pfad);
    Projekt p;
    QString fehler;
    const bool ok = leseProjektDatei(pfad, p, true, fehler);
    name = p.Name;
    if (!ok) {
        schreibProt(QStringLiteral("ladeProjektHeaderNeu F:") + fehler);
        // A folder that has lost its record is held by nobody: the list must not send the
        // planner to a colleague for it.
        if (!existiertDatei(pfad) && pruefeSperre(pfad) != SperrZustand::Fremd) {
            gesperrt = 2;
            return;
        }
        schreibProt(QStringLiteral("vermutlich Datei gesperrt:") + pfad);
        gesperrt = 1;
    }
}

void projektsichern() { state().projekt.Dirty = 0; }

QString ProjText()
{
    const Projekt& p = state().projekt;
    const QStringList teile = {QString::number(p.Projektnummer), p.Name, p.KStrasse,
                               QString::number(p.KPlz), p.KOrt, QString::number(p.KMHoehe),
                               p.KSLZ, p.KWZ, p.GelaendeKategorie, p.EMail};
    QString text;
    for (const QString& t : teile)
        text += t + QLatin1Char('/');
    return text;
}

} // namespace project

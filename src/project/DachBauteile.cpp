#include "DachBauteile.h"
#include "DachDatei.h"
#include "DachDienste.h"
#include "ProjectState.h"
#include "core/BauteilAbfragen.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilDienste.h"
#include "core/BauteilText.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/StreamWrite.h"
#include "platform/Systemfehler.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace project {

namespace {

int32_t projektNr() { return state().projekt.Projektnummer; }
QString ordnerAktuell() { return dachOrdner(projektNr(), state().dach.DachNummer); }

// Old per-component files by their number (bau2 before bau10), other names behind them.
void sortiereAltDateien(QStringList& dateien)
{
    static const QRegularExpression bauN(QStringLiteral("^bau(\\d+)\\.bau$"),
                                         QRegularExpression::CaseInsensitiveOption);
    auto schluessel = [](const QString& pfad) {
        const QString name = QFileInfo(pfad).fileName();
        const auto m = bauN.match(name);
        const qlonglong n = m.hasMatch() ? m.captured(1).toLongLong() : -1;
        return std::make_pair(n < 0 ? 1 : 0, n < 0 ? 0 : n);
    };
    std::stable_sort(dateien.begin(), dateien.end(), [&](const QString& a, const QString& b) {
        return schluessel(a) < schluessel(b);
    });
}

bool schreibgeschuetzt(const QString& pfad) { return platform::istSchreibgeschuetzt(pfad); }

bool schreibschutzEntfernen(const QString& pfad)
{
    const auto& eigen = dachDienste().schreibschutzEntfernen;
    if (eigen)
        return eigen(pfad);
    // The owner's write bit is set on the file itself, through the platform's door: a link in the
    // roof's folder never lends its target the right.
    return platform::entferneSchreibschutz(pfad) && !schreibgeschuetzt(pfad);
}

void warnung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
}

void meldeNichtGeladen(const QString& grund)
{
    platform::ui().messageBox(QStringLiteral("Die Bauteile des Daches konnten nicht geladen werden.\n") + grund,
                              platform::MsgButtons::Ok, platform::MsgIcon::Critical, QString(), 1);
}

} // namespace

bool ladeBauteileDach(int32_t sicherung)
{
    core::State& cs = core::state();
    State& ps = state();
    const int32_t p = projektNr();
    const int32_t d = ps.dach.DachNummer;
    const QString ordner = dachOrdner(p, d);
    QString binaer = ordner + QStringLiteral("bauteile.baz");
    QString zaehl = ordner + QStringLiteral("bauteile.dai");
    const QString altZaehl = altDachZaehldatei(p, d);
    const QString text = ordner + QStringLiteral("bauteile.bau");
    if (sicherung != 0) {
        binaer = ordner + QStringLiteral("bauteile") + QString::number(sicherung) + QStringLiteral(".baz");
        zaehl = ordner + QStringLiteral("bauteile") + QString::number(sicherung) + QStringLiteral(".dai");
        schreibProt(QStringLiteral("Lade SiKo ") + binaer);
    }
    ps.BauteileNichtGeladen = {};

    // The binary file with a count file beside it (or in the older place) is the roof's
    // components, all or nothing: when either of the pair is missing, a folder or cannot be
    // read, the text file is no stand-in (with ImmerSchnellSichern it may be stale, and the next
    // save would write it over the good pair); the roof is reported and protected instead.
    auto da = [](const QString& pfad) {
        const QFileInfo fi(platform::resolvePath(pfad));
        return fi.exists() || fi.isSymLink();
    };
    auto ordnerStatt = [](const QString& pfad) {
        return QStringLiteral("An der Stelle der Datei ") + platform::toSlashes(pfad) +
               QStringLiteral(" steht ein Ordner.");
    };
    QString grund;
    bool geladen = false;
    bool gestoppt = false;
    if (da(binaer) || da(zaehl)) {
        const QString zaehlDatei = da(zaehl) ? zaehl : existiertDatei(altZaehl) ? altZaehl : QString();
        if (!da(binaer))
            grund = QStringLiteral("Die Datei ") + platform::toSlashes(binaer) +
                    QStringLiteral(" fehlt neben ihrer Zähldatei ") + platform::toSlashes(zaehl) + QLatin1Char('.');
        else if (!existiertDatei(binaer))
            grund = ordnerStatt(binaer);
        else if (zaehlDatei.isEmpty())
            grund = QStringLiteral("Die Zähldatei ") + platform::toSlashes(zaehl) +
                    QStringLiteral(" fehlt neben ") + platform::toSlashes(binaer) + QLatin1Char('.');
        else if (!existiertDatei(zaehlDatei))
            grund = ordnerStatt(zaehlDatei);
        if (!grund.isEmpty()) {
            meldeNichtGeladen(grund);
        } else {
            bool lesbar = false;
            const int32_t anzahl = loadDims(zaehlDatei, &lesbar);
            if (!lesbar) {
                grund = QStringLiteral("Die Zähldatei ") + platform::toSlashes(zaehlDatei) +
                        QStringLiteral(" ist nicht lesbar oder beschädigt.");
                meldeNichtGeladen(grund);
            } else {
                cs.AnzahlBauteile = anzahl;
                geladen = LadeAlleBauteileQ(binaer, &grund);
                gestoppt = !geladen && core::arbeitGestoppt();
            }
        }
    } else if (sicherung != 0) {
        // A backup is its pair alone: the roof's text file is not that backup.
        grund = QStringLiteral("Die Sicherung ") + QString::number(sicherung) + QStringLiteral(" (") +
                platform::toSlashes(binaer) + QStringLiteral(") ist nicht vorhanden.");
        meldeNichtGeladen(grund);
    } else if (da(text)) {
        geladen = LadeAlleBauteile(text, &grund);
        if (geladen && cs.AnzahlBauteile == 0 && QFileInfo(platform::resolvePath(text)).size() > 0) {
            // Not empty, yet not one block: other line ends or another character set. Shown as
            // an empty roof, the next full save would delete it.
            geladen = false;
            grund = QStringLiteral("Die Datei ") + platform::toSlashes(text) +
                    QStringLiteral(" enthält keinen lesbaren Bauteilblock (fremde Zeilenenden oder fremder "
                                   "Zeichensatz).");
        }
        gestoppt = !geladen && core::arbeitGestoppt();
        if (gestoppt) {
            // Told below.
        } else if (!geladen) {
            meldeNichtGeladen(grund);
        } else if (const int64_t n = textLeserPasstNicht(); n > 0) {
            // Loaded, but values were left out: the user must know before the next save makes
            // that permanent.
            warnung(QStringLiteral("In der Datei ") + platform::toSlashes(text) + QStringLiteral(" passten") +
                    zahlTextL(n) +
                    QStringLiteral(" Werte nicht in ihr Feld; sie wurden nicht übernommen (Einzelheiten im "
                                   "Protokoll)."));
        }
    } else {
        // The old layout: one file per component.
        cs.Bauteile.assign(1, Bauteil());
        cs.AnzahlBauteile = 0;
        cs.pBauteilMax = 0;
        QStringList dateien = platform::matchingFiles(ordner + QStringLiteral("*.bau"));
        sortiereAltDateien(dateien);
        const core::BauteilDienste& dienste = core::bauteilDienste();
        for (const QString& datei : dateien) {
            if (!core::arbeitsTakt()) {
                gestoppt = true;
                break;
            }
            LadeBauteil(datei);
            ++cs.AnzahlBauteile;
            ++cs.pBauteilMax;
            cs.Bauteile.emplace_back();
            dienste.loadpbauteil(cs.pBauteilMax);
            cs.geladenesBauteil.Nummer = cs.AnzahlBauteile;
            cs.Bauteile[static_cast<size_t>(cs.AnzahlBauteile)] = cs.geladenesBauteil;
            machBauteilRect(cs.AnzahlBauteile);
        }
        geladen = !gestoppt;
    }
    if (gestoppt) {
        // The roof is protected like one whose files are damaged: a save of what was read so
        // far would put part of the roof over its files.
        grund = core::ladenGestopptText() +
                QStringLiteral(" Die Dateien des Daches sind unverändert; bis es ganz geladen ist, wird es nicht "
                               "gespeichert.");
        meldeNichtGeladen(grund);
    }
    if (!geladen) {
        schreibProt(QStringLiteral("F:ladeBauteileDach:") + grund);
        cs.Bauteile.assign(1, Bauteil());
        cs.AnzahlBauteile = 0;
        cs.pBauteilMax = 0;
        ps.BauteileNichtGeladen = {p, d, grund};
    }

    if (core::hooks().alleBauteileInListe)
        core::hooks().alleBauteileInListe();
    Checkbauteile();
    return geladen;
}

int bauDateienDach(const QString& ausser, QStringList& dateien, QString* gesperrt)
{
    // The folder is listed and each file looked at on a helper thread while a run pauses: the
    // old layout's file per component made that 30 000 lookups on the window's thread.
    struct Liste {
        QStringList dateien;
        QStringList nurLesbar;
    };
    const QString muster = ordnerAktuell() + QStringLiteral("*.bau");
    Liste liste = core::wartendAusfuehren([&muster, &ausser] {
        Liste l;
        l.dateien = platform::matchingFiles(muster);
        for (const QString& datei : l.dateien)
            if (platform::istSchreibgeschuetzt(datei))
                l.nurLesbar.append(datei);
        if (!ausser.isEmpty())
            l.dateien.removeIf([&ausser](const QString& datei) {
                return QFileInfo(datei).fileName().compare(ausser, Qt::CaseInsensitive) == 0;
            });
        return l;
    });
    dateien = std::move(liste.dateien);
    // Read-only files are settled before anything is deleted, so that a file that stays
    // read-only stops the save with the text files as they were.
    int ergebnis = 0;
    for (const QString& datei : liste.nurLesbar) {
        warnung(QStringLiteral("!!! Achtung die Datei ") + datei +
                QStringLiteral(" ist schreibgeschützt. Das darf nicht sein !!!"));
        if (!schreibschutzEntfernen(datei)) {
            if (gesperrt)
                *gesperrt = datei;
            dateien.clear();
            return 2;
        }
        warnung(QStringLiteral("Der Schreibschutz wurde entfernt. Bitte die Ursache finden !!"));
        ergebnis = 1;
    }
    return ergebnis;
}

int loescheBauDateienDach(const QString& ausser, QString* gesperrt)
{
    QStringList dateien;
    const int ergebnis = bauDateienDach(ausser, dateien, gesperrt);
    for (const QString& datei : dateien) {
        QString fehler;
        if (!platform::entferneDatei(datei, &fehler))
            schreibProt(QStringLiteral("F:loescheBauDateienDach:") + datei + QStringLiteral(": ") + fehler);
    }
    return ergebnis;
}

void sucheUndLoescheBakDach()
{
    const QString ordner = ordnerAktuell();
    int geloescht = 0;
    for (const QString& datei : platform::matchingFiles(ordner + QStringLiteral("*.bak"))) {
        QString fehler;
        if (platform::entferneDatei(datei, &fehler))
            ++geloescht;
        else
            schreibProt(QStringLiteral("F:sucheUndLoescheBakDach:") + fehler);
    }
    if (geloescht > 0)
        schreibProt(QStringLiteral("OK: BAK gelöscht:") + ordner);
}

} // namespace project

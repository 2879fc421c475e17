#include "Listenzeilen.h"
#include "Artikelliste.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include "project/StatikGrundlage.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace reports {

namespace {

// Billionths, exact: a sum of rows as printed (a price list's total reaches hundreds of thousands,
// far beyond the nine million billionths a double holds whole).
using Milliardstel = __int128;

// A number text as the lists print it ("-1234,5", "0,001", "100237,82", "1E-05") in billionths,
// from its digits as they stand: a sum of such values is the sum a reader makes of the printed
// rows. Digits below a billionth are rounded to the nearest (halves away from 0). A text that is
// no number (an infinite price prints "inf") gives nothing.
std::optional<Milliardstel> preisMilliardstel(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool minus = i < n && text[i] == QLatin1Char('-');
    if (minus)
        ++i;
    Milliardstel ziffern = 0;
    int anzahl = 0;       // digits read, leading zeros included (at most 30 fit)
    int nachKomma = 0;    // of them after the comma
    bool komma = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(',') && !komma) {
            komma = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            if (++anzahl > 30)
                return std::nullopt;
            ziffern = ziffern * 10 + (c.unicode() - '0');
            nachKomma += komma ? 1 : 0;
        } else {
            break;
        }
    }
    if (anzahl == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        bool ok = false;
        exponent = text.mid(i + 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        i = n;
    }
    if (i != n)
        return std::nullopt;
    // value = ziffern * 10^(exponent - nachKomma), in billionths ziffern * 10^k.
    const int k = exponent - nachKomma + 9;
    if (k > 0 && anzahl + k > 30)
        return std::nullopt;   // beyond what a sum can hold
    Milliardstel wert = ziffern;
    if (k >= 0) {
        for (int j = 0; j < k; ++j)
            wert *= 10;
    } else if (-k <= 36) {
        Milliardstel teiler = 1;
        for (int j = 0; j < -k; ++j)
            teiler *= 10;
        wert = ziffern / teiler + (2 * (ziffern % teiler) >= teiler ? 1 : 0);
    } else {
        wert = 0;   // below half a billionth
    }
    return minus ? -wert : wert;
}

DruckZeile& zeile(Druckliste& l, int32_t r)
{
    const auto n = static_cast<size_t>(r) + 1;
    if (l.Zeilen.size() < n) {
        // Within a run a full list doubles its room in steps: the 160 000 rows of a statics
        // list with single modules moved at once into fresh memory held the window 200 ms.
        if (l.Zeilen.capacity() < n)
            core::platzMitTakt(l.Zeilen, std::max(n, 2 * l.Zeilen.capacity()));
        l.Zeilen.resize(n);
    }
    return l.Zeilen[static_cast<size_t>(r)];
}

// One step of a builder: a failure goes to the protocol with the builder's name (when it has
// one) and the builder goes on with its next step.
template <typename F>
void zeilenSchritt(const char* name, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        if (name)
            schreibProt(QStringLiteral("F:") + QLatin1String(name) + QString::fromUtf8(e.what()));
    } catch (...) {
        if (name)
            schreibProt(QStringLiteral("F:") + QLatin1String(name) + QStringLiteral("unbekannter Fehler"));
    }
}

} // namespace

ListenQuellen& listenQuellen()
{
    static ListenQuellen q;
    return q;
}

std::vector<PreisTeil> preisTeileDerTeileListe()
{
    const Listen& l = listen();
    std::vector<PreisTeil> teile;
    for (int32_t i = 1; i <= l.AnzahlTeile && i < static_cast<int32_t>(l.TeileListe.size()); ++i) {
        const TeileZeile& t = l.TeileListe[static_cast<size_t>(i)];
        teile.push_back({t.Stueck, t.Kommentar, t.BestellNr, gibArtikelName(t), gibPreis(t)});
    }
    return teile;
}

void machPreisListe(Druckliste& liste, const std::vector<PreisTeil>& teile)
{
    const auto n = static_cast<int32_t>(teile.size());
    liste.neu(n + 5);
    const QString kopf[] = {QStringLiteral("Stück"), QStringLiteral("Text"), QStringLiteral("ID"), QStringLiteral("Preis"),
                            QStringLiteral("Summe")};
    for (int k = 0; k < 5; ++k)
        liste.Zeilen[1].Spalte[static_cast<size_t>(k) + 1] = kopf[k];
    int32_t stueckGesamt = 0;
    // The total is the sum of the line sums as printed, exact (a sum of singles carried a
    // thousandth its rows do not have: 30,1 + 8568 + 79,55 gave 8677,649; and a single holds no
    // cents from 100 000 on).
    Milliardstel gesamt = 0;
    bool gesamtIstZahl = true;
    bool markiert = false;
    bool vermutet = false;
    for (int32_t i = 1; i <= n; ++i) {
        const PreisTeil& t = teile[static_cast<size_t>(i) - 1];
        DruckZeile& z = liste.Zeilen[static_cast<size_t>(i) + 2];
        z.Spalte[1] = t.Stueck;
        // "*" a row changed by hand, "?" a guessed article: neither passes as computed.
        if (!ohneVermutet(t.Kommentar).isEmpty()) {
            z.Spalte[1] += QStringLiteral(" *");
            markiert = true;
        }
        if (istVermutet(t.Kommentar)) {
            z.Spalte[1] += QStringLiteral(" ?");
            vermutet = true;
        }
        const double menge = zahlWert(t.Stueck);
        stueckGesamt = rundeBegrenzt(static_cast<double>(stueckGesamt) + menge);
        z.Spalte[2] = t.ArtikelName;
        const float preis = t.Preis;
        z.Spalte[3] = t.BestellNr;
        z.Spalte[4] = listenZahlS(preis);
        // The price is a single just below 19.99 for 19.99: the tenth of a cent keeps its cent.
        // The line sum is money: a double, which keeps the cents of 100 000 and more.
        const double summe = std::floor((static_cast<double>(preis) + 0.001) * 100.0) / 100.0 * menge;
        z.Spalte[5] = listenZahl(summe);
        if (const auto m = preisMilliardstel(z.Spalte[5]))
            gesamt += *m;
        else
            gesamtIstZahl = false;
    }
    DruckZeile& s = liste.Zeilen[static_cast<size_t>(n) + 4];
    s.Spalte[1] = zahlTextL(stueckGesamt);
    s.Spalte[2] = markiert ? QStringLiteral("Summe      * = manuelle Änderungen gegenüber der berechneten Stückliste !")
                           : QStringLiteral("Summe");
    s.Spalte[3] = QStringLiteral("-");
    s.Spalte[4] = QStringLiteral("-");
    // Rounded to thousandths, halves up: the whole part of (total x 1000 + 0.5), here in whole
    // billionths, so that a total of exactly half a thousandth rounds up as written.
    if (gesamtIstZahl) {
        const Milliardstel halbAuf = gesamt + 500000;
        const Milliardstel tausendstel = halbAuf / 1000000 - (halbAuf % 1000000 < 0 ? 1 : 0);
        s.Spalte[5] = listenZahl(static_cast<double>(tausendstel) / 1000.0);
    } else {
        s.Spalte[5] = listenZahl(std::nan(""));
    }
    liste.AnzahlZeilen = n + 4;
    if (vermutet) {
        liste.Zeilen[static_cast<size_t>(n) + 5].Spalte[2] = PreisListeVermutet;
        liste.AnzahlZeilen = n + 5;
    }
}

void machPreisListe(Druckliste& liste)
{
    const auto& q = listenQuellen().preisTeile;
    machPreisListe(liste, q ? q() : std::vector<PreisTeil>{});
}

void MachInfoListe(Druckliste& liste, const QStringList& zeilen)
{
    liste.AnzahlZeilen = 0;
    for (const QString& text : zeilen) {
        zeilenSchritt("MachInfoListe", [&] {
            DruckZeile& z = zeile(liste, ++liste.AnzahlZeilen);
            const qsizetype p = text.indexOf(QLatin1Char(':'));
            if (p >= 0) {
                z.Spalte[1] = text.left(p);
                z.Spalte[2] = text.mid(p + 1);
            } else {
                z.Spalte[1] = text;
                z.Spalte[2].clear();
            }
        });
    }
    liste.AnzahlSpalten = 2;
}

void MachInfoListe(Druckliste& liste)
{
    QStringList zeilen;
    zeilenSchritt("MachInfoListe", [&] {
        if (const auto& q = listenQuellen().infoZeilen)
            zeilen = q();
    });
    MachInfoListe(liste, zeilen);
}

void MachStatikListe(Druckliste& liste, const Zeilenfilter& filter)
{
    liste.AnzahlZeilen = 0;
    // A text of the list, and whether it is a row as it stands (the warning, whose colon
    // separates no value).
    struct Text {
        QString text;
        bool ganz = false;
    };
    std::vector<Text> texte;
    const project::State& ps = project::state();
    // The groups of the roof itself that have a result file, not those of the last group
    // search: right after a mounting run or a restart that search has not run.
    // Within a long run (the list viewer's rendering) the event loop runs between groups and
    // rows: the list with single modules of 20 000 modules is some 160 000 rows. A STOP ends
    // the list where it stands; the run that renders it ends there too. A group of 20 000
    // modules has a file of some 200 000 lines: reading it, judging what changed since its run,
    // its verdict and taking its lines are steps of their own with a pause between them (in one
    // piece they held the window 75 ms, and over 100 ms on a busy machine). A step that fails
    // ends the group: no verdict without its warning.
    for (const int32_t G : project::gruppenMitStatikdatei()) {
        QStringList zeilen;
        QString warnung;
        // Each step says whether the group goes on; a pause comes before each.
        const std::function<bool()> schritte[] = {
            [&] {
                const QString datei = project::statikDateiPfad(ps.projekt.Projektnummer, ps.dach.DachNummer, G);
                // Headed with the group's own number: the file's line that names it is of the
                // header section, which the list leaves out.
                for (const QString& t : {QStringLiteral("2 "), QStringLiteral("2 @hline"), QStringLiteral("2 @pfont3"),
                                         QStringLiteral("2 Montagegruppe ") + zahlTextL(G) + QLatin1Char(':') + zahlTextL(G),
                                         QStringLiteral("2 ")})
                    texte.push_back({t});
                platform::TextLineReader r;
                if (!r.open(datei)) {
                    schreibProt(QStringLiteral("F:MachStatikListe") + r.errorString());
                    return false;
                }
                zeilen = r.lines();
                return true;
            },
            [&] {
                warnung = project::statikWarnung(G, zeilen);
                for (const QString& w : project::statikWarnungZeilen(
                         warnung, [](const QString& z) { return z.size() <= StatikWarnungZeichen; })) {
                    texte.push_back({QStringLiteral("2 ") + WarnZeile});
                    texte.push_back({QStringLiteral("2 ") + w, true});
                }
                return true;
            },
            // The verdict of a roof or site that has moved on is none: the list says so as the
            // statics window and the release sheet do.
            [&] {
                if (const auto& urteil = listenQuellen().statikUrteil)
                    zeilen = urteil(zeilen, warnung);
                return true;
            },
        };
        bool weiter = true;
        for (const auto& schritt : schritte) {
            if (!core::arbeitsTakt())
                return;
            weiter = false;
            zeilenSchritt("MachStatikListe", [&] { weiter = schritt(); });
            if (!weiter)
                break;
        }
        if (!weiter)
            continue;
        for (const QString& z : std::as_const(zeilen)) {
            texte.push_back({z});
            if (!core::arbeitsTakt())
                return;
        }
    }
    for (const Text& t : texte) {
        if (!core::arbeitsTakt())
            return;
        zeilenSchritt("MachStatikListe", [&] {
            const QString& text = t.text;
            const QChar c = text.isEmpty() ? QChar() : text.front();
            const int tag = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
            if (tag >= static_cast<int>(filter.size()) || filter[static_cast<size_t>(tag)] == 0)
                return;
            const QString rumpf = text.mid(1).trimmed();
            DruckZeile& z = zeile(liste, ++liste.AnzahlZeilen);
            const qsizetype p1 = t.ganz ? -1 : rumpf.indexOf(QLatin1Char(':'));
            const qsizetype p2 = p1 < 0 ? -1 : rumpf.indexOf(QLatin1Char(':'), p1 + 1);
            if (p1 < 0) {
                z.Spalte[1] = rumpf;
                z.Spalte[2] = QStringLiteral(" ");
                z.Spalte[3] = QStringLiteral(" ");
            } else if (p2 < 0) {
                z.Spalte[1] = rumpf.left(p1);
                z.Spalte[2] = rumpf.mid(p1 + 1);
                z.Spalte[3] = QStringLiteral(" ");
            } else {
                z.Spalte[1] = rumpf.left(p1);
                z.Spalte[2] = rumpf.mid(p1 + 1, p2 - p1 - 1);
                z.Spalte[3] = rumpf.mid(p2 + 1);
            }
            if (z.Spalte[1] == RegelZeile) {
                z.Spalte[2] = QStringLiteral("5");
                z.Spalte[3] = QStringLiteral("95");
            } else if (z.Spalte[1] == SchriftZeile || z.Spalte[1] == WarnZeile) {
                z.Spalte[2].clear();
                z.Spalte[3].clear();
            } else if (p1 >= 0 && p2 < 0 && z.Spalte[1] == u"Grund" && z.Spalte[2].contains(QStringLiteral(", "))) {
                // Several reasons, one under the other: in one row they ran off the page.
                const QStringList gruende = z.Spalte[2].split(QStringLiteral(", "));
                z.Spalte[2] = gruende.first() + QLatin1Char(',');
                for (qsizetype k = 1; k < gruende.size(); ++k) {
                    // A new row may move the rows: z is not used after this.
                    DruckZeile& g = zeile(liste, ++liste.AnzahlZeilen);
                    g.Spalte[1] = QStringLiteral(" ");
                    g.Spalte[2] = QLatin1Char(' ') + gruende[k] + (k + 1 < gruende.size() ? QStringLiteral(",") : QString());
                    g.Spalte[3] = QStringLiteral(" ");
                }
            }
        });
    }
}

void installiereListenzeilen()
{
    Dienste& d = state().dienste;
    d.machPreisListe = [](Druckliste& l) { machPreisListe(l); };
    d.MachInfoListe = [](Druckliste& l) { MachInfoListe(l); };
    d.MachStatikListe = [](Druckliste& l, const Zeilenfilter& f) { MachStatikListe(l, f); };
}

} // namespace reports

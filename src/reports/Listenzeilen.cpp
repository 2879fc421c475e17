#include "Listenzeilen.h"
#include "Artikelliste.h"
#include "Leitzahl.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include "project/StatikGrundlage.h"
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace reports {

namespace {

// Money and counts as exact decimals: a printed price list reaches hundreds of thousands with
// cents, far beyond what a single holds (199999,99 is the single 199999,984375) and beyond the
// nine million billionths a double holds whole.
using Ganz128 = __int128;   // whole numbers of up to 38 digits

// ziffern x 10^-stellen, exact; stellen from 0 to 36.
struct Dezimal {
    Ganz128 ziffern = 0;
    int stellen = 0;
};

constexpr int DezimalStellenMax = 36;

Ganz128 zehnHoch(int n)
{
    Ganz128 z = 1;
    for (int i = 0; i < n; ++i)
        z *= 10;
    return z;
}

// a x b, or nothing when it overflows.
std::optional<Ganz128> malGeprueft(Ganz128 a, Ganz128 b)
{
    Ganz128 r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

// a / b (b > 0) rounded to the nearest, halves away from 0.
Ganz128 geteiltGerundet(Ganz128 a, Ganz128 b)
{
    const Ganz128 betrag = a < 0 ? -a : a;
    const Ganz128 rest = betrag % b;
    const Ganz128 q = betrag / b + (rest >= b - rest ? 1 : 0);
    return a < 0 ? -q : q;
}

// A number text as a decimal, from its digits as they stand: "-1234,5", "0,001", "1E-05" with
// punkt ',' (the lists' texts), "139.00", "2.5", "1e+21" with '.' (the price file's leading
// number, the shortest digits of a binary value). Nothing for a text that is no such number
// ("inf", "nan", an empty text) or does not fit.
std::optional<Dezimal> dezimal(QStringView text, QChar punkt)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool minus = i < n && text[i] == QLatin1Char('-');
    if (minus)
        ++i;
    Dezimal d;
    int anzahl = 0;    // significant digits read (leading zeros are none)
    bool ziffer = false;
    bool komma = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == punkt && !komma) {
            komma = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            ziffer = true;
            if (d.ziffern != 0 || c != QLatin1Char('0'))
                ++anzahl;
            if (anzahl > DezimalStellenMax || (komma && d.stellen >= DezimalStellenMax))
                return std::nullopt;
            d.ziffern = d.ziffern * 10 + (c.unicode() - '0');
            d.stellen += komma ? 1 : 0;
        } else {
            break;
        }
    }
    if (!ziffer)
        return std::nullopt;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        bool ok = false;
        const int exponent = text.sliced(i + 1).toInt(&ok);
        if (!ok || exponent > 2 * DezimalStellenMax || exponent < -2 * DezimalStellenMax)
            return std::nullopt;
        i = n;
        if (exponent <= d.stellen) {
            d.stellen -= exponent;
        } else {
            if (anzahl + exponent - d.stellen > DezimalStellenMax)
                return std::nullopt;
            d.ziffern *= zehnHoch(exponent - d.stellen);
            d.stellen = 0;
        }
        if (d.stellen > DezimalStellenMax)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    if (minus)
        d.ziffern = -d.ziffern;
    return d;
}

// A decimal in units of 10^-stellen (0 to 9), digits below them rounded (halves away from 0).
std::optional<Ganz128> inEinheiten(const Dezimal& d, int stellen)
{
    if (d.stellen <= stellen)
        return malGeprueft(d.ziffern, zehnHoch(stellen - d.stellen));
    return geteiltGerundet(d.ziffern, zehnHoch(d.stellen - stellen));
}

// The decimal digits of a value that is not negative.
QString ziffernText(Ganz128 v)
{
    char text[48];
    int n = sizeof text;
    do {
        text[--n] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return QString::fromLatin1(text + n, static_cast<qsizetype>(sizeof text) - n);
}

// The lists' form of wert x 10^-stellen at any size: "-" before a negative value, the decimal
// comma, no grouping, decimals as far as the last that is not 0 (a single's form from 10^12 on,
// "1E+12", was a row computed from the single, not from the price printed).
QString festText(Ganz128 wert, int stellen)
{
    const Ganz128 betrag = wert < 0 ? -wert : wert;
    const Ganz128 einheit = zehnHoch(stellen);
    QString t = ziffernText(betrag / einheit);
    Ganz128 rest = betrag % einheit;
    if (rest != 0) {
        int k = stellen;
        while (rest % 10 == 0) {
            rest /= 10;
            --k;
        }
        const QString nachkomma = ziffernText(rest);
        t += QLatin1Char(',') + QString(k - nachkomma.size(), QLatin1Char('0')) + nachkomma;
    }
    return wert < 0 ? QLatin1Char('-') + t : t;
}

// A count in billionths as the sum row prints it: whole, halves to even, blank-signed (" 12").
QString stueckText(Ganz128 milliardstel)
{
    constexpr Ganz128 einheit = 1000000000;
    const Ganz128 betrag = milliardstel < 0 ? -milliardstel : milliardstel;
    Ganz128 ganz = betrag / einheit;
    const Ganz128 rest = betrag % einheit;
    if (rest * 2 > einheit || (rest * 2 == einheit && ganz % 2 == 1))
        ++ganz;
    return (milliardstel < 0 && ganz != 0 ? QStringLiteral("-") : QStringLiteral(" ")) + ziffernText(ganz);
}

// The shortest digits of a binary value ("19.99" for the single nearest 19,99, "2.5", "1e-05").
template <typename T>
QString kuerzesteZiffern(T v)
{
    char text[64];
    const auto ende = std::to_chars(text, text + sizeof text, v).ptr;
    return QString::fromLatin1(text, ende - text);
}

// The price file's digits ("0139.50": digits with at most one point) as the list prints them, at
// any length: the decimal comma, leading zeros and trailing decimal zeros dropped ("139,5",
// "139.00" prints 139, ".5" 0,5). Nothing for a text of another form.
std::optional<QString> dateiZiffern(const QString& text)
{
    const qsizetype punkt = text.indexOf(QLatin1Char('.'));
    QStringView ganz = punkt < 0 ? QStringView(text) : QStringView(text).left(punkt);
    QStringView nach = punkt < 0 ? QStringView() : QStringView(text).sliced(punkt + 1);
    const auto nurZiffern = [](QStringView v) {
        return std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (ganz.size() + nach.size() == 0 || !nurZiffern(ganz) || !nurZiffern(nach))
        return std::nullopt;
    while (ganz.size() > 1 && ganz.front() == u'0')
        ganz = ganz.sliced(1);
    while (!nach.isEmpty() && nach.back() == u'0')
        nach.chop(1);
    const QString vorn = ganz.isEmpty() ? QStringLiteral("0") : ganz.toString();
    return nach.isEmpty() ? vorn : vorn + QLatin1Char(',') + nach.toString();
}

// The unit price as the list prints it: the digits the price file wrote, else the single's own
// shortest digits, leading zeros and trailing decimal zeros dropped; for a price that is no
// number, the single's form.
QString preisSpalte(const PreisTeil& t)
{
    if (const auto text = dateiZiffern(t.PreisText))
        return *text;
    const QString ziffern = t.PreisText.isEmpty() ? kuerzesteZiffern(t.Preis) : t.PreisText;
    if (const auto d = dezimal(ziffern, QLatin1Char('.')))
        return festText(d->ziffern, d->stellen);
    return listenZahlS(t.Preis);
}

// The line sum of a printed unit price and a count, exact, in billionths: the price plus a tenth
// of a cent cut to whole cents (the rule that kept the single behind 19,99 at 19,99; on printed
// digits it matters from the third decimal on: 12,345 counts 12,34 and 12,3499 counts 12,35),
// times the count. Nothing when either is no number or the result does not fit.
std::optional<Ganz128> zeilenSumme(const QString& preis, double menge)
{
    const auto p = dezimal(preis, QLatin1Char(','));
    const auto m = std::isfinite(menge) ? dezimal(kuerzesteZiffern(menge), QLatin1Char('.')) : std::nullopt;
    if (!p || !m)
        return std::nullopt;
    // (price + 0.001) in units of 10^-D, D at least 3; x 100 / 10^D, cut towards minus infinity.
    const int D = std::max(p->stellen, 3);
    const auto preisD = malGeprueft(p->ziffern, zehnHoch(D - p->stellen));
    Ganz128 zaehler = 0;
    if (!preisD || __builtin_add_overflow(*preisD, zehnHoch(D - 3), &zaehler))
        return std::nullopt;
    const Ganz128 teiler = zehnHoch(D - 2);
    const Ganz128 cent = zaehler / teiler - (zaehler % teiler < 0 ? 1 : 0);
    // cent x count in billionths: cent x ziffern x 10^(7 - stellen of the count).
    const auto roh = malGeprueft(cent, m->ziffern);
    if (!roh)
        return std::nullopt;
    return inEinheiten(Dezimal{*roh, m->stellen + 2}, 9);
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
    const bool ohnePreise = !preisListeHatPreise();
    for (int32_t i = 1; i <= l.AnzahlTeile && i < static_cast<int32_t>(l.TeileListe.size()); ++i) {
        const TeileZeile& t = l.TeileListe[static_cast<size_t>(i)];
        // A row saved without its article is billed as nothing else, and so is one whose article
        // may lie behind an open quote of the article list: no price, no sum, the total no figure.
        const QString name = istOhneArtikel(t.Kommentar) ? QString() : gibArtikelName(t);
        if (istOhneArtikel(t.Kommentar) || (l.ArtikelOffenAb > 0 && name.isEmpty())) {
            PreisTeil p{t.Stueck, t.Kommentar, t.BestellNr, artikelFehltText(t.Kategorie, t.Variante)};
            p.OhneArtikel = true;
            teile.push_back(p);
            continue;
        }
        const QString preisText = gibPreisText(t);
        // A price list read only up to an open quote may lack the row's price: the row prints
        // none rather than 0, and the total no figure.
        teile.push_back({t.Stueck, t.Kommentar, t.BestellNr, name, gibPreis(t), preisText,
                         ohnePreise || (l.PreiseOffenAb > 0 && preisText.isEmpty())});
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
    // The pieces in billionths, exact at any count a row can hold (an int32_t stopped at
    // 2147483647 pieces).
    Ganz128 stueckGesamt = 0;
    bool stueckIstZahl = true;
    // The total is the sum of the line sums as printed, exact (a sum of singles carried a
    // thousandth its rows do not have: 30,1 + 8568 + 79,55 gave 8677,649; and a single holds no
    // cents from 100 000 on), printed with its thousandths at any size.
    Ganz128 gesamt = 0;
    bool gesamtIstZahl = true;
    bool markiert = false;
    bool vermutet = false;
    bool ohneArtikel = false;
    // The rows the list cannot sum exactly (a price of more than 36 digits, a line sum or total
    // beyond 10^29): each is named after the sum, which then prints no figure, rather than a
    // figure from the single.
    QStringList zuGross;
    for (int32_t i = 1; i <= n; ++i) {
        const PreisTeil& t = teile[static_cast<size_t>(i) - 1];
        DruckZeile& z = liste.Zeilen[static_cast<size_t>(i) + 2];
        z.Spalte[1] = t.Stueck;
        // "*" a row changed by hand, "?" a guessed article: neither passes as computed.
        if (!ohneHinweise(t.Kommentar).isEmpty()) {
            z.Spalte[1] += QStringLiteral(" *");
            markiert = true;
        }
        if (istVermutet(t.Kommentar)) {
            z.Spalte[1] += QStringLiteral(" ?");
            vermutet = true;
        }
        const double menge = zahlWert(mengeMitPunkt(t.Stueck));
        const auto stueck = std::isfinite(menge) ? dezimal(kuerzesteZiffern(menge), QLatin1Char('.')) : std::nullopt;
        const auto stueckEinheiten = stueck ? inEinheiten(*stueck, 9) : std::nullopt;
        if (!stueckEinheiten || __builtin_add_overflow(stueckGesamt, *stueckEinheiten, &stueckGesamt))
            stueckIstZahl = false;
        z.Spalte[2] = t.ArtikelName;
        z.Spalte[3] = t.BestellNr;
        if (t.OhnePreisliste || t.OhneArtikel) {
            gesamtIstZahl = false;
            ohneArtikel = ohneArtikel || t.OhneArtikel;
            continue;
        }
        z.Spalte[4] = preisSpalte(t);
        // The line sum from the digits printed beside it, not from the single: the single behind
        // 100000,01 is 100000, the one behind 32768,06 is 32768,05859375, and the one behind
        // 1000000000000 is 999999995904.
        const auto summe = zeilenSumme(z.Spalte[4], menge);
        if (summe)
            z.Spalte[5] = festText(*summe, 9);
        if (!summe || __builtin_add_overflow(gesamt, *summe, &gesamt)) {
            gesamtIstZahl = false;
            zuGross << ZuGrossFuerDieListe + t.ArtikelName + QStringLiteral(" (") + t.BestellNr + QLatin1Char(')');
        }
    }
    DruckZeile& s = liste.Zeilen[static_cast<size_t>(n) + 4];
    s.Spalte[1] = stueckIstZahl ? stueckText(stueckGesamt) : QString();
    s.Spalte[2] = markiert ? QStringLiteral("Summe      * = manuelle Änderungen gegenüber der berechneten Stückliste !")
                           : QStringLiteral("Summe");
    s.Spalte[3] = QStringLiteral("-");
    s.Spalte[4] = QStringLiteral("-");
    // Rounded to thousandths, halves up: the whole part of (total x 1000 + 0.5), here in whole
    // billionths, so that a total of exactly half a thousandth rounds up as written.
    if (gesamtIstZahl) {
        const Ganz128 halbAuf = gesamt + 500000;
        const Ganz128 tausendstel = halbAuf / 1000000 - (halbAuf % 1000000 < 0 ? 1 : 0);
        s.Spalte[5] = festText(tausendstel, 3);
    }
    liste.AnzahlZeilen = n + 4;
    if (vermutet) {
        liste.Zeilen[static_cast<size_t>(n) + 5].Spalte[2] = PreisListeVermutet;
        liste.AnzahlZeilen = n + 5;
    }
    if (ohneArtikel)
        zeile(liste, ++liste.AnzahlZeilen).Spalte[2] = PreisListeOhneArtikel;
    for (const QString& text : zuGross)
        zeile(liste, ++liste.AnzahlZeilen).Spalte[2] = text;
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

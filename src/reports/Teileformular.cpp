#include "Teileformular.h"
#include "Artikelliste.h"
#include "Leitzahl.h"
#include "ReportsState.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "core/Textraender.h"
#include "platform/Ui.h"
#include <QRegularExpression>
#include <cmath>

namespace reports {

namespace {

QString item(int32_t a)
{
    const Artikel& x = listen().ArtikelListe[static_cast<size_t>(a)];
    return zahlTextL(a) + QLatin1Char(':') + x.BestellNr + QLatin1Char(':') + x.Name;
}

// The number after the first "l=" of a text by the leading-number rule; 0 when there is none.
double stueckLaenge(const QString& text)
{
    const qsizetype p = text.indexOf(QLatin1String("l="));
    return p < 0 ? 0.0 : leitZahl(QStringView(text).sliced(p + 2));
}

// The category code a position's category is offered: the first slot contained in it ("M4"
// offers "SCHI"); an empty slot is contained in every non-empty category. Empty: none.
bool kategorieCode(const QString& kategorie, QString& code)
{
    const Listen& l = listen();
    const QString gross = kategorie.toUpper();
    if (gross.isEmpty())
        return false;
    for (int32_t c = 1; c <= l.AnzahlKategorien && c < static_cast<int32_t>(l.Kategorien.size()); ++c)
        if (gross.contains(l.Kategorien[static_cast<size_t>(c)])) {
            code = l.Kategorien[static_cast<size_t>(c)] == u"M4" ? QStringLiteral("SCHI") : l.Kategorien[static_cast<size_t>(c)];
            return true;
        }
    return false;
}

// An article serves a position when it names the position's variant; a component of variant
// "@" fits every mounting variant (as the mounting's lists take it), so every article does.
bool dientVariante(const Artikel& a, const QString& variante)
{
    return variante == u"@" || a.Variante.contains(variante);
}

// Why a computed row has no article of its own, for the protocol and the row's hint.
QString grundOhneArtikel(const TeileZeile& p, const QString& code, size_t anzahl)
{
    if (code.isEmpty())
        return QStringLiteral("keine Artikelkategorie");
    if (anzahl == 0)
        return QStringLiteral("kein Artikel der Kategorie ") + code;
    if (p.abgeleitet || p.BestellNr.isEmpty())
        return p.abgeleitet ? QString::number(anzahl) + QStringLiteral(" Artikel der Kategorie ") + code
                            : QStringLiteral("Bauteil ohne Artikelnummer");
    QString grund = QStringLiteral("Artikelnummer ") + p.BestellNr + QStringLiteral(" nicht unter den Artikeln der Kategorie ") + code;
    // A list that could not be read to its end may well hold it further down.
    if (const int32_t ab = listen().ArtikelOffenAb; ab > 0)
        grund += QStringLiteral(" (die Artikelliste kann ab Zeile ") + QString::number(ab) + QStringLiteral(" nicht gelesen werden)");
    return grund;
}

} // namespace

QString FormZeile::marke() const
{
    if (!berechnet)
        return QStringLiteral("manuell");
    const bool andereMenge = ohneBlanks(menge) != ohneBlanks(*berechnet);
    return andereMenge || (eigener >= 0 && gewaehlt != eigener) ? QStringLiteral("korrigiert") : QString();
}

QString FormZeile::kommentar() const
{
    const QString m = marke();
    if (!fehltArtikel())
        return m;
    return m.isEmpty() ? KommentarOhneArtikel : m + QLatin1Char(' ') + KommentarOhneArtikel;
}

Teileformular::Teileformular() : zeilen(1) {}

int Teileformular::neueZeile()
{
    zeilen.emplace_back();
    return static_cast<int>(zeilen.size()) - 1;
}

QString Teileformular::bestellNrVon(const QString& item)
{
    const qsizetype a = item.indexOf(QLatin1Char(':'));
    if (a < 0)
        return {};
    const qsizetype b = item.indexOf(QLatin1Char(':'), a + 1);
    return b < 0 ? QString() : item.mid(a + 1, b - a - 1);
}

int Teileformular::zeileDiverse()
{
    const int n = neueZeile();
    FormZeile& z = zeilen[static_cast<size_t>(n)];
    z.menge = QStringLiteral("0");
    for (int32_t a = 1; a <= listen().AnzahlArtikel; ++a)
        z.items << item(a);
    z.label = QStringLiteral("diverse");
    return n;
}

void Teileformular::baueZeilen()
{
    ZeilenFertig = 0;
    abweichungen.clear();
    LadeTeileListe();
    Listen& l = listen();
    State& s = state();
    int letzte = -1;

    // 2. One row per computed position with a quantity, modules aside.
    for (int32_t b = 1; b <= s.AnzahlTeileBerechnet && b < static_cast<int32_t>(s.TeileBerechnet.size()); ++b) {
        TeileZeile& p = s.TeileBerechnet[static_cast<size_t>(b)];
        if (!(leitZahl(p.Stueck) > 0) || p.Kategorie.contains(QLatin1String("Module")))
            continue;
        const int i = ++letzte;
        if (i >= static_cast<int>(zeilen.size()))
            neueZeile();
        FormZeile& z = zeilen[static_cast<size_t>(i)];
        z.label = p.Kategorie + QLatin1Char(' ') + p.Variante + QLatin1Char(' ') + p.Stueck;
        z.artikelNr = p.BestellNr;
        z.kategorie = p.Kategorie;
        z.variante = p.Variante;
        const QString variante = p.Variante.isEmpty() ? QStringLiteral("A") : p.Variante;
        QString code;
        std::vector<int32_t> artikel;   // the articles of the items, in item order
        if (kategorieCode(p.Kategorie, code))
            for (int32_t a = 1; a <= l.AnzahlArtikel; ++a) {
                const Artikel& art = l.ArtikelListe[static_cast<size_t>(a)];
                if (art.Kategorie == code && dientVariante(art, variante)) {
                    z.items << item(a);
                    artikel.push_back(a);
                }
            }
        // The component's own article by its article number; a derived position whose category
        // offers exactly one article has that one. Any other row asks the planner: an article
        // put in for one that is not there (the category's first, a set) billed end clamps as
        // middle clamps, and a clone as the module it was cloned from.
        for (size_t t = 0; t < artikel.size() && !p.BestellNr.isEmpty(); ++t)
            if (l.ArtikelListe[static_cast<size_t>(artikel[t])].BestellNr == p.BestellNr) {
                z.eigener = static_cast<int>(t);
                break;
            }
        z.gewaehlt = z.eigener >= 0 ? z.eigener : (p.abgeleitet && artikel.size() == 1 ? 0 : -1);
        if (z.gewaehlt < 0) {
            z.ohneArtikel = grundOhneArtikel(p, code, artikel.size());
            schreibProt(QStringLiteral("Bauteile Formular: kein Artikel für „") + (p.Bauteil.isEmpty() ? p.Kategorie : p.Bauteil)
                        + QStringLiteral("“ (") + p.Kategorie + QLatin1Char(' ') + p.Variante + QStringLiteral("): ")
                        + z.ohneArtikel);
        }
        // 5. A total rail length becomes metres of whole pieces, by the piece length of the
        // article the row takes (without one, of the first it offers, else 6000); a length of 0
        // or below after "l=" counts as 6000.
        if (p.Stueck.endsWith(QLatin1Char('@'))) {
            const int nimmt = z.gewaehlt >= 0 ? z.gewaehlt : 0;
            const QString name = artikel.empty() ? QString()
                                                 : l.ArtikelListe[static_cast<size_t>(artikel[static_cast<size_t>(nimmt)])].Name;
            const auto gesamt = static_cast<float>(leitZahl(p.Stueck));
            z.schienenLaenge = gesamt;
            auto laenge = name.contains(QLatin1String("l=")) ? static_cast<float>(stueckLaenge(name)) : 6000.0F;
            if (!(laenge > 0))
                laenge = 6000.0F;
            const auto stuecke = static_cast<int64_t>(std::floor((gesamt + laenge - 10.0F) / laenge));
            p.Stueck = zahlTextS(static_cast<float>(static_cast<double>(stuecke) * laenge / 1000.0)) + QStringLiteral(" m");
        }
        z.menge = p.Stueck;
        z.berechnet = p.Stueck;
    }

    // 4.-5. The saved list over the rows. A row saved with the mark "korrigiert" or "manuell"
    // holds a quantity the planner chose: it comes back with it. A row saved without a mark held
    // the computed quantity: it gives back its article choice only, and its row keeps the
    // quantity computed now, so a changed roof never gets the quantities of the roof before.
    // Each saved row takes the free computed row whose own article it is, else the first free
    // row that offers its article, so the end-clamp row that offers the middle clamps too does
    // not leave the middle-clamp row unmatched. A row the computation did not produce
    // ("manuell") never takes a computed row: a free "diverse" row, else a copy of the first row
    // that offers its article, carries it. A computed row whose component's article the list
    // lacks takes no saved row: the saved middle clamps filled the end-clamp row whose own
    // article was missing. A row saved without an article ("fehlt") the build makes anew, with
    // the planner's quantity where he typed one; a guess of an older version is no choice.
    std::vector<char> genommen(zeilen.size(), 0);
    // The item of order number nr in row j; -1: the row does not offer it.
    auto itemIn = [&](int j, const QString& nr) {
        const QStringList& items = zeilen[static_cast<size_t>(j)].items;
        for (int t = 0; t < items.size(); ++t)
            if (bestellNrVon(items[t]) == nr)
                return t;
        return -1;
    };
    // The first row offering nr that is free (when nurFrei) and computed or not as asked
    // (berechnete: true, false; none: either); -1: none. t receives the item.
    auto suche = [&](const QString& nr, bool nurFrei, std::optional<bool> berechnete, int& t) {
        for (int j = 0; j <= letzte && j < static_cast<int>(zeilen.size()); ++j) {
            if (nurFrei && genommen[static_cast<size_t>(j)])
                continue;
            const FormZeile& z = zeilen[static_cast<size_t>(j)];
            if (berechnete && z.berechnet.has_value() != *berechnete)
                continue;
            if (z.berechnet && !z.artikelNr.isEmpty() && z.eigener < 0)
                continue;
            t = itemIn(j, nr);
            if (t >= 0)
                return j;
        }
        return -1;
    };
    auto imArtikelListe = [&l](const QString& nr) {
        for (int32_t a = 1; a <= l.AnzahlArtikel && a < static_cast<int32_t>(l.ArtikelListe.size()); ++a)
            if (l.ArtikelListe[static_cast<size_t>(a)].BestellNr == nr)
                return true;
        return false;
    };
    // Saved articles the list lacks: told in one message after the overlay.
    QStringList nichtDa;
    auto nichtMehrDa = [&nichtDa](const TeileZeile& g) {
        nichtDa << QStringLiteral("Artikel ") + g.BestellNr + QStringLiteral(" (") + ohneBlanks(g.Stueck)
                       + QStringLiteral(") ist nicht mehr in der Artikelliste.");
    };
    // A saved quantity without a mark that the build does not take: a protocol line, and a line
    // of the message after the build.
    auto nichtUebernommen = [this](const TeileZeile& g, const QString& stattdessen) {
        const QString zeile =
            g.BestellNr + QStringLiteral(": gespeichert ") + ohneBlanks(g.Stueck) + QStringLiteral(", ") + stattdessen;
        schreibProt(QStringLiteral("Bauteile Formular: gespeicherte Menge ohne Vermerk nicht übernommen, ") + zeile);
        abweichungen << zeile;
    };
    // A saved row without "manuell" over computed row j, item t. An equal quantity keeps the
    // computed text (a rail's leading blank, which the saved one lost on reading), so saving again
    // writes the same file. An unmarked one that differs (a list of an earlier version, which
    // saved typed quantities unmarked, or a roof changed without a new mounting) gives way to the
    // computed one, and the planner is told.
    auto legeUeber = [&](int j, int t, const TeileZeile& g, bool korrigiert) {
        FormZeile& z = zeilen[static_cast<size_t>(j)];
        z.gewaehlt = t;
        if (ohneBlanks(z.menge) != ohneBlanks(g.Stueck)) {
            if (korrigiert)
                z.menge = g.Stueck;
            else
                nichtUebernommen(g, QStringLiteral("berechnet ") + ohneBlanks(z.menge));
        }
        genommen[static_cast<size_t>(j)] = 1;
    };
    auto worteVon = [](const TeileZeile& g) {
        return ohneHinweise(g.Kommentar).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    // First each saved row over the computed row whose own article it is, wherever it stands in
    // the file; the rest then as below.
    std::vector<char> erledigt(l.TeileListe.size(), 0);
    for (int32_t k = 1; k <= l.AnzahlTeile && k < static_cast<int32_t>(l.TeileListe.size()); ++k) {
        const TeileZeile& g = l.TeileListe[static_cast<size_t>(k)];
        const QStringList worte = worteVon(g);
        if (g.BestellNr.isEmpty() || istOhneArtikel(g.Kommentar) || istVermutet(g.Kommentar)
            || worte.contains(QStringLiteral("manuell")))
            continue;
        for (int j = 0; j <= letzte && j < static_cast<int>(zeilen.size()); ++j) {
            const FormZeile& z = zeilen[static_cast<size_t>(j)];
            if (!genommen[static_cast<size_t>(j)] && z.berechnet && z.eigener >= 0 && bestellNrVon(z.items[z.eigener]) == g.BestellNr) {
                legeUeber(j, z.eigener, g, worte.contains(QStringLiteral("korrigiert")));
                erledigt[static_cast<size_t>(k)] = 1;
                break;
            }
        }
    }
    for (int32_t k = 1; k <= l.AnzahlTeile && k < static_cast<int32_t>(l.TeileListe.size()); ++k) {
        const TeileZeile gespeichert = l.TeileListe[static_cast<size_t>(k)];
        if (gespeichert.BestellNr.isEmpty() && !istOhneArtikel(gespeichert.Kommentar))
            continue;
        if (erledigt[static_cast<size_t>(k)])
            continue;
        const QStringList worte = worteVon(gespeichert);
        const bool manuell = worte.contains(QStringLiteral("manuell"));
        const bool korrigiert = !manuell && worte.contains(QStringLiteral("korrigiert"));
        if (istOhneArtikel(gespeichert.Kommentar)) {
            // A quantity the planner typed into a row without its article comes back into that
            // row while it still has none.
            for (int j = 0; korrigiert && j <= letzte && j < static_cast<int>(zeilen.size()); ++j) {
                FormZeile& z = zeilen[static_cast<size_t>(j)];
                if (!genommen[static_cast<size_t>(j)] && z.berechnet && z.fehltArtikel() && z.artikelNr == gespeichert.BestellNr
                    && z.kategorie == gespeichert.Kategorie && z.variante == gespeichert.Variante) {
                    z.menge = gespeichert.Stueck;
                    genommen[static_cast<size_t>(j)] = 1;
                    break;
                }
            }
            continue;
        }
        if (istVermutet(gespeichert.Kommentar)) {
            schreibProt(QStringLiteral("Bauteile Formular: vermuteter Artikel ") + gespeichert.BestellNr + QStringLiteral(" (")
                        + ohneBlanks(gespeichert.Stueck) + QStringLiteral(") nicht übernommen"));
            continue;
        }
        int t = -1;
        int j = manuell ? -1 : suche(gespeichert.BestellNr, true, true, t);
        if (j >= 0) {
            legeUeber(j, t, gespeichert, korrigiert);
            continue;
        }
        if (!manuell && !korrigiert) {
            // The computed row it was saved from is gone: its quantity belongs to the roof before.
            if (imArtikelListe(gespeichert.BestellNr))
                nichtUebernommen(gespeichert, QStringLiteral("keine berechnete Zeile mehr (entfällt)"));
            else
                nichtMehrDa(gespeichert);
            continue;
        }
        j = suche(gespeichert.BestellNr, true, false, t);
        if (j < 0) {
            j = suche(gespeichert.BestellNr, false, std::nullopt, t);
            if (j >= 0) {
                // A copy of the first row that offers the article, taken, so a further saved row
                // of the article does not overwrite its quantity.
                const int n = neueZeile();
                letzte = n;
                genommen.resize(zeilen.size(), 0);
                FormZeile& neu = zeilen[static_cast<size_t>(n)];
                const FormZeile& vorbild = zeilen[static_cast<size_t>(j)];
                neu.menge = gespeichert.Stueck;
                neu.items = vorbild.items;
                neu.label = vorbild.label;
                neu.eigener = vorbild.eigener;
                neu.schienenLaenge = vorbild.schienenLaenge;
                neu.gewaehlt = t;
                genommen[static_cast<size_t>(n)] = 1;
                continue;
            }
            letzte = zeileDiverse();
            genommen.resize(zeilen.size(), 0);
            j = suche(gespeichert.BestellNr, true, false, t);
            if (j < 0) {
                letzte = zeileDiverse();
                genommen.resize(zeilen.size(), 0);
                nichtMehrDa(gespeichert);
                continue;
            }
        }
        FormZeile& z = zeilen[static_cast<size_t>(j)];
        z.gewaehlt = t;
        z.menge = gespeichert.Stueck;
        genommen[static_cast<size_t>(j)] = 1;
    }

    if (!nichtDa.isEmpty()) {
        // Why, where the list could not be read to its end.
        if (const int32_t ab = l.ArtikelOffenAb; ab > 0)
            nichtDa << QStringLiteral("Die Artikelliste kann ab Zeile ") + QString::number(ab)
                           + QStringLiteral(" nicht gelesen werden (ein Anführungszeichen am Anfang eines Feldes); ihre Artikel "
                                            "ab dort fehlen.");
        platform::ui().messageBox(nichtDa.join(QLatin1Char('\n')), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                  QStringLiteral("Bauteile Formular"), 1);
    }

    // 6. Three free rows offering every article.
    for (int d = 0; d < 3; ++d) {
        const int n = zeileDiverse();
        if (!zeilen[static_cast<size_t>(n)].items.isEmpty())
            zeilen[static_cast<size_t>(n)].gewaehlt = 0;
    }
    ZeilenFertig = 1;
}

void Teileformular::meldeAbweichungen()
{
    if (abweichungen.isEmpty())
        return;
    platform::ui().messageBox(QStringLiteral("Gespeicherte Mengen ohne Korrekturvermerk weichen von der jetzt berechneten "
                                             "Menge ab. Das Formular zeigt die berechnete Menge; eine gewollte andere "
                                             "Menge bitte neu eingeben.\n")
                                  + abweichungen.join(QLatin1Char('\n')),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Bauteile Formular"), 1);
    abweichungen.clear();
}

void Teileformular::gewaehlt(int k, int i)
{
    if (k < 0 || k >= static_cast<int>(zeilen.size()))
        return;
    FormZeile& z = zeilen[static_cast<size_t>(k)];
    z.gewaehlt = i >= 0 && i < z.items.size() ? i : -1;
    railPrompt(k);
}

void Teileformular::getippt(int k, const QString& text)
{
    if (k < 0 || k >= static_cast<int>(zeilen.size()))
        return;
    FormZeile& z = zeilen[static_cast<size_t>(k)];
    if (z.gewaehlt >= 0 && z.gewaehlt < z.items.size() && z.items[z.gewaehlt] == text)
        return;
    z.gewaehlt = -1;
}

void Teileformular::mengeGetippt(int k, const QString& text)
{
    if (k >= 0 && k < static_cast<int>(zeilen.size()))
        zeilen[static_cast<size_t>(k)].menge = mengeMitPunkt(text);
}

void Teileformular::railPrompt(int k)
{
    if (ZeilenFertig != 1)
        return;
    FormZeile& z = zeilen[static_cast<size_t>(k)];
    const QString text = z.gewaehlt >= 0 ? z.items[z.gewaehlt] : QString();
    int64_t vorgabe = 6000;
    if (text.contains(QLatin1String("l=")))
        vorgabe = rundeBegrenzt(stueckLaenge(text));
    const QString anfang = z.label.left(4);
    if (anfang != u"R1M4" && anfang != u"R2M4" && !text.contains(QLatin1String("Montageprofil")))
        return;
    // The rails of the row's own position: the other positions have rows of their own, and
    // counting them here ordered them twice. A row of no rail position has nothing to count.
    if (!(z.schienenLaenge > 0))
        return;
    const auto gesamt = static_cast<float>(z.schienenLaenge);
    bool abgebrochen = false;
    const QString antwort = platform::ui().inputBox(
        QStringLiteral("Mit welcher Stücklänge [mm] der insgesamt ") + zahlTextS(gesamt)
            + QStringLiteral("mm Schienen soll gerechnet werden (0=egal)"),
        QStringLiteral("Eingabe Stücklänge"), zahlTextL(vorgabe), &abgebrochen);
    const int32_t a = abgebrochen ? 0 : rundeBegrenzt(leitZahl(antwort));
    if (a <= 0)
        return;
    const auto n = static_cast<int64_t>(std::floor((static_cast<double>(gesamt) + a - 10.0) / a));
    const double meter = static_cast<double>(n) * a / 1000.0;
    platform::ui().messageBox(QStringLiteral("Es sind ") + zahlTextL(n) + QStringLiteral(" Schienen mit insgesamt ")
                                  + zahlTextD(meter) + QStringLiteral(" m notwendig"),
                              platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Eingabe Stücklänge"), 1);
    // The quantity as Teile.txt gives it back: the reader drops a field's leading blank, so a
    // correction held with it was written once more after the next opening. The computed
    // quantity keeps its own text, which the build restores for an unmarked row.
    QString menge = ohneBlanks(zahlTextD(meter)) + QStringLiteral(" m");
    if (z.berechnet && ohneBlanks(*z.berechnet) == menge)
        menge = *z.berechnet;
    z.menge = menge;
}

int Teileformular::kopiere(int k)
{
    if (k < 0 || k >= static_cast<int>(zeilen.size()))
        return -1;
    const int n = neueZeile();
    FormZeile& neu = zeilen[static_cast<size_t>(n)];
    const FormZeile& alt = zeilen[static_cast<size_t>(k)];
    neu.menge = alt.menge;
    neu.items = alt.items;
    neu.label = alt.label;
    neu.schienenLaenge = alt.schienenLaenge;
    return n;
}

std::vector<TeileZeile> Teileformular::teileZeilen() const
{
    const Listen& l = listen();
    std::vector<TeileZeile> teile;
    for (const FormZeile& z : zeilen) {
        const QString menge = mengeMitPunkt(z.menge);
        if (!(leitZahl(menge) > 0))
            continue;
        if (z.fehltArtikel()) {
            teile.push_back({z.artikelNr, z.kategorie, z.variante, menge, z.kommentar()});
            continue;
        }
        if (z.gewaehlt < 0 || z.gewaehlt >= z.items.size())
            continue;
        const int32_t a = rundeBegrenzt(leitZahl(z.items[z.gewaehlt]));
        if (a < 1 || a > l.AnzahlArtikel)
            continue;
        const Artikel& art = l.ArtikelListe[static_cast<size_t>(a)];
        teile.push_back({art.BestellNr, art.Kategorie, art.Variante, menge, z.kommentar()});
    }
    return teile;
}

QString Teileformular::ok()
{
    // A quantity is a count or a length in metres: digits, one decimal point or comma, " m". A
    // decimal comma is the point the lists read: "84,5 m" is saved as "84.5 m", never as a text
    // that prints 84,5 and bills 84.
    static const QRegularExpression menge(QStringLiteral("^ *\\d+([.,]\\d*)? *(m)? *$"));
    QStringList falsch;
    for (FormZeile& z : zeilen) {
        z.menge = mengeMitPunkt(z.menge);
        if ((z.gewaehlt >= 0 || z.fehltArtikel()) && !z.menge.trimmed().isEmpty() && !menge.match(z.menge).hasMatch())
            falsch << QStringLiteral("Menge bei „") + (z.label.isEmpty() ? z.items.value(z.gewaehlt) : z.label)
                          + QStringLiteral("“: „") + z.menge + QStringLiteral("“ ist keine Stückzahl und keine Länge in m.");
    }
    if (!falsch.isEmpty()) {
        const QString text = falsch.join(QLatin1Char('\n'));
        platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                  QStringLiteral("Bauteile Formular"), 1);
        return text;
    }
    Listen& l = listen();
    const std::vector<TeileZeile> teile = teileZeilen();
    l.TeileListe.assign(1, TeileZeile{});
    l.TeileListe.insert(l.TeileListe.end(), teile.begin(), teile.end());
    l.AnzahlTeile = static_cast<int32_t>(teile.size());
    const QString fehler = SaveTeileListe();
    if (!fehler.isEmpty())
        platform::ui().messageBox(QStringLiteral("Die Teileliste konnte nicht gespeichert werden.\n") + fehler,
                                  platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("Bauteile Formular"), 1);
    return {};
}

} // namespace reports

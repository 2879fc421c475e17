#include "Stueckliste.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "library/Bibliothek.h"
#include <QHash>
#include <QStringView>
#include <QLocale>
#include <bit>
#include <cmath>

namespace reports {

int32_t maxBreiteHoehe(int32_t a, int32_t b) { return a > b ? a : b; }

namespace {

bool istSchiene(int32_t layerNr) { return layerNr == layer::L_MONT1 || layerNr == layer::L_MONT2; }

// A sum held in a Long field, rounded halves to even.
int32_t summe(int32_t alt, double dazu) { return rundeBegrenzt(static_cast<double>(alt) + dazu); }

// Metres, kilograms and kilowatts: the value / 1000 in the user's locale, shortest form.
QString tausendstel(int64_t wert)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(static_cast<double>(wert) / 1000.0, 'f', QLocale::FloatingPointShortest);
}

// The merge key of a record: Id up to its first "@", picture, sizes (not for rails, which share
// a position whatever their length), power and weight.
QString positionsSchluessel(const Bauteil& b)
{
    const qsizetype at = b.Id.indexOf(QLatin1Char('@'));
    QString k = at < 0 ? b.Id : b.Id.left(at);
    k += b.Bildname;
    if (b.Layer != layer::L_MONT1 && b.Layer != layer::L_MONT2) {
        const int32_t klein = std::min(b.Istbreite, b.Isthoehe);
        zahlTextLAn(k, {klein, maxBreiteHoehe(b.Istbreite, b.Isthoehe)});
    }
    k += zahlTextS(b.Leistung);
    k += zahlTextS(b.Gewicht);
    return k;
}

// What of a record its key text is made of, read in place: two records alike in all of it
// have the same key. A large roof has few kinds of parts, so the text is made once per kind
// instead of once per component (building it per component was most of the list's time).
struct Teileart {
    QStringView id;     // up to the first "@"
    QStringView bild;
    bool schiene = false;
    int32_t klein = 0;   // sizes; none for rails
    int32_t gross = 0;
    uint32_t leistung = 0;   // the singles' bits: alike bits print alike
    uint32_t gewicht = 0;
    bool operator==(const Teileart&) const = default;
};

size_t qHash(const Teileart& a, size_t seed = 0)
{
    return qHashMulti(seed, a.id, a.bild, a.schiene, a.klein, a.gross, a.leistung, a.gewicht);
}

Teileart artVon(const Bauteil& b)
{
    Teileart a;
    const qsizetype at = b.Id.indexOf(QLatin1Char('@'));
    a.id = at < 0 ? QStringView(b.Id) : QStringView(b.Id).left(at);
    a.bild = b.Bildname;
    a.schiene = b.Layer == layer::L_MONT1 || b.Layer == layer::L_MONT2;
    if (!a.schiene) {
        a.klein = std::min(b.Istbreite, b.Isthoehe);
        a.gross = maxBreiteHoehe(b.Istbreite, b.Isthoehe);
    }
    a.leistung = std::bit_cast<uint32_t>(b.Leistung);
    a.gewicht = std::bit_cast<uint32_t>(b.Gewicht);
    return a;
}

// One run's keys in order of first appearance (index 0 the empty text no key matches) and an
// index beside them, so a large roof needs no pass over all keys per component. Kinds of records
// already seen find their position without their key text; different kinds whose texts are
// alike still share one position, as the texts decide. The kinds view the records' texts: the
// list lives for one run, in which no record is added or renamed.
class Schluesselliste {
public:
    Schluesselliste() { keys_.append(QString()); }
    int32_t position(const Bauteil& b)
    {
        const Teileart a = artVon(b);
        const auto it = arten_.constFind(a);
        if (it != arten_.constEnd())
            return it.value();
        const int32_t n = position(positionsSchluessel(b));
        arten_.insert(a, n);
        return n;
    }
    int32_t anzahl() const { return static_cast<int32_t>(keys_.size() - 1); }

private:
    int32_t position(const QString& key)
    {
        const auto it = index_.constFind(key);
        if (it != index_.constEnd())
            return it.value();
        keys_.append(key);
        const auto n = static_cast<int32_t>(keys_.size() - 1);
        index_.insert(key, n);
        return n;
    }

    QStringList keys_;
    QHash<QString, int32_t> index_;
    QHash<Teileart, int32_t> arten_;
};

// A record of the run: a placed component or a library record (a part-set member).
struct Quelle {
    bool bibliothek = false;
    int32_t index = 0;   // 0: none
    const Bauteil& bauteil() const
    {
        const core::State& c = core::state();
        return (bibliothek ? c.ToolBauteile : c.Bauteile)[static_cast<size_t>(index)];
    }
};

struct Lauf {
    std::vector<StuecklistenPosition>& pos;
    // The record each position took last: its texts are the position's.
    std::vector<Quelle> letzte = std::vector<Quelle>(pos.size());
    // Per position the rails' millimetres times grams per metre, unrounded: a rail's weight is
    // rounded once, from the position's whole length, not per piece (eighteen pieces rounded one
    // by one lost 3 g of 32.655 kg).
    std::vector<double> schienenGewicht = std::vector<double>(pos.size(), 0.0);
    double schienenLaenge = 0;   // mm
    int32_t hammerkopf = 0;
    int32_t blechziegel = 0;
    int32_t module = 0;
    int32_t modulDicke = 0;
};

// The sums of a record in its position; the texts come from the last record of each position
// afterwards (beschrifte), written once instead of for every record.
void fuegeHinzu(Lauf& lauf, int32_t n, Quelle q, int32_t anzahl)
{
    const Bauteil& b = q.bauteil();
    if (!layer::LayerMitTeilen(b.Layer))
        return;
    if (n < 0 || n >= static_cast<int32_t>(lauf.pos.size())) {
        schreibProt(QStringLiteral("F:machStueckliste Position ") + QString::number(n) + QStringLiteral(" fehlt"));
        return;
    }
    StuecklistenPosition& p = lauf.pos[static_cast<size_t>(n)];
    lauf.letzte[static_cast<size_t>(n)] = q;
    // A record stands for anzahl pieces (a part-set entry for its count per component): its
    // weight and power count that often, and so does a rail record's length.
    p.LeistungSumme = summe(p.LeistungSumme, static_cast<double>(b.Leistung) * anzahl);
    if (!istSchiene(b.Layer)) {
        p.GewichtSumme = summe(p.GewichtSumme, static_cast<double>(b.Gewicht) * anzahl);
    } else {
        const double l = static_cast<double>(maxBreiteHoehe(b.Istbreite, b.Isthoehe)) * anzahl;
        p.LaengeSumme = summe(p.LaengeSumme, l);
        lauf.schienenLaenge += l;
        lauf.schienenGewicht[static_cast<size_t>(n)] += l * b.Gewicht;
    }
    if (b.Layer == layer::L_MONT0) {
        if (!b.Variante.contains(QLatin1Char('B')))
            ++lauf.hammerkopf;
        if (b.StuecklistenId.toUpper().contains(QLatin1String("BIBER")))
            ++lauf.blechziegel;
    }
    p.Stueckzahl += anzahl;
    if (b.Layer == layer::L_MODUL) {
        lauf.modulDicke = rundeBegrenzt(b.Dicke);
        lauf.module += anzahl;
    }
}

// The texts, layer and identifier of a position: those of the record it took last.
void beschrifte(StuecklistenPosition& p, const Bauteil& b)
{
    const QString& layerName = layer::LayerNamenStandard()[static_cast<size_t>(b.Layer)];
    p.NameText = b.StuecklistenId;
    p.CodeText = layerName + QStringLiteral(":\t") + b.Name;
    p.Text1 = layerName + QLatin1Char(' ') + b.Variante + QLatin1Char(' ') + b.Kategorie;
    p.Kategorie = b.Kategorie;
    p.Variante = b.Variante;
    p.Text2 = b.StuecklistenText;
    p.Text3 = b.StuecklistenId;
    p.BreiteText = QString::number(b.Istbreite);
    p.HoeheText = QString::number(b.Isthoehe);
    p.ArtikelNr = b.ArtikelNr > 0 ? QString::number(b.ArtikelNr) : QString();
    p.BauteilName = b.Name;
    p.LayerNr = b.Layer;
    p.Schluessel = b.StuecklistenId;
}

// Positions with one identifier print as one, at the place of the first that counts: that one
// takes the sums of the later ones (lengths only when it is a rail position), which count no
// more. An absorber whose count falls to 0 takes nothing further, as a pass over all pairs does.
// An empty identifier names no part: such positions stay apart, as their keys made them. The
// rails' unrounded weights follow their sums.
void verschmelze(std::vector<StuecklistenPosition>& pos, std::vector<double>& schienenGewicht, int32_t P)
{
    QHash<QString, std::vector<int32_t>> gruppen;
    for (int32_t i = 1; i <= P; ++i)
        if (!pos[static_cast<size_t>(i)].Schluessel.trimmed().isEmpty())
            gruppen[pos[static_cast<size_t>(i)].Schluessel].push_back(i);
    for (auto it = gruppen.cbegin(); it != gruppen.cend(); ++it) {
        const std::vector<int32_t>& g = it.value();
        size_t k = 0;
        while (k < g.size()) {
            const auto ia = static_cast<size_t>(g[k++]);
            StuecklistenPosition& a = pos[ia];
            if (a.Stueckzahl == 0)
                continue;
            while (k < g.size() && a.Stueckzahl != 0) {
                const auto ij = static_cast<size_t>(g[k++]);
                StuecklistenPosition& j = pos[ij];
                a.GewichtSumme += j.GewichtSumme;
                schienenGewicht[ia] += schienenGewicht[ij];
                schienenGewicht[ij] = 0;
                a.LeistungSumme += j.LeistungSumme;
                a.Stueckzahl += j.Stueckzahl;
                if (istSchiene(a.LayerNr))
                    a.LaengeSumme += j.LaengeSumme;
                j.Stueckzahl = 0;
            }
        }
    }
}

StuecklistenPosition abgeleitet(const QString& name, const QString& text2, const QString& text3, const QString& breite,
                                const QString& hoehe, int32_t anzahl, int32_t gewicht, const QString& kategorie)
{
    StuecklistenPosition p;
    p.NameText = name;
    p.CodeText = name;
    p.Text1 = name;
    p.Text2 = text2;
    p.Text3 = text3;
    p.BreiteText = breite;
    p.HoeheText = hoehe;
    p.Stueckzahl = anzahl;
    p.GewichtSumme = gewicht;
    p.Schluessel = name;
    p.Kategorie = kategorie;
    p.BauteilName = name;
    p.LayerNr = layer::L_MONT4;
    return p;
}

QString spaltenText(const QString& id, const StuecklistenPosition& p)
{
    const bool schiene = istSchiene(p.LayerNr);
    const QString key = id.toUpper();
    if (key == u"NAME")
        return p.NameText;
    if (key == u"CODE")
        return p.CodeText;
    if (key == u"BREITE X HOEHE")
        return schiene ? QLatin1Char('[') + p.BreiteText + QLatin1Char('x') + p.HoeheText + QStringLiteral("] mm")
                       : p.BreiteText + QLatin1Char('x') + p.HoeheText + QStringLiteral(" mm");
    if (key == u"BREITE")
        return schiene ? QLatin1Char('[') + p.BreiteText + QStringLiteral("] mm") : p.BreiteText + QStringLiteral(" mm");
    if (key == u"HOEHE")
        return schiene ? QLatin1Char('[') + p.HoeheText + QStringLiteral("] mm") : p.HoeheText + QStringLiteral(" mm");
    if (key == u"GEWICHT")
        return tausendstel(p.GewichtSumme) + QStringLiteral(" kg");
    if (key == u"LEISTUNG")
        return p.LeistungSumme == 0 ? QStringLiteral("-") : tausendstel(p.LeistungSumme) + QStringLiteral(" kW");
    if (key == u"LAENGE") {
        if (p.LaengeSumme == 0)
            return QStringLiteral("-");
        const auto stangen = static_cast<int64_t>(std::floor((static_cast<double>(p.LaengeSumme) + 5990.0) / 6000.0));
        return tausendstel(p.LaengeSumme) + QStringLiteral(" m =") + zahlTextL(stangen) + QStringLiteral(" Schienen");
    }
    if (key == u"STUECK")
        return schiene ? QString::number(p.Stueckzahl) + QStringLiteral(" Teile") : QString::number(p.Stueckzahl);
    if (key == u"TEXT1")
        return p.Text1;
    if (key == u"TEXT2")
        return p.Text2;
    if (key == u"TEXT3")
        return p.Text3;
    return {};
}

// A print row has columns 1..10; a template that asks for more gets each further column
// skipped with a protocol line, row by row.
constexpr int MaxSpalten = 10;
void spalteFehlt(int c)
{
    schreibProt(QStringLiteral("F:machStueckliste Spalte ") + QString::number(c)
                + QStringLiteral(" gibt es nicht (höchstens 10)"));
}

} // namespace

void machStueckliste(Druckliste& liste, const TextIdListe& textIds)
{
    State& s = state();
    auto& c = core::state();
    const auto anzahlBauteile = std::min<int32_t>(c.AnzahlBauteile, static_cast<int32_t>(c.Bauteile.size()) - 1);

    // 1. The position of every live component and of every part-set member in the library.
    Schluesselliste keys;
    QHash<QString, int32_t> toolIndex;   // the library lookup, once per Id
    auto suche = [&toolIndex](const QString& id) {
        const auto it = toolIndex.constFind(id);
        if (it != toolIndex.constEnd())
            return it.value();
        const int32_t k = sucheToolNachId(id);
        toolIndex.insert(id, k);
        return k;
    };
    for (int32_t i = 1; i <= anzahlBauteile; ++i) {
        Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag != 0)
            continue;
        b.Nummer = keys.position(b);
        for (int j = 1; j <= b.Teilsetz && j < b.Teilsets.size(); ++j) {
            ToolRef& t = b.Teilsets[j];
            const int32_t k = suche(t.Id);
            if (k > 0) {
                t.X = k;
                t.Y = keys.position(c.ToolBauteile[static_cast<size_t>(k)]);
            } else {
                t.X = 0;
            }
        }
    }
    const int32_t P = keys.anzahl();

    // 3.-4. The records added to their positions.
    s.Stueckliste.assign(static_cast<size_t>(P) + 4, StuecklistenPosition{});
    Lauf lauf{s.Stueckliste};
    lauf.modulDicke = s.ModulDicke;
    for (int32_t i = 1; i <= anzahlBauteile; ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag != 0)
            continue;
        fuegeHinzu(lauf, b.Nummer, Quelle{false, i}, b.Anzahl);
        for (int j = 1; j <= b.Teilsetz && j < b.Teilsets.size(); ++j) {
            const ToolRef& t = b.Teilsets[j];
            if (t.X >= 1 && t.X < static_cast<int32_t>(c.ToolBauteile.size()))
                fuegeHinzu(lauf, t.Y, Quelle{true, t.X}, t.Nr);
        }
    }
    for (size_t n = 0; n < lauf.letzte.size(); ++n)
        if (lauf.letzte[n].index != 0)
            beschrifte(s.Stueckliste[n], lauf.letzte[n].bauteil());
    s.ModulDicke = lauf.modulDicke;
    s.AnzahlModule = lauf.module;

    // 5. Merging by identifier; 6. the derived positions.
    verschmelze(s.Stueckliste, lauf.schienenGewicht, P);
    for (int32_t n = 1; n <= P; ++n)
        if (const double g = lauf.schienenGewicht[static_cast<size_t>(n)]; g != 0)
            s.Stueckliste[static_cast<size_t>(n)].GewichtSumme =
                summe(s.Stueckliste[static_cast<size_t>(n)].GewichtSumme, g / 1000.0);
    const auto verbinder =
        2 * static_cast<int32_t>(std::floor(lauf.schienenLaenge / 1000.0 / 6.0 + 0.99));
    s.Stueckliste[static_cast<size_t>(P) + 1] =
        abgeleitet(QStringLiteral("Verbinder"), QStringLiteral("Verbinder"), QString(), QStringLiteral("200"),
                   QStringLiteral("40"), verbinder, verbinder * 200, QStringLiteral("VVER"));
    s.Stueckliste[static_cast<size_t>(P) + 2] =
        abgeleitet(QStringLiteral("Hammerkopfschrauben"), QStringLiteral("Hammerkopfschraube"),
                   QStringLiteral("Hammerkopfschraube"), QStringLiteral("20"), QStringLiteral("20"), lauf.hammerkopf,
                   lauf.hammerkopf * 50, QStringLiteral("VHKO"));
    s.Stueckliste[static_cast<size_t>(P) + 3] =
        abgeleitet(QStringLiteral("Blechziegel"), QStringLiteral("Blechziegel"), QStringLiteral("Blechziegel"),
                   QStringLiteral("180"), QStringLiteral("380"), lauf.blechziegel, 0, QStringLiteral("ZBLE"));

    // 7. Header and the empty row.
    const int spalten = liste.AnzahlSpalten;
    liste.Zeilen.assign(static_cast<size_t>(P) + 6, DruckZeile{});
    for (int k = 1; k <= spalten; ++k) {
        if (k > MaxSpalten) {
            spalteFehlt(k);
            continue;
        }
        const QString& id = textIds[static_cast<size_t>(k)];
        const QString gross = id.toUpper();
        liste.Zeilen[1].Spalte[static_cast<size_t>(k)] = gross == u"TEXT1"                      ? QStringLiteral("Gruppe")
                                                         : gross == u"TEXT2" || gross == u"TEXT3" ? QStringLiteral("Bezeichnung")
                                                                                                  : id;
    }
    int32_t zeile = 2;

    // 8. The rows by layer, within a layer by position; the computed parts rows beside them.
    s.TeileBerechnet.assign(1, TeileZeile{});
    s.AnzahlTeileBerechnet = 0;
    std::array<std::vector<int32_t>, layer::Anzahl> jeLayer;
    for (int32_t n = 1; n <= P + 3; ++n) {
        const StuecklistenPosition& p = s.Stueckliste[static_cast<size_t>(n)];
        if (p.Stueckzahl >= 1 && p.LayerNr >= 0 && p.LayerNr < layer::Anzahl)
            jeLayer[static_cast<size_t>(p.LayerNr)].push_back(n);
    }
    for (const auto& positionen : jeLayer)
        for (const int32_t n : positionen) {
            const StuecklistenPosition& p = s.Stueckliste[static_cast<size_t>(n)];
            ++zeile;
            TeileZeile t;
            t.BestellNr = p.ArtikelNr;
            t.Bauteil = p.BauteilName;
            t.abgeleitet = n > P;
            t.Kategorie = p.Kategorie;
            t.Variante = p.Variante;
            t.Stueck = istSchiene(p.LayerNr) ? zahlTextL(p.LaengeSumme) + QLatin1Char('@') : QString::number(p.Stueckzahl);
            s.TeileBerechnet.push_back(std::move(t));
            ++s.AnzahlTeileBerechnet;
            DruckZeile& z = liste.Zeilen[static_cast<size_t>(zeile)];
            for (int k = 1; k <= spalten; ++k) {
                if (k > MaxSpalten) {
                    spalteFehlt(k);
                    continue;
                }
                z.Spalte[static_cast<size_t>(k)] = spaltenText(textIds[static_cast<size_t>(k)], p);
            }
        }
    liste.AnzahlZeilen = zeile;
}

void installiereStueckliste()
{
    dienste().machStueckliste = [](Druckliste& l, const TextIdListe& ids) { machStueckliste(l, ids); };
}

} // namespace reports

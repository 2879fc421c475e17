#include "StatikGrundlage.h"
#include "ProjectState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace project {

namespace {

// 64-bit FNV-1a.
constexpr uint64_t PruefStart = 0xCBF29CE484222325ULL;
struct Pruefwert {
    uint64_t h = PruefStart;
    void byte(unsigned b)
    {
        h ^= b & 0xFFu;
        h *= 0x100000001B3ULL;
    }
    // A value's four bytes from the lowest.
    void dazu(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            byte(u >> (8 * k));
    }
    // A text with its length, so that two texts never run into one another.
    void dazu(const QString& t)
    {
        dazu(static_cast<int32_t>(t.size()));
        for (const QChar c : t) {
            byte(c.unicode());
            byte(c.unicode() >> 8);
        }
    }
};

// What the roof's files keep of a Single: the text its text file writes it with (seven
// digits), which its binary file holds too and which reads back as the same text.
int32_t alsText(float v)
{
    Pruefwert p;
    p.dazu(zahlTextS(v));
    return static_cast<int32_t>(p.h ^ (p.h >> 32));
}

// How a check value counts the weights. Files of the version before counted them to the gram,
// which let a text save and reload move a module across half a gram and hid a rail's weight
// per metre changed below a gram, which the run multiplies by the rail's length.
enum class Gewichte { AlsText, Gramm };
int32_t gewicht(float g, Gewichte art)
{
    return art == Gewichte::Gramm ? rundeBegrenzt(static_cast<double>(g)) : alsText(g);
}

int32_t letzterBauteil()
{
    const core::State& cs = core::state();
    return static_cast<int32_t>(std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1));
}

// One record per component, sorted before it is counted: the components' order is no change.
using Satz = std::array<int32_t, 8>;
template <size_t N>
uint64_t pruefwert(std::vector<std::array<int32_t, N>>& saetze)
{
    std::sort(saetze.begin(), saetze.end());
    Pruefwert p;
    for (const auto& s : saetze)
        for (const int32_t v : s)
            p.dazu(v);
    return p.h;
}

QString hex(uint64_t v) { return QString::number(v, 16).toUpper().rightJustified(16, QLatin1Char('0')); }

// The modules' check value of the files an earlier version wrote: places, sizes and the
// weights' exact bits.
uint64_t fruehereBelegung(int32_t G, int32_t* module)
{
    const core::State& cs = core::state();
    std::vector<std::array<int32_t, 5>> m;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        if (istLebend(b) && b.Layer == layer::L_MODUL && b.MontageNummer == G)
            m.push_back({b.PosX, b.PosY, b.Istbreite, b.Isthoehe, std::bit_cast<int32_t>(b.Gewicht)});
    }
    *module = static_cast<int32_t>(m.size());
    return pruefwert(m);
}

// The file's last lines that say what the run rested on, by their name; empty when it has none.
struct Grundlagenzeilen {
    bool belegung = false, haken = false, standort = false, dach = false;
    StatikGrundlage werte;
    bool neu() const { return haken || standort || dach; }
};
Grundlagenzeilen leseGrundlage(const QStringList& zeilen)
{
    static const QRegularExpression muster(QStringLiteral(
        "^(?:(Belegung): (\\d{1,9}) Module|(Haken): (\\d{1,9}) Haken|(Standortdaten)|(Dachdaten)), Prüfwert "
        "([0-9A-F]{16})$"));
    Grundlagenzeilen g;
    qsizetype i = zeilen.size() - 1;
    while (i >= 0 && zeilen[i].isEmpty())
        --i;
    for (; i >= 0; --i) {
        const auto m = muster.match(zeilen[i]);
        if (!m.hasMatch())
            break;
        const uint64_t wert = m.captured(7).toULongLong(nullptr, 16);
        if (m.capturedLength(1) > 0) {
            g.belegung = true;
            g.werte.module = m.captured(2).toInt();
            g.werte.belegung = wert;
        } else if (m.capturedLength(3) > 0) {
            g.haken = true;
            g.werte.haken = m.captured(4).toInt();
            g.werte.hakenWert = wert;
        } else if (m.capturedLength(5) > 0) {
            g.standort = true;
            g.werte.standort = wert;
        } else {
            g.dach = true;
            g.werte.dach = wert;
        }
    }
    return g;
}

// The group's modules and hooks: their counts and check values.
void zaehleBauteile(int32_t G, Gewichte art, StatikGrundlage& g)
{
    const core::State& cs = core::state();
    std::vector<Satz> belegung, haken;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        if (!istLebend(b) || b.MontageNummer != G)
            continue;
        switch (b.Layer) {
        case layer::L_MODUL:
            ++g.module;
            belegung.push_back({b.Layer, b.PosX, b.PosY, b.Istbreite, b.Isthoehe, b.Anzahl, gewicht(b.Gewicht, art),
                                alsText(b.Leistung)});
            break;
        case layer::L_MONT1:
        case layer::L_MONT2:
            // A rail's weight is per metre of its length, which runs along its class.
            belegung.push_back({b.Layer, istR1Schiene(b.Kategorie) ? 1 : 0, 0, b.Istbreite, b.Isthoehe, b.Anzahl,
                                gewicht(b.Gewicht, art), 0});
            break;
        case layer::L_MONT3:
        case layer::L_MONT4:
            belegung.push_back({b.Layer, 0, 0, 0, 0, b.Anzahl, gewicht(b.Gewicht, art), 0});
            break;
        case layer::L_MONT0:
            ++g.haken;
            haken.push_back({b.PosX, b.PosY, b.Maxlast, b.Anzahl, gewicht(b.Gewicht, art), 0, 0, 0});
            break;
        default:
            break;
        }
    }
    g.belegung = pruefwert(belegung);
    g.hakenWert = pruefwert(haken);
}

} // namespace

StatikGrundlage statikGrundlage(int32_t G)
{
    StatikGrundlage g;
    zaehleBauteile(G, Gewichte::AlsText, g);

    // The site and the roof as the run reads them; blanks around a text change no load.
    const Projekt& p = state().projekt;
    Pruefwert s;
    s.dazu(p.KWZ.trimmed());
    s.dazu(p.KSLZ.trimmed());
    s.dazu(p.GelaendeKategorie.trimmed());
    s.dazu(p.KMHoehe);
    g.standort = s.h;

    const Dach& d = state().dach;
    Pruefwert r;
    r.dazu(d.DachArt.trimmed());
    r.dazu(d.VariablenTyp.trimmed());
    for (const float w : {d.Dachwinkel, d.Dachwinkel90, d.Dachwinkel180, d.Dachwinkel270})
        r.dazu(alsText(w));
    for (const int32_t v : {d.DachXmm, d.DachYmm, d.GebaeudeHoehe, static_cast<int32_t>(d.Schneefang), d.Firstbreite})
        r.dazu(v);
    g.dach = r.h;
    return g;
}

QStringList statikGrundlageZeilen(const StatikGrundlage& g)
{
    const QString pruef = QStringLiteral(", Prüfwert ");
    return {QStringLiteral("Belegung: %1 Module").arg(g.module) + pruef + hex(g.belegung),
            QStringLiteral("Haken: %1 Haken").arg(g.haken) + pruef + hex(g.hakenWert),
            QStringLiteral("Standortdaten") + pruef + hex(g.standort),
            QStringLiteral("Dachdaten") + pruef + hex(g.dach)};
}

StatikAenderungen statikAenderungen(int32_t G, const QStringList& zeilen)
{
    StatikAenderungen a;
    const Grundlagenzeilen datei = leseGrundlage(zeilen);
    if (datei.neu()) {
        const StatikGrundlage jetzt = statikGrundlage(G);
        const auto belegungAnders = [&datei](const StatikGrundlage& j) {
            return datei.werte.module != j.module || datei.werte.belegung != j.belegung;
        };
        const auto hakenAnders = [&datei](const StatikGrundlage& j) {
            return datei.werte.haken != j.haken || datei.werte.hakenWert != j.hakenWert;
        };
        a.belegung = datei.belegung && belegungAnders(jetzt);
        a.haken = datei.haken && hakenAnders(jetzt);
        if (a.belegung || a.haken) {
            // Perhaps a file of the version before, whose weights count to the gram: judged as then.
            StatikGrundlage gramm;
            zaehleBauteile(G, Gewichte::Gramm, gramm);
            a.belegung = a.belegung && belegungAnders(gramm);
            a.haken = a.haken && hakenAnders(gramm);
        }
        a.standort = datei.standort && datei.werte.standort != jetzt.standort;
        a.dach = datei.dach && datei.werte.dach != jetzt.dach;
        return a;
    }
    int32_t module = 0;
    const uint64_t frueher = fruehereBelegung(G, &module);
    if (datei.belegung) {
        a.belegung = datei.werte.module != module || datei.werte.belegung != frueher;
        return a;
    }
    static const QString anzahl = QStringLiteral("2 Anzahl Module:");
    for (const QString& z : zeilen)
        if (z.startsWith(anzahl)) {
            bool ok = false;
            const int32_t n = z.mid(anzahl.size()).trimmed().toInt(&ok);
            a.belegung = ok && n != module;
            break;
        }
    return a;
}

QString statikWarnung(const StatikAenderungen& a)
{
    QStringList teile;
    if (a.belegung)
        teile << QStringLiteral("die Belegung");
    if (a.haken)
        teile << QStringLiteral("die Haken");
    if (a.standort)
        teile << QStringLiteral("die Standortdaten");
    if (a.dach)
        teile << QStringLiteral("die Dachdaten");
    if (teile.isEmpty())
        return {};
    QString was = teile.takeLast();
    if (!teile.isEmpty())
        was = teile.join(QStringLiteral(", ")) + QStringLiteral(" und ") + was;
    was[0] = was[0].toUpper();
    // "die Belegung" alone is singular; the others and every list of two or more are plural.
    const bool einzahl = was == u"Die Belegung";
    return QStringLiteral("Achtung: ") + was + (einzahl ? QStringLiteral(" wurde") : QStringLiteral(" wurden")) +
           QStringLiteral(" nach dieser Statikberechnung geändert – bitte die Statik neu berechnen.");
}

QString statikWarnung(int32_t G, const QStringList& zeilen) { return statikWarnung(statikAenderungen(G, zeilen)); }

QStringList statikWarnungZeilen(const QString& warnung, const std::function<bool(const QString&)>& passt)
{
    QStringList zeilen;
    QString zeile;
    for (const QString& wort : warnung.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString laenger = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
        if (zeile.isEmpty() || passt(laenger)) {
            zeile = laenger;
        } else {
            zeilen << zeile;
            zeile = wort;
        }
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

} // namespace project

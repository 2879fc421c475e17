/*
 * Replaces placeholders in texts by project and roof values, and lists the names a user can choose
 * from. Two tables pair each name with a function that reads and formats one field; lookup and
 * listing both walk them, so a new entry is found and offered at once. parseText does not call the
 * lookup directly but goes through the service in dienste(), with the current project and roof.
 */
#include "Textvariablen.h"
#include "ReportsState.h"
#include "core/Protokoll.h"
#include "project/ProjectState.h"
#include <vector>

namespace reports {

void parseText(QString& text)
{
    const auto& hole = dienste().holeTextVariable;
    const project::State& ps = project::state();
    qsizetype ab = 0;
    int anzahl = 0;
    for (qsizetype p; (p = text.indexOf(QLatin1Char('#'), ab)) >= 0;) {
        // Tested only when a further "#" was found, so a text with exactly 1000 placeholders is
        // replaced in full and writes no protocol line.
        if (anzahl == MaxPlatzhalter) {
            schreibProt(QStringLiteral("parseText: mehr als 1000 Platzhalter, der Rest bleibt stehen"));
            return;
        }
        // Only a blank ends a name, and it stays in the text: "#projekt.KMHoehe m" with 520
        // becomes "520 m". A comma directly behind a name counts as part of it. Without a blank
        // the name runs to the end of the text.
        const qsizetype q = text.indexOf(QLatin1Char(' '), p + 1);
        const QString name = q >= 0 ? text.mid(p, q - p) : text.mid(p);
        // With no service installed every placeholder is replaced by nothing.
        const QString wert = hole ? hole(name, ps.dach, ps.projekt) : QString();
        text = text.left(p) + wert + (q >= 0 ? text.mid(q) : QString());
        // The search goes on behind the value: what a value brings in is never taken as a name.
        ab = p + wert.size();
        ++anzahl;
    }
}

} // namespace reports

namespace reports {

namespace {

using Wert = std::function<QString(const project::Dach&, const project::Projekt&)>;

// Each function receives both records and uses the one it needs, so both tables share this type
// and one way of calling.
struct Variable {
    const char* name;   // as the list spells it, without the record
    Wert wert;
};

// One format for every integer width and for flags; a fraction would be cut off.
template <class T> QString ganz(T v) { return QString::number(static_cast<qint64>(v)); }

// The German form of a single-precision angle: its shortest text (7 significant digits), a
// decimal comma, no trailing zeros, whatever the system's locale.
QString winkel(float v)
{
    // Seven digits hide the rounding noise of the conversion to double: 22.1f is about 22.1000004
    // there and still prints as "22,1".
    QString t = QString::number(static_cast<double>(v), 'g', 7);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// PV takes the listed name from the field itself, so renaming a field of Projekt also renames its
// placeholder and existing texts no longer find it. DV takes the name separately because some
// differ from the field in case, as "LastOk" and Lastok do.
#define PV(feld, form) Variable{#feld, [](const project::Dach&, const project::Projekt& p) { return form(p.feld); }}
#define DV(name, feld, form) Variable{name, [](const project::Dach& d, const project::Projekt&) { return form(d.feld); }}

QString text(const QString& t) { return t; }

// Built once, on the first call. The order of the entries is the order in which they are listed.
const std::vector<Variable>& projektVariablen()
{
    static const std::vector<Variable> v = {
        PV(Projektnummer, ganz), PV(Name, text), PV(KName, text), PV(KStrasse, text), PV(KOrt, text),
        PV(KPlz, ganz), PV(KLand, text), PV(KMHoehe, ganz), PV(KSLZ, text), PV(KWZ, text),
        Variable{"DachNr", [](const project::Dach&, const project::Projekt& p) {
                     // The first roof of the project; none: empty.
                     return p.Dachz >= 1 && p.DachNr.size() > 1 ? QString::number(p.DachNr[1]) : QString();
                 }},
        PV(Dachz, ganz), PV(Dirty, ganz), PV(GelaendeKategorie, text), PV(Telefon, text), PV(EMail, text),
        PV(Combo1index, ganz),
    };
    return v;
}

// The 40 entries here and the 17 of the project make up AnzahlTextVariablen; adding one means
// raising that constant too.
const std::vector<Variable>& dachVariablen()
{
    static const std::vector<Variable> v = {
        DV("LastOk", Lastok, ganz), DV("IdCount", IdCount, ganz), DV("FirstBreite", Firstbreite, ganz),
        DV("HauptDachNummer", HauptDachNummer, ganz), DV("Gruppemax", Gruppemax, ganz),
        DV("DachNummer", DachNummer, ganz), DV("Name", Name, text), DV("Bemerkung", Bemerkung, text),
        DV("DachXmm", DachXmm, ganz), DV("DachYmm", DachYmm, ganz), DV("Dirty", Dirty, ganz),
        DV("Bildname", Bildname, text), DV("Iconname", Iconname, text), DV("DachArt", DachArt, text),
        DV("DeskXmm", DeskXmm, ganz), DV("DeskYmm", DeskYmm, ganz), DV("ZeroXmm", ZeroXmm, ganz),
        DV("ZeroYmm", ZeroYmm, ganz), DV("Pfetten", Pfetten, ganz), DV("PfettenAuto", PfettenAuto, ganz),
        DV("PfettenAutoDontMittel", PfettenAutoDontMittel, ganz), DV("PfettenDistanz", PfettenDistanz, ganz),
        DV("PfettenBauteilnr", PfettenBauteilnr, ganz), DV("PfettenStart", PfettenStart, ganz),
        DV("GebaeudeHoehe", GebaeudeHoehe, ganz), DV("GebaeudeTiefe", GebaeudeTiefe, ganz),
        DV("Dachwinkel", Dachwinkel, winkel), DV("Dachwinkel90", Dachwinkel90, winkel),
        DV("Dachwinkel180", Dachwinkel180, winkel), DV("Dachwinkel270", Dachwinkel270, winkel),
        DV("Schneefang", Schneefang, ganz), DV("VariablenTyp", VariablenTyp, text),
        DV("EindeckungsArt", Eindeckungsart, ganz), DV("TrapezDistanz", TrapezDistanz, ganz),
        DV("TrapezStart", TrapezStart, ganz), DV("TrapezAuto", TrapezAuto, ganz),
        DV("MontageLinieBauteilnr", MontageLinieBauteilnr, ganz), DV("Suedabweichung", Suedabweichung, ganz),
        DV("Bearbeiter", Bearbeiter, text), DV("Ersteller", Ersteller, text),
    };
    return v;
}

#undef PV
#undef DV

// The label is plain text in front of the "#". A unit needs a blank before it, as in
// "#dach.FirstBreite m", or it would be read as part of the name.
const char* const beschriftet[AnzahlBeschrifteteVariablen] = {
    "Nr.:#projekt.Projektnummer", "Name:#projekt.Name", "KName:#projekt.KName", "Str.:#projekt.KStrasse",
    "Ort.:#projekt.KOrt", "PLZ:#projekt.KPlz", "Land:#projekt.KLand", "Höhe:#projekt.KMHoehe m",
    "SLZ:#projekt.KSLZ", "WZ:#projekt.KWZ", "Nr:#projekt.DachNr", "Tel.:#projekt.Telefon",
    "EMail:#projekt.EMail", "FBreite:#dach.FirstBreite m", "Name:#dach.Name", "Bem.:#dach.Bemerkung",
    "D.Breite#dach.DachXmm", "D.Höhe#dach.DachYmm", "Art:#dach.DachArt", "Pfetten:#dach.Pfetten",
    "P.Dist:#dach.PfettenDistanz", "P.Start:#dach.PfettenStart", "Geb.Höhe:#dach.GebaeudeHoehe",
    "Geb.Tiefe:#dach.GebaeudeTiefe", "DachWinkel:#dach.Dachwinkel", "Südabw.:#dach.Suedabweichung",
    "Bearb.:#dach.Bearbeiter", "Erst.:#dach.Ersteller",
};

} // namespace

QString holeTextVariable(const QString& name, const project::Dach& dach, const project::Projekt& projekt)
{
    QString n = name.startsWith(QLatin1Char('#')) ? name.mid(1) : name;
    // Both sides are compared in upper case, so "#Projekt.kname" finds KName.
    n = n.toUpper();
    static const QString projektVor = QStringLiteral("PROJEKT.");
    static const QString dachVor = QStringLiteral("DACH.");
    // The prefix decides between the records, since Name and Dirty exist in both. The whole name
    // must match: "dach.Dachwinkel" does not hit Dachwinkel90. Comparing lengths first avoids
    // building strings for entries that cannot match.
    for (const Variable& v : projektVariablen())
        if (n.size() == projektVor.size() + qsizetype(qstrlen(v.name)) && n.startsWith(projektVor) &&
            n.mid(projektVor.size()) == QString::fromLatin1(v.name).toUpper())
            return v.wert(dach, projekt);
    for (const Variable& v : dachVariablen())
        if (n.size() == dachVor.size() + qsizetype(qstrlen(v.name)) && n.startsWith(dachVor) &&
            n.mid(dachVor.size()) == QString::fromLatin1(v.name).toUpper())
            return v.wert(dach, projekt);
    // In parseText this empty value removes an unknown placeholder from the text.
    return QString();
}

void fuelleTextVariablen(const std::function<void(const QString&)>& anhaengen)
{
    for (const Variable& v : projektVariablen())
        anhaengen(QStringLiteral("#projekt.") + QString::fromLatin1(v.name));
    for (const Variable& v : dachVariablen())
        anhaengen(QStringLiteral("#dach.") + QString::fromLatin1(v.name));
    // Unlike the variable names these hold umlauts ("Höhe:"), hence UTF-8 instead of Latin-1.
    for (const char* b : beschriftet)
        anhaengen(QString::fromUtf8(b));
}

void fuelleTextVariablen(QStringList& liste)
{
    // The lambda converts to std::function but not to a QStringList, so this calls the other
    // overload and not itself.
    fuelleTextVariablen([&](const QString& t) { liste.append(t); });
}

#undef PV
#undef DV

} // namespace reports

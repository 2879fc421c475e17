#include "Montagerecord.h"
#include "MontageTypen.h"
#include "MountingState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include <cmath>
#include <limits>

namespace mounting {

namespace {

// A number field takes the value rounded, halves to the even neighbour; a value the field
// cannot hold leaves it as it was.
template <typename T>
void setzeZahl(T& feld, const QString& wert)
{
    if (const auto v = rundePassend<T>(fuehrendeZahl(wert)))
        feld = *v;
}

// A length field reads its value as the dialog's boxes do, so a configuration applied by "!"
// and the same file read for a run give one value.
void setzeLaenge(int32_t& feld, const QString& wert)
{
    if (const std::optional<int32_t> v = laengeAusWert(wert))
        feld = *v;
}

enum class Echo { Keine, Zeile, TypText };

// One key of the mounting file and what its value does to the record.
struct Schluessel {
    const char* key;   // in upper case
    Echo echo;
    void (*setze)(Montagerecord& r, const QString& wert);
};

void setzeBibliothek(int32_t& feld, int32_t layerNr, const QString& wert)
{
    // An empty rail or hook line names nothing and keeps the choice made so far.
    if (!wert.isEmpty())
        feld = sucheToolZuText(layerNr, wert);
}

const Schluessel schluessel[] = {
    {"MONTAGETYP", Echo::TypText,
     [](Montagerecord& r, const QString& w) {
         if (!w.isEmpty())
             setzeZahl(r.Montagetyp, w);
     }},
    {"SCHIENEN OBEN", Echo::Keine,
     [](Montagerecord& r, const QString& w) { setzeBibliothek(r.SchienenOben, layer::L_MONT2, w); }},
    {"SCHIENEN UNTEN", Echo::Keine,
     [](Montagerecord& r, const QString& w) { setzeBibliothek(r.SchienenUnten, layer::L_MONT1, w); }},
    {"DACHHAKEN", Echo::Keine,
     [](Montagerecord& r, const QString& w) { setzeBibliothek(r.Dachhaken, layer::L_MONT0, w); }},
    {"TEXT", Echo::Keine, [](Montagerecord& r, const QString& w) { r.Text = w; }},
    {"UNTENUEBERSTAND", Echo::Zeile, [](Montagerecord& r, const QString& w) { setzeLaenge(r.ObenKragMax, w); }},
    {"UNTENKRAGMAX", Echo::Zeile, [](Montagerecord& r, const QString& w) { setzeLaenge(r.UntenKragMax, w); }},
    {"OBENSCHIENEMAX", Echo::Zeile, [](Montagerecord& r, const QString& w) { setzeLaenge(r.ObenSchieneMax, w); }},
    {"UNTENSCHIENEMAX", Echo::Zeile, [](Montagerecord& r, const QString& w) { setzeLaenge(r.UntenSchieneMax, w); }},
    {"AUTOJUSTAGE", Echo::Keine, [](Montagerecord& r, const QString& w) { setzeZahl(r.Autojustage, w); }},
    {"JUSTX", Echo::Keine, [](Montagerecord& r, const QString& w) { setzeLaenge(r.justx, w); }},
    {"JUSTY", Echo::Keine, [](Montagerecord& r, const QString& w) { setzeLaenge(r.justy, w); }},
    {"RANDABSTAND", Echo::Zeile, [](Montagerecord& r, const QString& w) { setzeLaenge(r.Randabstand, w); }},
    {"SCHIENENDISTANZ", Echo::Zeile, [](Montagerecord& r, const QString& w) { setzeLaenge(r.SchienenDistanz, w); }},
    {"HAKENABSTAND", Echo::Zeile, [](Montagerecord& r, const QString& w) { setzeLaenge(r.Hakenabstand, w); }},
    {"SPARRENANAUS", Echo::Zeile, [](Montagerecord& r, const QString& w) { r.SparrenAnAus = w; }},
    {"SPARRENANAUS2", Echo::Zeile, [](Montagerecord& r, const QString& w) { r.SparrenAnAus2 = w; }},
    // Set apart in the reader: a value that names no variant is refused.
    {"VARIANTE", Echo::Zeile, [](Montagerecord& r, const QString& w) { r.Variante = varianteAusWert(w); }},
};

// The layer of a rail or hook key, 0 for the other keys.
int32_t bibliotheksLayer(const QString& key)
{
    if (key == QLatin1String("SCHIENEN OBEN"))
        return layer::L_MONT2;
    if (key == QLatin1String("SCHIENEN UNTEN"))
        return layer::L_MONT1;
    if (key == QLatin1String("DACHHAKEN"))
        return layer::L_MONT0;
    return 0;
}

// Whether the lookup of a rail or hook value found what it names: the component it gave
// has the identifier, or one containing it. Otherwise the lookup fell back to the layer's
// first component, which the file never named.
bool bibliothekKennt(int32_t layerNr, const QString& wert)
{
    const qsizetype p = wert.indexOf(QLatin1Char(':'));
    const QString teil = (p >= 0 ? wert.mid(p + 1) : wert).toUpper();
    const int32_t i = sucheToolZuText(layerNr, wert);
    const auto& t = core::state().ToolBauteile;
    return i > 0 && i < static_cast<int32_t>(t.size()) && t[static_cast<size_t>(i)].Id.toUpper().contains(teil);
}

// A line for the protocol: a damaged file may hold a line of any length.
QString gekuerzt(const QString& zeile)
{
    constexpr qsizetype Laenge = 60;
    return zeile.size() <= Laenge ? zeile : zeile.left(Laenge) + QStringLiteral("...");
}

// The identifier of library component i for a rail or hook line; 0 names none.
bool bibliothekId(int32_t i, const char* feld, QString& id, QString* fehler)
{
    const auto& st = core::state();
    if (i == 0) {
        id.clear();
        return true;
    }
    if (i < 0 || i > st.AnzahlToolBauteile || i >= static_cast<int32_t>(st.ToolBauteile.size())) {
        if (fehler)
            *fehler = QStringLiteral("%1: Das Bauteil%2 steht nicht in der Bibliothek")
                          .arg(QString::fromLatin1(feld), zahlTextL(i));
        return false;
    }
    id = st.ToolBauteile[static_cast<size_t>(i)].Id;
    return true;
}

// A text between quotes on one line: its own quotes and line breaks would end it early.
QString textFuerDatei(QString t)
{
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

} // namespace

bool Leseergebnis::unbekannterSchluessel(const char* key) const
{
    for (const QString& z : unbekannt)
        if (z.section(QLatin1Char(';'), 0, 0).toUpper() == QLatin1String(key))
            return true;
    return false;
}

std::optional<int32_t> laengeAusWert(const QString& wert)
{
    const QString w = wert.trimmed();
    // Metres and units as a length box normalises them; a plain number by its leading number.
    const bool mitEinheit = w.contains(QLatin1Char(',')) || w.endsWith(QLatin1Char('m'));
    return rundePassend(mitEinheit ? zahlWert(laengeInMm(w)) : fuehrendeZahl(w));
}

QString varianteAusWert(const QString& wert)
{
    if (wert == QLatin1String("0"))
        return QStringLiteral("A");
    if (wert.isEmpty() || wert[0] < QLatin1Char('A') || wert[0] > QLatin1Char('G'))
        return {};
    if (wert.size() > 1 && wert[1] != QLatin1Char(':'))
        return {};
    return wert.left(1);
}

Leseergebnis leseMontagerecord(const QString& pfad, Montagerecord& r, QStringList* echo)
{
    Leseergebnis ergebnis;
    if (!existiertDatei(pfad))
        return ergebnis;
    ergebnis.gelesen = true;
    // A new record's values, so that whatever the file lacks is not taken from the record read
    // before (another group's rails and spacings); the fields that are not in the file stay.
    Montagerecord neu;
    neu.MontageNummer = r.MontageNummer;
    neu.Abbruch = r.Abbruch;
    neu.LangsamZeigen = r.LangsamZeigen;
    neu.SparrenListe = std::move(r.SparrenListe);
    neu.SparrenListe2 = std::move(r.SparrenListe2);
    neu.Variante = QStringLiteral("A");
    r = std::move(neu);
    // A file that cannot be read leaves what was read so far; nothing is reported.
    leseKeyDatei(pfad, [&](const KeyLine& kl) {
        if (kl.count == 0)
            return true;
        for (const Schluessel& s : schluessel) {
            if (kl.key != QLatin1String(s.key))
                continue;
            const QString wert = kl.value();
            if (kl.key == QLatin1String("VARIANTE") && varianteAusWert(wert).isEmpty()) {
                ::prot(QStringLiteral("F:ladeMontagerecord ") + pfad + QStringLiteral(": keine Variante A bis G: ") +
                       gekuerzt(kl.line));
                break;
            }
            s.setze(r, wert);
            if (const int32_t l = bibliotheksLayer(kl.key); l != 0 && !wert.isEmpty() && !bibliothekKennt(l, wert))
                ergebnis.unbekannt.append(kl.feld(1) + QStringLiteral(";") + gekuerzt(wert));
            if (!ergebnis.genannt.contains(kl.key))
                ergebnis.genannt.append(kl.key);
            if (!echo)
                break;
            if (s.echo == Echo::Zeile) {
                echo->append(normalisiereKeyZeile(kl.line));
            } else if (s.echo == Echo::TypText) {
                if (const auto text = montageTypText(r.Montagetyp))
                    echo->append(*text);
            }
            break;
        }
        return true;
    });
    return ergebnis;
}

Leseergebnis ladeMontagerecord(const QString& pfad, QStringList* echo)
{
    return leseMontagerecord(pfad, state().aktMontagerecord, echo);
}

bool montagerecordZeilen(const Montagerecord& r, QStringList& z, QString* fehler)
{
    QString oben, unten, haken;
    if (!bibliothekId(r.SchienenOben, "Schienen Oben", oben, fehler) ||
        !bibliothekId(r.SchienenUnten, "Schienen Unten", unten, fehler) ||
        !bibliothekId(r.Dachhaken, "Dachhaken", haken, fehler))
        return false;
    z = QStringList{
        QStringLiteral("Montagetyp;") + zahlDruck(r.Montagetyp),
        QStringLiteral("Schienen Oben;") + zahlDruck(r.SchienenOben) + QLatin1Char(':') + oben,
        QStringLiteral("Schienen Unten;") + zahlDruck(r.SchienenUnten) + QLatin1Char(':') + unten,
        QStringLiteral("Dachhaken;") + zahlDruck(r.Dachhaken) + QLatin1Char(':') + haken,
        QStringLiteral("Text;\"") + textFuerDatei(r.Text) + QLatin1Char('"'),
        QStringLiteral("UntenUeberstand;") + zahlDruck(r.ObenKragMax),
        QStringLiteral("UntenKragMax;") + zahlDruck(r.UntenKragMax),
        QStringLiteral("ObenSchieneMax;") + zahlDruck(r.ObenSchieneMax),
        QStringLiteral("UntenSchieneMax;") + zahlDruck(r.UntenSchieneMax),
        QStringLiteral("Autojustage;") + zahlDruck(r.Autojustage),
        QStringLiteral("justx;") + zahlDruck(r.justx),
        QStringLiteral("justy;") + zahlDruck(r.justy),
        QStringLiteral("Randabstand;") + zahlDruck(r.Randabstand),
        QStringLiteral("SchienenDistanz;") + zahlDruck(r.SchienenDistanz),
        QStringLiteral("Hakenabstand;") + zahlDruck(r.Hakenabstand),
        QStringLiteral("SparrenAnAus;") + r.SparrenAnAus,
        QStringLiteral("SparrenAnAus2;") + r.SparrenAnAus2,
        QStringLiteral("Variante;") + r.Variante,
    };
    return true;
}

bool saveMontagerecord(const QString& pfad, QString* fehler)
{
    QStringList zeilen;
    if (!montagerecordZeilen(state().aktMontagerecord, zeilen, fehler))
        return false;
    platform::TextFileWriter w;
    for (const QString& z : zeilen)
        w.line(z);
    if (w.save(pfad))
        return true;
    if (fehler)
        *fehler = w.errorString();
    return false;
}

QString montageDateiPfad(int32_t gruppe)
{
    const auto& p = project::state();
    return project::dachOrdner(p.projekt.Projektnummer, p.dach.DachNummer) + QString::number(gruppe) +
           QStringLiteral(".mko");
}

} // namespace mounting

/*
 * Carries the state and behaviour of the mounting-parameter dialog without a window: it fills the
 * lists of types, rails and hooks from the roof and the system variant, shows a record or a
 * configuration file in them, and turns the entries back into a request. Opening builds the lists
 * first and shows the group's record afterwards. From then on a selection runs its handler, which
 * rebuilds the lists and picture strips that depend on it. The confirmation fills a copy of the
 * shared request and replaces the original only when the checks pass, whereas a change of variant
 * and a cancel write to the shared request at once.
 */
#include "MontageNeuLogik.h"
#include "BauteilCombo.h"
#include "MontageSchritt.h"
#include "Montageauftrag.h"
#include "core/Zahlfeld.h"
#include "MontageTypen.h"
#include "MountingState.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "editing/EditingState.h"
#include "platform/DataPath.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace mounting {

namespace {

const QString KopfLaden = QStringLiteral("F:Montageneu FormLoad:");
const QString KopfGrund = QStringLiteral("F:MontageNeu initGrund:");
const QString KopfTypen = QStringLiteral("F:initMontageTypen:");
const QString KopfHaken = QStringLiteral("F:initHaken:");
const QString KopfTypengalerie = QStringLiteral("F:MontageNeu C8:");
const QString KopfVerbindergalerie = QStringLiteral("F:MontageNeu C10:");

// The length boxes by number; Text3 is never shown, Text4 and Text10 only for cross mounting.
constexpr int LaengenBoxen[] = {1, 2, 3, 4, 7, 8, 9, 10, 11};

// The list text of mounting type t; 7 and 9 name the purlins in their purlin form.
QString typText(int t, bool pfettenForm)
{
    // Entry 0 is a filler, so the type number is the index. The array access is unchecked: t must
    // lie between 0 and 11.
    static const char* const texte[12] = {
        "",
        "1:Kreuzmontage Sparren Mod.Senkrecht",
        "2:Kreuzmontage Sparren Mod.Waagerecht",
        "3:Kreuzmontage Pfetten Mod.Senkrecht",
        "4:Kreuzmontage Pfetten Mod.Waagerecht",
        "5:Einfachmontage Sparren Mod.Senkrecht",
        "6:Einfachmontage Pfetten Mod.Waagerecht",
        "7:Einlegesystem/Kreuzmontage Sparren Mod.Senkrecht/Waagerecht Eck",
        "8:Einlegesystem Einfachmontage Sparren Mod.Senkrecht/Waagerecht Eck",
        "9:Einlegesystem/Kreuzmontage Sparren Mod.Senkrecht/Waagerecht Eingerückt",
        "10:Einlegesystem Einfachmontage Sparren Mod.Senkrecht/Waagerecht Eingerückt",
        "11:Einfachsystem Sparren Längsschienen Mod.Waagerecht Eingerückt",
    };
    QString text = QString::fromUtf8(texte[t]);
    // Only the word for the roof beams changes. The number in front stays, because entries are
    // found again by it.
    if (pfettenForm && (t == 7 || t == 9))
        text.replace(QStringLiteral("Sparren"), QStringLiteral("Pfetten"));
    return text;
}

// The types a roof offers, in list order, and those the variant "B" leaves out.
struct TypAuswahl {
    std::vector<int> typen;
    std::vector<int> ohneB;
    // Affects the wording of types 7 and 9 only, not which types are offered.
    bool pfettenForm = false;
};

// The purlin flag decides only for covering 0: with 0 it gives 1, 2, 5, 7, 9 and 11, otherwise 3,
// 4, 6, 7 and 9 in purlin wording. Coverings 1 and 2 have one fixed list each, and an unknown
// covering offers no type.
TypAuswahl typenFuerDach(int32_t eindeckungsart, int16_t pfetten)
{
    switch (eindeckungsart) {
    case 0:
        if (pfetten == 0)
            return {{1, 2, 5, 7, 9, 11}, {7, 9}, false};
        return {{3, 4, 6, 7, 9}, {7, 9}, true};
    case 1:
        return {{3, 4, 6, 7, 9}, {7, 9}, false};
    case 2:
        return {{1, 2, 5, 7, 8, 9, 10}, {7, 8, 9, 10}, false};
    default:
        return {};
    }
}

// The number in front of an entry is its identity, whatever its position in the list:
// "7:Einlegesystem..." is found as 7. Types and hooks are both matched this way, so an entry text
// must keep its number at the start.
int32_t fuehrendeNummer(const QString& text) { return rundeBegrenzt(fuehrendeZahl(text)); }

bool ohneB(const TypAuswahl& a, int t) { return std::find(a.ohneB.begin(), a.ohneB.end(), t) != a.ohneB.end(); }

// A box's number as the confirmation reads it: from the start, "." as decimal point, blanks
// skipped, halves to even; a value no Long holds throws, so its field is skipped.
int32_t boxWert(const QString& text) { return rundeOderUeberlauf(zahlWert(text)); }

// Runs a step of "Montage !": a failing one is skipped without a line, its field keeps its value.
template <typename F>
void still(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace

void Haekchenliste::leeren()
{
    // Texts and marks are always changed together, because item i of one list belongs to item i of
    // the other.
    texte.clear();
    an.clear();
}

void Haekchenliste::hinzufuegen(const QString& text, bool haken)
{
    texte.append(text);
    an.append(haken);
}

// Items checked, unchecked and checked give "101", the form that fuelleSparrenliste reads back.
QString Haekchenliste::anAus() const
{
    QString s;
    s.reserve(an.size());
    for (bool h : an)
        s.append(h ? QLatin1Char('1') : QLatin1Char('0'));
    return s;
}

QString varianteZuPosition(int32_t p)
{
    // The doubled A lets the index be p + 1: both -1 (nothing chosen) and 0 give "A", 1 gives "B"
    // and 6 gives "G". From 7 on the result is empty.
    static const QString buchstaben = QStringLiteral("AABCDEFG");
    return p < -1 ? QStringLiteral("A") : buchstaben.mid(p + 1, 1);
}

MontageNeuLogik::MontageNeuLogik()
{
    // Starting lengths in mm, valid until a record or a configuration file overwrites them.
    Text[1] = QStringLiteral("600");
    Text[2] = QStringLiteral("250");
    Text[3] = QStringLiteral("1600");
    Text[4] = QStringLiteral("1600");
    Text[7] = QStringLiteral("20");
    Text[8] = QStringLiteral("20");
    Text[9] = QStringLiteral("250");
    Text[10] = QStringLiteral("800");
    Text[11] = QStringLiteral("1500");
    // A selection in code runs the list's handler as a click would.
    QObject::connect(&Combo1, &Auswahlliste::gewaehlt, &Combo1, [this](int) { combo1Click(); });
    // The handlers capture this, which stays valid because the class cannot be copied and the
    // lists are its own members. The rail lists Combo2 and Combo3 get no handler.
    QObject::connect(&Combo6, &Auswahlliste::gewaehlt, &Combo6, [this](int) { combo6Click(); });
    QObject::connect(&Combo4, &Auswahlliste::gewaehlt, &Combo4, [this](int) { combo4Click(); });
}

void MontageNeuLogik::oeffnen()
{
    montageSchritt(KopfLaden, true, [&] {
        platform::ui().setScreenPointer(0);
        // While this is false, combo6Click returns early. The variant that initGrund selects would
        // otherwise rebuild all lists ahead of the calls below and write the letter of its list
        // position over the request's variant.
        listenGebaut_ = false;
        editing::state().mausZustand = -1;
    });
    montageSchritt(KopfLaden, true, [&] {
        if (dienste.formGestalten)
            dienste.formGestalten();
    });
    // Must come first: it sets an empty variant to "A", and the three calls after it choose their
    // entries by that variant.
    initGrund();
    initMontagetypen(0);
    initSchienen();
    initHaken();
    // Must be set before the record is shown, since selecting the record's variant has to rebuild
    // the lists from here on.
    listenGebaut_ = true;
    montageSchritt(KopfLaden, true, [&] { suchkonfigurationen(); });
    // Clears the cancel mark of an earlier opening.
    state().Montageparameter.Abbruch = 0;
    // Group number 0 means there is no record to show; the boxes then keep their present lengths.
    if (state().aktMontagerecord.MontageNummer != 0)
        montageSchritt(KopfLaden, true, [&] { FillMontageKonfiguration(); });
    // The group's rafter or purlin lists; the run listed them in the group's record.
    montageSchritt(KopfLaden, true, [&] {
        const Montagerecord& r = state().aktMontagerecord;
        if (!r.SparrenListe.isEmpty())
            fuelleSparrenliste(r.SparrenListe, r.SparrenAnAus, List1);
        list2Sichtbar = !r.SparrenListe2.isEmpty();
        if (list2Sichtbar)
            fuelleSparrenliste(r.SparrenListe2, r.SparrenAnAus2, List2);
    });
    // Armed last, because the tick confirms whatever the lists and boxes hold at that moment.
    if (state().AutoMontage != 0)
        autoTimerAn = true;
}

// The list holds component numbers separated by semicolons: "12;15" becomes two entries, each the
// component's name followed by " BT12" or " BT15". Each starts out checked, and the mark text is
// applied afterwards.
void MontageNeuLogik::fuelleSparrenliste(const QString& liste, const QString& anAus, Haekchenliste& ziel)
{
    ziel.leeren();
    FeldListe felder;
    const int n = splitMitQuotes(liste, felder, 5000, QStringLiteral(";"));
    const auto& cs = core::state();
    // The highest usable number is the smaller of the count and the last index. For an empty
    // component list it is -1, so each number is refused and nothing is read from the list.
    const int64_t letzter = std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const QString& f = felder[i];
        const int32_t nr = rundeBegrenzt(zahlWert(f));
        // A bad number is logged and gets no entry. The marks below count the entries that were
        // kept, just as anAus writes them.
        if (nr < 0 || nr > letzter) {
            prot(KopfLaden + QStringLiteral("Index außerhalb des gültigen Bereichs"));
            continue;
        }
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(nr)];
        ziel.hinzufuegen(b.Name + QStringLiteral(" BT") + f, true);
    }
    // A mark text shorter than the list cannot say which rafter is meant: all are used.
    if (anAus.size() >= ziel.anzahl()) {
        // With three entries "101" leaves the second unchecked. Anything other than "1" unchecks,
        // and surplus characters are ignored.
        for (int32_t i = 0; i < ziel.anzahl(); ++i)
            ziel.an[i] = anAus[i] == QLatin1Char('1');
    }
}

QString eindeckungText(int32_t eindeckungsart)
{
    switch (eindeckungsart) {
    case 0: return QStringLiteral("Ziegel/Schieferdach");
    case 1: return QStringLiteral("Stockschrauben an Pfetten durch Trapez/Wellblech");
    case 2: return QStringLiteral("Blechschrauben an Trapezdach");
    default: return {};
    }
}

// Only the exact letter "B" shortens the list. Covering 2 gives 1, 2, 5, 7, 8, 9 and 10 for "A",
// but just 1, 2 and 5 for "B".
std::vector<int> angeboteneMontagetypen(int32_t eindeckungsart, int16_t pfetten, const QString& variante)
{
    const TypAuswahl a = typenFuerDach(eindeckungsart, pfetten);
    std::vector<int> typen;
    for (int t : a.typen)
        if (variante != QLatin1String("B") || !ohneB(a, t))
            typen.push_back(t);
    return typen;
}

void fuelleHakenliste(Auswahlliste& liste, int32_t eindeckungsart, const QString& variante)
{
    switch (eindeckungsart) {
    case 0:
        // This call starts the list anew and the next one, with 0 in front, appends to it. Their
        // order puts the "HBIB" entries first, and initHaken preselects the first entry.
        fuelleBauteilCombo(1, layer::L_MONT0, liste, QStringLiteral("HBIB"), variante);
        fuelleBauteilCombo(0, layer::L_MONT0, liste, QStringLiteral("HHAK"), variante);
        break;
    case 1:
        fuelleBauteilCombo(1, layer::L_MONT0, liste, QStringLiteral("HSTO"), variante);
        break;
    case 2:
        // Sheet connectors fit every system variant.
        fuelleBauteilCombo(1, layer::L_MONT0, liste, QStringLiteral("HTRA"), QString());
        break;
    default:
        break;
    }
}

void MontageNeuLogik::initGrund()
{
    montageSchritt(KopfGrund, true, [&] {
        // An unknown covering gives an empty text and leaves the label as it was.
        if (const QString text = eindeckungText(project::state().dach.Eindeckungsart); !text.isEmpty())
            Label19 = text;
        Combo6.leeren();
        Combo6.hinzufuegen(montageneutext::VarianteA);
        Combo6.hinzufuegen(montageneutext::VarianteB);
        // A reference into the shared request: the default "A" is stored there for the list
        // builders that read it later.
        QString& v = state().Montageparameter.Variante;
        if (v.isEmpty())
            v = QStringLiteral("A");
        // The list has two entries, so a letter other than "A" selects the second.
        Combo6.waehle(v == QLatin1String("A") ? 0 : 1);
    });
}

void MontageNeuLogik::initMontagetypen(int16_t alle)
{
    montageSchritt(KopfTypen, true, [&] {
        const QString v = state().Montageparameter.Variante;
        Combo1.leeren();
        // With a value other than 0 all eleven types are listed in their rafter wording, whatever
        // the roof and the variant.
        if (alle != 0) {
            for (int t = 1; t <= 11; ++t)
                Combo1.hinzufuegen(typText(t, false));
        } else {
            const project::Dach& d = project::state().dach;
            const bool pfettenForm = typenFuerDach(d.Eindeckungsart, d.Pfetten).pfettenForm;
            for (int t : angeboteneMontagetypen(d.Eindeckungsart, d.Pfetten, v))
                Combo1.hinzufuegen(typText(t, pfettenForm));
        }
    });
    // Has to follow the refill, because a picture is accepted only if its type is among the
    // entries of Combo1.
    typenGalerieNeu();
}

// Fills both rail lists by layer and variant alone. Once a type is chosen, combo1Click refills
// them by "R1" or "R2".
void MontageNeuLogik::initSchienen()
{
    const QString v = state().Montageparameter.Variante;
    fuelleBauteilCombo(1, layer::L_MONT2, Combo2, QString(), v);
    fuelleBauteilCombo(1, layer::L_MONT1, Combo3, QString(), v);
}

void MontageNeuLogik::initHaken()
{
    montageSchritt(KopfHaken, true, [&] {
        fuelleHakenliste(Combo4, project::state().dach.Eindeckungsart, state().Montageparameter.Variante);
        if (Combo4.anzahl() > 0)
            Combo4.waehle(0);
    });
    // The connector strip is made from the entries of Combo4, so it is rebuilt after them.
    verbinderGalerieNeu();
}

bool MontageartBildtypErlaubt(const QString& dateiname, const Auswahlliste& typen, int16_t pfetten)
{
    // Characters 4 and 5 hold the type, the letter follows it.
    const int32_t typ = rundeBegrenzt(zahlWert(dateiname.mid(3, 2)));
    // A one-digit type has its letter at index 4, a two-digit type at index 5: "MO_3P.jpg" gives 3
    // and P, "MO_11S.jpg" gives 11 and S. A name too short for a letter yields an empty character
    // and is refused below.
    const QChar c5 = dateiname.size() > 4 ? dateiname[4] : QChar();
    const QChar buchstabe = c5.isDigit() ? (dateiname.size() > 5 ? dateiname[5] : QChar()) : c5;
    const bool passt = (buchstabe == QLatin1Char('P') && pfetten != 0) || (buchstabe == QLatin1Char('S') && pfetten == 0);
    if (!passt)
        return false;
    for (const QString& e : typen.eintraege())
        if (fuehrendeNummer(e) == typ)
            return true;
    return false;
}

// r compares the picture's height-to-width ratio with that of the box. A picture of 100 x 200 in a
// box of 100 x 100 has r = 2, fills the height and lies at x = 25 with width 50. One of 200 x 100
// has r = 0.5, fills the width and lies at y = 25 with height 50.
QRect bildRechteck(int32_t sw, int32_t sh, int32_t w, int32_t h)
{
    // Sizes of 0 would divide by zero below; they give an empty rectangle.
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0)
        return {};
    const double r = (static_cast<double>(sh) / sw) / (static_cast<double>(h) / w);
    if (r > 1)
        return QRect(rundeBegrenzt((w - w / r) / 2), 0, rundeBegrenzt(w / r), h);
    return QRect(0, rundeBegrenzt((h - r * h) / 2), w, rundeBegrenzt(r * h));
}

void MontageNeuLogik::typenGalerieNeu()
{
    montageSchritt(KopfTypengalerie, true, [&] {
        const int16_t pfetten = project::state().dach.Pfetten;
        QStringList bilder;
        // The settings folder only when the component folder offers no fitting picture.
        for (const char* ordner : {"BAUTEILE\\", "SETTINGS\\"}) {
            for (const QString& pfad : platform::matchingFiles(core::einstellungen().NetzWerkPfad +
                                                               QLatin1String(ordner) + QStringLiteral("MO_*.jpg")))
                if (MontageartBildtypErlaubt(pfad.section(QLatin1Char('/'), -1), Combo1, pfetten))
                    bilder.append(pfad);
            if (!bilder.isEmpty())
                break;
        }
        typenZellen.clear();
        for (const QString& pfad : bilder) {
            const QString name = pfad.section(QLatin1Char('/'), -1);
            BildZelle z;
            z.tag = name.mid(3).section(QLatin1Char('.'), 0, 0);
            z.bild = pfad;
            const int32_t t = rundeBegrenzt(zahlWert(z.tag));
            // The table counts from 0, so type 3 is its entry 2. A number outside 1 to 11 would
            // miss the table; such a cell keeps its picture but has no caption.
            if (t >= 1 && t <= 11) {
                const MontageTyp& typ = montageTypen()[static_cast<size_t>(t - 1)];
                z.titel = QString::fromUtf8(typ.kurz) + QStringLiteral("\r\n") + QString::fromUtf8(typ.art);
            }
            typenZellen.append(z);
        }
    });
    ++typenStand;
}

void MontageNeuLogik::verbinderGalerieNeu()
{
    montageSchritt(KopfVerbindergalerie, true, [&] {
        const auto& cs = core::state();
        verbinderZellen.clear();
        for (const QString& e : Combo4.eintraege()) {
            const int32_t n = fuehrendeNummer(e);
            BildZelle z;
            // An index outside the library only leaves the picture name empty. The cell is still
            // added, so the strip keeps one cell per list entry.
            if (n >= 0 && n < static_cast<int32_t>(cs.ToolBauteile.size()))
                z.bild = cs.ToolBauteile[static_cast<size_t>(n)].Bildname;
            // The tag begins with the library index, which suchinp2 reads back to find the cell.
            z.tag = zahlTextL(n) + QLatin1Char(':') + z.bild;
            z.titel = z.tag;
            verbinderZellen.append(z);
        }
    });
    ++verbinderStand;
}

void MontageNeuLogik::suchinp1(int32_t typ)
{
    // Each cell is set anew, so the previous mark disappears by itself, and a type without a
    // picture leaves the strip unmarked.
    for (BildZelle& z : typenZellen)
        z.markiert = rundeBegrenzt(zahlWert(z.tag)) == typ;
}

void MontageNeuLogik::suchinp2(int32_t index)
{
    for (BildZelle& z : verbinderZellen)
        z.markiert = rundeBegrenzt(zahlWert(z.tag)) == index;
}

void MontageNeuLogik::selectMontagetyp(int32_t typ)
{
    for (int32_t i = 0; i < Combo1.anzahl(); ++i) {
        if (fuehrendeNummer(Combo1.eintrag(i)) == typ) {
            // Selecting the entry also runs combo1Click, which refills the rails and marks the
            // caption.
            Combo1.waehle(i);
            return;
        }
    }
    platform::ui().messageBox(montageneutext::TypNichtAnwendbar, platform::MsgButtons::Ok, platform::MsgIcon::None,
                              QString(), 1);
}

// The index is the hook's number in the library, not its position in Combo4, so the entries are
// searched for it.
void MontageNeuLogik::selectVerbindertyp(int32_t index)
{
    for (int32_t i = 0; i < Combo4.anzahl(); ++i) {
        if (fuehrendeNummer(Combo4.eintrag(i)) == index) {
            Combo4.waehle(i);
            return;
        }
    }
    platform::ui().messageBox(montageneutext::VerbinderNichtAnwendbar, platform::MsgButtons::Ok,
                              platform::MsgIcon::None, QString(), 1);
}

void MontageNeuLogik::FillMontageKonfiguration()
{
    // A copy: the variant's click writes the request, and the run may hand in one record twice.
    const Montagerecord r = state().aktMontagerecord;
    zeigeRecord(r, nullptr);
}

void MontageNeuLogik::zeigeRecord(const Montagerecord& r, const Leseergebnis* gelesen)
{
    // Without a read result the whole record is shown. With one, a field the file does not name
    // leaves its list or box as it stands.
    const auto zeigt = [&](const char* key) { return !gelesen || gelesen->nennt(key); };
    // Each selection runs the list's click as the user's would: the variant rebuilds the
    // lists, the type refills the rails, and then the record's rails and hook replace the
    // first entries the type chose. This order, never the order of a file's lines: a variant
    // chosen last would put the first rails and hook of the rebuilt lists in their place.
    if (zeigt("VARIANTE"))
        waehleComboText(Combo6, r.Variante);
    // Comes before the rails and the hook: its click selects the first rails, which the record's
    // own then replace.
    if (zeigt("MONTAGETYP"))
        waehleComboNummer(Combo1, r.Montagetyp);
    const std::tuple<const char*, Auswahlliste*, int32_t> teile[] = {
        {"SCHIENEN OBEN", &Combo2, r.SchienenOben},
        {"SCHIENEN UNTEN", &Combo3, r.SchienenUnten},
        {"DACHHAKEN", &Combo4, r.Dachhaken},
    };
    for (const auto& [key, liste, index] : teile) {
        if (!zeigt(key))
            continue;
        // What the library lacks is not replaced by the layer's first component.
        if (gelesen && gelesen->unbekannterSchluessel(key))
            liste->setzeText(AuswahlPlatzhalter);
        else
            waehleComboNummer(*liste, index);
    }
    // Ties each key of the file to its box and record field. The names do not always agree:
    // UNTENUEBERSTAND stands for ObenKragMax in box 1.
    const std::tuple<const char*, int, int32_t> laengen[] = {
        {"UNTENUEBERSTAND", 1, r.ObenKragMax}, {"UNTENKRAGMAX", 2, r.UntenKragMax},
        {"OBENSCHIENEMAX", 3, r.ObenSchieneMax}, {"UNTENSCHIENEMAX", 4, r.UntenSchieneMax},
        {"JUSTX", 7, r.justx}, {"JUSTY", 8, r.justy}, {"RANDABSTAND", 9, r.Randabstand},
        {"SCHIENENDISTANZ", 10, r.SchienenDistanz}, {"HAKENABSTAND", 11, r.Hakenabstand},
    };
    for (const auto& [key, box, wert] : laengen)
        if (zeigt(key))
            Text[static_cast<size_t>(box)] = QString::number(wert);
    if (zeigt("AUTOJUSTAGE"))
        Check2 = r.Autojustage != 0;
}

namespace {

QString bauteilOrdner() { return core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\"); }

} // namespace

void MontageNeuLogik::suchkonfigurationen()
{
    konfigurationen.clear();
    for (const QString& pfad : platform::matchingFiles(bauteilOrdner() + QStringLiteral("*.mko")))
        konfigurationen.append(pfad.section(QLatin1Char('/'), -1));
    // The first file becomes the current one; -1 stands for an empty list.
    aktKonfiguration = konfigurationen.isEmpty() ? -1 : 0;
}

void MontageNeuLogik::ladeStandardKonfiguration()
{
    const QString ziel = QStringLiteral("DEFAULT") + QString::number(fuehrendeNummer(Combo1.text()));
    for (int32_t i = 0; i < konfigurationen.size(); ++i) {
        // Only the start of the name is compared, in upper case: for type 5 "Default5.mko" fits
        // "DEFAULT5". The search stops at the first match in list order.
        if (konfigurationen[i].left(ziel.size()).toUpper() == ziel) {
            aktKonfiguration = i;
            LadeMontageKonfiguration(konfigurationen[i]);
            return;
        }
    }
    platform::ui().messageBox(montageneutext::KeineDatei + ziel, platform::MsgButtons::Ok, platform::MsgIcon::None,
                              QString(), 1);
}

void MontageNeuLogik::LadeMontageKonfiguration(const QString& name)
{
    const QString pfad = bauteilOrdner() + name;
    // A missing file leaves the lists and boxes untouched and shows no message.
    if (!existiertDatei(pfad))
        return;
    // The run's reader: "Key=Value" reads like "Key;Value", keys in upper case, lengths as the
    // boxes read them, a variant other than A to G refused. The check marks of the rafter
    // lists are never taken from a configuration.
    Montagerecord r;
    const Leseergebnis gelesen = leseMontagerecord(pfad, r);
    zeigeRecord(r, &gelesen);
    // The description has no box in the dialog, so it is kept aside until montage() puts it into
    // the request. As long as none was read, the request keeps its own text.
    if (gelesen.nennt("TEXT"))
        konfigurationsText_ = r.Text;
}

void MontageNeuLogik::combo1Click()
{
    combo1Tooltip = Combo1.text();
    const int32_t t = fuehrendeNummer(Combo1.text());
    combo2Sichtbar = true;
    // The lower rails belong to cross mounting, recognised by the entry's text: types 1 to 4, 7
    // and 9 contain "Kreuz".
    combo3Sichtbar = Combo1.text().contains(QLatin1String("Kreuz"));
    if (t >= 1 && t <= 11) {
        const QString v = state().Montageparameter.Variante;
        const QString r1 = QStringLiteral("R1");
        const QString r2 = QStringLiteral("R2");
        switch (t) {
        // These types take "R2" rails above and "R1" rails below; 2, 4 and 6 take them the other
        // way round.
        case 1: case 3: case 5: case 7: case 9:
            fuelleBauteilCombo(1, layer::L_MONT2, Combo2, r2, v);
            fuelleBauteilCombo(1, layer::L_MONT1, Combo3, r1, v);
            break;
        case 2: case 4: case 6:
            fuelleBauteilCombo(1, layer::L_MONT2, Combo2, r1, v);
            fuelleBauteilCombo(1, layer::L_MONT1, Combo3, r2, v);
            break;
        // Types 8, 10 and 11 have a single rail layer: only the upper list is refilled, and Combo3
        // keeps its entries.
        case 8: case 10:
            fuelleBauteilCombo(1, layer::L_MONT2, Combo2, r2, v);
            break;
        default:   // 11
            fuelleBauteilCombo(1, layer::L_MONT2, Combo2, r1, v);
            break;
        }
    }
    if (Combo2.anzahl() > 0)
        Combo2.waehle(0);
    // Type 7 starts with the second lower rail if there are at least two, otherwise with the first
    // like the other types.
    if (t == 7 && Combo3.anzahl() >= 2)
        Combo3.waehle(1);
    else if (Combo3.anzahl() > 0)
        Combo3.waehle(0);
    if (Combo2.anzahl() == 0 || Combo3.anzahl() == 0)
        platform::ui().messageBox(montageneutext::TeileFehlen, platform::MsgButtons::Ok, platform::MsgIcon::None,
                                  QString(), 1);
    suchinp1(t);
}

void MontageNeuLogik::combo6Click()
{
    // Read before the rebuild, because initMontagetypen empties Combo1 and the chosen type would
    // be lost.
    const int32_t a = fuehrendeNummer(Combo1.text());
    if (!listenGebaut_)
        return;
    // Stored before the lists are rebuilt, since the three calls below take the variant from the
    // request.
    state().Montageparameter.Variante = varianteZuPosition(Combo6.listIndex());
    initMontagetypen(0);
    initSchienen();
    initHaken();
    // Chooses the former type again if the new variant still offers it; its click then refills the
    // rails.
    for (int32_t i = 0; i < Combo1.anzahl(); ++i) {
        if (fuehrendeNummer(Combo1.eintrag(i)) == a) {
            Combo1.waehle(i);
            return;
        }
    }
    // Reached when the former type is gone, for example type 7 after a change from "A" to "B". The
    // handler is called directly because no selection triggers it.
    combo1Click();
}

void MontageNeuLogik::combo4Click()
{
    suchinp2(fuehrendeNummer(Combo4.text()));
}

void MontageNeuLogik::alleTypen()
{
    // Only the types are widened. The hooks still follow the covering and the variant.
    initMontagetypen(1);
    initSchienen();
    initHaken();
}

void MontageNeuLogik::sparrenAnAus(int index)
{
    Haekchenliste& l = aktive();
    for (int32_t i = 0; i < l.anzahl(); ++i)
        l.an[i] = index != 0;
}

void MontageNeuLogik::sparrenMuster(int index)
{
    Haekchenliste& l = aktive();
    const int32_t k = index + 2;
    // Works in whole groups of k items, the first checked and the rest unchecked; the bound keeps
    // i + j inside the list. With seven items and index 1, k is 3: the first six become 100100 and
    // the seventh keeps its mark.
    for (int32_t i = 0; i <= l.anzahl() - k; i += k) {
        l.an[i] = true;
        for (int32_t j = 1; j < k; ++j)
            l.an[i + j] = false;
    }
}

void MontageNeuLogik::details()
{
    // The limit lies between the two widths, so each call switches to the other one. The starting
    // width of 17370 counts as wide, and the first call narrows the dialog.
    if (breiteTwips >= 12000) {
        breiteTwips = 11055;
        detailsText = montageneutext::DetailsSchmal;
    } else {
        breiteTwips = 17560;
        detailsText = montageneutext::DetailsBreit;
    }
}

void MontageNeuLogik::laengeGeaendert(int box, const QString& text)
{
    if (box < 1 || box >= static_cast<int>(Text.size()))
        return;
    // Only the listed boxes are converted to millimetres; 5 and 6 would keep the text as given.
    const bool laenge = std::find(std::begin(LaengenBoxen), std::end(LaengenBoxen), box) != std::end(LaengenBoxen);
    Text[static_cast<size_t>(box)] = laenge ? laengeInMm(text) : text;
}

bool MontageNeuLogik::montage()
{
    const float t = fuehrendeZahl(Combo1.text());
    // 0 means the type list shows no entry with a number, so there is nothing to confirm.
    if (t == 0) {
        platform::ui().messageBox(montageneutext::TypWaehlen, platform::MsgButtons::Ok, platform::MsgIcon::None,
                                  QString(), 1);
        return false;
    }
    // The request is filled on a copy and handed over only once the run's own check takes it:
    // a refused confirmation leaves the request as it was.
    Montagerecord p = state().Montageparameter;
    // In each of these guarded steps a value that cannot be converted leaves the field as copied
    // from the shared request.
    still([&] { p.Variante = varianteZuPosition(Combo6.listIndex()); });
    still([&] {
        p.Montagetyp = rundeOderUeberlauf<int16_t>(t);
    });
    still([&] { p.SchienenOben = rundeOderUeberlauf(fuehrendeZahl(Combo2.text())); });
    still([&] { p.SchienenUnten = rundeOderUeberlauf(fuehrendeZahl(Combo3.text())); });
    // If no hook is selected, the first one is taken, so that a number can be read from the list
    // below.
    if (Combo4.listIndex() < 0 && Combo4.anzahl() > 0)
        Combo4.waehle(0);
    still([&] { p.Dachhaken = rundeOderUeberlauf(fuehrendeZahl(Combo4.text())); });
    // The carried rail length of the upper layer is never shown; it is read as before.
    still([&] { p.ObenSchieneMax = boxWert(Text[3]); });
    p.Abbruch = 0;
    p.LangsamZeigen = 0;
    p.Autojustage = Check2 ? 1 : 0;
    // Every box the user sees must hold a number in its field's range as a whole text: "1:2"
    // is no hook spacing of 1 mm, "abc" no overhang of 0. One box names every wrong field.
    QStringList falsch;
    const bool kreuz = istKreuzmontage(p.Montagetyp);
    // The table gives each box its record field and its limits. Wrong boxes are collected instead
    // of ending the loop, so the user sees them all at once.
    for (const Laengenfeld& f : laengenfelder()) {
        const QString& text = Text[static_cast<size_t>(f.box)];
        if (f.nurKreuz && !kreuz) {
            // Hidden for this type and unused by its steps: kept as the box holds it.
            still([&] { p.*f.feld = boxWert(text); });
            continue;
        }
        const core::Zahlfeld feld{QString::fromUtf8(f.titel), static_cast<double>(f.min), static_cast<double>(f.max),
                                  false, false};
        const core::Zahleingabe e = core::pruefeZahlfeld(feld, text);
        if (e.ok())
            p.*f.feld = e.ganz();
        else
            falsch << e.fehler;
    }
    if (!falsch.isEmpty()) {
        platform::ui().messageBox(core::sammelMeldung(falsch), platform::MsgButtons::Ok, platform::MsgIcon::None,
                                  QString(), 1);
        return false;
    }
    // Ties the request to the group whose record the dialog was opened for.
    p.MontageNummer = state().aktMontagerecord.MontageNummer;
    p.SparrenAnAus = List1.anAus();
    p.SparrenAnAus2 = List2.anAus();
    if (konfigurationsText_)
        p.Text = *konfigurationsText_;
    // The run checks every request the same way, whichever road it came by; the dialog asks
    // before it closes, so the user can still correct it.
    if (const QString fehler = pruefeMontageauftrag(p); !fehler.isEmpty()) {
        platform::ui().messageBox(fehler, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
        return false;
    }
    // Replaces the shared request as a whole, after the box limits and the check of the complete
    // request have both passed.
    state().Montageparameter = std::move(p);
    state().DatumMontage = QDateTime::currentDateTime();
    geschlossen = true;
    return true;
}

void MontageNeuLogik::abbruch()
{
    // Only the cancel mark is set; the entries of the lists and boxes are not transferred to the
    // request.
    state().Montageparameter.Abbruch = 1;
    geschlossen = true;
}

void MontageNeuLogik::autoTimerTick()
{
    if (!autoTimerAn)
        return;
    // Disarmed before confirming: if montage() refuses, the dialog stays open for the user and a
    // further tick does nothing.
    autoTimerAn = false;
    montage();
}

} // namespace mounting

/*
 * Edits one placed component, row by row or through four size boxes, and writes the result back to
 * Bauteile. One table of member pointers drives both directions: wertText reads a field for
 * display and speichere checks and stores typed text. EditorBauteil is the working copy,
 * OriginalBauteil the state at the last laden(), and boxen_ holds size texts that reach the record
 * only through ok(). EditorBauteilNr must be set before construction, since it names the record
 * for all of this. Loading switches ModuleFixeGroesse off, so schliessen() has to run at the end
 * to restore it.
 */
#include "BauteilEditor.h"
#include "Dachgrenze.h"
#include "EditingState.h"
#include "Undo.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "core/Zahlfeld.h"
#include "drawing/DrawingState.h"
#include "project/DachDatei.h"
#include "platform/Ui.h"
#include <cmath>
#include <exception>
#include <limits>
#include <variant>

namespace editing {

namespace {

enum class Art { I16, I32, R4, Text, Keins };

using Feld = std::variant<std::monostate, Int16 Bauteil::*, Int32 Bauteil::*, Float32 Bauteil::*,
                          QString Bauteil::*>;

// What a row takes: a number in its range, or a text. Texts the component file writes without
// quotes cannot hold a ";" either, which would end the field on reading.
struct Regel {
    // For a text row min and max mean nothing, as speichere returns before it looks at them. With
    // minAusgeschlossen the lower bound itself is refused.
    double min = 0;
    double max = 0;
    bool minAusgeschlossen = false;
    bool ohneQuotes = false;
};

constexpr double Laenge = 200000;   // 200 m: the largest length a roof holds
constexpr double Wert = 1000000000;  // weights, powers and prices
constexpr double I16Min = std::numeric_limits<int16_t>::min(), I16Max = std::numeric_limits<int16_t>::max();
constexpr double I32Min = std::numeric_limits<int32_t>::min(), I32Max = std::numeric_limits<int32_t>::max();

constexpr Regel Lage{-Laenge, Laenge};
// Zero is excluded: a width of 0 is refused, while 200000 is still accepted.
constexpr Regel Groesse{0, Laenge, true};
constexpr Regel I16{I16Min, I16Max};
constexpr Regel I16Positiv{0, I16Max};
constexpr Regel I32{I32Min, I32Max};
constexpr Regel Positiv{0, Wert};
constexpr Regel Text{};
constexpr Regel TextOhneQuotes{0, 0, false, true};

// The member pointer lets one table entry serve for reading and for writing any component. regel
// counts only where aenderbar is true, because aendern() leaves a read-only row before the check.
struct Zeile {
    const char* schluessel;   // with its colon; the separator row has none
    Feld feld;
    bool aenderbar;
    Regel regel = Text;
};

// The rows in the order the editor and the comparison list show them.
const std::array<Zeile, 47>& zeilenTabelle()
{
    // The first four rows must stay first and in this order: aendern() and setzeBox() use the same
    // index for them and for boxen_. Keys must be unique, since aendern() takes the first match.
    // The separator has no colon, so no chosen key can ever equal it.
    static const std::array<Zeile, 47> t{{
        {"Posx:", &Bauteil::PosX, true, Lage},
        {"Posy:", &Bauteil::PosY, true, Lage},
        {"Istbreite:", &Bauteil::Istbreite, true, Groesse},
        {"Isthoehe:", &Bauteil::Isthoehe, true, Groesse},
        {"FixX:", &Bauteil::FixX, true, I16},
        {"FixY:", &Bauteil::FixY, true, I16},
        {"XOffset:", &Bauteil::XOffset, true, Lage},
        {"YOffset:", &Bauteil::YOffset, true, Lage},
        {"Name:", &Bauteil::Name, true},
        {"Id:", &Bauteil::Id, true, TextOhneQuotes},
        {"Kategorie:", &Bauteil::Kategorie, true, TextOhneQuotes},
        {"-----------------", std::monostate{}, false},
        {"Anzahl:", &Bauteil::Anzahl, true, I16Positiv},
        {"Bildname:", &Bauteil::Bildname, true},
        {"Breite:", &Bauteil::Breite, true, Groesse},
        {"Hoehe:", &Bauteil::Hoehe, true, Groesse},
        {"Dicke:", &Bauteil::Dicke, true, Regel{0, Laenge}},
        {"Gewicht:", &Bauteil::Gewicht, true, Positiv},
        {"Iconname:", &Bauteil::Iconname, true},
        {"Icontext:", &Bauteil::Icontext, true},
        {"Kacheln:", &Bauteil::Kacheln, true, I16Positiv},
        {"Layer:", &Bauteil::Layer, true, Regel{0, layer::Anzahl - 1}},
        {"Leistung:", &Bauteil::Leistung, true, Positiv},
        {"Leistungen:", &Bauteil::Leistungen, false},
        {"Linepointz:", &Bauteil::Linepointz, false},
        {"Pixelheight:", &Bauteil::pixelheight, true, I16Positiv},
        {"Pixelwidth:", &Bauteil::pixelwidth, true, I16Positiv},
        {"Preis:", &Bauteil::Preis, true, Positiv},
        {"ArtikelNr:", &Bauteil::ArtikelNr, true, I16},
        {"PVersion:", &Bauteil::PVersion, true, I32},
        {"Stoertyp:", &Bauteil::Stoertyp, true, I16},
        {"Teilsetz:", &Bauteil::Teilsetz, true, I16},
        {"HasRegion:", &Bauteil::HasRegion, true, I16},
        {"HandMontage:", &Bauteil::HandMontage, true, I16},
        {"RegionType:", &Bauteil::RegionType, true, TextOhneQuotes},
        {"RegionString:", &Bauteil::RegionString, true, TextOhneQuotes},
        {"NebenDachNr:", &Bauteil::NebendachNummer, true, I32},
        {"TextKommentar:", &Bauteil::TextKommentar, true, TextOhneQuotes},
        {"MontageVariante:", &Bauteil::MontageVariante, true, I16},
        {"StuecklistenId:", &Bauteil::StuecklistenId, false},
        {"StuecklistenText:", &Bauteil::StuecklistenText, false},
        {"GewichtungD:", &Bauteil::GewichtungD, false},
        {"GewichtungS:", &Bauteil::GewichtungS, false},
        {"KraftD:", &Bauteil::KraftD, false},
        {"KraftS:", &Bauteil::KraftS, false},
        {"Blendaus:", &Bauteil::Blendaus, false},
        {"Maxlast:", &Bauteil::Maxlast, false},
    }};
    return t;
}

QString wertText(const Bauteil& b, const Zeile& z)
{
    if (auto p = std::get_if<Int16 Bauteil::*>(&z.feld)) {
        QString t = zahlTextL(b.**p);
        // Comparing the member pointer singles out the layer row from the other Int16 rows. A
        // layer number outside the name table is shown without a name.
        if (*p == &Bauteil::Layer && b.Layer >= 0 && b.Layer < layer::Anzahl)
            t += QLatin1Char(' ') + layer::LayerNamenStandard()[static_cast<size_t>(b.Layer)];
        return t;
    }
    if (auto p = std::get_if<Int32 Bauteil::*>(&z.feld))
        return zahlTextL(b.**p);
    if (auto p = std::get_if<Float32 Bauteil::*>(&z.feld))
        return zahlTextS(b.**p);
    if (auto p = std::get_if<QString Bauteil::*>(&z.feld))
        return b.**p;
    // The separator row holds monostate and has no value.
    return {};
}

// No blank is added here. A number that is not negative brings its own, so 1200 gives "Posx:
// 1200", -5 gives "Posx:-5", and a text follows the colon directly.
QString zeilenText(const Bauteil& b, const Zeile& z)
{
    return QString::fromUtf8(z.schluessel) + wertText(b, z);
}

void meldung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                              QStringLiteral("Bauteil Editor"), 1);
}

bool frageJaNein(const QString& text)
{
    return platform::ui().messageBox(text, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                     QStringLiteral("Bauteil Editor"), 1) == platform::Yes;
}

void zeichneBauteil(int32_t n) { drawing::state().dienste.zeigbauteil(n, 0, 0); }

// Stores text into field z of b; the message when the text breaks the row's rule (b unchanged).
// Whole-number rows take a decimal rounded, halves to even; the layer row may show the layer's
// name after its number.
QString speichere(Bauteil& b, const Zeile& z, const QString& text)
{
    // Drops the colon, so that a message names "Posx" and not "Posx:".
    const QString name = QString::fromUtf8(z.schluessel).chopped(1);
    if (auto p = std::get_if<QString Bauteil::*>(&z.feld)) {
        if (const QString f = dateiTextFehler(name, text); !f.isEmpty())
            return f;
        if (z.regel.ohneQuotes && text.contains(QLatin1Char(';')))
            return name + QStringLiteral(": Semikolon (;) ist hier nicht erlaubt !");
        b.**p = text;
        return {};
    }
    QString zahl = text;
    // Trimming has to come first: the row shows " 3 " and the layer name, and without it the part
    // before the first blank would be empty instead of "3".
    if (z.feld == Feld(&Bauteil::Layer))
        zahl = text.trimmed().section(QLatin1Char(' '), 0, 0);
    const core::Zahleingabe e =
        core::pruefeZahlfeld({name, z.regel.min, z.regel.max, false, z.regel.minAusgeschlossen}, zahl);
    if (!e.ok())
        return e.fehler;
    // The cast checks nothing itself. It relies on the row's rule, so a changeable row on an Int16
    // field needs a range inside the 16-bit limits.
    if (auto p = std::get_if<Int16 Bauteil::*>(&z.feld))
        b.**p = static_cast<Int16>(e.ganz());
    else if (auto p = std::get_if<Int32 Bauteil::*>(&z.feld))
        b.**p = e.ganz();
    else if (auto p = std::get_if<Float32 Bauteil::*>(&z.feld))
        b.**p = e.single();
    return {};
}

// The four size boxes: whole millimetres once the box has been normalised.
const std::array<core::Zahlfeld, 4>& boxFelder()
{
    // Same order as boxen_ and the first four table rows, because ok() pairs them by index. The
    // two positions may be negative or 0, the two sizes must be above 0.
    static const std::array<core::Zahlfeld, 4> f{{
        {QStringLiteral("Start X"), -Laenge, Laenge, true, false},
        {QStringLiteral("Start Y"), -Laenge, Laenge, true, false},
        {QStringLiteral("Ist-Breite mm"), 0, Laenge, true, true},
        {QStringLiteral("Ist-Höhe mm"), 0, Laenge, true, true},
    }};
    return f;
}

// Counts live, selected components on the module layer, the edited one included if it is selected.
// Index 0, the roof surface, is left out.
int32_t anzahlSelektierteModule()
{
    const auto& c = core::state();
    int32_t n = 0;
    for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size()); ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag == 0 && b.Selektiert != 0 && b.Layer == layer::L_MODUL)
            ++n;
    }
    return n;
}

} // namespace

QStringList editorZeilen(const Bauteil& b)
{
    QStringList z;
    for (const Zeile& zeile : zeilenTabelle())
        z << zeilenText(b, zeile);
    return z;
}

BauteilEditor::BauteilEditor()
{
    // Has to be read before laden(), which sets the option to 0; afterwards schliessen() would
    // only restore that 0.
    merkModuleFixeGroesse_ = core::optionen().ModuleFixeGroesse;
    laden();
}

int32_t BauteilEditor::nr() const { return state().EditorBauteilNr; }

// Index 0 is valid. After abbrechen() the number is -1, so this turns false and the methods that
// write to the record do nothing to it.
bool BauteilEditor::gueltig() const
{
    return nr() >= 0 && nr() < static_cast<int32_t>(core::state().Bauteile.size());
}

QString BauteilEditor::alleinText() const
{
    return alleinAnzeige_ ? QStringLiteral("Wieder alle anzeigen") : QStringLiteral("Bauteil alleine anzeigen");
}

void BauteilEditor::laden()
{
    // A module keeps its size under "Module fixe Größe": the editor must be able to change it.
    core::optionen().ModuleFixeGroesse = 0;
    titel_ = QStringLiteral("Bauteil Editor Nr:") + zahlTextL(nr());
    // A reload must not leave a key and value that belong to the state before it.
    schluessel_ = KeinSchluessel;
    wert_.clear();
    wertGeaendert_ = false;
    if (!gueltig()) {
        schreibProt(QStringLiteral("F:Editor Bauteil") + QStringLiteral("Kein Bauteil Nr") + zahlTextL(nr()));
        // With no component, the copies, rows and boxes are emptied together, so that nothing of
        // the component shown before can be chosen or written.
        EditorBauteil = OriginalBauteil = Bauteil();
        zeilen_.clear();
        boxen_ = {};
        return;
    }
    const Bauteil& b = core::state().Bauteile[static_cast<size_t>(nr())];
    if (b.HasRegion != 0)
        regionEntfernenSichtbar_ = true;
    nummerText_ = zahlTextL(nr());
    EditorBauteil = b;
    if (b.HasRegion != 0)
        regionText_ = QStringLiteral("Bauteil besitzt Region");
    // Both copies start out equal. Each reload therefore also moves the point to which
    // rueckgaengig() returns.
    OriginalBauteil = b;
    boxen_ = {QString::number(b.PosX), QString::number(b.PosY), QString::number(b.Istbreite),
              QString::number(b.Isthoehe)};
    zeilen_ = editorZeilen(EditorBauteil);
}

// Splits at the first colon, so a value that contains colons itself stays whole: "Posx: 1200"
// gives the key "Posx" and the value " 1200". The value passes through setzeWert(), so choosing a
// row already counts as an untaken value and ok() will ask about it.
void BauteilEditor::waehleZeile(int zeile)
{
    if (zeile < 0 || zeile >= zeilen_.size())
        return;
    const QString& t = zeilen_[zeile];
    const qsizetype doppelpunkt = t.indexOf(QLatin1Char(':'));
    if (doppelpunkt < 0)
        return;
    schluessel_ = t.left(doppelpunkt);
    setzeWert(t.mid(doppelpunkt + 1));
}

void BauteilEditor::setzeWert(const QString& text)
{
    wert_ = text;
    wertGeaendert_ = true;
}

// Replaces the whole record, not just the changed field, so EditorBauteil must be current in all
// its fields. rechteckNeu may be false only when position and size are unchanged.
void BauteilEditor::zurueckschreiben(bool rechteckNeu)
{
    if (!gueltig())
        return;
    core::state().Bauteile[static_cast<size_t>(nr())] = EditorBauteil;
    // Overlap tests and mounting read the rectangle and the region pictures.
    if (rechteckNeu)
        ::machBauteilRect(nr());
    drawing::state().RegionsNeu = 1;
    project::markiereDachGeaendert();
    zeichneBauteil(nr());
}

bool BauteilEditor::aendern()
{
    wertGeaendert_ = false;
    // Lets ok() tell a refused value, which keeps the window open, from the other reasons for
    // returning false, such as a read-only row.
    wertAbgelehnt_ = false;
    if (!gueltig())
        return false;
    const QString key = schluessel_ + QLatin1Char(':');
    const auto& tabelle = zeilenTabelle();
    for (size_t i = 0; i < tabelle.size(); ++i) {
        const Zeile& z = tabelle[i];
        // The label KeinSchluessel with a colon matches no row either, so without a chosen key the
        // loop runs out and nothing is stored.
        if (key != QString::fromUtf8(z.schluessel))
            continue;
        if (!z.aenderbar)
            return false;
        Bauteil neu = EditorBauteil;
        const QString fehler = speichere(neu, z, wert_);
        if (!fehler.isEmpty()) {
            wertAbgelehnt_ = true;
            meldung(fehler);
            return false;
        }
        EditorBauteil = neu;
        // ok() takes position and size from the boxes, not from EditorBauteil. Without this line
        // it would put the old box value back over the one just taken.
        if (i < 4)
            boxen_[i] = wert_;
        // This row changes a second field as well, which is why the rows are rebuilt from the
        // working copy below instead of replacing one line.
        if (z.feld == Feld(&Bauteil::NebendachNummer)) {
            EditorBauteil.Kategorie = QStringLiteral("KIND");
            meldung(QStringLiteral("Die Änderung wird übernommen. Das Bild wird jedoch erst nach erneutem "
                                   "Aufruf des Nebendaches aktualisiert !"));
        }
        // The row shows what was typed; the others follow the working copy (Kategorie).
        zeilen_ = editorZeilen(EditorBauteil);
        zeilen_[static_cast<qsizetype>(i)] = key + QLatin1Char(' ') + wert_;
        // The rebuild has put stored values into these rows, while the boxes may hold edits from
        // setzeBox() that are not applied yet. The rows show the box texts again.
        if (i < 4)
            for (size_t k = 0; k < 4; ++k)
                zeilen_[static_cast<qsizetype>(k)] = QString::fromUtf8(tabelle[k].schluessel) + boxen_[k];
        zurueckschreiben(true);
        return true;
    }
    return false;
}

QString BauteilEditor::setzeBox(int i, const QString& text)
{
    if (i < 0 || i > 3)
        return text;
    // Only the box and the rows change here. The range is not checked and neither the working copy
    // nor the record is touched until ok().
    boxen_[static_cast<size_t>(i)] = laengeInMm(text);
    const auto& tabelle = zeilenTabelle();
    // The rows are empty when no component could be loaded.
    if (zeilen_.size() >= 4)
        for (size_t k = 0; k < 4; ++k)
            zeilen_[static_cast<qsizetype>(k)] = QString::fromUtf8(tabelle[k].schluessel) + boxen_[k];
    return boxen_[static_cast<size_t>(i)];
}

void BauteilEditor::fixieren(bool an)
{
    // Both flags are set together, as fixiert() reports true only when both are non-zero.
    EditorBauteil.FixX = an ? 1 : 0;
    EditorBauteil.FixY = an ? 1 : 0;
    // Position and size stay as they are, so the rectangle need not be made again.
    zurueckschreiben(false);
    zeilen_ = editorZeilen(EditorBauteil);
}

void BauteilEditor::rueckgaengig()
{
    wertGeaendert_ = false;
    if (gueltig()) {
        // Takes back everything written since the last laden(), including rows taken over by
        // aendern(), because the whole record is replaced. The reload then brings rows and boxes
        // into line.
        EditorBauteil = OriginalBauteil;
        zurueckschreiben(true);
    }
    laden();
}

void BauteilEditor::regionEntfernen()
{
    if (gueltig()) {
        // Changes the record directly, past the working copy. The laden() below refreshes both
        // copies, which makes the component without its region the new state for rueckgaengig().
        Bauteil& b = core::state().Bauteile[static_cast<size_t>(nr())];
        b.RegionType.clear();
        b.HasRegion = 0;
        drawing::state().RegionsNeu = 1;
        project::markiereDachGeaendert();
    }
    // laden() sets this text only for a component with a region and never clears it, so the old
    // text has to go here.
    regionText_.clear();
    laden();
}

void BauteilEditor::regionEditieren(const std::function<void()>& umrissEditor)
{
    if (gueltig()) {
        // The outline editor is called without arguments, so the component number must be in the
        // shared state before it starts.
        state().RegionEditorBauteilNr = nr();
        Bauteil& b = core::state().Bauteile[static_cast<size_t>(nr())];
        b.HasRegion = 1;
        b.RegionType = QStringLiteral("USER");
        regionText_ = QStringLiteral("Bauteil besitzt Region");
        if (umrissEditor)
            umrissEditor();
        drawing::state().RegionsNeu = 1;
        project::markiereDachGeaendert();
    }
    // Fetches the region fields, and whatever else the outline editor changed in the record, into
    // both copies.
    laden();
}

bool BauteilEditor::ok()
{
    if (wertGeaendert_ && frageJaNein(QStringLiteral("Sollen die Änderung in ") + schluessel_ +
                                QStringLiteral(" noch übernommen werden ?"))) {
        // A value the row refused keeps the window open to correct it.
        if (!aendern() && wertAbgelehnt_)
            return false;
    }
    // Without a component there is nothing to apply, and true lets the window close.
    if (!gueltig())
        return true;
    // The four boxes must each hold a length in range before anything moves.
    std::array<int32_t, 4> w{};
    QStringList fehler;
    for (size_t k = 0; k < 4; ++k) {
        // Converted again because aendern() copies the typed row text into a box as it stands,
        // without going through setzeBox().
        const core::Zahleingabe z = core::pruefeZahlfeld(boxFelder()[k], laengeInMm(boxen_[k]));
        if (z.ok())
            w[k] = z.ganz();
        else
            fehler << z.fehler;
    }
    if (!fehler.isEmpty()) {
        meldung(core::sammelMeldung(fehler));
        return false;
    }
    const int32_t n = nr();
    // Filled by the first step and read by the third. They stay 0 if the first step fails before
    // computing them, and then no other component is moved.
    int32_t dx = 0, dy = 0;
    // Each step goes on after a failure of the one before: what can be applied is applied.
    auto schritt = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            schreibProt(QStringLiteral("F:C1_click") + QString::fromUtf8(e.what()));
        }
    };
    schritt([&] {
        // The distance must be taken before PosX and PosY are overwritten: with PosX 1000 and 1250
        // in the box, dx is 250, whereas afterwards it would be 0.
        dx = w[0] - EditorBauteil.PosX;
        dy = w[1] - EditorBauteil.PosY;
        EditorBauteil.PosX = w[0];
        EditorBauteil.PosY = w[1];
        EditorBauteil.Istbreite = w[2];
        EditorBauteil.Isthoehe = w[3];
        // The record itself is moved by this call, with its undo entry; the assignments above
        // change only the working copy.
        verschiebeBauteilMitUndo(n, w[0], w[1], w[2], w[3]);
    });
    schritt([&] {
        Bauteil& b = core::state().Bauteile[static_cast<size_t>(n)];
        b.Breite = b.Istbreite;
        b.Hoehe = b.Isthoehe;
        // Compared with the state at the last loading, because EditorBauteil already holds the new
        // values. A power or weight taken over earlier by aendern() is therefore noticed here too.
        if (b.Istbreite != OriginalBauteil.Istbreite || b.Isthoehe != OriginalBauteil.Isthoehe ||
            b.Leistung != OriginalBauteil.Leistung || b.Gewicht != OriginalBauteil.Gewicht) {
            if (state().dienste.neueBauteilID)
                state().dienste.neueBauteilID(n);
        }
        ::machBauteilRect(n);
        drawing::state().RegionsNeu = 1;
        project::markiereDachGeaendert();
    });
    schritt([&] {
        // The order of the tests keeps the question away unless the component has moved and more
        // than one module is selected.
        if ((dx != 0 || dy != 0) && anzahlSelektierteModule() > 1 &&
            frageJaNein(QStringLiteral("Sollen die übrigen Bauteile der Selektion ebenfalls verschoben werden ?")))
            korrigiereVersatz(n, 0, 0, dx, dy);
    });
    zeichneBauteil(n);
    return true;
}

// Does not take anything back: rows already taken over by aendern() were written to the record at
// once and stay there. Only box edits and an untaken value are dropped.
void BauteilEditor::abbrechen() { state().EditorBauteilNr = -1; }

void BauteilEditor::schliessen()
{
    core::optionen().ModuleFixeGroesse = merkModuleFixeGroesse_;
    if (alleinAnzeige_) {
        alleinAnzeige_ = false;
        zeichneAlleNachRegel();
    }
}

QStringList BauteilEditor::vergleiche()
{
    bool abgebrochen = false;
    const QString antwort = platform::ui().inputBox(QStringLiteral("Bauteil Nummer"), QStringLiteral("Bauteil Vergleich"),
                                                    QStringLiteral("1"), &abgebrochen);
    // Cancelling counts as number 0, so the rows of the roof surface are returned and not an empty
    // list.
    const int32_t k = abgebrochen ? 0 : zahlLong(antwort);
    const auto& bt = core::state().Bauteile;
    if (k < 0 || k >= static_cast<int32_t>(bt.size()))
        return {};
    return editorZeilen(bt[static_cast<size_t>(k)]);
}

void BauteilEditor::zeichneAlleNachRegel()
{
    // zeigbauteil shows or hides each picture as a full redraw would: deleted components
    // hidden, components of switched-off layers hidden.
    const auto& c = core::state();
    const auto& status = drawing::state().layer.LayerStatus;
    auto& d = drawing::state().dienste;
    for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size()); ++i) {
        // alleinUmschalten() never hid this picture, so it needs no redraw.
        if (i == alleinNr_)
            continue;
        const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        // The range test guards the index into status. A component whose layer lies outside the
        // range is hidden like a deleted one.
        if (b.Loeschflag == 0 && b.Layer >= 0 && b.Layer < layer::Anzahl && status[static_cast<size_t>(b.Layer)] != 0)
            d.zeigbauteil(i, 1, 0);
        else
            d.versteckeBild(i);
    }
}

void BauteilEditor::alleinUmschalten()
{
    const auto& c = core::state();
    if (!alleinAnzeige_) {
        alleinAnzeige_ = true;
        // Kept apart from nummerText_, since the number box can be edited while one component is
        // shown alone, and the way back needs the number used for hiding.
        alleinNr_ = zahlLong(nummerText_);
        // Starts at 1, so the roof surface stays visible. With five components and number 3, the
        // pictures 1, 2, 4 and 5 are hidden; a number that fits no component hides all five.
        for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size()); ++i)
            if (i != alleinNr_)
                drawing::state().dienste.versteckeBild(i);
    } else {
        alleinAnzeige_ = false;
        zeichneAlleNachRegel();
    }
}

} // namespace editing

/*
 * Reads and writes the plan's set-ups as text files of key;value lines and supplies their defaults
 * and colours. Loading splits a line into fields and looks its upper-cased key up in a table of
 * rules that change one record. Saving goes the other way and builds the complete list of lines
 * before a file is opened; a text is read back through the same splitter before its line is
 * accepted. Records and colours live in one shared PlanState reached through plan(). The colours
 * BC and FC stand beside the set-ups, not in them, so the colour lines of a loaded file apply to
 * the whole plan.
 */
#include "PlanSetup.h"
#include "PlanState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace reports {

namespace {

// Must be at least 22: the key in field 1 and the 21 layer slots in fields 2 to 22.
constexpr int FeldZahl = 30;   // fields a set-up line is split into

// A colour is a decimal number as a whole text; anything else leaves the colour as it was.
std::optional<int32_t> farbWert(const QString& text)
{
    // Anchored at both ends, so "12abc", "1e3" and an empty text give no colour, while "255", "-5"
    // and ".5" do.
    static const QRegularExpression zahl(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    if (!zahl.match(text).hasMatch())
        return std::nullopt;
    // Converted through double, not through the float of Lesen::zahl.
    return rundePassend<int32_t>(text.toDouble());
}

// The fields of the line being read; the array is kept from line to line, as the reader's
// rule for short lines needs.
struct Lesen {
    FeldListe f;
    PlanSetup* s = nullptr;
    PlanState* p = nullptr;
    QString feld(int i) const { return f.value(i); }
    // A float holds whole numbers exactly up to 16,777,216; larger values of the 32-bit fields are
    // read to the nearest float.
    float zahl(int i) const { return fuehrendeZahl(f.value(i)); }
    // Looks at the first value field, whatever follows it on the line.
    bool leer() const { return feld(2).isEmpty(); }
};

using Regel = std::function<void(Lesen&)>;

// Empty: unchanged; a value the field cannot hold: unchanged.
template <typename T>
Regel zahlFeld(T PlanSetup::*feld)
{
    return [feld](Lesen& l) {
        if (l.leer())
            return;
        // For an int16_t field 40000 does not fit, so the field keeps the value it had.
        if (auto v = rundePassend<T>(l.zahl(2)))
            l.s->*feld = *v;
    };
}

// Then, also when empty or unchanged: 0 becomes the default.
template <typename T>
Regel zahlFeldMitVorgabe(T PlanSetup::*feld, T vorgabe)
{
    return [feld, vorgabe](Lesen& l) {
        // The plain rule runs first, so the test below sees the value after this line. With font
        // size 8 in the record, "PrintFontSize;" keeps 8 and "PrintFontSize;0" ends at 5.
        zahlFeld(feld)(l);
        if (l.s->*feld == 0)
            l.s->*feld = vorgabe;
    };
}

// The number rule for one element of DistanzZeig; a pointer to member cannot name an array
// element, so the index is captured instead.
Regel distanzFeld(int i)
{
    return [i](Lesen& l) {
        if (l.leer())
            return;
        if (auto v = rundePassend<int16_t>(l.zahl(2)))
            l.s->DistanzZeig[static_cast<size_t>(i)] = *v;
    };
}

// Reads one value per layer slot: layer 0 from field 2, layer 20 from field 22. There is no test
// for an empty line value as in the single-number rules, so an empty field switches its layer to 0
// instead of keeping the old value.
Regel ebenenFeld(std::array<int16_t, PlanLayerSlots> PlanSetup::*feld)
{
    return [feld](Lesen& l) {
        for (int i = 0; i < PlanLayerSlots; ++i)
            if (auto v = rundePassend<int16_t>(l.zahl(i + 2)))   // an empty field reads 0
                (l.s->*feld)[static_cast<size_t>(i)] = *v;
    };
}

// Sets one edge of one text rectangle. The two member pointers are applied one after the other,
// first the rectangle in the set-up, then the edge in it, so one rule serves all twelve keys.
Regel rechteckFeld(RECTL PlanSetup::*feld, int32_t RECTL::*kante)
{
    return [feld, kante](Lesen& l) {
        if (l.leer())
            return;
        if (auto v = rundePassend<int32_t>(l.zahl(2)))
            (l.s->*feld).*kante = *v;
    };
}

// Writes to the shared PlanState, not to the set-up being loaded: bc chooses between BC and FC, i
// is the index in that array.
Regel farbe(bool bc, int i)
{
    return [bc, i](Lesen& l) {
        if (l.leer())
            return;
        if (auto v = farbWert(l.feld(2)))
            (bc ? l.p->BC[static_cast<size_t>(i)] : l.p->FC[static_cast<size_t>(i)]) = *v;
    };
}

// The table from key to rule, built on the first call and kept. Keys are stored in upper case and
// the caller must look them up the same way; that is how the written "tfeld1.top" and
// "TextVerteil" find "TFeld1.Top" and "Textverteil". A key that planSetupZeilen writes needs an
// entry here, or its line is ignored on loading.
const QHash<QString, Regel>& regeln()
{
    static const QHash<QString, Regel> r = [] {
        QHash<QString, Regel> t;
        auto setze = [&t](const QString& key, Regel regel) { t.insert(key.toUpper(), std::move(regel)); };
        setze(QStringLiteral("Raster"), zahlFeld(&PlanSetup::Raster));
        setze(QStringLiteral("RasterWidth"), zahlFeldMitVorgabe(&PlanSetup::RasterWidth, int32_t{500}));
        setze(QStringLiteral("RasterWidthText"), zahlFeldMitVorgabe(&PlanSetup::RasterWidthText, int32_t{1000}));
        setze(QStringLiteral("PrintFontSize"), zahlFeldMitVorgabe(&PlanSetup::PrintFontSize, int16_t{5}));
        setze(QStringLiteral("PrintFontSize2"), zahlFeldMitVorgabe(&PlanSetup::PrintFontSize2, int16_t{5}));
        setze(QStringLiteral("PrintFontSize3"), zahlFeldMitVorgabe(&PlanSetup::PrintFontSize3, int16_t{5}));
        setze(QStringLiteral("PrintFontSize4"), zahlFeldMitVorgabe(&PlanSetup::PrintFontSize4, int16_t{5}));
        setze(QStringLiteral("PrintFontSize5"), zahlFeldMitVorgabe(&PlanSetup::PrintFontSize5, int16_t{5}));
        setze(QStringLiteral("PrintFontSize6"), zahlFeldMitVorgabe(&PlanSetup::PrintFontSize6, int16_t{5}));
        for (int i = 0; i < 4; ++i)
            setze(QStringLiteral("DistanzZeig") + QString::number(i), distanzFeld(i));
        setze(QStringLiteral("ZeigLänge"), zahlFeld(&PlanSetup::ZeigLaenge));
        setze(QStringLiteral("ZeigLänge2"), zahlFeld(&PlanSetup::ZeigLaenge2));
        setze(QStringLiteral("ZeigLängeSw"), zahlFeld(&PlanSetup::ZeigLaengeSw));
        setze(QStringLiteral("ZeigFläche"), zahlFeld(&PlanSetup::ZeigFlaeche));
        setze(QStringLiteral("ZeigFlächeKreuz"), zahlFeld(&PlanSetup::ZeigFlaecheKreuz));
        setze(QStringLiteral("Zoom"), [](Lesen& l) {
            if (!l.leer())
                l.s->Zoom = l.zahl(2);
            // Runs for an empty field too. The negated comparison also catches a NaN, so 0, -5,
            // 150 and NaN become 100, while 96 stays.
            if (!(l.s->Zoom > 0) || l.s->Zoom > 100)
                l.s->Zoom = 100;
        });
        setze(QStringLiteral("ZeigXy"), ebenenFeld(&PlanSetup::ZeigXy));
        setze(QStringLiteral("Dicke"), ebenenFeld(&PlanSetup::Dicke));
        setze(QStringLiteral("ZeigNummer"), ebenenFeld(&PlanSetup::ZeigNummer));
        setze(QStringLiteral("LayerAn"), ebenenFeld(&PlanSetup::LayerAn));
        setze(QStringLiteral("UseMin"), ebenenFeld(&PlanSetup::UseMin));
        // No test for empty: an empty field clears the text, so a deleted text stays deleted after
        // saving and loading.
        for (int i = 0; i < 4; ++i)
            setze(QStringLiteral("DruckText") + QString::number(i),
                  [i](Lesen& l) { l.s->DruckText[static_cast<size_t>(i)] = l.feld(2); });
        setze(QStringLiteral("Text"), [](Lesen& l) {
            for (int i = 0; i < PlanLayerSlots; ++i)
                l.s->Text[static_cast<size_t>(i)] = l.feld(i + 2);
        });
        // Unlike zahlFeld, an empty field sets the minimum to 0 instead of keeping the old one.
        auto mindest = [](int32_t PlanSetup::*feld) {
            return [feld](Lesen& l) {
                if (l.leer()) {
                    l.s->*feld = 0;
                    return;
                }
                if (auto v = rundePassend<int32_t>(l.zahl(2)))
                    l.s->*feld = *v;
            };
        };
        setze(QStringLiteral("MinX"), mindest(&PlanSetup::MinX));
        setze(QStringLiteral("MinY"), mindest(&PlanSetup::MinY));
        setze(QStringLiteral("BlackPrint"), zahlFeld(&PlanSetup::BlackPrint));
        setze(QStringLiteral("YTausch"), zahlFeld(&PlanSetup::YTausch));
        setze(QStringLiteral("XOff"), zahlFeld(&PlanSetup::XOff));
        setze(QStringLiteral("YOff"), zahlFeld(&PlanSetup::YOff));
        const std::array<RECTL PlanSetup::*, 3> felder{&PlanSetup::TFeld1, &PlanSetup::TFeld2, &PlanSetup::TFeld3};
        for (int k = 0; k < 3; ++k) {
            const QString name = QStringLiteral("TFeld") + QString::number(k + 1);
            setze(name + QStringLiteral(".Top"), rechteckFeld(felder[static_cast<size_t>(k)], &RECTL::Top));
            setze(name + QStringLiteral(".Left"), rechteckFeld(felder[static_cast<size_t>(k)], &RECTL::Left));
            setze(name + QStringLiteral(".Bottom"), rechteckFeld(felder[static_cast<size_t>(k)], &RECTL::Bottom));
            setze(name + QStringLiteral(".Right"), rechteckFeld(felder[static_cast<size_t>(k)], &RECTL::Right));
        }
        setze(QStringLiteral("Textverteil"), zahlFeld(&PlanSetup::Textverteil));
        // The index ranges here and for FC must match the loops in planSetupZeilen; FC starts at
        // 1.
        for (int i = 0; i <= 12; ++i)
            setze(QStringLiteral("BC") + QString::number(i), farbe(true, i));
        for (int i = 1; i <= 6; ++i)
            setze(QStringLiteral("FC") + QString::number(i), farbe(false, i));
        return t;
    }();
    return r;
}

// A text as one field of a set-up line: quoted when it holds what the line's syntax reads
// (";", "=", a double quote), so it reads back whole and leaves the later fields in place.
QString feldText(const QString& text)
{
    // Quotes inside the text are not doubled; whether the result can be read is left to
    // liestZurueck.
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('=')) || text.contains(QLatin1Char('"')))
        return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

// Whether the line reads back to these texts from field 2 on, as LadePlanSetup reads it; a
// text with an odd number of double quotes, or one the code page cannot hold, does not.
bool liestZurueck(const QString& zeile, const QStringList& texte)
{
    const QString gelesen = platform::fromCp1252(platform::toCp1252(zeile));
    FeldListe f;
    splitMitQuotes(normalisiereKeyZeile(gelesen), f, FeldZahl, QStringLiteral(";"));
    // Compared without outer blanks, because LadePlanSetup trims its fields and such blanks are
    // lost anyway.
    for (int i = 0; i < texte.size(); ++i)
        if (f.value(i + 2).trimmed() != texte[i].trimmed())
            return false;
    return true;
}

// Builds one line from the head and the texts and appends it to zeilen if it reads back unchanged;
// otherwise zeilen stays as it was and fehler, when given, gets the reason. texte must not be
// empty, since the message quotes its first entry.
bool textZeile(const QString& kopf, const QStringList& texte, const QString& name, QStringList& zeilen,
               QString* fehler)
{
    QString zeile = kopf;
    for (int i = 0; i < texte.size(); ++i) {
        // The head may bring its own separator: "DruckText0;" with "A" gives "DruckText0;A", and
        // "Text" with "A" and "B" gives "Text;A;B".
        if (i > 0 || !kopf.endsWith(QLatin1Char(';')))
            zeile += QLatin1Char(';');
        zeile += feldText(texte[i]);
    }
    // Tested separately because liestZurueck looks at a single string, whereas in the file a line
    // break would end the line and the rest would be read as another one.
    for (const QString& t : texte) {
        if (t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'))) {
            if (fehler)
                *fehler = name + QStringLiteral(" enthält einen Zeilenumbruch.");
            return false;
        }
    }
    if (!liestZurueck(zeile, texte)) {
        if (fehler)
            *fehler = name + QStringLiteral(" kann so nicht in die Setup-Datei geschrieben werden: „") +
                      texte.first() + QStringLiteral("“");
        return false;
    }
    zeilen << zeile;
    return true;
}

// Puts the separator before each value, so the head comes without one: "Dicke" with ";" gives
// "Dicke;1;1" and so on through 21 values.
QString ebenenZeile(const QString& kopf, const std::array<int16_t, PlanLayerSlots>& werte, const QString& trenner)
{
    QString z = kopf;
    for (int16_t v : werte)
        z += trenner + QString::number(v);
    return z;
}

} // namespace

PlanState& plan()
{
    static PlanState p;
    return p;
}

// Assigns into the same static object, so references obtained from plan() remain valid but see the
// initial values, colours included.
void resetPlan() { plan() = PlanState{}; }

// Joins the parts without adding a separator, so NetzWerkPfad has to end with one. n is not
// checked here; loading and saving test it first.
QString planSetupPfad(int n)
{
    return core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\Plan") + QString::number(n) +
           QStringLiteral(".ini");
}

PlanSetup standardPlanSetup()
{
    PlanSetup s;
    // The spacings are set but Raster stays 0, so the grid itself starts switched off. Labels at
    // 2000 mm fall on every fourth grid line.
    s.RasterWidth = 500;
    s.RasterWidthText = 2000;
    s.PrintFontSize = s.PrintFontSize2 = s.PrintFontSize3 = 8;
    s.PrintFontSize4 = s.PrintFontSize5 = s.PrintFontSize6 = 8;
    s.Zoom = 96;
    s.Dicke.fill(1);
    s.MinX = 100;
    s.MinY = 100;
    s.Textverteil = 1;
    // Layers not listed keep the 0 of a new record and start switched off.
    for (size_t layer : {1, 2, 4, 5, 8, 11, 12})
        s.LayerAn[layer] = 1;
    return s;
}

// Texts, layers and grid are not looked at. Once LadePlanSetup has found a file the font sizes are
// no longer 0, so the record does not count as empty even if the file had no usable line.
bool istLeererPlanSetup(const PlanSetup& s)
{
    return s.Zoom == 0 && s.PrintFontSize == 0 && s.PrintFontSize2 == 0 && s.PrintFontSize3 == 0 &&
           s.PrintFontSize4 == 0 && s.PrintFontSize5 == 0 && s.PrintFontSize6 == 0;
}

int LadePlanSetup(int n)
{
    if (n < 0 || n > 5)
        return 0;
    const QString pfad = planSetupPfad(n);
    if (!existiertDatei(pfad))
        return 0;
    PlanState& p = plan();
    // The record is changed in place and not reset: apart from the font sizes, a field whose key
    // is missing from the file keeps its previous value.
    PlanSetup& s = p.PlanSetups[static_cast<size_t>(n)];
    // Before any line: a file without the font sizes leaves them at 8.
    s.PrintFontSize = s.PrintFontSize2 = s.PrintFontSize3 = 8;
    s.PrintFontSize4 = s.PrintFontSize5 = s.PrintFontSize6 = 8;
    platform::TextLineReader r;
    if (!r.open(pfad)) {
        schreibProt(QStringLiteral("F:LadePlanSetup ") + r.errorString());
        return 1;
    }
    // Declared outside the loop because its fields must survive from one line to the next.
    Lesen l;
    l.s = &s;
    l.p = &p;
    const auto& tabelle = regeln();
    for (const QString& roh : r.lines()) {
        // An empty line leaves the fields of the line before, which then apply again.
        splitMitQuotes(normalisiereKeyZeile(roh), l.f, FeldZahl, QStringLiteral(";"));
        // Needed for the key lookup and for the blanks the writer adds, as after the zoom value
        // and in "UseMin; 0".
        for (QString& feld : l.f)
            feld = feld.trimmed();
        // Unknown keys are skipped; when a key occurs twice, the later line wins.
        const auto it = tabelle.constFind(l.feld(1).toUpper());
        if (it != tabelle.constEnd())
            (*it)(l);
    }
    return 1;
}

// The order of the lines does not matter to the reader, as a rule touches just its own field. On
// failure z holds the lines built so far and must not be written.
bool planSetupZeilen(const PlanSetup& s, QStringList& z, QString* fehler)
{
    // The colours come from the shared state even when s is some other record.
    const PlanState& p = plan();
    z.clear();
    auto zahl = [&z](const QString& key, int64_t v) { z << key + zahlDruck(v); };
    zahl(QStringLiteral("Raster;"), s.Raster);
    zahl(QStringLiteral("RasterWidth;"), s.RasterWidth);
    zahl(QStringLiteral("RasterWidthText;"), s.RasterWidthText);
    zahl(QStringLiteral("PrintFontSize;"), s.PrintFontSize);
    zahl(QStringLiteral("PrintFontSize2;"), s.PrintFontSize2);
    zahl(QStringLiteral("PrintFontSize3;"), s.PrintFontSize3);
    zahl(QStringLiteral("PrintFontSize4;"), s.PrintFontSize4);
    zahl(QStringLiteral("PrintFontSize5;"), s.PrintFontSize5);
    zahl(QStringLiteral("PrintFontSize6;"), s.PrintFontSize6);
    for (int i = 0; i < 4; ++i)
        zahl(QStringLiteral("DistanzZeig%1;").arg(i), s.DistanzZeig[static_cast<size_t>(i)]);
    zahl(QStringLiteral("ZeigFläche;"), s.ZeigFlaeche);
    zahl(QStringLiteral("ZeigLänge;"), s.ZeigLaenge);
    zahl(QStringLiteral("ZeigLänge2;"), s.ZeigLaenge2);
    zahl(QStringLiteral("ZeigLängeSw;"), s.ZeigLaengeSw);
    for (int i = 0; i < 4; ++i)
        if (!textZeile(QStringLiteral("DruckText%1;").arg(i), {s.DruckText[static_cast<size_t>(i)]},
                       QStringLiteral("Der Drucktext %1").arg(i + 1), z, fehler))
            return false;
    zahl(QStringLiteral("ZeigFlächeKreuz;"), s.ZeigFlaecheKreuz);
    zahl(QStringLiteral("BlackPrint;"), s.BlackPrint);
    // Always with a decimal point: the reader takes "." only.
    z << QStringLiteral("Zoom;") + zahlTextS(s.Zoom) + QLatin1Char(' ');
    z << ebenenZeile(QStringLiteral("Dicke"), s.Dicke, QStringLiteral(";"));
    z << ebenenZeile(QStringLiteral("ZeigXy"), s.ZeigXy, QStringLiteral(";"));
    z << ebenenZeile(QStringLiteral("ZeigNummer"), s.ZeigNummer, QStringLiteral(";"));
    z << ebenenZeile(QStringLiteral("LayerAn"), s.LayerAn, QStringLiteral(";"));
    for (int i = 0; i < PlanLayerSlots; ++i) {
        // Each abbreviation on its own first, followed by one more field, so a refusal names
        // the layer whose text would move the others.
        QStringList probe;
        // The "x" has to come back as field 3. A text that swallowed or added a separator would
        // shift it, and the message then names this layer. The probe line itself is thrown away.
        if (!textZeile(QStringLiteral("Text"), {s.Text[static_cast<size_t>(i)].trimmed(), QStringLiteral("x")},
                       QStringLiteral("Die Abkürzung der Ebene %1").arg(i), probe, fehler))
            return false;
    }
    QStringList texte;
    for (const QString& t : s.Text)
        texte << t.trimmed();
    // The check of the joined line covers the abbreviations together, after each has passed alone.
    if (!textZeile(QStringLiteral("Text"), texte, QStringLiteral("Die Abkürzungen"), z, fehler))
        return false;
    z << ebenenZeile(QStringLiteral("UseMin"), s.UseMin, QStringLiteral("; ")) + QLatin1Char('"');
    zahl(QStringLiteral("MinX;"), s.MinX);
    zahl(QStringLiteral("MinY;"), s.MinY);
    zahl(QStringLiteral("YTausch;"), s.YTausch);
    zahl(QStringLiteral("XOff;"), s.XOff);
    zahl(QStringLiteral("YOff;"), s.YOff);
    const std::array<const RECTL*, 3> felder{&s.TFeld1, &s.TFeld2, &s.TFeld3};
    for (int k = 0; k < 3; ++k) {
        const QString name = QStringLiteral("tfeld%1.").arg(k + 1);
        const RECTL& r = *felder[static_cast<size_t>(k)];
        zahl(name + QStringLiteral("top;"), r.Top);
        zahl(name + QStringLiteral("left;"), r.Left);
        zahl(name + QStringLiteral("bottom;"), r.Bottom);
        zahl(name + QStringLiteral("right;"), r.Right);
    }
    zahl(QStringLiteral("TextVerteil;"), s.Textverteil);
    for (int i = 0; i <= 12; ++i)
        zahl(QStringLiteral("BC%1;").arg(i), p.BC[static_cast<size_t>(i)]);
    for (int i = 1; i <= 6; ++i)
        zahl(QStringLiteral("FC%1;").arg(i), p.FC[static_cast<size_t>(i)]);
    return true;
}

bool SavePlanSetup(int n)
{
    QString fehler;
    bool ok = false;
    if (n < 0 || n > 5) {
        fehler = QStringLiteral("Es gibt kein Setup ") + QString::number(n) + QLatin1Char('.');
    } else {
        QStringList zeilen;
        // The lines are complete before the writer is created, so a text that cannot be stored
        // leaves the file untouched.
        if (planSetupZeilen(plan().PlanSetups[static_cast<size_t>(n)], zeilen, &fehler)) {
            platform::TextFileWriter w;
            for (const QString& z : zeilen)
                w.line(z);
            ok = w.save(planSetupPfad(n));
            if (!ok)
                fehler = w.errorString();
        }
    }
    if (ok)
        return true;
    // The old file is still there; the set-up stays in memory for another try.
    schreibProt(QStringLiteral("F:SavePlanSetup ") + fehler);
    platform::ui().messageBox(QStringLiteral("Setup ") + QString::number(n) +
                                  QStringLiteral(" konnte nicht gespeichert werden.\n") + fehler,
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                              QStringLiteral("Bauteilplan"), 1);
    return false;
}

void setzePlanFarben()
{
    // Packs red into the lowest byte, then green, then blue: rgb(0, 255, 255) is 65280 + 16711680
    // = 16776960. Arguments must lie in 0 to 255, or they spill into the next colour.
    auto rgb = [](int r, int g, int b) { return static_cast<int32_t>(r + 256 * g + 65536 * b); };
    auto& bc = plan().BC;
    bc[0] = rgb(0, 0, 255);
    bc[1] = rgb(0, 255, 255);
    bc[2] = rgb(0, 0, 255);
    bc[3] = rgb(0, 255, 0);
    bc[4] = rgb(128, 0, 0);
    bc[5] = rgb(128, 0, 0);
    bc[6] = rgb(160, 160, 160);
    bc[7] = rgb(192, 192, 192);
    bc[8] = rgb(160, 160, 160);
    bc[9] = rgb(255, 255, 255);
    bc[10] = rgb(0, 255, 0);
    bc[11] = rgb(0, 0, 0);
    bc[12] = rgb(0, 0, 0);
    // The six text colours start black; index 0 is left alone, as it is in the file.
    for (int i = 1; i <= 6; ++i)
        plan().FC[static_cast<size_t>(i)] = 0;
}

} // namespace reports

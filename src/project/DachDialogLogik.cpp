/*
 * Turns the boxes of the roof dialog into a roof record and back. laden() puts defaults into the
 * buffer State::DachEingabe and fills the texts, combo lists and visibility flags from it. The
 * click handlers then keep dependent boxes in step, and ok() reads the boxes into a copy, checks
 * them and puts the copy back into the buffer. The visibility flags the handlers set also decide
 * which checks ok() makes, so the handlers must have run before it. ok() and abbruch() both end by
 * setting geschlossen; State::DachDialogAbbruch tells the two ends apart.
 */
#include "DachDialogLogik.h"
#include "core/Benutzer.h"
#include "ProjectState.h"
#include "ProjektDialogLogik.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "core/Zahlfeld.h"
#include "DachBau.h"
#include "core/BauteilBinaer.h"
#include "platform/Ui.h"
#include <QLocale>
#include <algorithm>
#include <limits>

namespace project {

namespace {

// Leading number of a box, rounded to whole millimetres.
int32_t leseZahl(const QString& text) { return rundePassend(fuehrendeZahl(text)).value_or(0); }

// Whole number by the user's number format; false when the text is none.
bool leseLocaleZahl(const QString& text, int32_t& ziel)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return false;
    // A number that rundePassend turns down counts as no number too. On either failure ziel keeps
    // its old value, which ok() relies on for the hidden main roof number.
    const auto r = rundePassend(v);
    if (!r)
        return false;
    ziel = *r;
    return true;
}

QString benutzer() { return core::benutzer().BenutzerName; }

QString heute() { return core::protDatumText(core::protJetzt()); }

void melde(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// QString::number ignores the user's locale, so the digits carry no group separators.
QString plain(int64_t v) { return QString::number(v); }

// Guards a combo position taken from stored data: with three entries, 2 stays 2, while 3 or -1
// falls back to the first entry.
int gueltigePosition(int32_t wert, int anzahl) { return wert >= 0 && wert < anzahl ? static_cast<int>(wert) : 0; }

} // namespace

// Builds entries of the form "12:Id". The library index stands in front because comboNummer() and
// ok() get the element back from the entry's leading number, not from its place in the list. An
// empty text matches every category.
QStringList bauteilComboEintraege(int32_t layer, const QString& text)
{
    QStringList liste;
    const core::State& cs = core::state();
    // The count is capped by the array's size, so a count that runs ahead of the array reads
    // nothing beyond it. With an empty array the bound is -1 and the loop does not run.
    const int32_t e = std::min<int32_t>(cs.AnzahlToolBauteile, static_cast<int32_t>(cs.ToolBauteile.size()) - 1);
    for (int32_t i = 1; i <= e; ++i) {
        const Bauteil& b = cs.ToolBauteile[static_cast<size_t>(i)];
        if (b.Layer == layer && b.Kategorie.contains(text))
            liste.append(QString::number(i) + QLatin1Char(':') + b.Id);
    }
    return liste;
}

// Finds the position of the entry whose leading number is n: in a list of "4:A" and "9:B", 9 gives
// position 1. The result is -1 when no entry has the number, which the combo fields use for
// "nothing chosen".
int DachDialogLogik::comboNummer(const QStringList& liste, int32_t n)
{
    for (qsizetype k = 0; k < liste.size(); ++k) {
        if (leseZahl(liste[k]) == n)
            return static_cast<int>(k);
    }
    return -1;
}

// Splits the angle text without any range check; the checked reading for ok() is in leseWinkel().
// Parts count from 1, and a missing or 0 angle takes the first one: "30/45" gives 30, 45, 30 and
// 30.
void DachDialogLogik::teileWalmWinkel(const QString& text, Dach& d)
{
    FeldListe teile;
    const int z = splitMitQuotes(text, teile, 10, QStringLiteral("/"));
    auto teil = [&](int i) { return i <= z ? fuehrendeZahl(teile.value(i).trimmed()) : 0.0f; };
    d.Dachwinkel = teil(1);
    const float w90 = teil(2), w180 = teil(3), w270 = teil(4);
    d.Dachwinkel90 = w90 != 0 ? w90 : d.Dachwinkel;
    d.Dachwinkel180 = w180 != 0 ? w180 : d.Dachwinkel;
    d.Dachwinkel270 = w270 != 0 ? w270 : d.Dachwinkel;
}

// A position of -1, as left by an empty list or an element that was not found, yields the
// placeholder text instead of reading outside the list.
QString DachDialogLogik::combo2Text() const { return combo2 >= 0 && combo2 < combo2Liste.size() ? combo2Liste[combo2] : dachdialogtext::Auswahl; }
QString DachDialogLogik::combo5Text() const { return combo5 >= 0 && combo5 < combo5Liste.size() ? combo5Liste[combo5] : dachdialogtext::Auswahl; }

// The order matters here: the lists and the parameter text must be filled before the handlers that
// read them run, and the stored elements are picked only after combo1Click() has built the final
// lists.
void DachDialogLogik::laden()
{
    State& s = state();
    Dach& e = s.DachEingabe;
    geschlossen = false;

    titel = s.DachDialogModus == 1 ? dachdialogtext::TitelNeu : s.DachDialogModus == 2 ? dachdialogtext::TitelNebendach : dachdialogtext::TitelBearbeiten;
    if (s.DachDialogModus == 1)
        e.Ersteller = heute() + QLatin1Char(' ') + benutzer();

    combo3Liste = {QStringLiteral("Flach"), QStringLiteral("Pult"), QStringLiteral("Sattel"), QStringLiteral("Walm")};
    combo6Liste = {QStringLiteral("Scharf"), QStringLiteral("Attika"), QStringLiteral("Rund"), QStringLiteral("Schraeg")};
    combo1Liste = {QStringLiteral("Sparrendach"), QStringLiteral("Pfettendach")};
    combo4Liste = {QStringLiteral("Ziegel,Schiefer u.ä."), QStringLiteral("Trapez/Welle: Stockschrauben auf Pfette"),
                   QStringLiteral("Trapez direkt Blechschrauben")};
    waehleCombo1(0);
    waehleCombo4(0);
    // These lists serve only until waehleCombo1() further down runs combo1Click(), which builds
    // both again for the roof's own construction.
    combo2Liste = bauteilComboEintraege(layer::L_SPARREN, QString());
    combo2 = combo2Liste.isEmpty() ? -1 : 0;
    combo5Liste = bauteilComboEintraege(layer::L_MONTAGELINIE, QString());
    combo5 = combo5Liste.isEmpty() ? -1 : 0;

    hauptNrSichtbar = s.NebendachHauptNr != 0;
    // The size and main roof number handed over for a secondary roof replace what the buffer held.
    // This comes before the defaults, which therefore fill in a size only where the handed-over
    // one is 0.
    if (hauptNrSichtbar) {
        e.DachXmm = s.NebendachBreite;
        e.DachYmm = s.NebendachHoehe;
        e.HauptDachNummer = s.NebendachHauptNr;
    }
    // A secondary roof takes the number its blocking area already carries.
    nummerGesperrt = s.DachDialogModus == 2;

    // The number the roof bears on disk; a proposed one must be free.
    nummerBeimOeffnen_ = e.DachNummer;
    // Proposes one more than the number of entries in Combo2, so 3 entries give 4.
    // nummerBeimOeffnen_ has already been taken and stays 0, which makes ok() compare the proposal
    // with the project's roof numbers.
    if (e.DachNummer == 0)
        e.DachNummer = static_cast<int32_t>(s.Combo2.size()) + 1;
    // From here on 0 or an empty text means "not set". The defaults go into the buffer itself, not
    // just into the boxes, and abbruch() does not take them back.
    if (e.DachXmm == 0)
        e.DachXmm = 10000;
    if (e.DachYmm == 0)
        e.DachYmm = 6000;
    if (e.DachArt.isEmpty())
        e.DachArt = QStringLiteral("Sattel");
    if (e.PfettenDistanz == 0)
        e.PfettenDistanz = 600;
    if (e.VariablenTyp.isEmpty())
        e.VariablenTyp = QStringLiteral("Grad");

    text1.fill(QString());
    text1[FNummer] = zahlTextL(e.DachNummer);
    text1[FHauptNr] = plain(e.HauptDachNummer);
    text1[FName] = e.Name;
    text1[FBemerkung] = e.Bemerkung;
    text1[FBreite] = zahlTextL(e.DachXmm);
    text1[FHoehe] = zahlTextL(e.DachYmm);
    text1[FBild] = e.Bildname;
    text1[FIcon] = e.Iconname;
    combo3Text = e.DachArt;
    text1[FGebHoehe] = plain(e.GebaeudeHoehe);
    text1[FGebTiefe] = plain(e.GebaeudeTiefe);
    text1[FSued] = plain(e.Suedabweichung);
    // A hipped roof shows its four angles in one box. Their order 0/90/180/270 and the "/" must
    // match what leseWinkel() takes apart again.
    if (e.DachArt == QLatin1String("Walm")) {
        text1[FWinkel] = zahlTextS(e.Dachwinkel) + QLatin1Char('/') + zahlTextS(e.Dachwinkel90) + QLatin1Char('/') +
                         zahlTextS(e.Dachwinkel180) + QLatin1Char('/') + zahlTextS(e.Dachwinkel270);
    } else {
        text1[FWinkel] = zahlTextS(e.Dachwinkel);
    }
    text1[FParameterTyp] = e.VariablenTyp;
    text4 = zahlTextL(e.Firstbreite);
    label5 = e.Ersteller;
    label7 = e.Bearbeiter;

    // Must come before the stored elements are looked up: combo1Click() replaces both element
    // lists and resets both choices to the first entry.
    waehleCombo1(gueltigePosition(e.Pfetten, 2));
    check1 = e.PfettenAuto != 0 ? 1 : 0;
    check2 = 0;
    check3 = e.Schneefang != 0 ? 1 : 0;
    text2 = plain(e.PfettenDistanz);
    text3 = plain(e.PfettenStart);
    // An element that is no longer in the list leaves combo2 at -1, nothing chosen, whereas the
    // mounting element below falls back to the first entry.
    if (e.PfettenBauteilnr != 0)
        combo2 = comboNummer(combo2Liste, e.PfettenBauteilnr);
    // The mounting element chosen before, while the list still holds it.
    if (e.MontageLinieBauteilnr != 0) {
        const int k = comboNummer(combo5Liste, e.MontageLinieBauteilnr);
        if (k >= 0)
            combo5 = k;
    }
    text5 = plain(e.TrapezDistanz);
    text6 = plain(e.TrapezStart);
    // Needs combo1 to be set already, because combo4Click() asks the user about a purlin roof when
    // a covering other than the first meets a construction other than purlins.
    waehleCombo4(gueltigePosition(e.Eindeckungsart, 3));
    // Reads combo3Text and the parameter text filled above and may change the latter, so
    // combo6Text is copied from it afterwards.
    combo3Click();
    combo6Text = text1[FParameterTyp];
}

void DachDialogLogik::waehleCombo1(int pos)
{
    combo1 = pos;
    combo1Click();
}

void DachDialogLogik::waehleCombo3(const QString& text)
{
    combo3Text = text;
    combo3Click();
}

void DachDialogLogik::waehleCombo4(int pos)
{
    combo4 = pos;
    combo4Click();
}

void DachDialogLogik::waehleCombo6(const QString& text)
{
    combo6Text = text;
    combo6Click();
}

// Switches between rafters (0) and purlins (1). Both element lists are rebuilt and the earlier
// choices are lost, so a caller that wants to keep a choice has to set it again afterwards.
void DachDialogLogik::combo1Click()
{
    if (combo1 == 0) {
        combo2Liste = bauteilComboEintraege(layer::L_SPARREN, QStringLiteral("R1"));
        label1_12 = QStringLiteral("Sparren");
        label2 = QStringLiteral("Start 1.Sparren [mm]");
        check1Text = QStringLiteral("auto Sparren Abstand [mm]");
    } else if (combo1 == 1) {
        combo2Liste = bauteilComboEintraege(layer::L_SPARREN, QStringLiteral("R2"));
        label1_12 = QStringLiteral("Pfetten");
        label2 = QStringLiteral("Start 1.Pfette [mm]");
        check1Text = QStringLiteral("auto Pfetten Abstand [mm]");
    }
    combo2 = combo2Liste.isEmpty() ? -1 : 0;
    // With purlins only mounting elements whose category contains "R1" are offered; with rafters
    // the empty filter lets every element of that layer through.
    combo5Liste = bauteilComboEintraege(layer::L_MONTAGELINIE, combo1 == 1 ? QStringLiteral("R1") : QString());
    combo5 = combo5Liste.isEmpty() ? -1 : 0;
}

// Sets the angle or parameter boxes to suit the roof type. Pitched types force the parameter type
// to "Grad", while a flat roof takes it from combo6. A type not named here keeps the present label
// and parameter type.
void DachDialogLogik::combo3Click()
{
    parameterBoxSichtbar = true;
    combo6Sichtbar = false;
    const QString& art = combo3Text;
    if (art == QLatin1String("Flach")) {
        label1_10 = QStringLiteral("Parameter");
        parameterBoxSichtbar = false;
        combo6Sichtbar = true;
        combo6Text = text1[FParameterTyp];
        // "Grad" is what a pitched type leaves behind and is not among the flat roof's choices.
        // The user is told, and the first choice, "Scharf", is put in.
        if (text1[FParameterTyp] == QLatin1String("Grad")) {
            melde(dachdialogtext::ParametertypWaehlen);
            waehleCombo6(combo6Liste.value(0));
        }
    } else if (art == QLatin1String("Pult") || art == QLatin1String("Sattel") || art == QLatin1String("Trog")) {
        label1_10 = QStringLiteral("Dachwinkel");
        text1[FParameterTyp] = QStringLiteral("Grad");
    } else if (art == QLatin1String("Walm")) {
        label1_10 = QStringLiteral("Dachwinkel 0/90/180/270");
        text1[FParameterTyp] = QStringLiteral("Grad");
    }
    // Besides showing the box, this flag makes ok() check the ridge width against the roof's
    // width.
    firstSichtbar = art == QLatin1String("Walm");
}

// Position 0 hides the grid boxes and asks nothing. For the others the user may switch to purlins,
// which rebuilds the element lists through combo1Click(); declining keeps the construction and
// still shows the boxes.
void DachDialogLogik::combo4Click()
{
    if (combo4 == 0) {
        eindeckungSichtbar = false;
        return;
    }
    if (combo1 != 1) {
        const int antwort = platform::ui().messageBox(dachdialogtext::PfettendachFrage, platform::MsgButtons::YesNo,
                                                      platform::MsgIcon::None, dachdialogtext::Frage, 1);
        if (antwort == platform::Yes)
            waehleCombo1(1);
    }
    eindeckungSichtbar = true;
}

// ok() takes the parameter type from the text box, not from combo6, so each choice has to be
// copied there.
void DachDialogLogik::combo6Click() { text1[FParameterTyp] = combo6Text; }

// Maps a box number to its text, for length boxes only. Others, such as angles and names, give
// nullptr, and laengeVerlassen() then leaves them alone.
QString* DachDialogLogik::laengenBox(int box)
{
    switch (box) {
    case FBreite: case FHoehe: case FGebHoehe: case FGebTiefe: return &text1[static_cast<size_t>(box)];
    case 102: return &text2;
    case 103: return &text3;
    case 104: return &text4;
    case 105: return &text5;
    case 106: return &text6;
    default: return nullptr;
    }
}

void DachDialogLogik::laengeVerlassen(int box)
{
    if (QString* t = laengenBox(box))
        *t = laengeInMm(*t);
}

// Lets ok() work on converted lengths whether or not laengeVerlassen() ran for a box before. A new
// length box needs an entry here as well as in laengenBox().
void DachDialogLogik::normaliseLaengen()
{
    for (int box : {int(FBreite), int(FHoehe), int(FGebHoehe), int(FGebTiefe), 102, 103, 104, 105, 106})
        laengeVerlassen(box);
}

// The checks run in stages, because later ones use values that earlier ones have accepted. A
// refusal shows one message and returns false with the dialog still open; the length boxes keep
// their converted text even then.
bool DachDialogLogik::ok()
{
    State& s = state();
    s.DachDialogAbbruch = 0;
    normaliseLaengen();

    // Everything is read into a copy: a refused OK leaves the buffer as it was.
    Dach e = s.DachEingabe;
    e.Name = text1[FName];
    e.Bemerkung = text1[FBemerkung];
    e.Bildname = text1[FBild];
    e.Iconname = text1[FIcon];
    e.DachArt = combo3Text;
    e.VariablenTyp = text1[FParameterTyp];

    // The roof file writes these texts between double quotes, one a line: a quote or a line
    // break would split them on reading.
    const std::pair<QString, QString> texte[] = {
        {QStringLiteral("Name"), e.Name},         {QStringLiteral("Bemerkung"), e.Bemerkung},
        {QStringLiteral("Bildname"), e.Bildname}, {QStringLiteral("Iconname"), e.Iconname},
        {QStringLiteral("Dachart"), e.DachArt},   {QStringLiteral("Parameter-Typ"), e.VariablenTyp},
    };
    for (const auto& [beschriftung, text] : texte) {
        if (const QString fehler = dateiTextFehler(beschriftung, text); !fehler.isEmpty()) {
            melde(fehler);
            return false;
        }
    }

    // Every box a user types a number into: the whole text must be a number in the box's range,
    // or the first box that breaks its rule is named with its range.
    QString fehler;
    // Once fehler is set, further calls do nothing, so the first message survives a whole run of
    // calls and is shown at the next check of fehler. A refused text leaves ziel as it was.
    auto ganz = [&](const QString& name, const QString& text, double min, double max, bool minAus, int32_t& ziel) {
        if (!fehler.isEmpty())
            return;
        const core::Zahleingabe z = core::pruefeZahlfeld({name, min, max, true, minAus}, text);
        if (z.ok())
            ziel = z.ganz();
        else
            fehler = z.fehler;
    };
    // A bound that keeps every roof a building's roof; the desk, the rafters and every loop
    // over the roof's millimetres stay within reach.
    constexpr double Grenze = dachdialog::MaxLaenge;
    // A roof opened with a number above MaxNummer can keep it; one opened without a number is held
    // to MaxNummer.
    const int32_t maxNummer = std::max(dachdialog::MaxNummer, nummerBeimOeffnen_);
    ganz(QStringLiteral("Dach/Hauptdach Nummer"), text1[FNummer], 1, maxNummer, false, e.DachNummer);
    ganz(QStringLiteral("Breite [mm]"), text1[FBreite], 0, Grenze, true, e.DachXmm);
    ganz(QStringLiteral("Höhe [mm]"), text1[FHoehe], 0, Grenze, true, e.DachYmm);
    ganz(QStringLiteral("Süd-Abweichung[Grad]"), text1[FSued], -180, 180, false, e.Suedabweichung);
    ganz(QStringLiteral("Gebäudehöhe [mm]"), text1[FGebHoehe], 0, Grenze, false, e.GebaeudeHoehe);
    ganz(QStringLiteral("Gebäudetiefe [mm]"), text1[FGebTiefe], 0, Grenze, false, e.GebaeudeTiefe);
    // Skipped after an earlier error, since the assignment would overwrite that message, with an
    // empty text if the angles are in order.
    if (fehler.isEmpty())
        fehler = leseWinkel(text1[FWinkel], label1_10, e);
    if (hauptNrSichtbar) {
        ganz(QStringLiteral("Hauptdach-Nr"), text1[FHauptNr], 1, dachdialog::MaxNummer, false, e.HauptDachNummer);
    } else if (!leseLocaleZahl(text1[FHauptNr], e.HauptDachNummer)) {
        // Hidden: it holds what the buffer held.
        schreibProt(QStringLiteral("F:Command1_click:Typen unverträglich"));
    }
    e.Pfetten = static_cast<int16_t>(combo1);
    e.PfettenAuto = static_cast<int16_t>(check1 != 0);
    e.PfettenAutoDontMittel = static_cast<int16_t>(check2 != 0);
    e.Schneefang = static_cast<int16_t>(check3 != 0);
    // Set on every OK, so bleibendeBauteile() leaves the existing mounting lines out of its count
    // for this copy.
    e.TrapezAuto = 1;
    // Rafters are spaced across the width, purlins down the height; automatic members need a
    // spacing within the roof.
    const int32_t traegerLaenge = e.Pfetten == 0 ? e.DachXmm : e.DachYmm;
    ganz(check1Text, text2, 0, e.PfettenAuto != 0 ? traegerLaenge : Grenze, true, e.PfettenDistanz);
    ganz(label2, text3, 0, traegerLaenge, false, e.PfettenStart);
    e.PfettenBauteilnr = leseZahl(combo2Text());
    // Errors collected so far must end the run here, because the ridge check below takes the
    // accepted width as its upper limit.
    if (!fehler.isEmpty()) {
        melde(fehler);
        return false;
    }

    if (firstSichtbar) {
        const core::Zahlfeld first{QStringLiteral("Firstbreite (Walmdach)"), 0, static_cast<double>(e.DachXmm), true,
                                   false};
        const core::Zahleingabe z = core::pruefeZahlfeld(first, text4);
        if (!z.ok()) {
            // A whole number beyond the roof keeps the message the dialog always gave.
            const bool zahl = core::pruefeZahlfeld({first.name, -Grenze * 10, Grenze * 10, true, false}, text4).ok();
            // Tells a number outside the range from a text that is no number. On a roof 10000
            // wide, 12000 fails the first check but passes this wider one and gets the fixed
            // message; "abc" fails both and gets the text from the check.
            melde(zahl ? dachdialogtext::FalscheFirstbreite : z.fehler);
            return false;
        }
        e.Firstbreite = z.ganz();
    } else {
        // Hidden for other roof types: it holds what the buffer held.
        e.Firstbreite = leseZahl(text4);
    }
    // The roof is saved under this number: it must not take another roof's files.
    if (e.DachNummer != nummerBeimOeffnen_) {
        const Projekt& p = s.projekt;
        const int32_t z = std::min<int32_t>(p.Dachz, static_cast<int32_t>(p.DachNr.size()) - 1);
        for (int32_t k = 1; k <= z; ++k) {
            if (p.DachNr[static_cast<size_t>(k)] == e.DachNummer) {
                melde(dachdialogtext::NummerVergeben);
                return false;
            }
        }
    }

    e.Eindeckungsart = combo4;
    e.MontageLinieBauteilnr = leseZahl(combo5Text());
    if (eindeckungSichtbar) {
        ganz(QStringLiteral("Trapez/Welle: Raster"), text5, 0, Grenze, false, e.TrapezDistanz);
        ganz(QStringLiteral("Trapez/Welle: Start[mm]"), text6, 0, Grenze, false, e.TrapezStart);
        if (!fehler.isEmpty()) {
            melde(fehler);
            return false;
        }
    } else {
        // Hidden with a tiled covering: they hold what the buffer held.
        e.TrapezDistanz = leseZahl(text5);
        e.TrapezStart = leseZahl(text6);
    }
    // The range check above lets 0 through, so a covering that needs a grid spacing is refused
    // separately here.
    if ((e.Eindeckungsart == 1 || e.Eindeckungsart == 2) && e.TrapezDistanz == 0) {
        melde(dachdialogtext::RasterFehlt);
        return false;
    }

    // What the roof gets must fit the roof's component array: a small spacing on a large roof
    // would otherwise place members one by one far beyond it.
    const DachBauteilZahl plan = zaehleDachBauteile(e);
    // Components that stay and those to be placed are added in 64 bits, so the sum can be compared
    // with the limit without overflowing first.
    const int64_t gesamt = bleibendeBauteile(e) + plan.summe();
    if (gesamt > kBauteileObergrenze) {
        // Names the box that causes the larger share: with 4000 members and 900 lines it is the
        // member spacing, otherwise the grid. A tie goes to the member spacing.
        const QString feld = plan.traeger >= plan.linien ? check1Text : QStringLiteral("Trapez/Welle: Raster");
        melde(feld + QStringLiteral(": Das Dach bekäme damit") + zahlTextL(gesamt) +
              QStringLiteral(" Bauteile, möglich sind höchstens") + zahlTextL(kBauteileObergrenze) +
              QStringLiteral(" ! Bitte korrigieren"));
        return false;
    }

    const QString datum = heute();
    // laden() has already entered a creator for a new roof. The form in brackets therefore appears
    // only where the buffer came in without one.
    if (e.Ersteller.isEmpty())
        e.Ersteller = QLatin1Char('(') + datum + QLatin1Char(' ') + benutzer() + QLatin1Char(')');
    e.Bearbeiter = datum + QLatin1Char(' ') + benutzer();
    label5 = e.Ersteller;
    label7 = e.Bearbeiter;
    e.Dirty = 1;
    // The only place where ok() writes the roof back, after the last check that can refuse.
    s.DachEingabe = e;
    geschlossen = true;
    return true;
}

// Returns an empty text on success, otherwise the message for the first bad angle. Without a "/"
// only Dachwinkel is set and the three other angles keep what d held. On an error d is unchanged,
// because the parts are gathered in w first.
QString DachDialogLogik::leseWinkel(const QString& text, const QString& beschriftung, Dach& d)
{
    auto winkel = [](const QString& name, const QString& t) {
        return core::pruefeZahlfeld({name, 0, 90, false, false}, t);
    };
    if (!text.contains(QLatin1Char('/'))) {
        const core::Zahleingabe z = winkel(beschriftung, text);
        if (!z.ok())
            return z.fehler;
        d.Dachwinkel = z.single();
        return {};
    }
    // A hipped roof's four faces: a missing, empty or 0 angle takes the first one.
    FeldListe teile;
    const int anzahl = splitMitQuotes(text, teile, 10, QStringLiteral("/"));
    static const char* const Namen[] = {"Dachwinkel 0", "Dachwinkel 90", "Dachwinkel 180", "Dachwinkel 270"};
    std::array<float, 4> w{};
    for (int i = 1; i <= 4; ++i) {
        const QString teil = i <= anzahl ? teile.value(i).trimmed() : QString();
        // Only angles two to four may be left out; they stay 0 in w and are replaced below. The
        // first is always checked, since the others fall back on it. Parts after the fourth are
        // ignored.
        if (i > 1 && teil.isEmpty())
            continue;
        const core::Zahleingabe z = winkel(QString::fromLatin1(Namen[i - 1]), teil);
        if (!z.ok())
            return z.fehler;
        w[static_cast<size_t>(i - 1)] = z.single();
    }
    d.Dachwinkel = w[0];
    // Example: "30/0/45/20" gives 30, 30, 45 and 20.
    d.Dachwinkel90 = w[1] != 0 ? w[1] : w[0];
    d.Dachwinkel180 = w[2] != 0 ? w[2] : w[0];
    d.Dachwinkel270 = w[3] != 0 ? w[3] : w[0];
    return {};
}

// Counts the live components that remain beside the newly placed ones. It goes by the flags in e,
// the values just read from the boxes: of 40 live components with 12 members and 8 mounting lines,
// 20 remain with automatic members and 32 without.
int64_t DachDialogLogik::bleibendeBauteile(const Dach& e) const
{
    // A new roof starts empty; an edited one keeps its components except the members, lines
    // and hip triangles that are built anew.
    if (state().DachDialogModus != 0)
        return 0;
    const core::State& cs = core::state();
    int64_t n = 0;
    const int32_t ende = std::min<int32_t>(cs.AnzahlBauteile, static_cast<int32_t>(cs.Bauteile.size()) - 1);
    for (int32_t i = 1; i <= ende; ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag != 0)
            continue;
        if (e.PfettenAuto != 0 && b.Layer == layer::L_SPARREN)
            continue;
        if (e.TrapezAuto != 0 && b.Layer == layer::L_MONTAGELINIE)
            continue;
        if (b.Layer == layer::L_SPERR && b.Kategorie.contains(QLatin1String("BG")))
            continue;
        ++n;
    }
    return n;
}

// The boxes are not read, and the number -1 replaces the one in the buffer, so the buffer no
// longer names the roof that was opened.
void DachDialogLogik::abbruch()
{
    State& s = state();
    s.DachEingabe.DachNummer = -1;
    s.DachEingabe.Dirty = 0;
    s.DachDialogAbbruch = 1;
    geschlossen = true;
}

} // namespace project

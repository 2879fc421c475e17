#include "DachDialogLogik.h"
#include "ProjectState.h"
#include "ProjektDialogLogik.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Ui.h"
#include <QLocale>
#include <limits>

namespace project {

namespace {

using namespace dachdialogtext;

int32_t gerundet(double v)
{
    const double r = rundeGerade(v);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        return 0;
    return static_cast<int32_t>(r);
}

// Leading number of a box, rounded to whole millimetres.
int32_t leseZahl(const QString& text) { return gerundet(fuehrendeZahl(text)); }

// Whole number by the user's number format; false when the text is none.
bool leseLocaleZahl(const QString& text, int32_t& ziel)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return false;
    const double r = rundeGerade(v);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        return false;
    ziel = static_cast<int32_t>(r);
    return true;
}

QString benutzer()
{
    const auto& f = core::hooks().benutzerName;
    return f ? f() : QString();
}

QString heute() { return core::protDatumText(core::protJetzt()); }

void melde(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

QString plain(int64_t v) { return QString::number(v); }

int listenPosition(int32_t wert, int anzahl) { return wert >= 0 && wert < anzahl ? static_cast<int>(wert) : 0; }

} // namespace

QStringList bauteilComboEintraege(int32_t layer, const QString& text)
{
    QStringList liste;
    const core::State& cs = core::state();
    const int32_t e = std::min<int32_t>(cs.AnzahlToolBauteile, static_cast<int32_t>(cs.ToolBauteile.size()) - 1);
    for (int32_t i = 1; i <= e; ++i) {
        const Bauteil& b = cs.ToolBauteile[static_cast<size_t>(i)];
        if (b.Layer == layer && b.Kategorie.contains(text))
            liste.append(QString::number(i) + QLatin1Char(':') + b.Id);
    }
    return liste;
}

int DachDialogLogik::comboNummer(const QStringList& liste, int32_t n)
{
    for (qsizetype k = 0; k < liste.size(); ++k) {
        if (leseZahl(liste[k]) == n)
            return static_cast<int>(k);
    }
    return -1;
}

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

QString DachDialogLogik::combo2Text() const { return combo2 >= 0 && combo2 < combo2Liste.size() ? combo2Liste[combo2] : Auswahl; }
QString DachDialogLogik::combo5Text() const { return combo5 >= 0 && combo5 < combo5Liste.size() ? combo5Liste[combo5] : Auswahl; }

void DachDialogLogik::laden()
{
    State& s = state();
    Dach& e = s.DachEingabe;
    geschlossen = false;

    titel = s.DachDialogModus == 1 ? TitelNeu : s.DachDialogModus == 2 ? TitelNebendach : TitelBearbeiten;
    if (s.DachDialogModus == 1)
        e.Ersteller = heute() + QLatin1Char(' ') + benutzer();

    combo3Liste = {QStringLiteral("Flach"), QStringLiteral("Pult"), QStringLiteral("Sattel"), QStringLiteral("Walm")};
    combo6Liste = {QStringLiteral("Scharf"), QStringLiteral("Attika"), QStringLiteral("Rund"), QStringLiteral("Schraeg")};
    combo1Liste = {QStringLiteral("Sparrendach"), QStringLiteral("Pfettendach")};
    combo4Liste = {QStringLiteral("Ziegel,Schiefer u.ä."), QStringLiteral("Trapez/Welle: Stockschrauben auf Pfette"),
                   QStringLiteral("Trapez direkt Blechschrauben")};
    waehleCombo1(0);
    waehleCombo4(0);
    combo2Liste = bauteilComboEintraege(layer::L_SPARREN, QString());
    combo2 = combo2Liste.isEmpty() ? -1 : 0;
    combo5Liste = bauteilComboEintraege(layer::L_MONTAGELINIE, QString());
    combo5 = combo5Liste.isEmpty() ? -1 : 0;

    hauptNrSichtbar = s.NebendachHauptNr != 0;
    if (hauptNrSichtbar) {
        e.DachXmm = s.NebendachBreite;
        e.DachYmm = s.NebendachHoehe;
        e.HauptDachNummer = s.NebendachHauptNr;
    }
    // A secondary roof takes the number its blocking area already carries.
    nummerGesperrt = s.DachDialogModus == 2;

    // The number the roof bears on disk; a proposed one must be free.
    nummerBeimOeffnen_ = e.DachNummer;
    if (e.DachNummer == 0)
        e.DachNummer = static_cast<int32_t>(s.Combo2.size()) + 1;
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

    waehleCombo1(listenPosition(e.Pfetten, 2));
    check1 = e.PfettenAuto != 0 ? 1 : 0;
    check2 = 0;
    check3 = e.Schneefang != 0 ? 1 : 0;
    text2 = plain(e.PfettenDistanz);
    text3 = plain(e.PfettenStart);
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
    waehleCombo4(listenPosition(e.Eindeckungsart, 3));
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
    combo5Liste = bauteilComboEintraege(layer::L_MONTAGELINIE, combo1 == 1 ? QStringLiteral("R1") : QString());
    combo5 = combo5Liste.isEmpty() ? -1 : 0;
}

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
        if (text1[FParameterTyp] == QLatin1String("Grad")) {
            melde(ParametertypWaehlen);
            waehleCombo6(combo6Liste.value(0));
        }
    } else if (art == QLatin1String("Pult") || art == QLatin1String("Sattel") || art == QLatin1String("Trog")) {
        label1_10 = QStringLiteral("Dachwinkel");
        text1[FParameterTyp] = QStringLiteral("Grad");
    } else if (art == QLatin1String("Walm")) {
        label1_10 = QStringLiteral("Dachwinkel 0/90/180/270");
        text1[FParameterTyp] = QStringLiteral("Grad");
    }
    firstSichtbar = art == QLatin1String("Walm");
}

void DachDialogLogik::combo4Click()
{
    if (combo4 == 0) {
        eindeckungSichtbar = false;
        return;
    }
    if (combo1 != 1) {
        const int antwort = platform::ui().messageBox(PfettendachFrage, platform::MsgButtons::YesNo,
                                                      platform::MsgIcon::None, Frage, 1);
        if (antwort == platform::Yes)
            waehleCombo1(1);
    }
    eindeckungSichtbar = true;
}

void DachDialogLogik::combo6Click() { text1[FParameterTyp] = combo6Text; }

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

void DachDialogLogik::normaliseLaengen()
{
    for (int box : {int(FBreite), int(FHoehe), int(FGebHoehe), int(FGebTiefe), 102, 103, 104, 105, 106})
        laengeVerlassen(box);
}

bool DachDialogLogik::ok()
{
    State& s = state();
    Dach& e = s.DachEingabe;
    s.DachDialogAbbruch = 0;
    normaliseLaengen();

    auto fehlschlag = [] { schreibProt(QStringLiteral("F:Command1_click:Typen unverträglich")); };
    e.DachNummer = leseZahl(text1[FNummer]);
    e.Name = text1[FName];
    e.Bemerkung = text1[FBemerkung];
    e.DachXmm = leseZahl(text1[FBreite]);
    e.DachYmm = leseZahl(text1[FHoehe]);
    e.Bildname = text1[FBild];
    e.Iconname = text1[FIcon];
    if (!leseLocaleZahl(text1[FSued], e.Suedabweichung))
        fehlschlag();
    e.DachArt = combo3Text;
    e.GebaeudeHoehe = leseZahl(text1[FGebHoehe]);
    e.GebaeudeTiefe = leseZahl(text1[FGebTiefe]);
    e.Dachwinkel = fuehrendeZahl(text1[FWinkel]);
    if (text1[FWinkel].contains(QLatin1Char('/')))
        teileWalmWinkel(text1[FWinkel], e);
    if (!leseLocaleZahl(text1[FHauptNr], e.HauptDachNummer))
        fehlschlag();
    e.VariablenTyp = text1[FParameterTyp];
    e.Pfetten = static_cast<int16_t>(combo1);
    e.PfettenAuto = static_cast<int16_t>(check1 != 0);
    e.PfettenAutoDontMittel = static_cast<int16_t>(check2 != 0);
    e.Schneefang = static_cast<int16_t>(check3 != 0);
    e.TrapezAuto = 1;
    e.PfettenDistanz = leseZahl(text2);
    e.PfettenBauteilnr = leseZahl(combo2Text());
    e.PfettenStart = leseZahl(text3);
    e.Firstbreite = leseZahl(text4);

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
    // A roof without a size has no desk to draw on; the leading-number reading turns "abc" into 0.
    if (e.DachXmm <= 0 || e.DachYmm <= 0) {
        melde(GroesseUngueltig);
        return false;
    }
    if (e.DachArt == QLatin1String("Walm") && (e.Firstbreite > e.DachXmm || e.Firstbreite < 0)) {
        melde(FalscheFirstbreite);
        return false;
    }
    // The roof is saved under this number: it must not take another roof's files.
    if (e.DachNummer < 1) {
        melde(NummerUngueltig);
        return false;
    }
    if (e.DachNummer != nummerBeimOeffnen_) {
        const Projekt& p = s.projekt;
        const int32_t z = std::min<int32_t>(p.Dachz, static_cast<int32_t>(p.DachNr.size()) - 1);
        for (int32_t k = 1; k <= z; ++k) {
            if (p.DachNr[static_cast<size_t>(k)] == e.DachNummer) {
                melde(NummerVergeben);
                return false;
            }
        }
    }

    e.Eindeckungsart = combo4;
    e.TrapezDistanz = leseZahl(text5);
    e.TrapezStart = leseZahl(text6);
    e.MontageLinieBauteilnr = leseZahl(combo5Text());
    if ((e.Eindeckungsart == 1 || e.Eindeckungsart == 2) && e.TrapezDistanz == 0) {
        melde(RasterFehlt);
        return false;
    }

    const QString datum = heute();
    if (e.Ersteller.isEmpty())
        e.Ersteller = QLatin1Char('(') + datum + QLatin1Char(' ') + benutzer() + QLatin1Char(')');
    e.Bearbeiter = datum + QLatin1Char(' ') + benutzer();
    label5 = e.Ersteller;
    label7 = e.Bearbeiter;
    e.Dirty = 1;
    geschlossen = true;
    return true;
}

void DachDialogLogik::abbruch()
{
    State& s = state();
    s.DachEingabe.DachNummer = -1;
    s.DachEingabe.Dirty = 0;
    s.DachDialogAbbruch = 1;
    geschlossen = true;
}

} // namespace project

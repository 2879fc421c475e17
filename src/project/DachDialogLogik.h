#pragma once
#include "Dach.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace project {

// Texts of the roof dialog.
namespace dachdialogtext {
inline const QString TitelBearbeiten = QStringLiteral("Dach bearbeiten");
inline const QString TitelNeu = QStringLiteral("Neues Dach");
inline const QString TitelNebendach = QStringLiteral("Nebendach bearbeiten");
inline const QString Auswahl = QStringLiteral("Auswahl..");
inline const QString ParametertypWaehlen = QStringLiteral("Bitte den richtigen Parametertyp auswählen!");
inline const QString PfettendachFrage =
    QStringLiteral("Trapez und Welleindeckung erfordert als Unterbau ein Pfettendach ! Einstellen ?");
inline const QString Frage = QStringLiteral("Frage");
inline const QString FalscheFirstbreite = QStringLiteral("Falsche Firstbreite ! Bitte korrigieren");
inline const QString RasterFehlt = QStringLiteral(
    "Sie müssen bei dieser Eindeckungsart unbedingt ein Trapez/Wellen Rastermaß eintragen !");
inline const QString NummerVergeben =
    QStringLiteral("Diese Dachnummer ist in diesem Projekt bereits vergeben ! Bitte korrigieren");
inline const QString Check1Tooltip = QStringLiteral("kein Haken: Sparren müssen manuell gesetzt werden !");
inline const QString Check2Tooltip = QStringLiteral(
    "Das Ausmitteln sorgt dafür daß der erste und letzte Sparren immer genau am Ende des Daches sitzen");
} // namespace dachdialogtext

namespace dachdialog {
// The largest width, height or building size in mm: 200 m keeps every roof a building's roof.
constexpr int32_t MaxLaenge = 200000;
// Roof numbers run as project numbers do; a roof stored under a larger one keeps it.
constexpr int32_t MaxNummer = 9999;
} // namespace dachdialog

// The roof dialog without its window: what its controls show and what its handlers do, on the
// edit buffer DachEingabe of the project state (DachDialogModus, NebendachHauptNr,
// NebendachBreite, NebendachHoehe in; DachDialogAbbruch out). The form shows these fields,
// writes back what the user changed and calls the handlers.
class DachDialogLogik {
public:
    // Text1 boxes by index.
    enum Text1Feld : int {
        FNummer = 0, FName = 1, FBemerkung = 2, FBreite = 3, FHoehe = 4, FBild = 5, FIcon = 6,
        FSued = 7, FGebHoehe = 8, FGebTiefe = 9, FWinkel = 10, FHauptNr = 11, FParameterTyp = 14,
    };

    QString titel;
    std::array<QString, 15> text1;
    QString text2;   // spacing of the rafters or purlins
    QString text3;   // start of the first rafter or purlin
    QString text4;   // ridge width (hipped roof)
    QString text5;   // sheet raster
    QString text6;   // sheet start

    // Lists and their choices. Combo2 and Combo5 hold "<library index>:<Id>"; position -1 shows
    // "Auswahl..". Combo3 and Combo6 also take typed text.
    QStringList combo1Liste, combo2Liste, combo3Liste, combo4Liste, combo5Liste, combo6Liste;
    int combo1 = 0;
    int combo2 = -1;
    int combo4 = 0;
    int combo5 = -1;
    QString combo3Text;
    QString combo6Text;
    int check1 = 0;   // rafters or purlins placed automatically
    int check2 = 0;   // do not spread them evenly
    int check3 = 0;   // snow guard

    // Captions that change with roof type and structure.
    QString label1_10 = QStringLiteral("Dachwinkel");
    QString label1_12 = QStringLiteral("Pfetten/Sparren");
    QString label2 = QStringLiteral("Start 1.Sparren [mm]");
    QString check1Text = QStringLiteral("Sparren automatisch einbauen. Abstand [mm]:");
    QString label5;   // creator
    QString label7;   // editor

    bool hauptNrSichtbar = false;       // "Hauptdach-Nr" with its box
    bool parameterBoxSichtbar = true;   // Text1(14)
    bool combo6Sichtbar = false;        // flat-roof edge in its place
    bool firstSichtbar = false;         // ridge width of a hipped roof
    bool eindeckungSichtbar = false;    // mounting element, raster and start of a sheet covering
    bool nummerGesperrt = false;        // a secondary roof keeps the number its area carries
    bool geschlossen = false;

    QString combo2Text() const;
    QString combo5Text() const;

    // Form load: caption, lists, defaults and the buffer's fields into the controls.
    void laden();
    // Choosing from a list by the user or by code.
    void waehleCombo1(int pos);
    void waehleCombo3(const QString& text);
    void waehleCombo4(int pos);
    void waehleCombo6(const QString& text);
    void combo1Click();
    void combo3Click();
    void combo4Click();
    void combo6Click();
    // Leaving a length box (Text1 3, 4, 8, 9; Text2 to Text6 as 102 to 106): metres and decimal
    // commas become millimetres.
    void laengeVerlassen(int box);
    // "&OK": false when a check refused the entries (the dialog stays open with its message
    // and the buffer unchanged). Each number box must hold a number in its range; the roof with
    // the members and lines it asks for must fit the component array.
    bool ok();
    // "&Abbruch", also the window's close box.
    void abbruch();

    // Selects the first entry whose leading number is n; else "Auswahl.." (-1).
    static int comboNummer(const QStringList& liste, int32_t n);
    // The four pitch angles of a hipped roof from "a/b/c/d": a missing or 0 part takes a.
    static void teileWalmWinkel(const QString& text, Dach& d);

private:
    // The pitch box into d: one angle, or "a/b/c/d" for the faces of a hipped roof, each 0 to
    // 90 degrees. Returns the message of the first angle that breaks the rule.
    static QString leseWinkel(const QString& text, const QString& beschriftung, Dach& d);
    // Live components of the roof in view that stay when e is built.
    int64_t bleibendeBauteile(const Dach& e) const;
    QString* laengenBox(int box);
    void normaliseLaengen();
    int32_t nummerBeimOeffnen_ = 0;
};

// Library entries "<index>:<Id>" of one layer whose category contains text (case-sensitive;
// an empty text takes all).
QStringList bauteilComboEintraege(int32_t layer, const QString& text);

} // namespace project

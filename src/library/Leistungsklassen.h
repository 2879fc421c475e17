#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// Power classes of modules without their windows: the choice of a class for one component
// (window "Leistungsklasse Auswahl") and the list builder (window "Leistungen").
namespace library {

// Whether the class list (values separated by ";") holds the power: each entry read as its
// leading number and compared, so 1250 does not hold 250.
bool hatLeistungsklasse(const QString& leistungen, float leistung);

// The choice of a power class for a placed component (typ 0) or a library component (typ 1).
class LeistungsWahl {
public:
    // Copies the component; another typ copies nothing. Buttons for group and roof only for
    // typ 0.
    void SetBauteil(int typ, int32_t nummer);
    // Writes the copy back to the component it came from.
    void take();

    // "Nr: <nummer> Leistung:<power>": the number blank-signed, the power in plain form.
    QString infoZeile() const;
    // The texts of the options: the entries of the class list, at most 100; an empty list
    // gives the single power.
    QStringList klassen() const;
    // The option the window selects at opening: the first whose leading number equals the
    // power exactly; -1 when there are fewer than two options or none equals it.
    int vorwahl() const;
    // An option was selected: its leading number becomes the power chosen.
    void waehle(int option);
    bool gruppeUndDach() const { return bauteilTyp == 0; }

    // The result of one of the buttons "übernehmen für dieses Modul" (0), "... gesamte
    // Gruppe" (1), "... ganzes Dach" (2): the message to show (may be empty) and whether the
    // window closes. option0Gewaehlt: the first option is selected.
    struct Ergebnis {
        QString meldung;
        bool schliessen = false;
    };
    Ergebnis uebernehmen(int k, bool option0Gewaehlt);

    Bauteil bauteilKopie;
    int32_t bauteilNummer = 0;
    int bauteilTyp = -1;
    float neueLeistung = 0;
};

// The list builder: "ab", "bis" and "Schritt" as their leading numbers rounded to whole
// numbers; the values ab, ab + Schritt, ... while they do not pass "bis", joined by ";". At
// most 101 values; zuViele tells that the 101st was reached. A step that is 0 (also
// after rounding) or that leads away from "bis" gives an empty list.
struct LeistungsListe {
    QString text;
    bool zuViele = false;
};
LeistungsListe baueLeistungsListe(const QString& ab, const QString& bis, const QString& schritt);
// The text of "bis" after field 0 or 1 lost the focus: the text of "ab" when "bis" is below it.
QString korrigiertesBis(const QString& ab, const QString& bis);
// "+5" and "-5": the number of the field (German notation) plus delta, without blanks; the
// text as it was when it holds no number.
QString schrittFeld(const QString& text, int delta);

} // namespace library

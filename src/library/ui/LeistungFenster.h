#pragma once
#include "library/Leistungsklassen.h"
#include <QDialog>
#include <array>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {

// "Leistungsklasse Auswahl": the power classes of one component as option buttons; the
// chosen class goes to the component, its mounting group or every module of the roof
// (library::LeistungsWahl).
class LeistungFenster : public QDialog {
    Q_OBJECT
public:
    explicit LeistungFenster(QWidget* parent = nullptr);
    // Copies the component and builds the options, the current class selected.
    void SetBauteil(int typ, int32_t nummer);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;   // "Nr: ... Leistung: ..."
    std::vector<QRadioButton*> Option1;
    std::vector<QLabel*> OLabel;
    QButtonGroup* optionen = nullptr;
    // "übernehmen für dieses Modul", "... gesamte Gruppe", "... ganzes Dach", "Abbruch".
    std::array<QPushButton*, 4> Command1{};

    void Command1_Click(int k);
    const library::LeistungsWahl& wahl() const { return wahl_; }

private:
    library::LeistungsWahl wahl_;
    QGridLayout* klassen_ = nullptr;
};

// "Leistungen": builds a power-class list from "ab", "bis" and "Schritt"; "übernehmen" leaves
// it in LeistungenErgebnis, "abbrechen" empties that.
class LeistungenFenster : public QDialog {
    Q_OBJECT
public:
    explicit LeistungenFenster(QWidget* parent = nullptr);

    std::array<QLineEdit*, 3> Text1{};      // "ab", "bis", "Schritt"
    std::array<QPushButton*, 3> Command3{};   // "+5"
    std::array<QPushButton*, 3> Command4{};   // "-5"
    QLineEdit* Text2 = nullptr;               // "ergibt"
    QPushButton* Command1 = nullptr;          // "übernehmen"
    QPushButton* Command2 = nullptr;          // "abbrechen"

    // Field f lost the focus: the list is built anew.
    void Text1_LostFocus(int f);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The power-class window for a placed (0) or library (1) component, modal.
void zeigLeistung(int typ, int32_t nummer);
// The list builder, modal.
void zeigLeistungen();

} // namespace app

#pragma once
#include "statics/Zonenfinder.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;
class QTimer;

namespace statics {

class Ortskarte;
class Zonenkarte;

// The zone finder "Wind und Schneelastzonen": where the planner looks up the building site of
// the project by place name, postcode, radius or map and takes its zones, location class,
// altitude, postcode and place name into the project. A thin form over statics::Zonenfinder,
// modal on ProjektEingabe; only "&OK" writes into it.
class WindSnow : public QDialog {
    Q_OBJECT
public:
    explicit WindSnow(QWidget* parent = nullptr);
    ~WindSnow() override;

    Zonenfinder& logik() { return logik_; }

    QTabBar* TabStrip1 = nullptr;             // "PLZ Suche" / "Maus-Suche"
    QGroupBox* Frame1 = nullptr;              // the search panel
    QLineEdit* Text5 = nullptr;               // "Ortsname:"
    QLineEdit* Text6 = nullptr;               // "PLZ:"
    QLineEdit* Text9 = nullptr;               // "Umkreis km"
    QLabel* Text9Fehler = nullptr;            // why the radius was not taken
    QListWidget* List2 = nullptr;             // search results
    QListWidget* List4 = nullptr;             // "Orte im Umkreis"
    QLabel* Label10 = nullptr;                // missing data warning
    QLabel* Label6 = nullptr;                 // postcode and name
    QLabel* Label5 = nullptr;                 // state and district
    std::array<QLabel*, 6> Label7{};          // altitude, snow zone, wind zone, area, population, key
    Ortskarte* Picture11 = nullptr;           // the place map
    QLabel* Label8 = nullptr;                 // hover label of the map
    QCheckBox* Check1 = nullptr;              // "Orte ab"
    QLineEdit* Text4 = nullptr;               // population threshold of the names
    QLabel* Text4Fehler = nullptr;
    std::array<QRadioButton*, 2> Option2{};   // "Einwohner", "Fläche"
    QRadioButton* WLOption1 = nullptr;        // "Wind"
    QRadioButton* WLOption2 = nullptr;        // "Schnee"
    QSlider* Slider1 = nullptr;               // zoom
    std::array<Zonenkarte*, 2> Picture1{};    // snow-load zone map, wind zone map
    std::array<QLabel*, 2> Label1{};          // "SLZ …", "WZ …"
    QLabel* Label2 = nullptr;                 // picking read-out
    std::array<QLabel*, 4> Picture2{};        // terrain sketches
    std::array<QRadioButton*, 3> Option1{};   // location class
    QPushButton* Command101 = nullptr;        // "&OK"
    QPushButton* Command102 = nullptr;        // "Prot"
    QTimer* Timer1 = nullptr;                 // mouse pointer reset
    // Developer panel below the visible area, never shown.
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr;               // map centre longitude
    QLineEdit* Text2 = nullptr;               // map centre latitude
    QLineEdit* Text3 = nullptr;               // map span
    QPushButton* Command1 = nullptr;          // "INIT"
    QPushButton* Command2 = nullptr;          // "Laden"
    QPushButton* Command3 = nullptr;          // "Karte!"
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QListWidget* List1 = nullptr;

    // Shows the logic's state in the controls.
    void zeigeZustand();

private:
    void tabWechsel(int index);
    Zonenfinder logik_;
    bool zeige_ = false;
};

// The dialog "Eingabekorrektur": per row the new and the old value, the user marks which to keep.
class EingabekorrekturFenster : public QDialog {
    Q_OBJECT
public:
    EingabekorrekturFenster(Eingabekorrektur& k, QWidget* parent = nullptr);
    std::array<std::array<QRadioButton*, 2>, 3> Option{};   // Option1, Option2, Option3: neu, alt
    QPushButton* Command1 = nullptr;                        // "OK"
private:
    Eingabekorrektur& k_;
};

// Installs the finder as the project dialog's "Wind und Schneezonen...".
void installiereWindSnow();

} // namespace statics

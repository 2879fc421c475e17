#pragma once
#include "mounting/MontageNeuLogik.h"
#include <QDialog>
#include <QPointer>
#include <QFrame>
#include <functional>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace app {

class BildKachel;

// The dialog "Montageparameter" in which the user chooses the mounting type, the rails, the
// hook and the lengths of one mounting group before it is mounted. A thin window over
// mounting::MontageNeuLogik: it shows the presenter's values and forwards the clicks. Three
// areas side by side (type pictures, lists, parameters) and a button row; no close box, so
// "Montage !" and "Abbruch" are the only ways out.
class MontageNeu : public QDialog {
    Q_OBJECT
public:
    explicit MontageNeu(QWidget* parent = nullptr);

    mounting::MontageNeuLogik& logik() { return logik_; }
    // The page that holds every control at its design place; the dialog scrolls it.
    QWidget* inhalt() const { return inhalt_; }

    // Left area and middle: the picture strips of the mounting types and the connectors.
    QScrollArea* typenGalerie = nullptr;
public:
    // The cells of the strips, in strip order (for tests and screenshots of the window).
    const std::vector<BildKachel*>& typenKacheln() const { return typenKacheln_; }
    const std::vector<BildKachel*>& verbinderKacheln() const { return verbinderKacheln_; }
    QScrollArea* verbinderGalerie = nullptr;
    QLabel* Label19 = nullptr;        // the roof covering
    QComboBox* Combo6 = nullptr;      // "Variante"
    QComboBox* Combo1 = nullptr;      // "Montage Typ"
    QComboBox* Combo4 = nullptr;      // "Dachhaken/Verbinder"
    QComboBox* Combo2 = nullptr;      // "Schienen Obere Lage"
    QComboBox* Combo3 = nullptr;      // "Schienen Untere Lage"
    QLabel* labelCombo2 = nullptr;
    QLabel* labelCombo3 = nullptr;
    QLabel* labelText10 = nullptr;    // "Soll Abstand"
    std::array<QLineEdit*, 12> Text{};   // Text1 .. Text11 by number (5 and 6 unused)
    QCheckBox* Check2 = nullptr;      // "AUTO Justage 'Luft'"
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QWidget* list2Rahmen = nullptr;   // List2 with its option button and caption
    QRadioButton* optionList1 = nullptr;   // "Buttons für diese Liste" over List1
    QRadioButton* optionList2 = nullptr;   // the same over List2
    QGroupBox* rahmenTypen = nullptr;
    QPushButton* Command5 = nullptr;  // "&Alle"
    QPushButton* Command4 = nullptr;  // "!" default configuration of the type
    std::array<QPushButton*, 2> Command6{};   // "Aus", "Alle an"
    std::array<QPushButton*, 3> Command7{};   // "x-x-x", "x--x--x", "x---x---x"
    QPushButton* Command1 = nullptr;  // "Montage !"
    QPushButton* Command3 = nullptr;  // "Abbruch"
    QPushButton* Command9 = nullptr;  // "Details"

    // Neither Escape nor the window system closes the dialog.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void zeigeLogik();
    void zeigeListe(QListWidget* w, const mounting::Haekchenliste& l);
    void nachKlick();
    void laengeFertig(int nummer);
    // Builds a picture strip anew after its list was rebuilt, then marks its captions.
    void zeigeGalerie(bool typen);
    void kachelGeklickt(bool typen, int i);

    // The dialog's size: the design's for the current width, less where the main window's area
    // is smaller; the scroll area then brings the rest into view.
    void setzeGroesse(int breite);
    void zeigeSichtbarkeit();

    mounting::MontageNeuLogik logik_;
    QScrollArea* rolle_ = nullptr;     // everything below, scrolled on a small screen
    QWidget* inhalt_ = nullptr;        // the controls at their design places
    bool eingepasst_ = false;          // fitted into the main window's area at its first show
    std::vector<QPointer<QWidget>> rechtsVersteckt_;   // the right area, hidden while narrowed
    bool zeigt_ = false;
    bool autoGestartet_ = false;
    std::array<bool, 12> getippt_{};   // boxes typed in and not yet left
    // The strips' cells, reused from rebuild to rebuild, and the rebuild each one shows.
    QWidget* typenStreifen_ = nullptr;
    QWidget* verbinderStreifen_ = nullptr;
    std::vector<BildKachel*> typenKacheln_;
    std::vector<BildKachel*> verbinderKacheln_;
    int32_t typenGezeigt_ = -1;
    int32_t verbinderGezeigt_ = -1;
};

// A picture of a strip: the picture box above its caption. Pressed it looks flat, released
// raised again; a release inside it is a click.
class BildKachel : public QFrame {
public:
    BildKachel(QWidget* eltern, QSize groesse, int titelHoehe);
    QLabel* bild = nullptr;
    QLabel* titel = nullptr;
    std::function<void()> klick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Shows the dialog modally for the group of the mounting record on the request.
void zeigeMontageNeu(QWidget* parent);
// Installs the dialog as the mounting run's dialog service.
void installiereMontageDialog();

} // namespace app

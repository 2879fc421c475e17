#pragma once
#include "library/Klonen.h"
#include <QDialog>
#include <QLabel>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;

namespace app {

// "Bauteil klonen": the fields of the module to clone, a gallery of the component pictures
// and taking the clone over into the library (library::KlonEditor).
class KlonFenster : public QDialog {
    Q_OBJECT
public:
    explicit KlonFenster(QWidget* parent = nullptr);
    // Fills the fields from component n of the roof (typ 0) or the library (typ 1); false
    // when it is no module.
    bool SetKlonBauteil(int32_t n, int typ);

    // Name, Toolbox Text, Breite, Höhe, Dicke, Gewicht, Leistung, Leistungen, Bildname, ID.
    std::array<QLineEdit*, 10> Text1{};
    std::array<QCheckBox*, 2> Check1{};   // "Fix X", "Fix Y"
    QComboBox* Combo1 = nullptr;
    QPushButton* uebertragen = nullptr;
    QPushButton* mehr = nullptr;
    QListWidget* Galerie = nullptr;           // the picture cells, captions below
    QLabel* Picture2 = nullptr;               // preview of the picture chosen
    std::array<QPushButton*, 2> Command1{};   // "Alle Bilder laden", "Nur Module laden"
    std::array<QPushButton*, 2> Command2{};   // "übernehmen", "abbrechen"

    // Fills the gallery with every picture (k 0) or the module pictures (k 1).
    void Command1_Click(int k);
    void Command2_Click(int k);
    // A picture cell was chosen: its name into "Bildname", its picture into the preview.
    void waehleBild(int zeile);
    // The first show: the gallery of module pictures, the template's picture chosen.
    void ersterTakt();

    library::KlonFelder felder() const;
    library::KlonEditor editor;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leistungenGeaendert();
    bool eingepasst_ = false;
};

// Shows the dialog modally for component n of the roof (typ 0) or the library (typ 1).
void zeigKlonDialog(int32_t n, int typ);

// The clone field "BAUTEIL KLONEN": a placed component's image or a toolbox cell dropped on it
// is cloned; a click tells how.
class KlonFeld : public QLabel {
    Q_OBJECT
public:
    explicit KlonFeld(QWidget* parent = nullptr);
    // What was dropped, and the control it came from (may be none).
    void ablegen(const QMimeData* daten, const QObject* quelle);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

} // namespace app

#pragma once
#include "editing/BauteilEditor.h"
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace app {

// "Bauteil Editor": every field of the component EditorBauteilNr as key and value rows, the
// position and size boxes, the fix-size box, the outline buttons, the comparison list and
// show-alone. The logic is editing::BauteilEditor; this window shows it and passes clicks on.
class EditorFenster : public QDialog {
    Q_OBJECT
public:
    explicit EditorFenster(QWidget* parent = nullptr);

    std::array<QLineEdit*, 4> Text1{};   // "Start X", "Start Y", "Ist-Breite mm", "Ist-Höhe mm"
    QCheckBox* Check1 = nullptr;         // "Größe des Bauteils fixieren"
    QListWidget* List2 = nullptr;        // the field rows
    QLabel* Label1 = nullptr;            // the chosen key
    QLineEdit* Text2 = nullptr;          // the value
    QPushButton* Aendern = nullptr;
    QPushButton* Rueckgaengig = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* RegionEntfernen = nullptr;
    QPushButton* RegionEditieren = nullptr;
    QPushButton* Vergleich = nullptr;    // "Mit Bauteil Nr ..."
    QListWidget* List1 = nullptr;        // the comparison rows
    QLineEdit* Text3 = nullptr;          // number of the component shown alone
    QPushButton* Command7 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Abbrechen = nullptr;

    editing::BauteilEditor& logik() { return logik_; }

protected:
    void done(int r) override;

private:
    void spiegeln();
    editing::BauteilEditor logik_;
    bool geschlossen_ = false;
};

// Sets EditorBauteilNr and shows the editor modally; afterwards the component is redrawn.
void zeigEditor(int32_t nr, QWidget* parent = nullptr);

} // namespace app

#pragma once
#include "project/DachDialogLogik.h"
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// The roof dialog "neuesdach": a thin window over project::DachDialogLogik on the roof edit
// buffer. Lengths are normalised when their box is left and on "&OK"; closing the window
// counts as "&Abbruch".
class DachDialog : public QDialog {
    Q_OBJECT
public:
    explicit DachDialog(QWidget* parent = nullptr);

    project::DachDialogLogik& logik() { return logik_; }

    std::array<QLineEdit*, 15> text1{};   // only the indices of DachDialogLogik::Text1Feld
    QLineEdit* text2 = nullptr;
    QLineEdit* text3 = nullptr;
    QLineEdit* text4 = nullptr;
    QLineEdit* text5 = nullptr;
    QLineEdit* text6 = nullptr;
    QComboBox* combo1 = nullptr;   // structure
    QComboBox* combo2 = nullptr;   // rafter or purlin component
    QComboBox* combo3 = nullptr;   // roof type
    QComboBox* combo4 = nullptr;   // covering
    QComboBox* combo5 = nullptr;   // mounting element
    QComboBox* combo6 = nullptr;   // flat-roof edge
    QCheckBox* check1 = nullptr;
    QCheckBox* check2 = nullptr;
    QCheckBox* check3 = nullptr;
    QLabel* label1_10 = nullptr;   // pitch caption
    QLabel* label1_12 = nullptr;   // rafters or purlins
    QLabel* label1_13 = nullptr;   // main roof number
    QLabel* label1_15 = nullptr;
    QLabel* label1_16 = nullptr;
    QLabel* label1_17 = nullptr;
    QLabel* label2 = nullptr;      // start of the first member
    QLabel* label3 = nullptr;      // ridge width
    QLabel* label5 = nullptr;      // creator
    QLabel* label7 = nullptr;      // editor
    QPushButton* command1 = nullptr;   // &OK
    QPushButton* command2 = nullptr;   // &Abbruch

    // Escape and the close box end the dialog as "&Abbruch".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeigeLogik();
    void uebernimm();
    void handle(const std::function<void()>& schritt);

    project::DachDialogLogik logik_;
    bool zeigt_ = false;
};

// Shows the roof dialog modally on the edit buffer.
void zeigeDachDialog(QWidget* parent);
// Installs the dialog as the window of the roof builder and registers the roof and
// secondary-roof commands of the menus ("m_dach_neuesdach", "m_sperr_...",
// "m_zurückzumHauptdach") with the main window's services.
void installiereDachDialog();

} // namespace app

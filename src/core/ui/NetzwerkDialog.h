#pragma once
#include "core/Datenordner.h"
#include "core/EinstellungsDienste.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// The data-folder options dialog "Netzwerk": a thin window over core::NetzwerkOptionen.
// The two save-method boxes and the debug-log box lie below the dialog's initial size and
// show only when the user enlarges the window.
class NetzwerkDialog : public QDialog {
    Q_OBJECT
public:
    explicit NetzwerkDialog(QWidget* parent = nullptr);

    core::NetzwerkOptionen& logik() { return logik_; }
    // False when the roof on the desk could not be saved and the planner kept its changes:
    // the dialog is not to be shown.
    bool darfOeffnen() const { return darfOeffnen_; }

    QLineEdit* text1 = nullptr;      // data folder
    QLineEdit* text2 = nullptr;      // user identifier
    QLabel* label3 = nullptr;        // verdict
    QPushButton* command1 = nullptr; // OK
    QPushButton* command2 = nullptr; // Abbrechen
    QPushButton* command3 = nullptr; // ?
    QPushButton* command4 = nullptr; // Reload Toolbox
    QCheckBox* check1 = nullptr;     // debug log
    QCheckBox* check2 = nullptr;     // quick save only
    QCheckBox* check3 = nullptr;     // new write method

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeigeLogik();
    void text1Verlassen();

    core::NetzwerkOptionen logik_;
    bool darfOeffnen_ = true;
};

// Shows the dialog modally; true when it was confirmed with OK. Not shown (false) when the
// roof on the desk could not be saved and the planner kept its changes.
bool zeigeNetzwerkDialog(QWidget* parent);

} // namespace app

#pragma once
#include "project/ProjektDialogLogik.h"
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// The project dialog "Neues Projekt" / "Projekt bearbeiten": a thin window over
// project::ProjektDialogLogik on ProjektEingabe. The window's close box and Escape count as
// "&Abbruch". In edit mode the project number cannot be changed.
class ProjektDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProjektDialog(QWidget* parent = nullptr);

    project::ProjektDialogLogik& logik() { return logik_; }

    std::array<QLabel*, project::ProjektDialogLogik::AnzahlFelder> Label1{};
    std::array<QLineEdit*, project::ProjektDialogLogik::AnzahlFelder> Text1{};
    QPushButton* Command1 = nullptr;   // &OK
    QPushButton* Command2 = nullptr;   // &Abbruch
    QPushButton* Command3 = nullptr;   // Wind und Schneezonen...

public slots:
    void reject() override;

private:
    void zeigeFelder();
    void nimmFelder();

    project::ProjektDialogLogik logik_;
};

// Shows the project dialog modally on ProjektEingabe.
void zeigProjektDialog(QWidget* parent);

} // namespace app

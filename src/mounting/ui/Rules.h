#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace app {

// "Nutzungsbedingungen Tegrion": the general conditions of the mounting, read only, with the
// torque table behind "Drehmomente" and printing behind "Druck".
class Rules : public QDialog {
    Q_OBJECT
public:
    explicit Rules(QWidget* parent = nullptr);

    QPlainTextEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;   // "Drehmomente"
    QPushButton* Command2 = nullptr;   // "Druck"
    QPushButton* schliessen = nullptr;
};

// "Anzugs-Drehmomente": the picture of the tightening torques; a click on it closes the window.
class Momente : public QDialog {
    Q_OBJECT
public:
    explicit Momente(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The torque table as the program carries it (717 x 662 pixels).
QImage momentenBild();
// "Druck": prints the conditions as text pages through the printer port, as one print run
// (on "PDF-Datei" into the file the user names). False when nothing or not all was printed;
// the user was told why.
bool druckeBedingungen();
// Installs the windows where the menus reach them (zeigRules, zeigMomente).
void installiereBedingungen();

} // namespace app

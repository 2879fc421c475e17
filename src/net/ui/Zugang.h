#pragma once
#include "net/Zugang.h"
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace net {

// "Zugangsdaten Webserver": the user sees and changes the data server's address and folder,
// saves them for later runs or puts the defaults back. A thin window over ZugangLogik; the close
// box takes nothing over.
class Zugang : public QDialog {
    Q_OBJECT
public:
    explicit Zugang(QWidget* parent = nullptr);

    ZugangLogik& logik() { return logik_; }

    std::array<QLabel*, 3> Label1{};      // (0) "WebPfad", (2) "WebFolder"
    std::array<QLineEdit*, 3> Text1{};    // (0) WebPfad, (2) WebFolder; no element 1
    QPushButton* Command1 = nullptr;      // "&OK"
    QPushButton* Command2 = nullptr;      // "speichern", hidden until a field changes
    QPushButton* Command3 = nullptr;      // "Reset"

private:
    void zeigeLogik();

    ZugangLogik logik_;
};

// Shows the dialog modally over the main window.
void zeigZugang();
// The access dialog for the menu and the start-up, and the program's top-level windows for the
// window search.
void installiereNetzFenster();

} // namespace net

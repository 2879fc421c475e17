#pragma once
#include "editing/EditingState.h"
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// "Korrektur": asks what to do with a component that sticks out of the roof: correct it
// automatically (now or from now on), take a typed position and size, delete it, or cancel.
// Closing the window any other way is a cancel.
class FrageKorrektur : public QDialog {
    Q_OBJECT
public:
    // The text boxes show the position and size of component nr.
    FrageKorrektur(int32_t nr, QWidget* parent = nullptr);

    const editing::KorrekturAntwort& antwort() const { return antwort_; }

    QLabel* Label1 = nullptr;                 // the question
    std::array<QLabel*, 4> Label2{};          // "Start X", "Start Y", "Breite mm", "Höhe mm"
    std::array<QLineEdit*, 4> Text1{};        // PosX, PosY, Istbreite, Isthoehe
    std::array<QPushButton*, 4> Command1{};   // "Abbrechen", "Autokorrektur", "manuelle Korrektur", "löschen"
    QPushButton* Command2 = nullptr;          // "Immer Autok."

    void Command1_Click(int i);
    void Command2_Click();

private:
    editing::KorrekturAntwort antwort_;
};

// Shows the window modally over the active window and returns its answer.
editing::KorrekturAntwort zeigFrageKorrektur(int32_t nr);

// Installs the window as the editing question about components outside the roof.
void installiereFrageKorrektur();

} // namespace app

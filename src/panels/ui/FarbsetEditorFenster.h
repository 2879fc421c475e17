#pragma once
#include "panels/FarbsetEditor.h"
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace controls {
class CoolCommand;
class Testlabel;
} // namespace controls

namespace app {

// The colour-set editor of the side panels: the seven panel colours as red, green and blue
// numbers to type in and take over, a built-in test set, and a developer listing of the
// picture cache and the component library. Non-modal; only "Test" closes it.
// The class keeps its designer name, the window title "Form3" the user sees, which tests find it by.
class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);

    // The boxes from the colour set, then FARBSET from the boxes (Form_Load).
    void init();
    // FARBSET from the 21 boxes as they stand.
    void machFarbset2();
    // The built-in test set into the boxes, FARBSET from the colour set as it still stands.
    void test();
    // "übernehmen": the boxes into the colour set, onto every panel, the labels anew.
    void Command1_Click();
    // "Test": the test set taken over, then the editor closes.
    void Command2_Click();
    // "Command3": the developer listing.
    void Command3_Click();
    void testen() { Command2_Click(); }

    panels::FarbsetTexte texte() const;
    void setzeTexte(const panels::FarbsetTexte& texte);

    // Text1 .. Text7, the rows "Start", "Ende", "Start2", "Ende2", "Start3", "Ende3",
    // "Schrift"; red, green, blue.
    std::array<std::array<QLineEdit*, 3>, 7> Text{};
    std::array<QLabel*, 7> Zeilennamen{};
    QPushButton* Command1 = nullptr;   // "übernehmen"
    QPushButton* Command2 = nullptr;   // "Test"
    QPushButton* Command3 = nullptr;   // developer listing
    QPushButton* Command5 = nullptr;   // without a task
    QListWidget* List1 = nullptr;      // cached pictures
    QListWidget* List2 = nullptr;      // library lines, hidden work list
    QListWidget* List3 = nullptr;      // library lines without repeats
    QLabel* Label6 = nullptr;          // the two counts
    controls::Testlabel* UserControl13 = nullptr;
    controls::CoolCommand* CoolCommand1 = nullptr;   // "CommandX"
    QLabel* Picture2 = nullptr;
};

// Makes the button "Gradienten" (dienste().zeigFarbsetEditor) open the editor over the
// main window, one at a time.
void installiereFarbsetEditor(QWidget& hauptfenster);

} // namespace app

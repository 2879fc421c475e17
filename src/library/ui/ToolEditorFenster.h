#pragma once
#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace app {

// "Toolbox Editor": every library component as a line with a check mark (checked: hidden),
// the picture and the file text of the current line, saving the text, and choosing the
// component for the toolbox cell in ToolEditNr. What it decides is library/ToolEditor.h; it
// leaves the library index chosen in ToolEditNr, 0 for none.
class ToolEditorFenster : public QDialog {
    Q_OBJECT
public:
    explicit ToolEditorFenster(QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;   // file name of the component shown
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;   // picture preview
    QPlainTextEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;   // file name to save under
    QPushButton* Command1 = nullptr;   // "Bauteil in Toolbox übernehmen"
    QPushButton* Command2 = nullptr;   // "abbrechen"
    QPushButton* Command3 = nullptr;   // "Speichern"
    QPushButton* Command4 = nullptr;   // "Alle einblenden"
    QPushButton* Command5 = nullptr;   // "Markierte ausblenden"
    QPushButton* Command6 = nullptr;   // "Alle Module aus"

    void List1_Click(int zeile);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

    // The check marks of the lines.
    std::vector<bool> haken() const;

    // Closing by the frame keeps the cell and writes nothing.
    void reject() override;

private:
    void setzeHaken(const std::vector<bool>& h);
    void speichereBlendaus();
};

// Shows the editor modally for the cell in ToolEditNr.
void zeigToolEditor();

} // namespace app

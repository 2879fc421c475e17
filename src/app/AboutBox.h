#pragma once
#include <QDialog>

class QLabel;

namespace app {

// The user line of the about box: "User:" name " Status:" and the level's word.
QString benutzerZeile(const QString& name, int status);
// The program's version as the about box shows it: "V.4.0.12".
QString versionText();

// The about box "Info": the program with its version, where it runs from, where its data
// lie and who works with it.
class Info : public QDialog {
    Q_OBJECT
public:
    explicit Info(QWidget* eltern = nullptr);
    QLabel* Titel = nullptr;
    QLabel* Label6 = nullptr;      // program folder
    QLabel* Label7 = nullptr;      // data folder
    QLabel* LabelUser = nullptr;   // user and level
    // Fills the labels afresh (folders and user may have changed since the box was made).
    void Form_Load();
};

} // namespace app

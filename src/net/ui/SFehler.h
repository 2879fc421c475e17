#pragma once
#include "net/Datenordnerpruefung.h"
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace net {

// "Tegrion Fehler Test": the support tool that checks the roofs of a data folder for usable
// component files and writes what looks faulty to TegrionFehler.txt in the current folder.
// Nothing in the program opens it.
class SFehler : public QWidget {
    Q_OBJECT
public:
    explicit SFehler(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;       // the data folder to check
    QPushButton* Command1 = nullptr;  // "Prüfe Tegrion Ordner"
    QLabel* Label2 = nullptr;         // "Untersuche Dateien ...", while the check runs
    std::array<QLabel*, 2> Label1{};  // "in Ordnung" (hidden), "evtl Fehler"
    QListWidget* List4 = nullptr;     // the report
    QListWidget* List3 = nullptr;     // roofs in order (hidden)

    const FehlerPruefung& pruefung() const { return pruefung_; }
    void Command1_Click();

private:
    FehlerPruefung pruefung_;
};

} // namespace net

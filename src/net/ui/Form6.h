#pragma once
#include "net/Diagnose.h"
#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace controls {
class Picholder;
class ctlFlip;
} // namespace controls

namespace net {

// The controls of a window as Flimmertest numbers them: every named widget below it in
// creation order (Qt's helper widgets left out), its type without the namespace and the name
// of the named widget that holds it.
QList<ControlEintrag> controlListe(const QWidget* fenster);

// The developer test window "Testformular": the picture-buffer table and the main window's
// control list, filtered.
class Form6 : public QWidget {
    Q_OBJECT
public:
    // hauptfenster: whose controls Flimmertest lists; ph: the main window's picture holder.
    Form6(QWidget* hauptfenster, controls::Picholder* ph, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;     // output of both test buttons
    QLineEdit* Text1 = nullptr;       // filter of the control list, "lip"
    QPushButton* Command1 = nullptr;  // the picture-buffer table
    QPushButton* Command3 = nullptr;  // Flimmertest
    controls::ctlFlip* ctlFlip1 = nullptr;
    // Without handlers.
    QPushButton* Command4 = nullptr;  // "FTP Testfunktion"
    QLineEdit* Text2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;

    void Command1_Click();
    void Flimmertest();

private:
    QPointer<QWidget> haupt_;
};

} // namespace net

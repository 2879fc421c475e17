#pragma once
#include "net/EMailVersand.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace net {

// "EMail versenden": sends exported roofs and the protocol as one mail. Opened modally
// after EMailModus was set; it closes itself once the mail went out.
class EMail : public QDialog {
    Q_OBJECT
public:
    // projekt, dach: the current roof, whose export file is ticked.
    EMail(int16_t modus, int32_t projekt, int32_t dach, QWidget* parent = nullptr);

    QLabel* Label4 = nullptr;         // "An:"
    QLineEdit* Text1 = nullptr;       // recipient
    QLabel* Label1 = nullptr;         // "Absender:"
    QLineEdit* Text4 = nullptr;       // the sender as the user gives it
    QLineEdit* Text2 = nullptr;       // the product's own address, outside the visible area
    QLabel* Label2 = nullptr;         // "Dächer die gesendet werden sollen:"
    QListWidget* List3 = nullptr;     // the export files, each with a check box
    QCheckBox* Check1 = nullptr;      // "Protokoll absenden"
    QLabel* Label3 = nullptr;         // "Text:"
    QPlainTextEdit* Text3 = nullptr;  // the user's message
    QListWidget* List2 = nullptr;     // the send's event lines
    QPushButton* Command2 = nullptr;  // "Send EMail"
    QFrame* Shape1 = nullptr;         // outside the visible area
    QListWidget* List1 = nullptr;     // account listing, below the visible area
    QPushButton* Command1 = nullptr;  // "Get Infos", below the visible area

    EMailLogik& logik() { return logik_; }
    // Sends; while the mail goes out the button reads "STOP" and a second click ends the send.
    void Command2_Click();
    void Command1_Click();

protected:
    // Esc and the close box wait until the send under way has ended (STOP ends it).
    void reject() override;

private:
    // The boxes into the logic and back.
    void uebernimm();
    void zeige();
    EMailLogik logik_;
};

// Installs the dialog for the protocol window's button and the roof menu item.
void installiereEMail(QWidget* hauptfenster);

} // namespace net

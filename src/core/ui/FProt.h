#pragma once
#include <QDialog>
#include <functional>

class QListView;
class QPushButton;

// The protocol window "Protokoll": the protocol list below a row of two buttons. It shows the
// protocol model of core; closing it flushes the list to "prot.txt" and discards the window.
class FProt : public QDialog {
    Q_OBJECT
public:
    explicit FProt(QWidget* parent = nullptr);

    // The one protocol window, created on the first call; shown without blocking.
    static FProt* zeige(QWidget* parent = nullptr);
    // Closes the window when it is loaded, so that the list goes to the file (program exit).
    static void entlade();

    // Sends the protocol by e-mail (sets the mail mode to the protocol and shows the mail
    // dialog modally). The button stays disabled until the mail dialog installs this.
    static std::function<void()>& perEMailSenden();

    QListView* liste() const { return List1_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { close(); }   // Escape closes like the button, with the flush

private:
    QListView* List1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
};

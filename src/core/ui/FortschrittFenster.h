#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace app {

// The small window a long run shows once it has lasted a second: what is being done and a
// STOP button, which presses the same STOP as the main window's. It never covers a dialog the
// run shows (the download window with its cancel button).
class FortschrittFenster : public QWidget {
    Q_OBJECT
public:
    explicit FortschrittFenster(QWidget* parent = nullptr);

    void zeig(const QString& text);
    void Command1_Click();

    QLabel* Label1 = nullptr;          // what is being done
    QPushButton* Command1 = nullptr;   // "STOP"

private:
    // Moves off every dialog it would cover: below it, or above it where the screen ends.
    void weicheAus();
};

} // namespace app

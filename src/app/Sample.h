#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QPushButton;

namespace app {

class MDIForm1;

// The guided example "Beispiel Dachaufbau": five buttons that drive the main window's own
// commands from an empty roof to a mounted one. Each step runs at most once per opening.
class Sample : public QDialog {
    Q_OBJECT
public:
    explicit Sample(MDIForm1* hauptfenster, QWidget* eltern = nullptr);

    void Command1_Click(int index);
    void Command2_Click();

    std::array<QPushButton*, 5> Command1{};
    QPushButton* Command2 = nullptr;
    // The module that step 3 placed (its index in Bauteile).
    int32_t gesetztesModul = 0;

private:
    bool schrittMoeglich(int index) const;
    MDIForm1* haupt_;
};

} // namespace app

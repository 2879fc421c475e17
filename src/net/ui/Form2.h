#pragma once
#include "net/Bildtest.h"
#include <QWidget>
#include <array>

class QLabel;
class QScrollBar;
class QTreeWidget;

namespace controls {
class CoolCommand;
class bText;
class ctlFlip;
class ctlToolBox;
} // namespace controls

namespace net {

// The picture test window: brightness and contrast of "ziegel4.jpg" through byte tables, and
// samples of the program's own controls. Nothing in the program opens it.
class Form2 : public QWidget {
    Q_OBJECT
public:
    // bildPfad: the picture to load (the working folder's "ziegel4.jpg").
    explicit Form2(const QString& bildPfad = bildtesttext::Bilddatei, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll1 = nullptr;   // brightness
    QScrollBar* HScroll2 = nullptr;   // contrast
    QLabel* Picture1 = nullptr;       // as loaded
    QLabel* Picture2 = nullptr;       // after the brightness table
    QLabel* Picture3 = nullptr;       // after brightness and contrast
    QLabel* Picture4 = nullptr;       // empty
    QWidget* Picture5 = nullptr;      // holds the three sample panels
    std::array<controls::ctlToolBox*, 3> cx{};
    controls::ctlFlip* ctlFlip1 = nullptr;
    controls::bText* bText1 = nullptr;
    controls::CoolCommand* CoolCommand1 = nullptr;
    QTreeWidget* ListView1 = nullptr;

    Bildtest& logik() { return logik_; }
    // Shows the three pictures and the caption of the logic.
    void zeige();

private:
    Bildtest logik_;
};

} // namespace net

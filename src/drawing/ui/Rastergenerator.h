#pragma once
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// The window "Rastergenerator": draws square background tiles with a large and a small dotted
// raster and writes a series of 20 per button into the working folder (drawing/Rastergenerator.h).
class Rastergenerator : public QWidget {
    Q_OBJECT
public:
    explicit Rastergenerator(QWidget* parent = nullptr);

    void Command1_Click();   // "JPG erzeugen": horizontal and vertical rasters
    void Command2_Click();   // "Command2": diagonal rasters

    QLineEdit* Text1 = nullptr;   // file name stem
    QLineEdit* Text2 = nullptr;   // "Pixel Breite/Hoch"
    QLineEdit* Text3 = nullptr;   // "Raster groß"
    QLineEdit* Text4 = nullptr;   // "Raster klein"
    QLineEdit* Text5 = nullptr;   // "Farben": background
    QLineEdit* Text6 = nullptr;   //           large raster
    QLineEdit* Text7 = nullptr;   //           small raster
    QComboBox* Combo1 = nullptr;  // dot pitch of the large raster
    QComboBox* Combo2 = nullptr;  // dot pitch of the small raster
    QLabel* Picture1 = nullptr;   // the tile being drawn
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    // Folder of the tiles; empty: the working folder.
    QString ordner;

private:
    void serie(bool diagonal);
};

// Shows the one window of the raster generator (created on first use).
void zeigRastergenerator(QWidget* eltern);

} // namespace app

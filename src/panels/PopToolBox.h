#pragma once
#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;

namespace panels {

// popToolBox: the component list beside a toolbox cell, a small frameless modal window. Its
// two buttons switch between the components of the cell's layer and every component; a click
// on a line chooses it, Escape chooses nothing. The choice is left in popToolAuswahl (the
// line, or -1).
class PopToolBox : public QDialog {
    Q_OBJECT
public:
    explicit PopToolBox(QWidget* parent = nullptr);
    // Shows the list beside the cell rectangle (screen pixels) and waits for the choice.
    static void zeige(const QRect& zelle, QWidget* parent);

    // Fills the list from the list store and sizes the window: as high as three tenths of the
    // screen, or as high as its lines when they are few.
    void laden();
    // Places the window at the cell's right edge (opening upwards near the screen's bottom).
    void platziere(const QRect& zelle);

    std::array<QPushButton*, 2> Command1{};   // "Diese Layer" (the layer's name), "Alle Elemente"
    QListWidget* List1 = nullptr;

    // Escape, or any close without a click on a line, chooses nothing.
    void done(int r) override;

private:
    QRect bildschirm() const;
};

} // namespace panels

#pragma once
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace app {

// The picture area of the outline editor: the picture at its natural size in a 2-pixel sunken
// frame, the outline painted over it from the point list. Coordinates are pixels of the picture.
class UmrissBild : public QWidget {
    Q_OBJECT
public:
    static constexpr int Rahmen = 2;
    explicit UmrissBild(QWidget* parent = nullptr);

    // The picture; an empty image gives an empty area of innen's size.
    void setzeBild(const QImage& bild, QSize innen = QSize(300, 200));
    const std::vector<QPoint>* punkte = nullptr;
    bool umrissZeigen = true;   // "Cls" hides the outline until the next change
    // The press point is on a marker square or a point number.
    bool aufMarker(QPoint bildPunkt) const;

signals:
    void gedrueckt(Qt::MouseButton knopf, QPoint bildPunkt, Qt::KeyboardModifiers mod);
    void gezogen(QPoint bildPunkt);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QImage bild_;
};

// "RegionEditor": draws the outline of the component RegionEditorBauteilNr over its picture
// and stores it into the component's RegionString on "&OK". With no component the picture
// comes from a file dialog and OK stores nothing.
class RegionEditorFenster : public QDialog {
    Q_OBJECT
public:
    explicit RegionEditorFenster(QWidget* parent = nullptr);

    UmrissBild* Picture1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Laden = nullptr;
    QPushButton* Cls = nullptr;
    QPushButton* PunktLoeschen = nullptr;
    QPushButton* PunktEinfuegen = nullptr;
    QPushButton* AllesLoeschen = nullptr;
    QPushButton* KreisSchliessen = nullptr;
    QPushButton* RahmenKnopf = nullptr;
    QPushButton* OK = nullptr;

    QString RegionBildPfad;
    std::vector<QPoint> Punkte;
    int32_t gegriffenerPunkt = 0;

    void Laden_Click();
    void Cls_Click();
    void PunktLoeschen_Click();
    void PunktEinfuegen_Click();
    void AllesLoeschen_Click();
    void KreisSchliessen_Click();
    void Rahmen_Click();
    void OK_Click();
    void druck(Qt::MouseButton knopf, QPoint p, Qt::KeyboardModifiers mod);
    void zug(QPoint p);
    // The region string of the area and the points.
    QString machString() const;
    int32_t suchpunkt(int32_t x, int32_t y);

private:
    void InitRegion();
    void neulist();
    void zeigen();
};

// Opens the outline editor: modal from the property editor, not modal from the menu.
void zeigRegionEditor(bool modal, QWidget* parent = nullptr);

} // namespace app

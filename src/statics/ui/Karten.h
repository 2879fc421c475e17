#pragma once
#include <QWidget>

class QLabel;

namespace statics {

class Zonenfinder;

// The place map Picture11: shows the picture the zone finder's logic draws ("Karte!") and
// hands the mouse to it in map units (longitude, latitude).
class Ortskarte : public QWidget {
    Q_OBJECT
public:
    Ortskarte(Zonenfinder& logik, QWidget* parent = nullptr);
    QLabel* Label8 = nullptr;   // the name of the place under the mouse
    // Shows the logic's hover label and pointer.
    void zeigeZustand(QPointF mausPixel);
protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
private:
    QPointF kartenPunkt(QPointF pixel) const;
    Zonenfinder& logik_;
    QPointF letzterPixel_;
};

// One zone map Picture1(k) (0 snow-load zones, 1 wind zones): its picture at its own size; a
// click picks the zone of the pixel's colour.
class Zonenkarte : public QWidget {
    Q_OBJECT
public:
    Zonenkarte(Zonenfinder& logik, int index, QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
private:
    Zonenfinder& logik_;
    int index_;
};

} // namespace statics

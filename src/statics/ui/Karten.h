#pragma once
#include <QImage>
#include <QWidget>

namespace statics {

class Zonenfinder;

// The place map Picture11: the places of the location database as dots at their coordinates.
class Ortskarte : public QWidget {
    Q_OBJECT
public:
    Ortskarte(Zonenfinder& logik, QWidget* parent = nullptr);
    // "Karte!": draws the map anew into its picture.
    void neuZeichnen();
    const QImage& bild() const { return bild_; }
protected:
    void paintEvent(QPaintEvent*) override;
private:
    Zonenfinder& logik_;
    QImage bild_;
};

// One zone map Picture1(k) (0 snow-load zones, 1 wind zones): the picture at its own size.
class Zonenkarte : public QWidget {
    Q_OBJECT
public:
    Zonenkarte(Zonenfinder& logik, int index, QWidget* parent = nullptr);
    const QImage& bild() const { return bild_; }
protected:
    void paintEvent(QPaintEvent*) override;
private:
    Zonenfinder& logik_;
    int index_;
    QImage bild_;
};

} // namespace statics

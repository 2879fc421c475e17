#pragma once
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

class QMimeData;

// Small controls of the main window: picture boxes, a fitted picture and the drop targets of
// the quick tool bar. The styler tells them apart by the dynamic property "tegrionTyp".

namespace app {

// A picture box: an opaque area with a back colour and an optional picture. It reports
// clicks, mouse moves, keys and size changes; it can draw the thin frame line of the bars.
class Bildfeld : public QFrame {
    Q_OBJECT
public:
    explicit Bildfeld(QWidget* parent = nullptr);

    void setzeHintergrund(const QColor& farbe);
    QColor hintergrund() const;
    void setzeBild(const QPixmap& bild);
    const QPixmap& bild() const { return bild_; }
    // The frame line in RGB(55, 55, 55) along the top and left edges, drawn on every paint.
    void setzeRahmenLinie(bool an);

signals:
    void geklickt();
    void mausBewegt();
    void tasteGedrueckt(int taste, int shift);
    void groesseGeaendert();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap bild_;
    bool rahmenLinie_ = false;
    bool gedrueckt_ = false;
};

// A picture shown whole in the label's size, keeping its proportions.
class Passbild : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setzeBild(const QPixmap& bild);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void zeige();
    QPixmap bild_;
};

// A label that reports clicks, and every mouse press with its button (1 left, 2 right,
// 4 middle) and shift state (platform::modifierCode).
class KlickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void geklickt();
    void gedrueckt(int button, int shift);
protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A square picture button of the quick tool bar: a click, or something dropped on it.
class IXKnopf : public QToolButton {
    Q_OBJECT
public:
    enum Quelle { AndereQuelle = 0, Toolzelle = 1, Bauteil = 2 };
    explicit IXKnopf(QWidget* parent = nullptr);
    static Quelle quelleVon(const QMimeData* daten);
signals:
    void abgelegt(int quelle);
protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The quick tool bar on the desk: a dark box that the user can drag about by its background.
class SchnellLeiste : public Bildfeld {
    Q_OBJECT
public:
    using Bildfeld::Bildfeld;
protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
private:
    bool zieht_ = false;
    QPoint griffPunkt_;
};

} // namespace app

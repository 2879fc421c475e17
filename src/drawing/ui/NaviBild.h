#pragma once
#include <QPointF>
#include <QWidget>

namespace drawing {

// Picture2, the overview navigator: paints the roof figure of the view model over the light
// yellow overview and hands its mouse events, in overview units (desk pixels), to the
// navigator's handlers (Navigator.h).
class NaviBild : public QWidget {
public:
    explicit NaviBild(QWidget* parent = nullptr);

    // Widget point to overview units: the whole overview stands for the visible desk.
    QPointF inEinheiten(QPointF p) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QSizeF einheiten() const;
};

} // namespace drawing

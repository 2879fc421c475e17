#pragma once
#include "controls/PropertyStore.h"
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <cstdint>
#include <map>

namespace controls {

// The picture holder: a non-visual object that holds the little pictures of the panel
// machinery (grip arrows of the bar holders, toggle pictures of the panels, the drag
// picture) and hands them out by number. The main window has one; the panels and bar
// holders keep a reference to it.
class Picholder : public QObject {
    Q_OBJECT
public:
    explicit Picholder(QObject* parent = nullptr);

    // Stored properties; none changes anything on screen.
    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t farbe);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t farbe);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool an);
    QFont Font() const { return font_; }
    void setFont(const QFont& font);
    int16_t BackStyle() const { return backStyle_; }
    void setBackStyle(int16_t wert);
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t wert);
    void Refresh() {}

    // The grip pictures: 0 to 3 grip strips (down, right, left, up), 4 to 7 the same in the
    // blink colour (held as 14 to 17), 8 the move symbol. A number without a picture gives
    // a null pixmap.
    QPixmap getPicture(int16_t i) const;
    // The toggle pictures: 0 and 9 light grey up/down, 2 light grey left/right, 3 dark grey
    // left/right, 5 dark grey up/down, any other number its own picture. A number without a
    // picture gives a null pixmap.
    QPixmap getToggle(int16_t i) const;
    // Where the move symbol (getPicture(8)) points.
    static constexpr QPoint BewegenHotSpot{8, 8};

    // Developer routine: shows "DUMP" and the number of pictures held, then writes each
    // picture as <name>_<index>.bmp into the current folder. Failing saves are skipped;
    // returns the number of files written.
    int dump();

    // The properties in the host's store (read with their defaults; written in their order,
    // each left out when it equals its default).
    void readProperties(const PropertyStore& store);
    void writeProperties(PropertyStore& store) const;

    // The held pictures by their array name ("image1", "ImgToggle") and index.
    const std::map<int, QPixmap>& image1() const { return image1_; }
    const std::map<int, QPixmap>& imgToggle() const { return imgToggle_; }

signals:
    // A stored property changed (its name), so the host saves the control again.
    void PropertyChanged(const QString& name);

private:
    QFont hostFont() const;

    int32_t backColor_ = 0;
    int32_t foreColor_ = 0;
    bool enabled_ = false;
    QFont font_;
    int16_t backStyle_ = 0;
    int16_t borderStyle_ = 0;
    // Read and written with the store only.
    QPixmap picture_;
    QPixmap getPictureBild_;

    std::map<int, QPixmap> image1_;
    std::map<int, QPixmap> imgToggle_;
};

} // namespace controls

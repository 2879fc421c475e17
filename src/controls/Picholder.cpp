/*
 * Draws a fixed set of small pictures in code and hands them out by number, next to a handful of
 * stored properties. The constructor paints them all once into two maps, using dreieck for most of
 * the arrow shapes; getPicture and getToggle then translate the requested number into a map key
 * and return an empty pixmap when there is none. The map keys are therefore a contract between the
 * constructor and the two lookups. The property setters announce each change through
 * PropertyChanged, while readProperties fills the fields silently. dump writes both maps out as
 * bitmap files.
 */
#include "Picholder.h"
#include "core/Hilfen.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <array>
#include <cstdlib>

namespace controls {

namespace {

// Which way a triangle points.
enum class Spitze { Unten, Rechts, Links, Oben };

struct Farbpaar {
    // The grip strips draw their double line in this colour too.
    QColor umriss;
    QColor fuellung;
};

const Farbpaar GriffDunkel{QColor(41, 41, 42), QColor(83, 83, 83)};
const Farbpaar GriffBlink{QColor(41, 41, 42), QColor(240, 170, 0)};
const Farbpaar ToggleHell{QColor(159, 159, 160), QColor(191, 191, 191)};
const Farbpaar ToggleDunkel{QColor(96, 96, 95), QColor(64, 64, 64)};
const Farbpaar ToggleSchwarz{QColor(0, 0, 8), QColor(255, 255, 255)};
const Farbpaar Golden{QColor(184, 134, 11), QColor(255, 204, 0)};

QImage leinwand(int w, int h, const QColor& grund = Qt::transparent)
{
    QImage bild(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the ground must be filled before anything is painted
    // on it.
    bild.fill(grund);
    return bild;
}

void punkt(QPainter& p, int x, int y, const QColor& c) { p.fillRect(x, y, 1, 1, c); }

// A triangle of `hoehe` rows whose base (2 × hoehe − 1 pixels) lies at `basis` (the row or
// column of the base) around `mitte`, pointing away from the base. Edge pixels take the
// outline colour, the inside the fill.
void dreieck(QPainter& p, Spitze spitze, int mitte, int basis, int hoehe, const Farbpaar& f)
{
    for (int v = 0; v < hoehe; ++v) {
        // Each row away from the base loses one pixel on both sides: with hoehe 5 the rows are 9,
        // 7, 5, 3 and 1 pixels wide, and the last one, the tip, is all outline.
        const int halb = hoehe - 1 - v;
        for (int u = -halb; u <= halb; ++u) {
            const bool rand = v == 0 || std::abs(u) == halb;
            const QColor& c = rand ? f.umriss : f.fuellung;
            switch (spitze) {
            case Spitze::Unten: punkt(p, mitte + u, basis + v, c); break;
            case Spitze::Oben: punkt(p, mitte + u, basis - v, c); break;
            case Spitze::Rechts: punkt(p, basis + v, mitte + u, c); break;
            case Spitze::Links: punkt(p, basis - v, mitte + u, c); break;
            }
        }
    }
}

// A grip strip: four triangles pointing away from a double line along one edge; 50 × 9
// across, 9 × 50 upright.
QPixmap griffStreifen(Spitze spitze, const Farbpaar& f)
{
    const bool quer = spitze == Spitze::Unten || spitze == Spitze::Oben;
    QImage bild = quer ? leinwand(50, 9) : leinwand(9, 50);
    QPainter p(&bild);
    // The double line on the side the arrows point away from; the triangles' bases on row or
    // column 4.
    const bool vorn = spitze == Spitze::Unten || spitze == Spitze::Rechts;
    // The lines take rows or columns 0 and 2, or 8 and 6 for the opposite direction. With the base
    // on 4 and five rows of triangle the tip ends on 8 or on 0, so the depth of 9 is used up
    // exactly.
    for (int linie : vorn ? std::array{0, 2} : std::array{8, 6}) {
        if (quer)
            p.fillRect(0, linie, 50, 1, f.umriss);
        else
            p.fillRect(linie, 0, 1, 50, f.umriss);
    }
    // Each base reaches 4 pixels to both sides, so the triangles cover 2 to 10, 14 to 22, 27 to 35
    // and 39 to 47, with two pixels free at either end of the strip.
    for (int mitte : {6, 18, 31, 43})
        dreieck(p, spitze, mitte, 4, 5, f);
    // The painter has to let go of the image before it is converted; otherwise it would still be
    // active on it.
    p.end();
    return QPixmap::fromImage(bild);
}

// 16 × 16: two triangles back to back around the middle, bases on row or column 6 and 9:
// up above down, or left beside right.
QPixmap togglePaar(bool aufAb, const Farbpaar& f)
{
    QImage bild = leinwand(16, 16);
    QPainter p(&bild);
    // The first triangle runs from 6 back to 2 and the second from 9 on to 13, which leaves 7 and
    // 8 clear between the two bases.
    dreieck(p, aufAb ? Spitze::Oben : Spitze::Links, 7, 6, 5, f);
    dreieck(p, aufAb ? Spitze::Unten : Spitze::Rechts, 7, 9, 5, f);
    p.end();
    return QPixmap::fromImage(bild);
}

// 16 × 16: two right-angled triangles split by the falling diagonal.
QPixmap toggleDiagonal(const Farbpaar& f)
{
    QImage bild = leinwand(16, 16);
    QPainter p(&bild);
    for (int y = 2; y <= 13; ++y) {
        for (int x = 2; x <= 13; ++x) {
            // Pixels with x + y = 15 are painted by neither branch and stay transparent as the
            // gap: (7, 7) is outline of the first triangle, (8, 8) of the second, and (7, 8) is
            // clear.
            if (x + y <= 14)
                punkt(p, x, y, (x == 2 || y == 2 || x + y == 14) ? f.umriss : f.fuellung);
            else if (x + y >= 16 && x >= 3 && y >= 3)
                punkt(p, x, y, (x == 13 || y == 13 || x + y == 16) ? f.umriss : f.fuellung);
        }
    }
    p.end();
    return QPixmap::fromImage(bild);
}

// Golden arrow heads on a white bitmap: left and right (11 × 10), up and down (10 × 11).
QPixmap goldeneSpitzen(bool quer)
{
    QImage bild = quer ? leinwand(11, 10, Qt::white) : leinwand(10, 11, Qt::white);
    QPainter p(&bild);
    if (quer) {
        // The heads fill columns 0 to 4 and 6 to 10, so column 5 stays white between them; they
        // use rows 0 to 8, which leaves the last row white as well.
        dreieck(p, Spitze::Links, 4, 4, 5, Golden);
        dreieck(p, Spitze::Rechts, 4, 6, 5, Golden);
    } else {
        dreieck(p, Spitze::Oben, 4, 4, 5, Golden);
        dreieck(p, Spitze::Unten, 4, 6, 5, Golden);
    }
    p.end();
    return QPixmap::fromImage(bild);
}

// 16 × 16: a small grey list, three bullets with their lines.
QPixmap listenSymbol()
{
    QImage bild = leinwand(16, 16);
    QPainter p(&bild);
    const QColor grau(128, 128, 128);
    for (int y : {3, 7, 11}) {
        p.fillRect(2, y, 2, 2, grau);
        p.fillRect(6, y, 8, 2, grau);
    }
    p.end();
    return QPixmap::fromImage(bild);
}

// 16 × 16: four arrows from the centre (8, 8) to the corners, black on a white rim.
QPixmap bewegenSymbol()
{
    QImage bild = leinwand(16, 16);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto pfeile = [&](const QColor& c, int breite) {
        // The square cap carries a stroke past its end points, so the wide white pass also
        // surrounds the ends of the black one. With end points at 2 and 14 the white reaches 1 and
        // 15, still inside the 16 pixels.
        p.setPen(QPen(c, breite, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPoint(2, 2), QPoint(14, 14));
        p.drawLine(QPoint(14, 2), QPoint(2, 14));
        // The heads: two short strokes along the edges at each corner.
        p.drawLine(QPoint(2, 2), QPoint(6, 2));
        p.drawLine(QPoint(2, 2), QPoint(2, 6));
        p.drawLine(QPoint(14, 2), QPoint(10, 2));
        p.drawLine(QPoint(14, 2), QPoint(14, 6));
        p.drawLine(QPoint(2, 14), QPoint(6, 14));
        p.drawLine(QPoint(2, 14), QPoint(2, 10));
        p.drawLine(QPoint(14, 14), QPoint(10, 14));
        p.drawLine(QPoint(14, 14), QPoint(14, 10));
    };
    // White has to come first: the thin black strokes then cover its middle and leave one pixel of
    // rim on each side. In the other order the white would hide the black.
    pfeile(Qt::white, 3);
    pfeile(Qt::black, 1);
    p.end();
    return QPixmap::fromImage(bild);
}

} // namespace

// hostFont asks parent(), which already works here because the QObject base is built before the
// members. The pixmaps need a running QGuiApplication, so no Picholder can be created before it,
// for instance as a global object.
Picholder::Picholder(QObject* parent) : QObject(parent), font_(hostFont())
{
    // Only the pictures the two lookups can hand out.
    image1_[0] = griffStreifen(Spitze::Unten, GriffDunkel);
    image1_[1] = griffStreifen(Spitze::Rechts, GriffDunkel);
    image1_[2] = griffStreifen(Spitze::Links, GriffDunkel);
    image1_[3] = griffStreifen(Spitze::Oben, GriffDunkel);
    image1_[8] = bewegenSymbol();
    // Keys 14 to 17 repeat the directions of 0 to 3 in the same order, so a caller gets the
    // blinking twin of strip n by asking getPicture for n + 4.
    image1_[14] = griffStreifen(Spitze::Unten, GriffBlink);
    image1_[15] = griffStreifen(Spitze::Rechts, GriffBlink);
    image1_[16] = griffStreifen(Spitze::Links, GriffBlink);
    image1_[17] = griffStreifen(Spitze::Oben, GriffBlink);

    imgToggle_[0] = togglePaar(true, ToggleDunkel);
    imgToggle_[1] = toggleDiagonal(ToggleDunkel);
    imgToggle_[2] = togglePaar(false, ToggleDunkel);
    imgToggle_[4] = togglePaar(true, ToggleSchwarz);
    imgToggle_[6] = goldeneSpitzen(true);
    imgToggle_[7] = listenSymbol();
    imgToggle_[8] = goldeneSpitzen(false);
    // Keys 10 to 12 hold the shapes of 0 to 2 in the light colours. getToggle refers to both
    // groups by key, so moving a picture here means changing its switch too.
    imgToggle_[10] = togglePaar(true, ToggleHell);
    imgToggle_[11] = toggleDiagonal(ToggleHell);
    imgToggle_[12] = togglePaar(false, ToggleHell);
}

QFont Picholder::hostFont() const
{
    // Without a parent, or with one that is no widget, the cast gives null and the application
    // font is used.
    if (auto* w = qobject_cast<QWidget*>(parent()))
        return w->font();
    return QApplication::font();
}

void Picholder::setBackColor(int32_t farbe)
{
    // As in the setters below, the field is set before the signal, so a slot already reads the new
    // value. There is no check for an equal value: a slot that sets the same property again would
    // trigger itself without end.
    backColor_ = farbe;
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void Picholder::setForeColor(int32_t farbe)
{
    foreColor_ = farbe;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void Picholder::setEnabled(bool an)
{
    enabled_ = an;
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void Picholder::setFont(const QFont& font)
{
    font_ = font;
    emit PropertyChanged(QStringLiteral("Font"));
}

void Picholder::setBackStyle(int16_t wert)
{
    backStyle_ = wert;
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void Picholder::setBorderStyle(int16_t wert)
{
    borderStyle_ = wert;
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

QPixmap Picholder::getPicture(int16_t i) const
{
    // Numbers 4 to 7 become keys 14 to 17; the others are looked up as they are, and one without a
    // picture, such as 9, gives an empty pixmap.
    const int j = (i >= 4 && i <= 7) ? i + 10 : i;
    const auto it = image1_.find(j);
    return it == image1_.end() ? QPixmap() : it->second;
}

QPixmap Picholder::getToggle(int16_t i) const
{
    int j = i;
    // The switch tests i and not j, so a number is translated only once: 3 gives key 2, the dark
    // sideways pair, and does not go on to 12 as a request for 2 does.
    switch (i) {
    case 0: j = 10; break;
    case 2: j = 12; break;
    case 3: j = 2; break;
    case 5: j = 0; break;
    case 9: j = 10; break;
    default: break;
    }
    const auto it = imgToggle_.find(j);
    return it == imgToggle_.end() ? QPixmap() : it->second;
}

int Picholder::dump()
{
    const int anzahl = static_cast<int>(image1_.size() + imgToggle_.size());
    // The message comes before any file is written and shows the number of pictures held, not of
    // files saved; with the constructor's 9 and 10 pictures it reads DUMP19.
    platform::ui().messageBox(QStringLiteral("DUMP") + QString::number(anzahl), platform::MsgButtons::Ok,
                              platform::MsgIcon::None, programmTitel(), 1);
    int geschrieben = 0;
    const auto schreibe = [&](const QString& name, const std::map<int, QPixmap>& bilder) {
        for (const auto& [index, bild] : bilder) {
            QByteArray bytes;
            QBuffer puffer(&bytes);
            puffer.open(QIODevice::WriteOnly);
            // The picture is encoded in memory first, so a failed encoding never reaches the disk.
            // A failure of either step only leaves that picture out of the count, and the loop
            // goes on.
            if (bild.toImage().save(&puffer, "BMP") &&
                platform::writeFileAtomic(name + QLatin1Char('_') + QString::number(index) + QStringLiteral(".bmp"), bytes))
                ++geschrieben;
        }
    };
    schreibe(QStringLiteral("image1"), image1_);
    schreibe(QStringLiteral("ImgToggle"), imgToggle_);
    return geschrieben;
}

void Picholder::readProperties(const PropertyStore& store)
{
    // A value that does not convert leaves the field as it was. The fields are set directly and
    // not through the setters, so loading does not report the properties as changed.
    if (auto v = alsLong(store.read(QStringLiteral("BackColor"), 0)))
        backColor_ = *v;
    if (auto v = alsLong(store.read(QStringLiteral("ForeColor"), 0)))
        foreColor_ = *v;
    if (auto v = alsBoolean(store.read(QStringLiteral("Enabled"), false)))
        enabled_ = *v;
    const QVariant font = store.read(QStringLiteral("Font"), hostFont());
    // The type is checked because value<QFont>() on a variant without a font would yield a default
    // font and overwrite the present one.
    if (font.metaType().id() == QMetaType::QFont)
        font_ = font.value<QFont>();
    if (auto v = alsInteger(store.read(QStringLiteral("BackStyle"), 0)))
        backStyle_ = *v;
    if (auto v = alsInteger(store.read(QStringLiteral("BorderStyle"), 0)))
        borderStyle_ = *v;
    // The pictures have no such check: a variant that holds no pixmap clears the field.
    picture_ = store.read(QStringLiteral("Picture")).value<QPixmap>();
    getPictureBild_ = store.read(QStringLiteral("getPicture")).value<QPixmap>();
}

void Picholder::writeProperties(PropertyStore& store) const
{
    // For the six plain properties the third argument matches the default readProperties passes
    // for the same key, so both lists have to change together. The font's default is worked out
    // anew on each call and follows the parent's current font.
    store.write(QStringLiteral("BackColor"), backColor_, 0);
    store.write(QStringLiteral("ForeColor"), foreColor_, 0);
    store.write(QStringLiteral("Enabled"), enabled_, false);
    store.write(QStringLiteral("Font"), font_, hostFont());
    store.write(QStringLiteral("BackStyle"), backStyle_, 0);
    store.write(QStringLiteral("BorderStyle"), borderStyle_, 0);
    store.write(QStringLiteral("Picture"), picture_, QVariant());
    store.write(QStringLiteral("getPicture"), getPictureBild_, QVariant());
}

} // namespace controls

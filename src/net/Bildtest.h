#pragma once
#include "drawing/Helligkeit.h"
#include <QImage>
#include <QString>
#include <cstdint>

// The picture test window Form2: brightness and contrast of a picture through a byte table
// over the pixel bytes of a 24-bit picture. The window shows the three pictures and the
// caption; this holds the values and the steps, so tests drive them without a window.
namespace net {

namespace bildtesttext {
inline const QString Bilddatei = QStringLiteral("ziegel4.jpg");
inline const QString Nur24Bit = QStringLiteral("Es werden nur 24-Bit Bitmaps unterstützt - das System hat:");
inline const QString NichtKorrekt =
    QStringLiteral("Eine korrekte Helligkeits- und Kontrastdarstellung ist so nicht möglich !");
inline const QString Versuchen = QStringLiteral("Versuchen?");
inline const QString Warnung = QStringLiteral("24bit Warnung erteilt");
} // namespace bildtesttext

// Bits per pixel of a picture as a bitmap would store it.
int bitsProPixel(const QImage& bild);

struct Bildtest {
    // Picture1 as loaded, Picture2 after brightness, Picture3 after brightness and contrast.
    QImage bild1, bild2, bild3;
    int HScroll1 = 0;   // brightness, 0..127
    int HScroll2 = 0;   // contrast, 0..127
    // The table of the last slider move (drawing/Helligkeit.h holds the formulas).
    drawing::Farbtabelle tabelle{};
    // The answer to "Versuchen?": 0 not asked, 1 no, 6 yes.
    int16_t antwort = 0;
    QString caption = QStringLiteral("Form2");

    // The three pictures from the file, as 24-bit pictures; a missing or unreadable file
    // leaves them empty.
    void lade(const QString& pfad);
    // The slider handlers; the brightness handler runs the contrast handler after it.
    void HScroll1_Change(int v);
    void HScroll2_Change(int v);
    // Maps every byte of the target through the table from the source's byte at the same
    // place. A target that is not 24-bit asks once whether to go on; after No nothing changes.
    // Source and target of different size or format leave the target as it is.
    void MakeBitmap(QImage& ziel, const QImage& quelle);
};

} // namespace net

#pragma once
#include <QImage>
#include <array>
#include <cstdint>

// Brightness and contrast of the background texture: a 256-entry table per change, applied
// to every colour channel of a picture.
namespace drawing {

using Farbtabelle = std::array<uint8_t, 256>;

// t(i) = min(255, i * (e^(lightness / 50) / 5 - 0.2)), rounded halves to even.
Farbtabelle helligkeitsTabelle(int lightness);
// t(i) = (i - 127) * (e^(kontrast / 30) / 20 - 0.05) + 127, clamped to 0..255, rounded.
Farbtabelle kontrastTabelle(int kontrast);
// The picture with each of its red, green and blue channels mapped through the table;
// transparency stays.
QImage wendeTabelleAn(const QImage& quelle, const Farbtabelle& tabelle);

// Writes into every byte of the target's rows (padding included) the table value of the
// source's byte at the same row and position; the target's size decides which bytes. Both
// pictures are taken as 24-bit (converted when they are not). A source smaller than the target
// changes nothing and is reported ("F:MakeBitmap:"); answers whether the target was written.
bool MakeBitmap(QImage& ziel, const QImage& quelle, const Farbtabelle& tabelle);

// A picture with an alpha channel keeps it and maps the colour channels; any other goes
// through MakeBitmap as a 24-bit picture.
QImage changeBrightness(const QImage& quelle, int lightness);
QImage changeKontrast(const QImage& quelle, int kontrast);

} // namespace drawing

#pragma once
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>

class QPainter;

// Pictures of the drawn roof: the picture saved under a name the user types, the preview
// picture that secondary roofs show, the thumbnail of the roof browser and the printout. A
// capture renders the desk scene's rectangle (DeskSzene), so no screen is read and covering
// windows never show. The files are BMP whatever their ".jpg" names say: the picture loader
// recognises the format by the content.
namespace drawing {

// The roof numbers and size the pictures need (installed by the window side).
struct DachbildDaten {
    int32_t projektListenNr = 0;   // leading number of the project list's text
    int32_t dachListenNr = 0;      // leading number of the roof list's text
    int32_t Projektnummer = 0;     // projekt.Projektnummer
    int32_t DachNummer = 0;        // dach.DachNummer
    int32_t DachXmm = 0;
    int32_t DachYmm = 0;
};

// The working print area: position and size as fractions of the page's inner width and height;
// size is the default area's share of the largest one in per cent (the printer dialog's field).
struct Druckbereich {
    float xvon = 0;
    float yvon = 0;
    float xfaktor = 1;
    float yfaktor = 1;
    int32_t size = 0;
};

// Where PrintPictureFitPage paints a picture of the given size on a page of W x H pixels: a
// picture wider than the page fills the area's width from its top, a taller one fills its
// height, centred across. Empty for a picture without width or height.
QRectF druckRechteck(QSizeF bild, QSizeF seite, const Druckbereich& bereich);
// Paints the picture on the painter's page (seite: its inner size in pixels) into the area.
void PrintPictureFitPage(QPainter& drucker, QSizeF seite, const QImage& bild, const Druckbereich& bereich);

// The picture encoded in memory ("BMP", "JPG", ...); empty when it is empty or cannot be encoded.
QByteArray bildBytes(const QImage& bild, const char* format, int qualitaet = -1);
// The picture as BMP bytes, written atomically; false with the reason when the file was not
// written (the old one stays).
bool schreibeBmp(const QString& pfad, const QImage& bild, QString* fehler = nullptr);

// Captures the desk rectangle (x0, y0)-(x1, y1) (desk pixels, cut to the desk) into PTemp
// ("CAPTURE_PDESK") and answers the picture; null, with an "F:DoCaptureWindow" line, when there
// was nothing to capture.
QImage nimmAuf(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// nimmAuf, then uses the picture: "SAVE" writes it to param, "PRINT" prints it through
// dachbild.drucken. Answers false when there was nothing to capture or the file or print failed
// ("F:DoCaptureWindow" line).
bool DoCaptureWindow(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const QString& zweck, const QString& param);

// PTemp holds a capture, not a component picture: the next rendering loads its own again.
void vergissAufnahme();

// The roof area on the desk as a file.
bool speichereDachbereich(const QString& pfad);

// "Dach als Bild speichern": asks for a plain file name and writes pictures\<name>.jpg.
void m_dach_bildspeichern_Click();
// The preview picture pictures\pro<P>_dach<D>.jpg of the current roof.
void m_dach_autobildspeichern();
// The thumbnail projekte\pro<P>\dach<D>.jpg, 300 pixels wide.
void savedachbild();

// Thumbnail width in pixels.
inline constexpr int DaumenBreite = 300;

} // namespace drawing

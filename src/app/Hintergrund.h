#pragma once
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <array>
#include <cstdint>

namespace app {

class MDIForm1;

// A background tile: its file in the data folder's "settings" and the lightness and contrast
// it is shown with.
struct Kachel {
    const char* datei;
    int lightness;
    int kontrast;
};
const std::array<Kachel, 4>& kachelTabelle();

// The step in pixels at which a tile picture of the given pixel size is repeated: its size in
// HIMETRIC (at twipsProPixel twips per pixel) / twips per pixel / 2, rounded.
QSize kachelSchritt(QSize pixel, int twipsProPixelX, int twipsProPixelY);
// A picture of the given size filled with copies of the tile, each drawn in the tile step.
QPixmap kachelLogoPicture(const QImage& kachel, QSize ziel, int twipsProPixelX, int twipsProPixelY);

// The tiled background of the desk and the bars, and the colour swatches of the panel
// "Einstellungen Farbe/Toolbox". Installs the window's services Kacheln and
// machHintergruende while it exists.
class Hintergrund : public QObject {
    Q_OBJECT
public:
    explicit Hintergrund(MDIForm1& w);
    ~Hintergrund() override;

    // Gives swatch i the grey of the palette and stores it in Farbpalette.
    void farbtest();
    // Applies tile i (0..3); an unknown index or a missing file leaves the background.
    void Kacheln(int i);
    // Rebuilds the background from the loaded tile with lightness and contrast.
    void machHintergruende(int lightness, int kontrast);

    // The tile in its stages: as loaded, after the brightness, after the contrast change.
    std::array<QImage, 3> wabe;
    // The screen-sized tiled picture that the desk and the bars share.
    QPixmap KachelContainer;
    // Tiling runs since start and their summed duration in ms.
    int32_t KachelnAnzahl = 0;
    int64_t KachelnDauer = 0;

private:
    MDIForm1& w_;
};

} // namespace app

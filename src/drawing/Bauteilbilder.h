#pragma once
#include "core/Bauteil.h"
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The component images of the desk and the picture buffers, as plain values: the window side
// (drawing/ui) shows each image as one scene item and follows every change through
// `bildGeaendert`. Tests read the images here or the scene items.
namespace drawing {

// One image pBauteil(i): where it stands on the desk (pixels), its picture, visibility and
// stacking (higher z in front).
struct BauteilBild {
    bool geladen = false;
    QString tag;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool sichtbar = false;
    int64_t z = 0;
    QImage bild;
};

// One entry of the buffer table. Besides the identifier and the parameter text the key holds
// the picture name, the secondary-roof number and the tiling flag: two components with equal
// Id and size may still look different.
struct PufferEintrag {
    QString Id;
    int32_t PNr = 0;
    QString Para;
    uint8_t Status = 0;
    QString Bildname;
    int32_t NebendachNummer = 0;
    int16_t Kacheln = 0;
};

struct Bilder {
    std::vector<BauteilBild> pBauteil = std::vector<BauteilBild>(1);
    int64_t zZaehler = 0;
    // Counts down below every image for "nach hinten".
    int64_t zUntenZaehler = 0;

    // Buffer table: slot 0 is never used.
    std::vector<PufferEintrag> PufferListe = std::vector<PufferEintrag>(1);
    int32_t PufferZahl = 0;
    int32_t PufferTreffer = 0;
    PufferEintrag PufferSuche;
    std::vector<QImage> pPuffer = std::vector<QImage>(1);

    // Source picture last loaded (PTemp) and its name.
    QImage PTemp;
    QString PTempBild;
    bool PTempGeladen = false;

    QString AnzeigeParameter;
    float letzterMassstab = 0;
    // Project and roof of the last full redraw, compared as a pair.
    std::pair<int32_t, int32_t> letzterDachSchluessel{0, 0};
    int16_t deskVerdeckt = 0;
    int16_t deskSichtbarBeimZeichnen = 0;
    // The desk shows no changes until a redraw or hiding pass ends.
    bool deskEingefroren = false;
    // False from hiding every image (hideBauteile) until a drawing pass shows the roof again: a
    // roof loaded without drawing it leaves the desk without it, and a picture taken of the
    // desk then would hold the background alone.
    bool dachGezeigt = true;
    RECTL SichtRect;

    // The window side follows the images: called after image i changed (-1: all of them).
    std::function<void(int32_t)> bildGeaendert;
    // Called when the desk is unfrozen: a window side that gathered the changes of a frozen
    // pass brings them in line once.
    std::function<void()> aufgetaut;
};

// ---- picture buffers ------------------------------------------------------------------------

int32_t suchePuffer(const PufferEintrag& key);
int32_t neuerPuffer(PufferEintrag& key);
void loeschePuffer(int alles);
QStringList zeigPufferListe();

// ---- component images --------------------------------------------------------------------

void loadpbauteil(int32_t n);
void hideBauteile();
void loescheBauteile();
void versteckeBild(int32_t i);
void bildNachVorn(int32_t i);
// bildNachVorn for each image of folge in turn.
void bilderNachVorn(const std::vector<int32_t>& folge);
// Image i behind every other image.
void bildNachHinten(int32_t i);
// Puts image i (loaded first when needed) at the desk rectangle r (pixels) and shows it.
void platziereBild(int32_t i, const QRect& r);
void zeigBauteile();
void allesneu(int keinVollerExtraReset);
void bufferREIN();
void bufferRAUS();
// Removes the pictures of the images of components 1 to the count.
void bauteilBilderLeeren();
// Empties the buffers with their images and the pictures of the component images, then redraws.
void AllePufferReset();

// Colour value (red + 256 green + 65536 blue) of the group marker of group a.
int32_t gruppenMarkerFarbe(int32_t a);

// Whether image n / pixel rectangle r touches the desk.
bool checkvisible1(int32_t n);
bool rechteckImDesk(const RECTL& r);

// The display signature of component b's rendering.
int16_t renderSignatur(const Bauteil& b);

// The source picture of a component picture name through the picture loader (BildLader.h).
QImage ladeBauteilBildStandard(const QString& name);

// Renders component b into its image (see Bauteilbilder.cpp).
void zeigbauteil(int32_t b, int noBlue = 1, int ImmerneuCheck = 0);
// zeigbauteil as the drawing's own service (Dienste::zeigbauteil): a pass of zeigBauteile that
// finds it installed settles the components off the desk itself instead of calling it for each.
void zeigbauteilDienst(int32_t b, int noBlue, int ImmerneuCheck);

} // namespace drawing

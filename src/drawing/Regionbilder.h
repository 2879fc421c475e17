#pragma once
#include <QImage>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Region pictures: a shaped component (HasRegion 1) is shown not by its rectangular image but
// by a region picture of the same place and picture, cut to its shape's region. The parts of
// components on layers drawn above it are cut out, so they show and take clicks through the
// hole. Slots are reused: releasePicnr frees them all, suchFreiePicNr hands out the lowest free.
namespace drawing {

// One slot of the region pictures (regionPic): where it stands on the desk (pixels), the
// component's picture and the region in the picture's own pixels.
struct RegionBild {
    bool sichtbar = false;
    QString tag;   // the component's index as a number text
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    QImage bild;
    // false: shown as the whole rectangle (an outline that could not be scaled).
    bool mitRegion = false;
    QRegion region;
};

// The slot table: slots 1 .. RegionPicZahl (element 0 unused), RegionPicBauteil the component
// of each slot (0 free). The desk follows every change through regionBildGeaendert (slot, -1:
// all of them).
struct RegionBilder {
    std::vector<RegionBild> regionPic = std::vector<RegionBild>(1);
    std::vector<int32_t> RegionPicBauteil = std::vector<int32_t>(1);
    int32_t RegionPicZahl = 0;
    std::function<void(int32_t slot)> regionBildGeaendert;
};

// The lowest free slot; a new one when none is free.
int32_t suchFreiePicNr();
// Hides every region picture and frees every slot; the slots stay for reuse.
void releasePicnr();
// Builds and shows the region picture of component nr and hides its own image.
void machRegionpic(int32_t nr);
// releasePicnr, then a region picture for every live shaped component that was drawn on the
// desk and whose layer is on; clears RegionsNeu.
void updateRegions();

// What the heartbeat does with a pending RegionsNeu, at once: updateRegions, or, while the
// display option "keine Dreiecke" is on, releasePicnr. A picture of the desk taken before the
// heartbeat runs (right after a redraw) shows the shaped components in their shapes.
void regionenNachziehen();

// The component whose region picture takes the desk point p (desk pixels), -1 for none: the
// topmost shown slot whose region holds p.
int32_t regionBauteilBei(int32_t x, int32_t y);

} // namespace drawing

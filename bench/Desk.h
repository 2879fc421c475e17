#pragma once
#include "core/Bauteil.h"
#include "core/CoreState.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "editing/EditingState.h"
#include <QColor>
#include <QImage>
#include <QSize>

// The desk the append benchmarks start from, built in code.
namespace bench {

// 100 modules to a row on a desk of 1200 x 800 px at 100 mm per pixel: the first rows lie on
// the desk, the rest below it. All modules are alike.
inline Bauteil reihenModul(int i)
{
    Bauteil t;
    t.Id = QStringLiteral("Modul370");
    t.Bildname = QStringLiteral("modul");
    t.Layer = 8;
    t.PosX = (i % 100) * 1050;
    t.PosY = (i / 100) * 1750;
    t.Istbreite = 1000;
    t.Isthoehe = 1700;
    return t;
}

// An empty roof (the desk element only) with fresh images and buffers on that desk; every
// picture loads as a new image of the given size, form and colour.
inline void frischerDesk(QSize bildGroesse, QImage::Format form, QColor farbe)
{
    core::resetState();
    editing::resetState();
    drawing::resetState();
    drawing::fuelleLayerTabellen();
    auto& d = drawing::state().dienste;
    d.prot = [](const QString&) {};
    d.ladeBild = [bildGroesse, form, farbe](const QString&) {
        QImage bild(bildGroesse, form);
        bild.fill(farbe);
        return bild;
    };
    auto& a = drawing::state().ansicht;
    a.PDeskBreite = 1200;
    a.PDeskHoehe = 800;
    a.DeskBreite = 120000;
    a.machxy();
}

} // namespace bench

#pragma once
// The sample roof of the desk benchmarks.
#include "core/CoreState.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include <QHash>
#include <QImage>

namespace bench {

// A roof of n components, 100 to a row, on a desk of breite x hoehe px at 120 m across the
// desk (on 1200 x 800 px, 100 mm per pixel: the first 46 rows lie on the desk, 4 600
// components of 20 000, the rest below it). Most are
// modules of one kind; every seventh is a module of another kind and every eleventh a rail,
// each with its own picture, so the picture buffers also miss.
inline void baueDach(int n, int breite, int hoehe)
{
    core::resetState();
    drawing::resetState();
    drawing::fuelleLayerTabellen();
    auto& d = drawing::state().dienste;
    d.prot = [](const QString&) {};
    // The picture loader keeps what it loaded, as the program's does.
    d.ladeBild = [](const QString& name) {
        static QHash<QString, QImage> geladen;
        QImage& bild = geladen[name];
        if (bild.isNull()) {
            bild = QImage(100, 170, QImage::Format_RGB32);
            bild.fill(name == QLatin1String("modul")     ? Qt::darkBlue
                      : name == QLatin1String("schiene") ? Qt::gray
                                                         : Qt::black);
        }
        return bild;
    };
    auto& a = drawing::state().ansicht;
    a.PDeskBreite = breite;
    a.PDeskHoehe = hoehe;
    a.DeskBreite = 120000;
    a.NullpunktX = 0;
    a.NullpunktY = 0;
    a.machxy();
    auto& c = core::state();
    for (int i = 0; i < n; ++i) {
        Bauteil t;
        t.Id = QStringLiteral("Modul370");
        t.Bildname = QStringLiteral("modul");
        t.Layer = 8;
        t.Istbreite = 1000;
        t.Isthoehe = 1700;
        if (i % 11 == 5) {
            t.Id = QStringLiteral("Schiene40");
            t.Bildname = QStringLiteral("schiene");
            t.Layer = 4;
            t.Isthoehe = 40;
        } else if (i % 7 == 3) {
            t.Id = QStringLiteral("Modul410s");
            t.Bildname = QStringLiteral("modul_schwarz");
        }
        t.PosX = (i % 100) * 1050;
        t.PosY = (i / 100) * 1750;
        c.Bauteile.push_back(t);
    }
    c.AnzahlBauteile = n;
    c.pBauteilMax = n;
    for (int i = 1; i <= n; ++i)
        drawing::loadpbauteil(i);
}


} // namespace bench

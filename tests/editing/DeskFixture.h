#pragma once
#include "EditingFixture.h"
#include "core/Syntax.h"
#include "core/ZiehDaten.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/ui/DeskBedienung.h"
#include <QCoreApplication>
#include <QMimeData>
#include <memory>

// The desk at 20 mm a pixel from (-2000, -2000) mm, 1000 x 600 pixels, over a roof of
// 10 000 x 8 000 mm, with the scene's handlers installed and a small library: 1 desk picture
// (layer 0), 2 module 1000 x 1700, 3 rafter, 4 covering " S1", 5 rail (a mounting part).
// Raster 100 mm for positions, 10 for sizes; "Autokorrektur" on, no gap snapping. What editing
// asks of the window goes into the journal `log`.
class DeskTest : public EditingTest {
protected:
    enum : int32_t { Desk = 1, Modul = 2, Sparren = 3, Eindeckung = 4, Schiene = 5 };

    void SetUp() override
    {
        EditingTest::SetUp();
        auto& c = core::state();
        c.ToolBauteile = {Bauteil(), teil("DESK", "holz", layer::L_DESK, 20000, 10000),
                          teil("MOD250", "modul", layer::L_MODUL, 1000, 1700),
                          teil("SP1", "sparren", layer::L_SPARREN, 80, 6000),
                          teil("ZIEGEL", "ziegel", layer::L_EINDECKUNG, 500, 500),
                          teil("SCH1", "schiene", layer::L_MONT0, 3000, 40)};
        c.ToolBauteile[Eindeckung].Kategorie = QStringLiteral("ZI S1");
        c.AnzahlToolBauteile = 5;
        c.Bauteile[0] = teil("DESK", "holz", layer::L_DESK, 10000, 8000);
        auto& a = drawing::state().ansicht;
        a.mmProPixel = 20;
        a.PixelProMm = 0.05f;
        a.NullpunktX = -2000;
        a.NullpunktY = -2000;
        a.DachBreite = 10000;
        a.DachHoehe = 8000;
        a.PDeskBreite = 1000;
        a.PDeskHoehe = 600;
        for (int l = 0; l < layer::Anzahl; ++l)
            drawing::state().layer.LayerStatus[static_cast<size_t>(l)] = 1;
        core::optionen().setzeRasterX(QStringLiteral("100"));
        core::optionen().setzeRasterY(QStringLiteral("10"));
        core::optionen().setzeXCheck(7, 1);    // Autokorrektur
        core::optionen().setzeXCheck(12, 0);   // no gap snapping
        auto& d = editing::state().dienste;
        d.spielSound = [this](const QString& s) { log << "sound " + s; };
        d.zeigElement = [this](int32_t n) { log << QStringLiteral("element %1").arg(n); };
        d.setzeLed = [this](QPoint p, int32_t n) { log << QStringLiteral("marker %1 %2 %3").arg(p.x()).arg(p.y()).arg(n); };
        d.bewegeLed = [this](QPoint p) { log << QStringLiteral("led %1 %2").arg(p.x()).arg(p.y()); };
        d.letzteListenzeileWaehlen = [this] { log << "listenzeile"; };
        d.setzeDeskBild = [this](const QString& b) { log << "deskBild " + b; };
        editing::installiereDeskBedienung(szene);
    }

    // The proxy of a library component at the desk's scale, as the toolbox packs it.
    static std::unique_ptr<QMimeData> zelle(int32_t nr)
    {
        const Bauteil& t = core::state().ToolBauteile[static_cast<size_t>(nr)];
        const float ppm = 1.0f / drawing::state().ansicht.mmProPixel;
        const int32_t w = rundeBegrenzt(ppm * static_cast<float>(t.Breite));
        const int32_t h = rundeBegrenzt(ppm * static_cast<float>(t.Hoehe));
        auto d = std::make_unique<QMimeData>();
        d->setData(core::MimeToolzelle, core::toolzellenDaten({nr, 1, rundeBegrenzt(w / 2.0), rundeBegrenzt(h / 2.0), w, h}));
        return d;
    }

    // Drops daten on image index (-1 the bare desk) at desk point p and lets the drop run.
    void lege(int32_t index, QPointF p, const QMimeData* daten)
    {
        drawing::DeskZiehen z;
        z.index = index;
        z.desk = p;
        z.daten = daten;
        szene.ablegen(z);
        QCoreApplication::processEvents();
    }

    // Component k's image where the drawing puts it (20 mm a pixel from the zero point).
    QRect mitBild(int32_t k)
    {
        const auto& a = drawing::state().ansicht;
        const Bauteil& b = bt(k);
        const QRect r((b.PosX - a.NullpunktX) / 20, (b.PosY - a.NullpunktY) / 20, b.Istbreite / 20, b.Isthoehe / 20);
        drawing::platziereBild(k, r);
        return r;
    }

    int32_t anzahl() const { return core::state().AnzahlBauteile; }
    const editing::UndoEintrag& undo(int32_t k) const { return editing::state().UndoListe[static_cast<size_t>(k)]; }
    // The components of the undo entries of the kind.
    QList<int32_t> eintraege(int32_t art) const
    {
        QList<int32_t> n;
        for (int32_t k = 1; k <= editing::state().UndoAnzahl; ++k)
            if (undo(k).Art == art)
                n << undo(k).Nr;
        return n;
    }

    drawing::DeskSzene szene;
};

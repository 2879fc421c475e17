/*
 * Gives toolbox tests a known starting point in the program's global state. SetUp() clears the
 * modules, writes the pictures, fills the component list, derives the cell map from it and
 * installs the toolbox; only then does it hook in callbacks that write to the journal. A test then
 * acts on the toolbox and reads the outcome from the journal, the scripted user, the map or the
 * saved tool.def. Component list and map both count from 1, and their counters must match their
 * sizes. TearDown() resets the shared state, so nothing is carried into the next test.
 */
#pragma once
#include "common/TestSupport.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "library/LibraryState.h"
#include "library/ToolDef.h"
#include "library/ToolboxGitter.h"
#include "panels/PanelsState.h"
#include "panels/Toolbox.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// A library of six components in a scratch data folder, a toolbox map of one cell each (cell
// k shows component k + 1), 3 columns on a 230-pixel canvas, a scripted user, and services
// that write what the toolbox asked of windows into one journal.
class ToolboxTest : public ::testing::Test {
protected:
    // Library indices.
    enum : int32_t { Desk = 1, Sperr = 2, Modul = 3, Blech = 4, Ziegel = 5, Schiene = 6 };

    // The resets come first, because the later steps fill the very states they clear. The map is
    // built from the finished component list, so a component added in a test afterwards gets no
    // cell by itself.
    void SetUp() override
    {
        core::resetState();
        core::resetEinstellungen();
        core::resetProtokoll();
        core::optionen().reset();
        drawing::resetState();
        library::resetState();
        panels::resetState();
        project::resetState();
        core::einstellungen().NetzWerkPfad = scratch.path() + QStringLiteral("/");
        // "bauteile" takes the pictures from legeBild(), "settings" the tool.def that toolDef()
        // names.
        QDir().mkpath(scratch.file(QStringLiteral("bauteile")));
        QDir().mkpath(scratch.file(QStringLiteral("settings")));
        legeBild(QStringLiteral("desk"), einfarbig(40, 40, QColor(0, 160, 0)));
        legeBild(QStringLiteral("sperr"), einfarbig(40, 40, QColor(200, 0, 0)));
        // 100 by 170 pixels has the same proportions as the module's 1000 by 1700 set below.
        legeBild(QStringLiteral("modul"), einfarbig(100, 170, QColor(0, 0, 200)));
        legeBild(QStringLiteral("trapez"), einfarbig(50, 50, QColor(90, 90, 90)));
        legeBild(QStringLiteral("ziegel"), einfarbig(20, 10, QColor(230, 120, 0)));

        auto& tool = core::state().ToolBauteile;
        // Slot 0 is an empty placeholder, so the first push_back lands at index 1. The order of
        // the calls must follow the enum above, or names such as Modul would point at another
        // component.
        tool.assign(1, Bauteil());
        tool.push_back(bauteil("desk", "Raster", layer::L_DESK, "desk"));
        tool.push_back(bauteil("Sperrflaeche", "Sperrfläche", layer::L_SPERR, "sperr"));
        Bauteil m = bauteil("Modul250", "Modul 250", layer::L_MODUL, "modul");
        m.Kategorie = QStringLiteral("R1MODULE");
        m.Breite = m.Istbreite = 1000;
        m.Hoehe = m.Isthoehe = 1700;
        m.Leistung = 250;
        tool.push_back(m);
        // Trapezblech and Ziegel share the layer and the Kacheln value; only this one has a
        // Kategorie, which lets a test tell the two apart.
        Bauteil b = bauteil("Trapezblech", "Trapezblech", layer::L_EINDECKUNG, "trapez");
        b.Kategorie = QStringLiteral("DECKS1");
        b.Kacheln = 1;
        tool.push_back(b);
        Bauteil z = bauteil("Ziegel", "Ziegel", layer::L_EINDECKUNG, "ziegel");
        z.Kacheln = 1;
        tool.push_back(z);
        tool.push_back(bauteil("Schiene40", "Schiene", layer::L_MONT2, "sperr"));
        // The placeholder is not counted: seven entries give 6.
        core::state().AnzahlToolBauteile = static_cast<int32_t>(tool.size()) - 1;

        auto& lib = library::state();
        lib.ToolMap.assign(1, ToolRef());
        // Starts at 2, so Desk gets no cell. Cells 1 to 5 show components 2 to 6, and
        // AnzahlToolMap becomes 5.
        for (int32_t i = 2; i <= core::state().AnzahlToolBauteile; ++i)
            lib.ToolMap.push_back(ToolRef{tool[static_cast<size_t>(i)].Id, i, 0, 0});
        lib.AnzahlToolMap = static_cast<int32_t>(lib.ToolMap.size()) - 1;
        library::setzeToolSpalten(3, 230);
        panels::installiereToolbox();

        panels::ToolboxDienste& d = panels::state().toolbox.dienste;
        d.zelleNeu = [this](int32_t k) { log << QStringLiteral("zelleNeu %1").arg(k); };
        d.zeigLeistung = [this](int art, int32_t nr) { log << QStringLiteral("leistung %1 %2").arg(art).arg(nr); };
        d.setzeDeskBild = [this](const QString& b) { log << QStringLiteral("deskBild ") + b; };
        drawing::state().dienste.allesneu = [this](int) { log << QStringLiteral("allesneu"); };
        // A fixed result in place of a real composition, so a test can recognise the 333.
        drawing::state().komposition.trapez = [] { return std::pair<int32_t, int32_t>{333, 0}; };
        for (int l = 0; l < layer::Anzahl; ++l)
            core::optionen().setzeCLayer(l, 1);
    }
    // The callbacks set in SetUp() capture this fixture but sit in global state, so the panels and
    // drawing states must be reset before the object goes away.
    void TearDown() override
    {
        panels::resetState();
        library::resetState();
        drawing::resetState();
        core::optionen().reset();
        project::resetState();
        core::resetEinstellungen();
        core::resetState();
    }

    // Nominal and actual sizes start out equal at 1000; SetUp() overrides them where a component
    // differs. The texts are read as UTF-8 because names such as "Sperrfläche" hold umlauts.
    static Bauteil bauteil(const char* id, const char* name, int layerNr, const char* bild)
    {
        Bauteil b;
        b.Id = QString::fromUtf8(id);
        b.Name = QString::fromUtf8(name);
        b.Icontext = b.Name;
        b.Layer = static_cast<Int16>(layerNr);
        b.Bildname = QString::fromUtf8(bild);
        b.Breite = b.Istbreite = 1000;
        b.Hoehe = b.Isthoehe = 1000;
        return b;
    }
    static QImage einfarbig(int w, int h, QColor farbe)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(farbe);
        return img;
    }
    // A bitmap under the ".jpg" name: lossless, and the loader goes by content.
    void legeBild(const QString& name, const QImage& img)
    {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        // The format is named because a buffer has no file extension to derive it from.
        img.save(&buf, "BMP");
        testsupport::writeBytes(scratch.file(QStringLiteral("bauteile/") + name + QStringLiteral(".jpg")), bytes);
    }
    // SetUp() leaves the project state reset, so a test that needs an open project calls this
    // itself.
    void projektOffen()
    {
        project::state().projekt.Projektnummer = 3;
        project::state().dach.DachNummer = 1;
    }
    // The Ids of the cells in order.
    static QStringList zellenIds()
    {
        const auto& lib = library::state();
        QStringList ids;
        for (int32_t i = 1; i <= lib.AnzahlToolMap; ++i)
            ids.append(lib.ToolMap[static_cast<size_t>(i)].Id);
        return ids;
    }
    QString toolDef() const { return scratch.file(QStringLiteral("settings/tool.def")); }
    // One closing CRLF is cut off, so "a\r\nb\r\n" gives two lines and not a third, empty one. An
    // empty text gives an empty list, where split() would return one empty string.
    QStringList toolDefZeilen() const
    {
        QString text = QString::fromLatin1(testsupport::readBytes(toolDef()));
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }
    // The index is not checked: 1 to 6 are the components, 0 is the placeholder.
    Bauteil& tool(int32_t nr) { return core::state().ToolBauteile[static_cast<size_t>(nr)]; }
    panels::ToolboxZustand& tb() { return panels::state().toolbox; }

    testsupport::ScratchDir scratch;
    platform::ScopedScriptedUi ui;
    // Entries stand in the order of the calls, for example "zelleNeu 2", so a test can check the
    // sequence as well as the content.
    QStringList log;
};

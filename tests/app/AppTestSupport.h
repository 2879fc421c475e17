#pragma once
#include "app/Sounds.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "app/MDIForm1.h"
#include "app/PanelKnoepfe.h"
#include "controls/ControlsState.h"
#include "core/CoreState.h"
#include "core/EinstellungsDienste.h"
#include "core/OptionenModell.h"
#include "drawing/DrawingState.h"
#include "library/LibraryState.h"
#include "net/NetState.h"
#include "panels/PanelsState.h"
#include "project/ProjektDienste.h"
#include "core/Einstellungen.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "statics/StaticsState.h"
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace apptest {

// A press a test left without its release (QTest::mousePress alone) holds its button for the
// rest of the process: every later list viewer waits for the hand to rest and never rebuilds.
// Released as the hand would, on a widget of its own.
inline void lassMaustastenLos()
{
    const Qt::MouseButtons gehalten = QGuiApplication::mouseButtons() | QTestPrivate::qtestMouseButtons;
    if (gehalten == Qt::NoButton)
        return;
    QWidget irgendwo;
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
        if (gehalten.testFlag(b))
            QTest::mouseRelease(&irgendwo, b);
}

// Fresh shared state for every test of the main window.
inline void frisch()
{
    lassMaustastenLos();
    uibase::resetState();
    uibase::resetDienste();
    app::resetKlonDienste();
    controls::resetState();
    core::resetState();
    core::resetEinstellungen();
    core::resetEinstellungsDienste();
    core::optionen().reset();
    drawing::resetState();
    library::resetState();
    net::resetState();
    panels::resetState();
    project::resetState();
    project::resetDienste();
    statics::resetState();
    statics::resetDienste();
    // No sound reaches the audio system: the tests check which sound is asked for, not the
    // device, and a sample still loading when the test program ends can hang it.
    app::wavAbspieler() = {};
}

// Records which services the window called, in order, as "name(arguments)".
struct Aufzeichnung {
    QStringList aufrufe;
    int32_t AktBauteilNr = 0;
    int32_t PinselModus = 0;
    int32_t QuickInfoNr = 7;
    int32_t ToolSpalten = 3, ToolBreite = 0, ToolHoehe = 0, ToolAbstand = 2;
    QObject kontext;   // ends the signal connections with the recording

    void merke(const QString& s) { aufrufe.append(s); }
    void befehl(const char* name)
    {
        const QString n = QString::fromUtf8(name);
        uibase::dienste().befehle.insert(n, [this, n](int i) { merke(n + "(" + QString::number(i) + ")"); });
    }
    // Installs a recording stand-in for every service and menu command the tests use.
    void installiere()
    {
        uibase::Dienste& d = uibase::dienste();
        for (const char* n : {"m_bauteil_loeschen", "m_montageGruppenZaubern", "m_montageAlleGruppenMontieren",
                              "m_bauteil_maxverteilen", "m_bauteil_bearbeiten", "m_bauteil_zoomin", "m_zeiglast",
                              "m_dach_neuesdach", "m_dach_dachspeichern"})
            befehl(n);
        drawing::state().dienste.allesneu = [this](int i) { merke("allesneu(" + QString::number(i) + ")"); };
        d.closeAllFlips = [this](int i) { merke("closeAllFlips(" + QString::number(i) + ")"); };
        d.loeschePuffer = [this](int i) { merke("loeschePuffer(" + QString::number(i) + ")"); };
        d.bauteilBilderLeeren = [this] { merke("bauteilBilderLeeren"); };
        d.sizePicture2 = [this] { merke("sizePicture2"); };
        d.Kacheln = [this](int i) { merke("Kacheln(" + QString::number(i) + ")"); };
        core::einstellungsDienste().machHintergruende = [this](int h, int k) {
            merke("machHintergruende(" + QString::number(h) + "," + QString::number(k) + ")");
        };
        QObject::connect(&core::optionen(), &core::OptionenModell::xcheckGeaendert, &kontext, [this](int i, int v) {
            merke("XCheck(" + QString::number(i) + "," + QString::number(v) + ")");
        });
        d.AktBauteilNr = &AktBauteilNr;
        d.PinselModus = &PinselModus;
        d.QuickInfoNr = &QuickInfoNr;
        d.doUndo = [this](int32_t i) { merke("doUndo(" + QString::number(i) + ")"); };
        d.clickBauteil = [this](int32_t i) { merke("clickBauteil(" + QString::number(i) + ")"); };
        d.toolboxDelete = [this](int32_t z, int n) {
            merke("toolboxDelete(" + QString::number(z) + "," + QString::number(n) + ")");
        };
        d.dragToolZelle = [] { return 17; };
        d.ToolSpalten = &ToolSpalten;
        d.ToolBreite = &ToolBreite;
        d.ToolHoehe = &ToolHoehe;
        d.ToolAbstand = &ToolAbstand;
        d.machToolbar = [this](int i) { merke("machToolbar(" + QString::number(i) + ")"); };
        d.zeigFarbsetEditor = [this] { merke("zeigFarbsetEditor"); };
        d.zeigLeistung = [this](int art, int32_t nr) {
            merke("zeigLeistung(" + QString::number(art) + "," + QString::number(nr) + ")");
        };
        d.checkBlinkerei = [this] { merke("checkBlinkerei"); };
        d.generateTabs = [this] { merke("generateTabs"); };
        d.fListeReset = [this] { merke("fListeReset"); };
        d.Montage = [this](int a, int n) { merke("Montage(" + QString::number(a) + "," + QString::number(n) + ")"); };
        d.zeigElement = [this](int32_t n) { merke("zeigElement(" + QString::number(n) + ")"); };
        d.List2_Click = [this] { merke("List2_Click"); };
        d.machStatik = [this](int32_t g) { merke("machStatik(" + QString::number(g) + ")"); };
        d.CheckAreaX = [] { return QString(); };
    }
};

} // namespace apptest

#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace uibase {

// A rectangle whose right and bottom lie just outside the area.
struct Rechteck {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// The grey levels of the colour swatches 0 to 13 as colour values (&H00BBGGRR).
constexpr std::array<int32_t, 14> FarbpaletteStandard()
{
    constexpr int g[14] = {192, 152, 104, 90, 70, 56, 40, 24, 12, 1, 192, 90, 60, 30};
    std::array<int32_t, 14> p{};
    for (int i = 0; i < 14; ++i)
        p[i] = g[i] | (g[i] << 8) | (g[i] << 16);
    return p;
}

// The shared module-level state of the main window: one UI thread reads and changes it.
struct State {
    // The start-up allows layout once the window is on the screen; until then a resize
    // lays nothing out.
    int16_t LayoutErlaubt = 0;
    // Layout runs under way that hold the window-update lock, and the tick at the start of
    // the last one; the heartbeat frees a lock forgotten for more than 5000 ms.
    int32_t LayoutTiefe = 0;
    int64_t LayoutStartTick = 0;
    // The desk's area in pixels: 0, 0, width, height. The drawing clips against it.
    Rechteck DeskRect;
    // Share of the desk frame's height that the desk takes.
    float DeskHoehenFaktor = 1.0f;

    // Function key i acts only when its entry is 1: so only F1 acts.
    std::array<int16_t, 101> FTastenTabelle = [] {
        std::array<int16_t, 101> t{};
        for (int i = 1; i <= 100; ++i)
            t[i] = static_cast<int16_t>(i);
        return t;
    }();

    // The swatch colours and the scheme the form styler computed last:
    // 0 forms, frames, labels, check boxes; 1 text boxes; 2 combo and list boxes; 3 text;
    // 4 picture boxes.
    std::array<int32_t, 14> Farbpalette = FarbpaletteStandard();
    std::array<int32_t, 5> Formfarben{};

    // The main window while it exists: forms centre themselves in it.
    QWidget* Hauptfenster = nullptr;

    // Set by the exit command once the roof is saved: closing the window then does not run
    // the exit command again.
    int16_t BeendenLaeuft = 0;
    // Set while a zoom command of the wheel runs; further wheel turns are ignored meanwhile.
    int16_t zoomAktiv = 0;
    // Set by the STOP button of "Fadenkreuz"; the long runs poll it and clear it.
    int16_t StopGedrueckt = 0;

    // The current user's name, level and code live in core::einstellungen(): the settings file
    // sets them.

    // ---- Start-up and shut-down ----
    // Set once the unload steps of the main window have run.
    int16_t EntladenGelaufen = 0;
    int16_t MausradAktiv = 0;
    float WinVersion = 0.0f;
    // 1 from the splash window's load to its unload.
    int16_t SplashAktiv = 0;
    int16_t deskSichtbarBeimZeichnen = 0;
    QString DeskBild = QStringLiteral("desk");
    // Per-roof summary texts, 1-based (1..100).
    std::vector<QString> DachInfoTexte = std::vector<QString>(101);
    int16_t DachInfoTexteDa = 0;
    // The captions of the clone counters text2(0) (x) and text2(1) (y) in the panel "Klonen".
    std::array<QString, 2> text2{QStringLiteral(" 1"), QStringLiteral(" 1")};
    // The window shows a changed counter and the caption of the menu "m_bauteil_anzahl".
    std::function<void()> klonzaehlerGeaendert;
    int16_t TwipsProPixelX = 15;
    int16_t TwipsProPixelY = 15;
    int16_t StretchModus = 4;
    // The mounting-type texts of types 1..11 (index 0 unused), filled with the library.
    std::array<QString, 12> MontageTypText;
    std::array<QString, 12> MontageTypKurz;
    std::array<QString, 12> MontageTypArt;
};

State& state();
// Back to a fresh start (tests).
void resetState();

} // namespace uibase

#pragma once
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

namespace core {

// The display and editing options and the layer states that the main window's check boxes,
// raster boxes and background scroll bars show. The widgets are views of this model: they
// set values through it and follow its signals. Setting a value that differs from the
// current one runs the control's handler as a user's change would; setting the same value
// changes nothing.
class OptionenModell : public QObject {
    Q_OBJECT
public:
    static constexpr int XCheckMax = 17;          // highest index of the option boxes
    static constexpr int LayerAnzahl = 13;
    static constexpr int HelligkeitMin = 50, HelligkeitMax = 150;
    static constexpr int KontrastMin = 1, KontrastMax = 200;

    OptionenModell();

    // Back to the state of a fresh program start (tests); views are told with allesGeaendert.
    void reset();

    // --- option boxes XCheck(i) ---------------------------------------------------------
    // Whether option box i exists (0, 2, 4..14, 16, 17).
    static bool ois(int i);
    int xcheck(int i) const;                        // 0 for a box that does not exist
    bool istAn(int i) const { return xcheck(i) == 1; }
    // false (nothing changes) for a box that does not exist or a value other than 0 and 1.
    bool setzeXCheck(int i, int wert);
    // A click on the box's caption label: toggles the box.
    void klickXCheckLabel(int i);
    QString xcheckCaption(int i) const;
    QString xcheckTooltip(int i) const;
    bool xcheckSichtbar(int i) const;
    // Title of the side panel that holds the box: "Layer" or "Einstellungen 2".
    QString xcheckPanel(int i) const;

    // --- layer boxes CLayer(0..12): 0 off, 1 on, 2 locked --------------------------------
    int clayer(int i) const;
    // false for a layer outside 0..12 or a value outside 0..2.
    bool setzeCLayer(int i, int wert);
    // A click on the layer box's caption label: an unchecked box becomes 1, any other 0.
    void klickLayerLabel(int i);
    bool clayerAktiv(int i) const;
    void setzeCLayerAktiv(int i, bool aktiv);
    QString clayerCaption(int i) const;
    void setzeCLayerCaption(int i, const QString& caption);
    QString clayerTooltip(int i) const;

    // --- raster boxes (Text7 x, Text8 y): mm as text -------------------------------------
    QString rasterX() const { return rasterX_; }
    QString rasterY() const { return rasterY_; }
    void setzeRasterX(const QString& text);
    void setzeRasterY(const QString& text);

    // --- gap boxes TMass(0..3) of the panel "Rasterung": mm as text ------------------------
    // A changed text sets ModulLuftX, ModulLuftY, GruppenLuftX or GruppenLuftY of the
    // settings (index 0..3) to its leading number, rounded halves to even and held to the
    // Long range; an index outside 0..3 changes nothing.
    QString tmass(int i) const;
    void setzeTMass(int i, const QString& text);
    // The start-up: the four gaps of the settings as number texts into the boxes.
    void zeigeLuftInTMass();

    // --- background scroll bars (HScroll2 brightness, HScroll3 contrast) -----------------
    int helligkeit() const { return helligkeit_; }
    int kontrast() const { return kontrast_; }
    // false (nothing changes) outside the bar's range.
    bool setzeHelligkeit(int wert);
    bool setzeKontrast(int wert);

    // --- crosshair box CheckFDK ----------------------------------------------------------
    int checkFDK() const { return checkFDK_; }
    bool setzeCheckFDK(int wert);

    // Starts or stops the layer blinking after box 8 changed.
    void schalteBlinken();

    // Mirrors of three options, read by other parts instead of the boxes.
    int16_t nieRastern = 0;          // box 5
    int16_t cp10fix = 0;             // box 16
    int16_t ModuleFixeGroesse = 0;   // box 17
    // While set, a layer box's click only stores its state and does not redraw the layer.
    int16_t CLayerIgnorieren = 0;
    // Phase of the layer blinking: 0 = the next step switches layers 0..9 on.
    int16_t BlinkPhase = 0;

signals:
    void xcheckGeaendert(int i, int wert);
    void clayerGeaendert(int i, int wert);
    void clayerAktivGeaendert(int i, bool aktiv);
    void clayerCaptionGeaendert(int i, const QString& caption);
    void rasterGeaendert(const QString& x, const QString& y);
    void tmassGeaendert(int i, const QString& text);
    void hintergrundGeaendert(int helligkeit, int kontrast);
    void checkFDKGeaendert(int wert);
    void allesGeaendert();

private:
    void xcheckKlick(int i);
    void layerKlick(int i);
    void vollesNeuzeichnen();

    std::array<int, XCheckMax + 1> xcheck_{};
    std::array<int, LayerAnzahl> clayer_{};
    std::array<bool, LayerAnzahl> clayerAktiv_{};
    std::array<QString, LayerAnzahl> clayerCaption_;
    QString rasterX_, rasterY_;
    std::array<QString, 4> tmass_;
    int helligkeit_ = HelligkeitMin;
    int kontrast_ = KontrastMin;
    int checkFDK_ = 0;
};

// The one options model of the main window.
OptionenModell& optionen();

} // namespace core

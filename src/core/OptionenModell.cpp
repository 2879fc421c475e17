/*
 * Keeps the state of the option, layer, raster, gap, background and crosshair controls and passes
 * each change on. A setter refuses or ignores what is out of range, stops when the value is
 * already there, stores it and emits its signal; effects outside the model go through the
 * callbacks of einstellungsDienste() or into einstellungen(). Option and layer boxes have a
 * handler of their own (xcheckKlick, layerKlick) that runs after the signal. The stop on equal
 * values also ends the loop when a view writes back what a signal has just told it.
 */
#include "OptionenModell.h"
#include "EinstellungsDienste.h"
#include "Einstellungen.h"
#include "Protokoll.h"
#include "Syntax.h"

namespace core {

namespace {

// The fixed description of one option box. The texts are UTF-8 and are converted at each query; a
// null caption marks an index without a box.
struct XCheckDef {
    const char* caption;
    const char* tooltip;
    const char* panel;
    bool sichtbar;
    int anfang;   // state at program start as the form holds it
};

// The position in the table is the box number, so the empty rows at 1, 3 and 15 must stay to keep
// the later boxes in place. Null for such a gap and for an index outside 0..17, which lets the
// callers test both with one check.
const XCheckDef* xcheckDef(int i)
{
    static const XCheckDef defs[OptionenModell::XCheckMax + 1] = {
        {"Leistung", "", "Layer", true, 0},
        {nullptr, nullptr, nullptr, false, 0},
        {"Gruppen", "Selektiert man dieses Kästchen so werden die Module mit Gruppennummern beschriftet",
         "Layer", true, 0},
        {nullptr, nullptr, nullptr, false, 0},
        {"keine Dreiecke", "Wenn keine Dreiecke gerendert werden sollen aktiviert man dieses Kästchen",
         "Einstellungen 2", true, 0},
        {"nie rastern", "", "Einstellungen 2", true, 0},
        {"Zahlen", "Selektiert man dieses Kästchen so werden die Bauteile mit Nummern beschriftet",
         "Layer", true, 0},
        {"Autokorrektur", "Aktiviert: Bauteile dürfen nicht über Dachfläche ragen", "Einstellungen 2", true, 0},
        {"Blinken an/aus", "", "Einstellungen 2", true, 0},
        {"QuickInfo", "Hiermit wird ein Informationsfenster zu jedem Bauteil angezeigt", "Einstellungen 2", true, 0},
        {"keine Kommentare", "Will man keine Kommentare anzeigen,. so aktiviert man dieses Kästchen",
         "Einstellungen 2", true, 1},
        {"slow", "", "Einstellungen 2", false, 0},
        {"Ausrichten 'Luft'", "Abstand automatisch an Nachbar ausrichten", "Einstellungen 2", true, 1},
        {"kein Desk", "", "Einstellungen 2", true, 0},
        {"Check14", "", "Einstellungen 2", true, 0},
        {nullptr, nullptr, nullptr, false, 0},
        {"cp 10 fix", "", "Einstellungen 2", true, 0},
        {"Module fixe Größe", "", "Einstellungen 2", true, 0},
    };
    if (i < 0 || i > OptionenModell::XCheckMax || !defs[i].caption)
        return nullptr;
    return &defs[i];
}

struct LayerDef {
    const char* caption;
    const char* tooltip;
};

// Ordered by layer number like the boxes. The captions are starting values that setzeCLayerCaption
// may replace, while the tooltips are read from here at each query.
const LayerDef layerDefs[OptionenModell::LayerAnzahl] = {
    {"Grund 0", "Die virtuelle Grundfläche des Daches mit Millimetereinteilung"},
    {"Sparren 1", "Die Lage der Sparren und Pfetten"},
    {"Haken", "Die Lage mit den Montageelementen zwischen Balken und Schienen"},
    {"Eindeckung2", ""},
    {"Montage 3", "Die erste Schienenlage"},
    {"Montage 4", "Die zweite Schienenlage"},
    {"Nutz 5", "Die Lage der Nutzelemente wie Dachfenster"},
    {"Sperr 6", "Die Lage der Sperrelemente an welchen keine Module positioniert werden dürfen"},
    {"Module", "Die Lage der Solarmodule"},
    {"Lastflächen", "Die gedachte Lage in welcher die auf das Dach wirkenden Lasten dargestellt werden"},
    {"Montagelinie", "Bei Trapezdächern die Montagelinien welche Sparren oder Balken beim Ziegeldach entsprechen"},
    {"Klemmstücke", "Die Lage der Klemmstücke zwischen Solarmodulen und Schienen"},
    {"Schrauben", "Die Lage der Schrauben und Befestigungselemente"},
};

bool layerGueltig(int i) { return i >= 0 && i < OptionenModell::LayerAnzahl; }

} // namespace

OptionenModell::OptionenModell() { reset(); }

// Writes the fields directly instead of through the setters, so no handler runs and no service is
// called; views get the single allesGeaendert at the end. The settings (gaps, Fadenkreuz) keep
// their values. In the constructor the signal reaches nobody, as nothing can be connected yet.
void OptionenModell::reset()
{
    for (int i = 0; i <= XCheckMax; ++i) {
        const XCheckDef* d = xcheckDef(i);
        xcheck_[i] = d ? d->anfang : 0;
    }
    for (int i = 0; i < LayerAnzahl; ++i) {
        // Layer 9 starts off and the others on, the same state in which schalteBlinken leaves the
        // boxes when blinking stops.
        clayer_[i] = i == 9 ? 0 : 1;
        clayerAktiv_[i] = true;
        clayerCaption_[i] = QString::fromUtf8(layerDefs[i].caption);
    }
    rasterX_ = QStringLiteral("10");
    rasterY_ = QStringLiteral("10");
    tmass_.fill(QStringLiteral("50"));
    helligkeit_ = HelligkeitMin;
    kontrast_ = KontrastMin;
    checkFDK_ = 0;
    nieRastern = 0;
    cp10fix = 0;
    ModuleFixeGroesse = 0;
    CLayerIgnorieren = 0;
    BlinkPhase = 0;
    emit allesGeaendert();
}

bool OptionenModell::ois(int i) { return xcheckDef(i) != nullptr; }

int OptionenModell::xcheck(int i) const { return ois(i) ? xcheck_[i] : 0; }

QString OptionenModell::xcheckCaption(int i) const
{
    const XCheckDef* d = xcheckDef(i);
    return d ? QString::fromUtf8(d->caption) : QString();
}

QString OptionenModell::xcheckTooltip(int i) const
{
    const XCheckDef* d = xcheckDef(i);
    return d ? QString::fromUtf8(d->tooltip) : QString();
}

bool OptionenModell::xcheckSichtbar(int i) const
{
    const XCheckDef* d = xcheckDef(i);
    return d && d->sichtbar;
}

QString OptionenModell::xcheckPanel(int i) const
{
    const XCheckDef* d = xcheckDef(i);
    return d ? QString::fromUtf8(d->panel) : QString();
}

// True means that the box now holds wert, whether or not it had to change. The value is stored
// before the signal and the handler, since both may read the box again.
bool OptionenModell::setzeXCheck(int i, int wert)
{
    if (!ois(i) || (wert != 0 && wert != 1))
        return false;
    if (xcheck_[i] == wert)
        return true;
    xcheck_[i] = wert;
    emit xcheckGeaendert(i, wert);
    xcheckKlick(i);
    return true;
}

void OptionenModell::klickXCheckLabel(int i)
{
    if (!ois(i)) {
        schreibProt(QStringLiteral("F_:LXCheck_Click") + QStringLiteral(" Steuerelement ") +
                    QString::number(i) + QStringLiteral(" fehlt"));
        return;
    }
    // The flip by ^ 1 relies on the setter admitting just 0 and 1: 0 gives 1 and 1 gives 0.
    setzeXCheck(i, xcheck_[i] ^ 1);
}

void OptionenModell::vollesNeuzeichnen()
{
    if (auto& f = einstellungsDienste().allesneu)
        f(0);
}

// Carries out what a changed box means. It reads the stored value instead of taking it as a
// parameter, so if a receiver of the signal has set the box again, the latest state counts.
void OptionenModell::xcheckKlick(int i)
{
    const int wert = xcheck_[i];
    EinstellungsDienste& d = einstellungsDienste();
    switch (i) {
    case 0:
    case 2:
    case 6:
        // The labels of the components change: every picture is made anew.
        if (d.hideBauteile)
            d.hideBauteile();
        vollesNeuzeichnen();
        break;
    case 4:
    case 10:
        // Exactly one of the two runs: the full redraw is the fallback for when command13Click is
        // not installed.
        if (d.command13Click)
            d.command13Click();
        else
            vollesNeuzeichnen();
        break;
    case 5:
        // The mirror follows the box both ways, on and off. Writing the mirror directly would
        // leave the box and its views behind; the same holds for cp10fix and ModuleFixeGroesse
        // below.
        nieRastern = static_cast<int16_t>(wert);
        break;
    case 8:
        schalteBlinken();
        break;
    case 9:
        // Visible but off the desk until the mouse is over a component.
        if (d.quickInfo)
            d.quickInfo(wert == 1, -200, -200);
        break;
    case 13:
        vollesNeuzeichnen();
        break;
    case 16:
        cp10fix = static_cast<int16_t>(wert);
        break;
    case 17:
        ModuleFixeGroesse = static_cast<int16_t>(wert);
        break;
    default:
        // 7, 11, 12, 14: read when their readers run next.
        break;
    }
}

int OptionenModell::clayer(int i) const { return layerGueltig(i) ? clayer_[i] : 0; }

bool OptionenModell::setzeCLayer(int i, int wert)
{
    if (!layerGueltig(i) || wert < 0 || wert > 2)
        return false;
    if (clayer_[i] == wert)
        return true;
    clayer_[i] = wert;
    emit clayerGeaendert(i, wert);
    layerKlick(i);
    return true;
}

// An installed layerKlick service takes the change over entirely and is called even while
// CLayerIgnorieren is set; the flag holds back just the direct way through layerSichtbar. Mind the
// argument order: layerKlick takes the layer first, layerSichtbar the state first.
void OptionenModell::layerKlick(int i)
{
    EinstellungsDienste& d = einstellungsDienste();
    if (d.layerKlick) {
        d.layerKlick(i, clayer_[i]);
        return;
    }
    if (!CLayerIgnorieren && d.layerSichtbar)
        d.layerSichtbar(clayer_[i], i);
}

void OptionenModell::klickLayerLabel(int i)
{
    if (!layerGueltig(i))
        return;
    // A locked layer (2) goes to 0, not to 1, so a second click is needed to switch it on; a label
    // click cannot lock a layer.
    setzeCLayer(i, clayer_[i] == 0 ? 1 : 0);
}

bool OptionenModell::clayerAktiv(int i) const { return layerGueltig(i) && clayerAktiv_[i]; }

void OptionenModell::setzeCLayerAktiv(int i, bool aktiv)
{
    if (!layerGueltig(i) || clayerAktiv_[i] == aktiv)
        return;
    clayerAktiv_[i] = aktiv;
    emit clayerAktivGeaendert(i, aktiv);
}

QString OptionenModell::clayerCaption(int i) const { return layerGueltig(i) ? clayerCaption_[i] : QString(); }

void OptionenModell::setzeCLayerCaption(int i, const QString& caption)
{
    if (!layerGueltig(i) || clayerCaption_[i] == caption)
        return;
    clayerCaption_[i] = caption;
    emit clayerCaptionGeaendert(i, caption);
}

QString OptionenModell::clayerTooltip(int i) const
{
    return layerGueltig(i) ? QString::fromUtf8(layerDefs[i].tooltip) : QString();
}

void OptionenModell::setzeRasterX(const QString& text)
{
    if (rasterX_ == text)
        return;
    rasterX_ = text;
    emit rasterGeaendert(rasterX_, rasterY_);
}

void OptionenModell::setzeRasterY(const QString& text)
{
    if (rasterY_ == text)
        return;
    rasterY_ = text;
    emit rasterGeaendert(rasterX_, rasterY_);
}

QString OptionenModell::tmass(int i) const
{
    return i >= 0 && i < static_cast<int>(tmass_.size()) ? tmass_[static_cast<size_t>(i)] : QString();
}

// The comparison is on the text, not on its number, so another spelling of the same number is
// still stored and signalled. The setting is written before the signal, so receivers already find
// the new gap there.
void OptionenModell::setzeTMass(int i, const QString& text)
{
    if (i < 0 || i >= static_cast<int>(tmass_.size()) || tmass_[static_cast<size_t>(i)] == text)
        return;
    tmass_[static_cast<size_t>(i)] = text;
    Einstellungen& e = einstellungen();
    // The order must match the box index 0..3 and the list in zeigeLuftInTMass. Halves round to
    // even: 2.5 becomes 2 and 3.5 becomes 4.
    int32_t* const luft[4] = {&e.ModulLuftX, &e.ModulLuftY, &e.GruppenLuftX, &e.GruppenLuftY};
    *luft[i] = rundeBegrenzt(zahlWert(text));
    emit tmassGeaendert(i, text);
}

// The gaps are copied before the loop because each setzeTMass that changes a text writes its
// number back into the settings. A box that already shows the text is skipped without a signal.
void OptionenModell::zeigeLuftInTMass()
{
    const Einstellungen& e = einstellungen();
    const int32_t luft[4] = {e.ModulLuftX, e.ModulLuftY, e.GruppenLuftX, e.GruppenLuftY};
    for (int i = 0; i < 4; ++i)
        setzeTMass(i, zahlTextL(luft[i]));
}

// The service gets brightness and contrast together, as does the one in setzeKontrast, and runs
// before the signal, so the backgrounds are requested before the views hear of the change.
bool OptionenModell::setzeHelligkeit(int wert)
{
    if (wert < HelligkeitMin || wert > HelligkeitMax)
        return false;
    if (helligkeit_ == wert)
        return true;
    helligkeit_ = wert;
    if (auto& f = einstellungsDienste().machHintergruende)
        f(helligkeit_, kontrast_);
    emit hintergrundGeaendert(helligkeit_, kontrast_);
    return true;
}

bool OptionenModell::setzeKontrast(int wert)
{
    if (wert < KontrastMin || wert > KontrastMax)
        return false;
    if (kontrast_ == wert)
        return true;
    kontrast_ = wert;
    if (auto& f = einstellungsDienste().machHintergruende)
        f(helligkeit_, kontrast_);
    emit hintergrundGeaendert(helligkeit_, kontrast_);
    return true;
}

bool OptionenModell::setzeCheckFDK(int wert)
{
    if (wert != 0 && wert != 1)
        return false;
    if (checkFDK_ == wert)
        return true;
    // The signal goes out before Fadenkreuz is written, so a directly connected receiver should
    // use its argument, not the setting. fadenkreuzVerbergen comes last and finds the new value.
    checkFDK_ = wert;
    emit checkFDKGeaendert(wert);
    einstellungen().Fadenkreuz = wert;
    if (auto& f = einstellungsDienste().fadenkreuzVerbergen)
        f();
    return true;
}

// Called from xcheckKlick once box 8 holds its new state, which decides between start and stop.
// Both ways return to phase 0, so blinking begins with the step that switches layers on, which
// fits the modules being hidden at the start.
void OptionenModell::schalteBlinken()
{
    BlinkPhase = 0;
    if (xcheck_[8] == 1) {
        // The heartbeat blinks from here on; the modules start hidden.
        setzeCLayer(8, 0);
        return;
    }
    // While the flag is set, the changes below store and signal each box without a layerSichtbar
    // call from layerKlick. The earlier states are not restored: a layer that was off or locked
    // ends at 1 and active, except layer 9, which ends off.
    CLayerIgnorieren = 1;
    for (int i = 0; i < LayerAnzahl; ++i) {
        setzeCLayer(i, 1);
        setzeCLayerAktiv(i, true);
    }
    setzeCLayer(9, 0);
    CLayerIgnorieren = 0;
    // Called directly once the flag is cleared, a single time for the whole sweep instead of once
    // for each changed layer.
    if (auto& f = einstellungsDienste().layerSichtbar)
        f(0, 0);
}

// Made on the first call and kept until the program ends. As a QObject it belongs to the thread
// that makes this first call.
OptionenModell& optionen()
{
    static OptionenModell m;
    return m;
}

} // namespace core

#pragma once
#include "Auswahlliste.h"
#include "Montagerecord.h"
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mounting {

// Texts of the mounting-parameter dialog.
namespace montageneutext {
inline const QString Titel = QStringLiteral("Montageparameter");
inline const QString TypWaehlen = QStringLiteral("Bitte einen Montagetyp auswählen oder Abbrechen!");
inline const QString TeileFehlen = QStringLiteral("Es fehlen für diese Montagevariante passende Bauteile !");
inline const QString VarianteA = QStringLiteral("A:Normalsystem");
inline const QString VarianteB = QStringLiteral("B:KAMO System");
inline const QString DetailsBreit = QStringLiteral("<<");
inline const QString DetailsSchmal = QStringLiteral("><");
inline const QString KeineDatei = QStringLiteral("Es existiert keine Datei ");
inline const QString TypNichtAnwendbar = QStringLiteral("Dieser Montagetyp ist im gegebenen Fall nicht anwendbar !");
inline const QString VerbinderNichtAnwendbar =
    QStringLiteral("Dieser Verbindertyp ist im gegebenen Fall nicht anwendbar !");
} // namespace montageneutext

// One picture of the dialog's strips: its tag (type strip: the file name's part between "MO_"
// and the first "." after it, e.g. "3P"; connector strip: the hook's library index as in the
// list entries, ":" and its picture name), the picture (a file, or a component picture name),
// the caption and whether the caption is marked (bold and underlined).
struct BildZelle {
    QString tag;
    QString bild;
    QString titel;
    bool markiert = false;
};

// Whether a type picture file fits the roof and the offered types: the type number after
// "MO_", then "P" for a purlin roof or "S" for a rafter roof (upper case), and an entry of the
// type list with that number.
bool MontageartBildtypErlaubt(const QString& dateiname, const Auswahlliste& typen, int16_t pfetten);

// Where a picture of sw x sh pixels is drawn into the box w x h at the top of its cell: whole,
// centred, its proportions kept, positions and sizes rounded to whole pixels.
QRect bildRechteck(int32_t sw, int32_t sh, int32_t w, int32_t h);

// A list box with check boxes: one text and one check mark per item.
struct Haekchenliste {
    QStringList texte;
    QList<bool> an;

    int32_t anzahl() const { return static_cast<int32_t>(texte.size()); }
    void leeren();
    void hinzufuegen(const QString& text, bool haken);
    // One "1" (checked) or "0" per item, in list order.
    QString anAus() const;
};

// The mounting-parameter dialog "Montageparameter" without its window: the lists, boxes,
// captions and visibilities as plain values, the handlers as functions. It works on the
// request mounting::state().Montageparameter for the group of aktMontagerecord; the window
// shows these values, writes back what the user typed or ticked and forwards its clicks.
class MontageNeuLogik {
public:
    // What the dialog needs of its window; empty entries are skipped.
    struct Dienste {
        std::function<void()> formGestalten;        // colours, check-box captions, centring
    };

    MontageNeuLogik();
    MontageNeuLogik(const MontageNeuLogik&) = delete;
    MontageNeuLogik& operator=(const MontageNeuLogik&) = delete;

    Dienste dienste;

    Auswahlliste Combo1;   // mounting type
    Auswahlliste Combo2;   // rails of the upper layer
    Auswahlliste Combo3;   // rails of the lower layer
    Auswahlliste Combo4;   // roof hooks and connectors
    Auswahlliste Combo6;   // system variant
    QString combo1Tooltip;

    QString Label19 = QStringLiteral("-");   // the roof covering
    // Text1 .. Text11 by their number (5 and 6 are not used): lengths in mm as typed.
    std::array<QString, 12> Text{};
    bool Check2 = false;                     // "AUTO Justage 'Luft'"
    Haekchenliste List1;                     // the group's rafters or purlins
    Haekchenliste List2;                     // its second list
    // Which list the selection buttons act on: 1 (List1) or 2 (List2).
    int aktiveListe = 1;

    bool combo2Sichtbar = false;   // with its caption
    bool combo3Sichtbar = false;   // with its caption, Text4 and Text10
    bool list2Sichtbar = false;    // with its option button and caption

    int32_t breiteTwips = 17370;
    QString detailsText = QStringLiteral("Details");
    // The self-confirmation of an automatic run waits for its one tick.
    bool autoTimerAn = false;
    // Set by "Montage !" and "Abbruch": the window closes.
    bool geschlossen = false;
    bool listenGebaut() const { return listenGebaut_; }

    // Form load: pointer, styling, lists, the group's record, the rafter lists, the timer.
    void oeffnen();

    void initGrund();
    void initMontagetypen(int16_t alle);
    void initSchienen();
    void initHaken();
    void FillMontageKonfiguration();

    // The picture strips: the mounting types in the left area, the hooks and connectors of
    // Combo4 in the middle. Each rebuild counts up its stand, so the window reloads pictures.
    QList<BildZelle> typenZellen;
    QList<BildZelle> verbinderZellen;
    int32_t typenStand = 0;
    int32_t verbinderStand = 0;
    void typenGalerieNeu();
    void verbinderGalerieNeu();
    // Mark the captions of a type or of a hook's library index.
    void suchinp1(int32_t typ);
    void suchinp2(int32_t index);
    // A click on a picture chooses its list entry, or says that it does not fit.
    void selectMontagetyp(int32_t typ);
    void selectVerbindertyp(int32_t index);

    // The saved configurations: the "*.mko" names of the component folder, sorted without
    // regard to case (the file system's order is arbitrary), and the current one (-1: none).
    QStringList konfigurationen;
    int32_t aktKonfiguration = -1;
    void suchkonfigurationen();
    // "!": applies the first configuration whose name begins with "DEFAULT" and the chosen
    // type's number, or reports that there is none.
    void ladeStandardKonfiguration();
    // Applies the configuration file <component folder>\name to the lists and boxes: the file
    // is read by the run's own reader and what it names is shown in one order, whatever the
    // order of its lines (variant, type, rails, hook, boxes), so "Montage !" then confirms the
    // record an automatic run reads from the same file. A rail or hook the library lacks
    // leaves its list at "Auswahl..". The request is filled only by "Montage !".
    void LadeMontageKonfiguration(const QString& name);

    // "&Alle": every mounting type, also those that do not fit the roof.
    void alleTypen();
    // "Alle an" (1) and "Aus" (0) on the active list.
    void sparrenAnAus(int index);
    // "x-x-x" (0), "x--x--x" (1), "x---x---x" (2) on the active list.
    void sparrenMuster(int index);
    // "Details": narrows the dialog to the left areas or widens it again.
    void details();

    // A length box changed as a whole (typed and left, pasted, set): metres and a decimal
    // comma become millimetres.
    void laengeGeaendert(int box, const QString& text);

    // "Montage !": false when a check refused (a message was shown, the dialog stays open);
    // the request passes the run's own check (pruefeMontageauftrag) before the dialog closes.
    bool montage();
    // "Abbruch".
    void abbruch();
    // The one tick of the self-confirmation.
    void autoTimerTick();

private:
    void combo1Click();
    void combo6Click();
    void combo4Click();
    void fuelleSparrenliste(const QString& liste, const QString& anAus, Haekchenliste& ziel);
    Haekchenliste& aktive() { return aktiveListe == 2 ? List2 : List1; }

    // Shows the record in the lists and boxes; with gelesen only the fields the file named.
    void zeigeRecord(const Montagerecord& r, const Leseergebnis* gelesen);

    bool listenGebaut_ = false;
    // The description of the configuration applied last; "Montage !" hands it to the request.
    std::optional<QString> konfigurationsText_;
};

// The letter of the system variant at list position p (-1: none) of Combo6.
QString varianteZuPosition(int32_t p);

// The dialog's lists by roof, shared with the run without the dialog, so that both roads offer
// and take the same. The covering (Eindeckungsart) as the dialog names it: "Ziegel/Schieferdach",
// "Stockschrauben an Pfetten durch Trapez/Wellblech", "Blechschrauben an Trapezdach"; empty for
// an unknown one.
QString eindeckungText(int32_t eindeckungsart);
// The mounting types the dialog offers on a covering over rafters (pfetten 0) or purlins (1)
// for a system variant, in list order ("B" leaves out the insertion systems).
std::vector<int> angeboteneMontagetypen(int32_t eindeckungsart, int16_t pfetten, const QString& variante);
// The hooks and connectors the dialog offers on a covering for a system variant, in its order
// (tiles: "HBIB", then "HHAK"; hanger bolts: "HSTO"; trapezoid sheet: "HTRA" of every variant):
// the list is emptied and filled; an unknown covering leaves it as it was.
void fuelleHakenliste(Auswahlliste& liste, int32_t eindeckungsart, const QString& variante);

} // namespace mounting

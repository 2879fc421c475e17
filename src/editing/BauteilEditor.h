#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// The property editor of one placed component without its window: the 47 key and value rows,
// the take-over of one row into a working copy that is written straight through to Bauteile,
// the four size boxes, the fix-size box, undo to the state at loading, the outline buttons,
// OK with its undo entry, cancel, and the comparison list and show-alone of the same window.
// The window (app/EditorFenster) shows what this object holds and passes every user action on.
namespace editing {

// The 47 rows of component b: key and value, numbers with "." and a leading blank when not
// negative, the layer row with the layer's display name after the number.
QStringList editorZeilen(const Bauteil& b);

// "gewählt...": the key label before a row is chosen and after every reload.
inline const QString KeinSchluessel = QStringLiteral("gewählt...");

class BauteilEditor {
public:
    // Works on Bauteile(state().EditorBauteilNr). Remembers "Module fixe Größe" and loads.
    BauteilEditor();

    // Reloads the working copy and the original from Bauteile and rebuilds the rows.
    void laden();

    // What the window shows.
    QString titel() const { return titel_; }
    const QStringList& zeilen() const { return zeilen_; }
    const std::array<QString, 4>& boxen() const { return boxen_; }
    bool fixiert() const { return EditorBauteil.FixX != 0 && EditorBauteil.FixY != 0; }
    bool regionEntfernenSichtbar() const { return regionEntfernenSichtbar_; }
    QString regionText() const { return regionText_; }
    QString schluessel() const { return schluessel_; }
    QString wert() const { return wert_; }
    bool wertGeaendert() const { return wertGeaendert_; }
    QString nummerText() const { return nummerText_; }
    QString alleinText() const;
    bool alleinAnzeige() const { return alleinAnzeige_; }

    // Click on row zeile (0-based): key and value when the row has a colon.
    void waehleZeile(int zeile);
    // The user changed the value box.
    void setzeWert(const QString& text);
    // "ändern": the value box into the field of the chosen key. False when nothing was stored
    // (no key, a read-only row, or a value that breaks the row's rule: a number outside the
    // row's range, a text the component file cannot hold; the last is reported).
    bool aendern();
    // A size box (0 "Start X", 1 "Start Y", 2 "Ist-Breite mm", 3 "Ist-Höhe mm") was edited:
    // the text becomes millimetres and the first four rows follow. Returns the box text.
    QString setzeBox(int i, const QString& text);
    // "Größe des Bauteils fixieren" clicked by the user.
    void fixieren(bool an);
    // "rückgängig": the component as it was at the last loading.
    void rueckgaengig();
    // "Region entfernen".
    void regionEntfernen();
    // "Region editieren": marks the component shaped, runs the outline editor (modal), reloads.
    void regionEditieren(const std::function<void()>& umrissEditor);
    // "&OK": asks about an untaken value, moves with undo, new Id on a changed size, power or
    // weight, optionally carries the move over to the rest of the selection, redraws. False
    // (the window stays open, nothing moved) when a size box holds no length in its range or
    // the untaken value was refused; one message names every wrong box.
    bool ok();
    // "&Abbrechen": EditorBauteilNr becomes -1.
    void abbrechen();
    // Closing by any way: "Module fixe Größe" as it was; every picture shown again by the
    // drawing rule when one component was shown alone.
    void schliessen();

    // "Mit Bauteil Nr ...": asks for a number and returns the rows of that component (empty
    // when there is no such component).
    QStringList vergleiche();
    // The number box of show-alone.
    void setzeNummerText(const QString& text) { nummerText_ = text; }
    // Command7: shows only the component of the number box, or all again.
    void alleinUmschalten();

    Bauteil EditorBauteil;
    Bauteil OriginalBauteil;

private:
    int32_t nr() const;
    bool gueltig() const;
    void zurueckschreiben(bool rechteckNeu);
    void zeichneAlleNachRegel();

    QString titel_;
    QStringList zeilen_;
    std::array<QString, 4> boxen_;
    bool regionEntfernenSichtbar_ = false;
    QString regionText_ = QStringLiteral("Bauteil besitzt keine Region");
    QString schluessel_ = KeinSchluessel;
    QString wert_;
    bool wertGeaendert_ = false;
    bool wertAbgelehnt_ = false;   // the last take-over refused the value
    QString nummerText_;
    bool alleinAnzeige_ = false;
    int32_t alleinNr_ = 0;
    int16_t merkModuleFixeGroesse_ = 0;
};

} // namespace editing

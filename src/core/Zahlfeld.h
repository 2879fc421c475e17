#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// The rule every numeric entry box of a dialog follows before its value reaches a roof, a
// component or a data file: the text is a number in the box's form, within the box's range;
// otherwise the dialog stays open and shows a German message that names the box and the range.
namespace core {

// One numeric box: its caption as the window shows it, its range and its form.
struct Zahlfeld {
    QString name;
    double min = 0;
    double max = 0;
    // Whole numbers only ("12,5" is refused); otherwise a decimal sign is allowed.
    bool ganz = true;
    // The minimum itself is refused: "greater than min" (a size or spacing where 0 means nothing).
    bool minAusgeschlossen = false;
};

// What a box's text gave: the value, or the message when the text broke the rule.
struct Zahleingabe {
    double wert = 0;
    QString fehler;
    bool ok() const { return fehler.isEmpty(); }
    // The value as a whole-number field holds it (rounded; only meaningful when ok()).
    int32_t ganz() const;
    float single() const { return static_cast<float>(wert); }
};

// Reads text by the box's rule. Surrounding blanks do not count (boxes show " 12"); a sign may
// lead; the decimal sign is the German comma or the point the data-file forms show, at most
// one of them; no thousands separators, no exponent, no unit or other text after the number
// ("1:2", "12mm" and "1.000,5" are refused, not cut down to their leading number).
Zahleingabe pruefeZahlfeld(const Zahlfeld& feld, const QString& text);

// The message of a box that broke its rule, e.g. "Dachwinkel: Bitte eine Zahl von 0 bis 90
// eingeben !".
QString zahlfeldMeldung(const Zahlfeld& feld);

// Several messages as one message box shows them: one a line.
QString sammelMeldung(const QStringList& fehler);

} // namespace core

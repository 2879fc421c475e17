/*
 * Turns the text of a number field into a checked value or a German message that names the field
 * and its permitted range. pruefeZahlfeld has nurZahl read the text, tests the bounds and fills
 * either wert or fehler. An empty text, a stray character and a value out of range all end in the
 * same message. sammelMeldung joins the messages of several fields.
 */
#include "Zahlfeld.h"
#include "Syntax.h"
#include <cmath>
#include <limits>

namespace core {

namespace {

// A range bound as a text box shows it: no thousands separators, the German decimal comma.
QString grenzText(double v)
{
    // Six decimals at most, never the exponent form: 0.5 becomes "0.500000", then "0.5", then
    // "0,5"; 10 loses its bare point too.
    QString t = QString::number(v, 'f', 6);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// The number of a text that holds nothing but a signed decimal number; false otherwise.
bool nurZahl(const QString& text, bool ganz, double& wert)
{
    const QString t = text.trimmed();
    QString ascii;
    ascii.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ascii.append(t[i++]);
    bool ziffern = false;
    bool trenner = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ascii.append(c);
            ziffern = true;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !trenner) {
            trenner = true;
            ascii.append(QLatin1Char('.'));
        } else {
            return false;
        }
    }
    if (!ziffern)
        return false;
    bool ok = false;
    wert = ascii.toDouble(&ok);
    if (!ok || !std::isfinite(wert))
        wert = std::numeric_limits<double>::infinity();   // digits beyond any range
    // Judged by value, so "3,0" passes as a whole number and "3,5" does not.
    if (ganz && std::isfinite(wert) && wert != std::trunc(wert))
        return false;
    return true;
}

} // namespace

// Halves go to the even neighbour (2.5 gives 2), and a value beyond the int32_t range is held at
// its limit.
int32_t Zahleingabe::ganz() const { return rundeBegrenzt(wert); }

QString zahlfeldMeldung(const Zahlfeld& feld)
{
    const QString art = feld.ganz ? QStringLiteral("eine ganze Zahl") : QStringLiteral("eine Zahl");
    const QString bereich = feld.minAusgeschlossen
                                ? QStringLiteral("größer ") + grenzText(feld.min) + QStringLiteral(" und bis ") +
                                      grenzText(feld.max)
                                : QStringLiteral("von ") + grenzText(feld.min) + QStringLiteral(" bis ") +
                                      grenzText(feld.max);
    return feld.name + QStringLiteral(": Bitte ") + art + QLatin1Char(' ') + bereich + QStringLiteral(" eingeben !");
}

Zahleingabe pruefeZahlfeld(const Zahlfeld& feld, const QString& text)
{
    Zahleingabe e;
    double v = 0;
    // nurZahl must stand first, as it sets v for the tests after it.
    const bool imBereich = nurZahl(text, feld.ganz, v) && std::isfinite(v) &&
                           (feld.minAusgeschlossen ? v > feld.min : v >= feld.min) && v <= feld.max;
    if (!imBereich) {
        e.fehler = zahlfeldMeldung(feld);
        return e;
    }
    e.wert = v == 0 ? 0.0 : v;   // "-0" is 0
    return e;
}

QString sammelMeldung(const QStringList& fehler) { return fehler.join(QLatin1Char('\n')); }

} // namespace core

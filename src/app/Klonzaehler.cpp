/*
 * Keeps the two clone counts and their captions in step. The caption in uibase::state() is the
 * source: a press writes a new caption through setzeText2, and text2_Change turns it into
 * DoppelAnzahl, corrects the caption if it had to limit the count and then notifies
 * klonzaehlerGeaendert.
 */
#include "Klonzaehler.h"
#include "uibase/AppState.h"
#include "core/Syntax.h"
#include "editing/EditingState.h"

namespace app {

namespace {

bool gueltig(int index) { return index == 0 || index == 1; }

} // namespace

void setzeText2(int index, const QString& caption)
{
    if (!gueltig(index))
        return;
    uibase::state().text2[static_cast<size_t>(index)] = caption;
    text2_Change(index);
}

void text2_Change(int index)
{
    if (!gueltig(index))
        return;
    uibase::State& s = uibase::state();
    QString& caption = s.text2[static_cast<size_t>(index)];
    int16_t& anzahl = editing::state().DoppelAnzahl[static_cast<size_t>(index)];
    const double wert = rundeGerade(zahlWert(caption));
    // Counting down from 1 gives 0 and lands here, so 1 stays; 40000 would be held to 32767.
    if (wert < 1) {
        anzahl = 1;
        caption = QStringLiteral(" 1");
    } else {
        anzahl = wert > 32767 ? int16_t{32767} : static_cast<int16_t>(wert);
        // A count beyond the counter's range shows the count it was held to.
        if (wert > 32767)
            caption = zahlTextL(anzahl);
    }
    if (s.klonzaehlerGeaendert)
        s.klonzaehlerGeaendert();
}

void text2_MouseDown(int index, int button, int shift)
{
    if (!gueltig(index))
        return;
    const auto wert = [index] { return static_cast<int64_t>(rundeGerade(zahlWert(uibase::state().text2[static_cast<size_t>(index)]))); };
    if (button == 1 && shift == 0)
        setzeText2(index, QLatin1Char(' ') + QString::number(wert() + 1));
    // Shift sends a left press here too; the condition above excludes it, so one press moves the
    // count once.
    if (button == 2 || shift == 1)
        setzeText2(index, QLatin1Char(' ') + QString::number(wert() - 1));
}

QString anzahlMenueText()
{
    const auto& anzahl = editing::state().DoppelAnzahl;
    return QStringLiteral("Anzahl") + zahlTextL(anzahl[0]) + QLatin1Char('/') + zahlTextL(anzahl[1]);
}

} // namespace app

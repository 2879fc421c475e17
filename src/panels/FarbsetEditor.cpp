/*
 * Converts the panel colours to 21 texts and back, stores such texts as the FARBSET setting, and
 * gathers the developer listing of pictures and library components. farbsetFolge fixes the order
 * of the colours for both directions, three texts each in the order red, green, blue. The texts
 * reach the colours only through uebernimmFarbset; machFarbset2 stores them unchecked and changes
 * no colour.
 */
#include "FarbsetEditor.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Panelfarben.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include <algorithm>

namespace panels {

FarbsetTexte farbsetTexte(const core::Panelfarben& farben)
{
    FarbsetTexte t;
    // farbsetFolge is given a copy because farben is const here, while uebernimmFarbset writes
    // through the pointers it yields.
    core::Panelfarben kopie = farben;
    size_t k = 0;
    for (const core::PanelRGB* f : core::farbsetFolge(kopie))
        for (int16_t v : {f->rot, f->gruen, f->blau})
            t[k++] = QString::number(v);
    return t;
}

void machFarbset2(const FarbsetTexte& texte)
{
    QString s;
    for (const QString& t : texte)
        s += t + QLatin1Char('/');
    core::einstellungen().FARBSET = s;
}

void uebernimmFarbset(const FarbsetTexte& texte, core::Panelfarben& farben)
{
    // A component beyond a byte would make another colour of the set's RGB value: held to
    // the byte instead.
    const auto wert = [](const QString& t) {
        // "300" becomes 255, "-4" becomes 0 and "2.5" becomes 2.
        return static_cast<int16_t>(std::clamp(rundeBegrenzt(zahlWert(t)), 0, 255));
    };
    size_t k = 0;
    for (core::PanelRGB* f : core::farbsetFolge(farben)) {
        f->rot = wert(texte[k++]);
        f->gruen = wert(texte[k++]);
        f->blau = wert(texte[k++]);
    }
}

FarbsetTexte testFarbset()
{
    static const int werte[21] = {93, 81, 84, 31, 27, 28, 89, 69, 19, 251, 182, 0, 44, 44, 44, 66, 66, 66, 33, 33, 33};
    FarbsetTexte t;
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = QString::number(werte[i]);
    return t;
}

// Entries that differ in case alone keep the order they came in. Numbers compare as text: " 10
// ..." stands before " 2 ...".
void sortiereWieListe(QStringList& zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

EntwicklerListe entwicklerListe()
{
    EntwicklerListe l;
    const drawing::BildSpeicher& cache = drawing::state().bilder;
    // Pictures count from 1, so the last usable index is size - 1. The smaller limit wins if count
    // and array differ; an empty array gives -1 and the loop does not run.
    const int32_t bilder = std::min<int32_t>(cache.ImgZahl, static_cast<int32_t>(cache.ImgNames.size()) - 1);
    for (int32_t i = 1; i <= bilder; ++i)
        l.bilder << cache.ImgNames[i];
    sortiereWieListe(l.bilder);

    const core::State& cs = core::state();
    const int32_t teile = std::min<int32_t>(cs.AnzahlToolBauteile, static_cast<int32_t>(cs.ToolBauteile.size()) - 1);
    QStringList& zeilen = l.zeilen;
    for (int32_t i = 1; i <= teile; ++i) {
        const Bauteil& b = cs.ToolBauteile[static_cast<size_t>(i)];
        zeilen << zahlTextL(i) + QLatin1Char(' ') + b.Id + QLatin1Char(' ') + b.Kategorie + QLatin1Char(' ') +
                      b.Bildname;
    }
    sortiereWieListe(zeilen);
    // A repeat is found only next to its twin, so the list must be sorted first. Starting empty is
    // harmless, since each line begins with a number.
    QString vorige;
    for (const QString& z : zeilen) {
        if (z != vorige)
            l.bibliothek << z;
        vorige = z;
    }
    l.anzahlen = zahlTextL(l.bilder.size()) + QLatin1Char(' ') + zahlTextL(l.bibliothek.size());
    return l;
}

} // namespace panels

/*
 * Converts points and rectangles between a section of the roof and an image area, fits the overall
 * window to an aspect ratio, and collects component centre lines for the plan. Both directions
 * share one integer helper and merely swap the two ranges, so a round trip can differ by rounding.
 * The centre lists count from 1 and are sorted before duplicates are dropped.
 */
#include "PlanAbbildung.h"
#include "core/CoreState.h"
#include "core/Sortieren.h"
#include "core/Syntax.h"
#include <cmath>
#include <limits>
#include <optional>

namespace reports {

namespace {

// (v - von1) * (bis2 - von2) / (bis1 - von1) + von2, exact in 128 bits and rounded halves to
// even; nothing when the range is empty or the result leaves 32 bits.
std::optional<int32_t> abbilden(int32_t v, int32_t von1, int32_t bis1, int32_t von2, int32_t bis2)
{
    // Widened before subtracting, because the difference of two 32-bit values can itself overflow
    // 32 bits.
    const __int128 nenner = static_cast<__int128>(bis1) - von1;
    if (nenner == 0)
        return std::nullopt;
    __int128 zaehler = (static_cast<__int128>(v) - von1) * (static_cast<__int128>(bis2) - von2);
    // A positive divisor lets the remainder tests below work for reversed ranges too.
    __int128 n = nenner;
    if (n < 0) {
        n = -n;
        zaehler = -zaehler;
    }
    // Division truncates toward zero: -7 / 2 gives q -3, rest -1, which the floor step turns into
    // q -4, rest 1.
    __int128 q = zaehler / n;
    __int128 rest = zaehler % n;
    if (rest < 0) {   // floor division
        rest += n;
        --q;
    }
    // On a tie only an odd q moves up: 5 / 2 stays 2, 7 / 2 becomes 4. The parity is that of q
    // before von2 is added.
    if (2 * rest > n || (2 * rest == n && (q & 1) != 0))
        ++q;
    const __int128 r = q + von2;
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

} // namespace

void punktAufBild(const PlanPunkt& punkt, PlanPunkt& bild, const PlanAbbildung& a)
{
    // Each axis falls back to 0 on its own when its range is empty or the result does not fit.
    bild.x = abbilden(punkt.x, a.AusschnittMinX, a.AusschnittMaxX, a.BildMinX, a.BildMaxX).value_or(0);
    bild.y = abbilden(punkt.y, a.AusschnittMinY, a.AusschnittMaxY, a.BildMinY, a.BildMaxY).value_or(0);
}

void punktAufDach(const PlanPunkt& bild, PlanPunkt& punkt, const PlanAbbildung& a)
{
    punkt.x = abbilden(bild.x, a.BildMinX, a.BildMaxX, a.AusschnittMinX, a.AusschnittMaxX).value_or(0);
    punkt.y = abbilden(bild.y, a.BildMinY, a.BildMaxY, a.AusschnittMinY, a.AusschnittMaxY).value_or(0);
}

void rectAufBild(const RECTL& rechteck, RECTL& bildRechteck, const PlanAbbildung& a)
{
    PlanPunkt lo, ru;
    punktAufBild({rechteck.Left, rechteck.Top}, lo, a);
    punktAufBild({rechteck.Right, rechteck.Bottom}, ru, a);
    bildRechteck = RECTL{lo.x, lo.y, ru.x, ru.y};
}

void rectAufDach(const RECTL& bildRechteck, RECTL& rechteck, const PlanAbbildung& a)
{
    PlanPunkt lo, ru;
    punktAufDach({bildRechteck.Left, bildRechteck.Top}, lo, a);
    punktAufDach({bildRechteck.Right, bildRechteck.Bottom}, ru, a);
    rechteck = RECTL{lo.x, lo.y, ru.x, ru.y};
}

void setzeGesamtFenster(PlanAbbildung& a, int32_t dachX, int32_t dachY, float seitenForm)
{
    const double w = dachX;
    const double h = dachY;
    const double r = seitenForm;
    // The window keeps the roof's full extent on one axis and is centred on the other, so it may
    // start below 0: a 1000 x 500 roof with ratio 3 gives X from -250 to 1250.
    if (r >= w / h) {
        const double e = r * h / 2;
        a.GesamtMinY = 0;
        a.GesamtMaxY = dachY;
        a.GesamtMinX = rundePassend(w / 2 - e).value_or(0);
        a.GesamtMaxX = rundePassend(w / 2 + e).value_or(0);
    } else {
        const double e = w / r / 2;
        a.GesamtMinX = 0;
        a.GesamtMaxX = dachX;
        a.GesamtMinY = rundePassend(h / 2 - e).value_or(0);
        a.GesamtMaxY = rundePassend(h / 2 + e).value_or(0);
    }
}

int32_t planLinienDicke(int ziel, int16_t& dicke)
{
    int32_t breite = dicke;
    if (dicke <= 0) {
        dicke = 1;
        breite = 1;
    }
    // The cap affects only the returned width; dicke keeps its value, so ziel 2 with dicke 5
    // returns 3.
    if (ziel < 3 && breite > 3)
        breite = 3;
    return breite;
}

void sammleSchienenMitten(int32_t& anzahl1, QStringList& liste1, int32_t& anzahl2, QStringList& liste2,
                          int32_t gruppe)
{
    const auto& c = core::state();
    auto anhaengen = [](int32_t& anzahl, QStringList& liste, double wert) {
        ++anzahl;
        // Pads up to index anzahl, since element 0 is a placeholder.
        while (liste.size() < anzahl + 1)
            liste.append(QString());
        liste[anzahl] = zahlTextD(wert);
    };
    for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size()); ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        // Group 0 accepts components of every group.
        if (b.Loeschflag != 0 || (gruppe != 0 && b.MontageNummer != gruppe) || (b.Layer != 4 && b.Layer != 5))
            continue;
        if (b.Kategorie.contains(QStringLiteral("R1")))
            anhaengen(anzahl1, liste1, static_cast<double>(b.PosX) + static_cast<double>(b.Istbreite) / 2);
        else
            anhaengen(anzahl2, liste2, static_cast<double>(b.PosY) + static_cast<double>(b.Isthoehe) / 2);
    }
    // Sorting must come first, as entferneDoppelte compares neighbours only.
    if (anzahl1 > 1)
        sortiere(1, anzahl1, liste1, 3);
    if (anzahl2 > 1)
        sortiere(1, anzahl2, liste2, 3);
    entferneDoppelte(anzahl1, liste1);
    entferneDoppelte(anzahl2, liste2);
}

void entferneDoppelte(int32_t& anzahl, QStringList& liste)
{
    if (anzahl <= 0)
        return;
    QStringList behalten;
    behalten.append(QString());   // element 0 stays unused
    for (int32_t i = 1; i <= anzahl && i < liste.size(); ++i)
        if (i == 1 || liste[i] != liste[i - 1])
            behalten.append(liste[i]);
    const int32_t neu = static_cast<int32_t>(behalten.size()) - 1;
    // With nothing dropped the list stays untouched; otherwise entries beyond the old count go
    // too.
    if (neu == anzahl)
        return;
    liste = behalten;
    anzahl = neu;
}

} // namespace reports

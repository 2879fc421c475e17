/*
 * Gives component tests a richly filled Bauteil, a clean start and a way to look up protocol
 * lines. vollesBauteil(n) builds the same component for the same n, so a test can build it again
 * and compare it with what came back from a file. A StateGuard belongs at the top of a test,
 * before state or services are changed; protZeilen then finds the lines written since.
 */
#pragma once
#include "core/Bauteil.h"
#include "core/BauteilDienste.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include <QString>

namespace fixtures {

// A component with every field set to a value of its own, part sets, fixing data and line
// points included, and nothing the completion rules would change on reading.
inline Bauteil vollesBauteil(int n)
{
    Bauteil b;
    b.PVersion = 2;
    b.Name = QStringLiteral("Modul %1 Größe ä").arg(n);
    b.Id = QStringLiteral("R1MODULE@%1").arg(n);
    b.ArtikelNr = static_cast<Int16>(1000 + n);
    b.Kategorie = QStringLiteral("R1MODULE");
    b.MontageVariante = 3;
    b.Traegerwert = 4;
    b.Test = 1;
    b.OhneNeuzeichnen = 1;
    b.TextKommentar = QStringLiteral("Zeile 1§Zeile 2");
    b.Flaeche = 12.345678901234;
    b.Lastsumme_dz = 123456789.123456;
    b.Lastsumme_sz = -98765432.125;
    b.NebendachNummer = 0;
    b.ZeichenStatus = -1;
    b.Gruppe = 7;
    b.Extra = -1;
    b.Nummer = n;
    b.Gesperrt = 1;
    b.DontMount = 1;
    b.MontageNummer = 5;
    b.MontageTyp = 11;
    b.Loeschflag = 0;
    b.Selektiert = 1;
    b.MerkSelektiert = 1;
    b.Anzahl = 2;
    b.Breite = 1650;
    b.Hoehe = 990;
    b.Istbreite = 1652;
    b.Isthoehe = 992;
    b.Dicke = 40.5f;
    b.pixelwidth = 165;
    b.pixelheight = 99;
    b.Gewicht = 18500.25f;
    b.Leistung = 410.5f;
    b.Bildname = QStringLiteral("modul_schwarz");
    b.Iconname = QStringLiteral("I_modul_schwarz");
    b.FixX = 1;
    b.FixY = 0;
    b.Preis = 189.99f;
    // Element 0 is an empty place holder, and Teilsetz counts from 1: three elements stand for 2
    // part sets, the last at index 2. Fixouts, Fixins and LinePoints follow the same pattern.
    b.Teilsets = {ToolRef{}, ToolRef{QStringLiteral("KLEMME_M"), 4, 0, 0}, ToolRef{QStringLiteral("SCHRAUBE"), 8, 0, 0}};
    b.Teilsetz = 2;
    b.Stoertyp = 2;
    b.Kacheln = 1;
    FixWerte f1, f2;
    f1.v = {1.5f, 2, 3, 4, 5, 6, -7.25f};
    f2.v = {0.125f, 20, 30, 40, 50, 60, 70};
    b.Fixouts = {FixWerte{}, f1, f2};
    b.Fixoutz = 2;
    b.Fixins = {FixWerte{}, f2};
    b.Fixinz = 1;
    b.LinePoints = {LinePoint{}, LinePoint{10, 20}, LinePoint{-30.5f, 40}, LinePoint{50, 60}};
    b.Linepointz = 3;
    b.Icontext = QStringLiteral("Modul %1").arg(n);
    b.Layer = 8;
    // With an even n the sum is odd, and just above 16777216 a 32-bit float holds only even whole
    // numbers: n = 2 gives 16777219, which a float would change.
    b.PosX = 16777217 + n;   // beyond the digits of a 32-bit float
    b.PosY = -2500;
    b.XOffset = 12;
    b.YOffset = -13;
    b.RasterSpalte = 3;
    b.RasterZeile = 4;
    // Built from the fields set above, so it must come after them: n = 1 gives a right edge of
    // 16777218 + 1652 = 16778870.
    b.Rechteck = {b.PosX, b.PosY, b.PosX + b.Istbreite, b.PosY + b.Isthoehe};
    b.HasRegion = 1;
    b.RegionType = QStringLiteral("DOL");
    b.RegionString = QStringLiteral("1000/500/0/0/1000/0/0/500");
    b.RegionPicNr = 9;
    b.HandMontage = 1;
    b.StuecklistenId = QStringLiteral("ST-%1").arg(n);
    b.StuecklistenText = QStringLiteral("Modul für Stückliste");
    b.GewichtungD = 1.25f;
    b.GewichtungS = 0.75f;
    b.KraftD = 1234.5f;
    b.KraftS = -321.25f;
    b.Reserve1 = 0;
    b.Blendaus = 1;
    b.Flaechenteiler = 1;
    b.Leistungen = QStringLiteral("400;405;410");
    b.Variante = QStringLiteral("V2");
    b.Maxlast = 2500000;
    b.Drehbar = 200;
    return b;
}

// Clean shared state and stand-in services for every test.
class StateGuard {
public:
    StateGuard() { reset(); }
    // Resetting here too keeps services that captured a test's locals from living on into the next
    // test.
    ~StateGuard() { reset(); }
private:
    static void reset()
    {
        core::resetState();
        core::resetBauteilDienste();
        core::resetEinstellungen();
        core::resetProtokoll();
    }
};

// The protocol lines (time stamp removed) that begin with the given text.
inline QStringList protZeilen(const QString& anfang)
{
    QStringList out;
    for (const QString& z : core::protokoll().zeilen()) {
        // Cuts behind the first blank. A line without a blank gives -1 + 1 = 0 and is kept whole.
        const QString text = z.mid(z.indexOf(QLatin1Char(' ')) + 1);
        if (text.startsWith(anfang))
            out.append(text);
    }
    return out;
}

} // namespace fixtures

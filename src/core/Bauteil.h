#pragma once
#include <QString>
#include <QList>
#include <array>
#include <cstdint>

// Width-true field types: the binary component file stores the record field by field.
using VbInteger = int16_t;
using VbLong = int32_t;
using VbSingle = float;
using VbDouble = double;
using VbByte = uint8_t;

// An identifier with a number and a position: toolbox cells and a component's part sets.
struct ToolRef {
    QString Id;
    VbLong Nr = 0;
    VbLong X = 0;
    VbLong Y = 0;
};

// Outer and inner fixing data: seven values per element.
struct FixWerte {
    std::array<VbSingle, 7> v{};
};

struct LinePoint {
    VbSingle x = 0;
    VbSingle y = 0;
};

// Rectangle whose right and bottom edges lie just outside it (exclusive in overlap tests).
struct RECTL {
    VbLong Left = 0;
    VbLong Top = 0;
    VbLong Right = 0;
    VbLong Bottom = 0;
};

// The NUL-filled text of a fresh record's fixed field, over static characters like a literal, so
// that making and freeing a record allocates nothing and touches no reference count.
inline const QString& reserve4Frisch()
{
    static constexpr char16_t nul[14] = {};
    static const QString s = QString::fromRawData(reinterpret_cast<const QChar*>(nul), 14);
    return s;
}

// The one record for every component, of the library and placed on the roof.
// The field order is binding: the binary component file stores the fields in this order.
// Arrays (Teilsets, Fixouts, Fixins, LinePoints) keep an unused element 0 once they have elements.
struct Bauteil {
    VbLong PVersion = 0;
    QString Name;
    QString Id;
    VbInteger ArtikelNr = 0;
    QString Kategorie;
    VbInteger MontageVariante = 0;
    VbInteger Traegerwert = 0;
    VbInteger Test = 0;
    VbInteger OhneNeuzeichnen = 0;
    QString TextKommentar;
    VbDouble Flaeche = 0;
    VbDouble Lastsumme_dz = 0;
    VbDouble Lastsumme_sz = 0;
    VbLong NebendachNummer = 0;
    VbInteger ZeichenStatus = 0;
    VbInteger Gruppe = 0;
    VbInteger Extra = 0;
    VbLong Nummer = 0;
    RECTL Rechteck;
    VbInteger Gesperrt = 0;
    VbInteger DontMount = 0;
    VbLong MontageNummer = 0;
    VbLong MontageTyp = 0;
    VbInteger Loeschflag = 0;
    VbInteger Selektiert = 0;
    VbInteger MerkSelektiert = 0;
    VbInteger Anzahl = 0;
    VbLong Breite = 0;
    VbLong Hoehe = 0;
    VbLong Istbreite = 0;
    VbLong Isthoehe = 0;
    VbSingle Dicke = 0;
    VbInteger pixelwidth = 0;
    VbInteger pixelheight = 0;
    VbSingle Gewicht = 0;
    VbSingle Leistung = 0;
    QString Bildname;
    QString Iconname;
    VbInteger FixX = 0;
    VbInteger FixY = 0;
    VbSingle Preis = 0;
    QList<ToolRef> Teilsets;
    VbInteger Teilsetz = 0;
    VbInteger Stoertyp = 0;
    VbInteger Kacheln = 0;
    QList<FixWerte> Fixouts;
    VbInteger Fixoutz = 0;
    QList<FixWerte> Fixins;
    VbInteger Fixinz = 0;
    QList<LinePoint> LinePoints;
    VbInteger Linepointz = 0;
    QString Icontext;
    VbInteger Layer = 0;
    VbLong PosX = 0;
    VbLong PosY = 0;
    VbLong XOffset = 0;
    VbLong YOffset = 0;
    VbLong RasterSpalte = 0;
    VbLong RasterZeile = 0;
    VbInteger HasRegion = 0;
    QString RegionType;
    QString RegionString;
    VbInteger RegionPicNr = 0;
    VbInteger HandMontage = 0;
    QString StuecklistenId;
    QString StuecklistenText;
    VbSingle GewichtungD = 0;
    VbSingle GewichtungS = 0;
    VbSingle KraftD = 0;
    VbSingle KraftS = 0;
    VbLong Reserve1 = 0;
    VbInteger Blendaus = 0;
    VbInteger Flaechenteiler = 0;
    QString Leistungen;
    QString Variante;
    QString Reserve2;
    QString Reserve3;
    VbLong Maxlast = 0;
    QString Reserve4 = reserve4Frisch();   // fixed 14 characters, NUL-filled when fresh
    VbByte Drehbar = 0;
    VbByte Reserve5 = 0;
};

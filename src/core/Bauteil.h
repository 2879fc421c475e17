#pragma once
#include <QString>
#include <QList>
#include <array>
#include <cstdint>

// Width-true field types: the binary component file stores the record field by field.
using Int16 = int16_t;
using Int32 = int32_t;
using Float32 = float;
using Float64 = double;
using UInt8 = uint8_t;

// An identifier with a number and a position: toolbox cells and a component's part sets.
struct ToolRef {
    QString Id;
    Int32 Nr = 0;
    Int32 X = 0;
    Int32 Y = 0;
};

// Outer and inner fixing data: seven values per element.
struct FixWerte {
    std::array<Float32, 7> v{};
};

struct LinePoint {
    Float32 x = 0;
    Float32 y = 0;
};

// Rectangle whose right and bottom edges lie just outside it (exclusive in overlap tests).
struct RECTL {
    Int32 Left = 0;
    Int32 Top = 0;
    Int32 Right = 0;
    Int32 Bottom = 0;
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
    Int32 PVersion = 0;
    QString Name;
    QString Id;
    Int16 ArtikelNr = 0;
    QString Kategorie;
    Int16 MontageVariante = 0;
    Int16 Traegerwert = 0;
    Int16 Test = 0;
    Int16 OhneNeuzeichnen = 0;
    QString TextKommentar;
    Float64 Flaeche = 0;
    Float64 Lastsumme_dz = 0;
    Float64 Lastsumme_sz = 0;
    Int32 NebendachNummer = 0;
    Int16 ZeichenStatus = 0;
    Int16 Gruppe = 0;
    Int16 Extra = 0;
    Int32 Nummer = 0;
    RECTL Rechteck;
    Int16 Gesperrt = 0;
    Int16 DontMount = 0;
    Int32 MontageNummer = 0;
    Int32 MontageTyp = 0;
    Int16 Loeschflag = 0;
    Int16 Selektiert = 0;
    Int16 MerkSelektiert = 0;
    Int16 Anzahl = 0;
    Int32 Breite = 0;
    Int32 Hoehe = 0;
    Int32 Istbreite = 0;
    Int32 Isthoehe = 0;
    Float32 Dicke = 0;
    Int16 pixelwidth = 0;
    Int16 pixelheight = 0;
    Float32 Gewicht = 0;
    Float32 Leistung = 0;
    QString Bildname;
    QString Iconname;
    Int16 FixX = 0;
    Int16 FixY = 0;
    Float32 Preis = 0;
    QList<ToolRef> Teilsets;
    Int16 Teilsetz = 0;
    Int16 Stoertyp = 0;
    Int16 Kacheln = 0;
    QList<FixWerte> Fixouts;
    Int16 Fixoutz = 0;
    QList<FixWerte> Fixins;
    Int16 Fixinz = 0;
    QList<LinePoint> LinePoints;
    Int16 Linepointz = 0;
    QString Icontext;
    Int16 Layer = 0;
    Int32 PosX = 0;
    Int32 PosY = 0;
    Int32 XOffset = 0;
    Int32 YOffset = 0;
    Int32 RasterSpalte = 0;
    Int32 RasterZeile = 0;
    Int16 HasRegion = 0;
    QString RegionType;
    QString RegionString;
    Int16 RegionPicNr = 0;
    Int16 HandMontage = 0;
    QString StuecklistenId;
    QString StuecklistenText;
    Float32 GewichtungD = 0;
    Float32 GewichtungS = 0;
    Float32 KraftD = 0;
    Float32 KraftS = 0;
    Int32 Reserve1 = 0;
    Int16 Blendaus = 0;
    Int16 Flaechenteiler = 0;
    QString Leistungen;
    QString Variante;
    QString Reserve2;
    QString Reserve3;
    Int32 Maxlast = 0;
    QString Reserve4 = reserve4Frisch();   // fixed 14 characters, NUL-filled when fresh
    UInt8 Drehbar = 0;
    UInt8 Reserve5 = 0;
};

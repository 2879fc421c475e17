#pragma once
#include <QString>
#include <cstdint>

// The records the bill of materials, the parts form and the roof's parts list share.
namespace reports {

// One row of a parts list: the roof's order list (Teile.txt) and the rows the bill of
// materials computes, whose BestellNr is empty. All five are texts as the file holds them.
struct TeileZeile {
    QString BestellNr;
    QString Kategorie;
    QString Variante;
    QString Stueck;      // a count, or metres followed by " m"; computed rails: length and "@"
    QString Kommentar;   // empty, "korrigiert" or "manuell"

    bool operator==(const TeileZeile&) const = default;
};

// One position of the bill of materials: the texts of the record added last, the sums of all.
struct StuecklistenPosition {
    QString NameText;
    QString CodeText;
    QString BreiteText;
    QString HoeheText;
    int32_t GewichtSumme = 0;    // grams
    int32_t LeistungSumme = 0;   // watts
    int32_t LaengeSumme = 0;     // millimetres, rail records only
    int32_t Stueckzahl = 0;
    int32_t LayerNr = 0;
    QString Text1;
    QString Text2;
    QString Text3;
    QString Schluessel;
    QString Kategorie;
    QString Variante;
};

} // namespace reports

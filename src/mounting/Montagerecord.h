#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace mounting {

// The mounting settings of one mounting group, kept per group in "<group>.mko" in the roof's
// folder; the same file format holds the supplied configurations "bauteile\<name>.mko".
// Lengths are whole millimetres; rails and the hook are indices into ToolBauteile.
struct Montagerecord {
    int32_t MontageNummer = 0;     // group the record belongs to; 0: no group file was read
    int16_t Abbruch = 0;           // 1: the dialog was left with "Abbruch"
    int16_t LangsamZeigen = 0;     // the dialog's box "langsam zeigen"
    int16_t Montagetyp = 0;        // 1 to 11
    int32_t SchienenOben = 0;      // rail of the upper layer (library layer 5)
    int32_t SchienenUnten = 0;     // rail of the lower, crossing layer (library layer 4)
    int32_t Dachhaken = 0;         // roof hook or connector (library layer 2)
    QString Text;
    int32_t ObenKragMax = 0;       // largest rail overhang beyond the last support ("UntenUeberstand")
    int32_t UntenKragMax = 0;      // largest module cantilever beyond the last support
    int32_t ObenSchieneMax = 0;    // carried, not used by the mounting run
    int32_t UntenSchieneMax = 0;   // carried, not used by the mounting run
    int16_t Autojustage = 0;       // 1: align the group's modules to justx/justy without asking
    int32_t justx = 0;
    int32_t justy = 0;
    int32_t Randabstand = 0;       // edge distance of the clamping zone
    int32_t SchienenDistanz = 0;   // largest support spacing of the free-spacing cut
    int32_t Hakenabstand = 0;      // largest hook spacing along a rail
    QString SparrenListe;          // ";"-joined indices in Bauteile of the supports under the group
    QString SparrenAnAus;          // one "1"/"0" per entry of SparrenListe
    QString SparrenListe2;
    QString SparrenAnAus2;
    QString Variante;              // system variant letter, "A" to "G"

    bool operator==(const Montagerecord&) const = default;
};

// What reading a mounting file found besides the values.
struct Leseergebnis {
    bool gelesen = false;    // the file exists
    // The keys (upper case) of the lines that set their field, each once, in file order.
    QStringList genannt;
    // Rail and hook lines whose identifier names no library component of the layer (the
    // lookup fell back to the layer's first component): the key and the value as written.
    QStringList unbekannt;

    bool nennt(const char* key) const { return genannt.contains(QLatin1String(key)); }
    // Whether the line of this key (upper case) named what the library lacks.
    bool unbekannterSchluessel(const char* key) const;
};

// Reads the mounting file into r: a missing file changes nothing. Otherwise every field the
// file can carry starts from a new record's value (0, empty, Variante "A") and every line the
// file holds sets its field, so what a damaged or cut-off file lacks never keeps the values of
// the group read before. MontageNummer, Abbruch, LangsamZeigen and the support lists are not
// in the file and keep theirs. A Variante that is not one letter A to G (optionally followed
// by ":" and a name) is refused with a protocol line and "A" stays.
// With echo given, the long type text and the lines of the limits, spacings, support
// switches and variant are appended to it as they are read (the list is not cleared).
// Errors are passed over: whatever could be read stays read.
Leseergebnis leseMontagerecord(const QString& pfad, Montagerecord& r, QStringList* echo = nullptr);
// The same into state().aktMontagerecord.
Leseergebnis ladeMontagerecord(const QString& pfad, QStringList* echo = nullptr);

// A length value of a mounting file in whole mm, as the dialog's length boxes read it: a
// value with a decimal comma or a unit "m" in metres or "mm" ("0,25m", "1,5", "900 mm"),
// otherwise the leading number ("250.5" is 250 mm), rounded, halves to even. nullopt when no
// Long holds it.
std::optional<int32_t> laengeAusWert(const QString& wert);

// The variant letter of a variant value ("B", "B:KAMO System"); empty when the value names
// no variant A to G. "0" reads as "A".
QString varianteAusWert(const QString& wert);

// The eighteen lines of the group file for r, in their order.
// False with the reason when a rail or hook index names no library component.
bool montagerecordZeilen(const Montagerecord& r, QStringList& zeilen, QString* fehler = nullptr);
// Writes state().aktMontagerecord to the file, replacing it atomically. False with the reason
// when it could not be written; the old file then stays as it was.
bool saveMontagerecord(const QString& pfad, QString* fehler = nullptr);

// The group file of mounting group g of the current roof:
// <NetzWerkPfad>projekte\pro<P>\dach<D>\<g>.mko
QString montageDateiPfad(int32_t gruppe);

} // namespace mounting

#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

// The location database of the zone finder: every place with its key, name, postcode, area,
// population, coordinates, altitude and zones, and the names of the districts and states.
// Three files of fixed-length records in the data folder's settings: wsx.dat (places),
// wsy.dat (districts), wsz.dat (states). The records are laid out in memory exactly as in the
// files, so loading is one copy of the file's bytes.
namespace statics {

static_assert(std::endian::native == std::endian::little,
              "the location records are read and written as little-endian bytes");

#pragma pack(push, 1)
// One place (municipality), 137 bytes. Texts are Windows-1252, left-aligned, blank-padded;
// bytes of value 0 stand where the build stored nothing.
struct Ort {
    char Schluessel[8];      // first 2 characters: the state's key, first 5: the district's
    char Name[50];
    int32_t Flaeche;
    int32_t Einwohner;
    int32_t Zusatzzahl;      // a third count of the directory; kept, never shown
    char PLZ[5];
    double GeoBreite;        // latitude in degrees
    double GeoLaenge;        // longitude in degrees; 0 = no coordinates
    char Reserve[20];        // never written: all 0
    int16_t Hoehe;           // metres; 0 = none
    int16_t WindZone;        // 1 to 4; 0 = none
    char SchneelastZone[2];  // "1 ", "1a", "2 ", "2a", "3 "; two 0 bytes when no load-zone line matched
    char Status[20];         // "OK" or the flags of the build's check
};
// One district or state, 58 bytes. A district key is 5 characters and 3 blanks, a state key
// 2 characters and 6 blanks.
struct Gebiet {
    char Schluessel[8];
    char Name[50];
};
#pragma pack(pop)
static_assert(sizeof(Ort) == 137, "Ort must be the file's 137-byte record");
static_assert(sizeof(Gebiet) == 58, "Gebiet must be the file's 58-byte record");

// The tables of the database, 1-based (element 0 unused) in file order, which is ascending key.
struct Ortsdatenbank {
    std::vector<Ort> Orte = std::vector<Ort>(1);
    std::vector<Gebiet> Kreise = std::vector<Gebiet>(1);
    std::vector<Gebiet> Laender = std::vector<Gebiet>(1);
    // Set only by the loader.
    int32_t AnzahlOrte = 0;
    int32_t AnzahlKreise = 0;
    int32_t AnzahlLaender = 0;
};

// ---- Fixed-width texts ----------------------------------------------------------------------
// The text of a field, all its characters (blanks and 0 bytes included).
template <size_t N>
QString feldText(const char (&feld)[N]);
// Stores a text: cut to the width, padded with blanks.
template <size_t N>
void setzeFeld(char (&feld)[N], const QString& text);

QString feldTextRoh(const char* feld, int breite);
void setzeFeldRoh(char* feld, int breite, const QString& text);

template <size_t N>
QString feldText(const char (&feld)[N]) { return feldTextRoh(feld, static_cast<int>(N)); }
template <size_t N>
void setzeFeld(char (&feld)[N], const QString& text) { setzeFeldRoh(feld, static_cast<int>(N), text); }

// The name without trailing blanks, as the lists show it.
QString ortsname(const Ort& o);

// ---- Code pages -----------------------------------------------------------------------------
// The directory gvz.asc is DOS text (code page 850); the program's texts are Windows-1252. A
// text's characters 0..255 are taken as code-850 bytes; what Windows-1252 cannot hold becomes
// "?". ANSItoASCII is the way back ("?" for what code page 850 lacks).
QString ASCIItoANSI(const QString& text);
QString ANSItoASCII(const QString& text);

// Small UTF-8 helpers (nothing in the program calls them).
QByteArray textZuUtf8(const QString& text);
QString utf8ZuText(const QByteArray& bytes);
QString leseUtf8Datei(const QString& pfad);
// False when the file could not be written; it is replaced atomically, without a byte-order mark.
bool schreibeUtf8Datei(const QString& pfad, const QString& text);

// ---- Loading --------------------------------------------------------------------------------
namespace ortstexte {
inline const QString DatenFehlen = QStringLiteral("Es fehlen vermutlich wsx.dat wsy.dat wsz.dat !");
inline const QString DatenLaden = QStringLiteral("WindSchnee Daten laden");
inline const QString Vorbereitung = QStringLiteral("WS Datenvorbereitung");
inline const QString OhneOrt = QStringLiteral("Winddaten ohne Ort");
inline const QString KeinePlz = QStringLiteral(" keine PLZ");
inline const QString KeinWind = QStringLiteral(" kein Wind/Schnee");
inline const QString KeineGeo = QStringLiteral(" keine Geodaten");
} // namespace ortstexte

// The message boxes and protocol lines of a load or a build, in order.
struct OrtsdatenMeldungen {
    QStringList meldungen;    // shown as message boxes (platform::ui())
    QStringList protokoll;    // written through schreibProt / prot
};

// "Laden": refills the three tables from the files and sets the counts. The places come from
// a working-folder copy settings\wsx.dat when its length equals the data-folder file's. A
// missing file counts as empty; bytes after the last whole record are not read (a protocol
// line names them). All three empty: "Es fehlen vermutlich wsx.dat wsy.dat wsz.dat !".
OrtsdatenMeldungen ladeOrtsdatenbank(Ortsdatenbank& db);

// The file names below the data folder and the working-folder copy.
QString ortsdateiPfad(const QString& name);   // <NetzWerkPfad>settings\<name>
QString arbeitsKopiePfad();                   // settings\wsx.dat in the working folder

// ---- Building -------------------------------------------------------------------------------
// A line of the sorted place list List2 and the place it stands for (0: none).
struct ListenZeile {
    QString text;
    int32_t ortNr = 0;
};

struct BauErgebnis : OrtsdatenMeldungen {
    QStringList list1;                 // the check's lines of the developer panel
    std::vector<ListenZeile> list2;    // sorted by text
    bool geschrieben = false;          // the three files were replaced
    int32_t ohnePlz = 0, ohneZonen = 0, ohneGeo = 0;
};

// "INIT": builds the database from gvz.asc, lasten.csv and geopc_de.txt in the data folder's
// settings and writes wsx.dat, wsy.dat and wsz.dat there as one set (and replaces a
// working-folder copy of wsx.dat, so a stale copy never hides the rebuild). A missing source
// stops the build after its message: the old files stay. The tables in memory hold the built
// records; the counts stay as the loader left them.
BauErgebnis baueOrtsdatenbank(Ortsdatenbank& db);

// Index of the place with this 8-character key, 0 when none: bisection over the key-ordered
// table, then a scan from where it ended.
int32_t sucheOrtNachSchluessel(const std::vector<Ort>& orte, int32_t anzahl, const QString& schluessel);

// The bytes of the three files for tables of this size (tests and the benchmark).
QByteArray ortsBytes(const std::vector<Ort>& orte, int32_t anzahl);
QByteArray gebietBytes(const std::vector<Gebiet>& gebiete, int32_t anzahl);

} // namespace statics

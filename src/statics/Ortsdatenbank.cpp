/*
 * Loads the place database from three files of fixed-size records and can build it anew from three
 * text sources. Loading copies file bytes straight into tables that start at index 1, and the
 * build writes the same memory layout back, so a change to a record type changes the file format
 * too. The build reads the directory first, because load zones and coordinates are attached to its
 * places; it then checks the places, writes the files as one set and hands the tables to the
 * caller's database. Messages are shown or logged at once and also collected in the returned
 * result.
 */
#include "Ortsdatenbank.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/AtomicFileSet.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

namespace statics {

// ---- Fixed-width texts ----------------------------------------------------------------------

QString feldTextRoh(const char* feld, int breite)
{
    // The field has no terminating zero, so the width must be passed along; padding blanks stay in
    // the result.
    return platform::fromCp1252(QByteArray(feld, breite));
}

void setzeFeldRoh(char* feld, int breite, const QString& text)
{
    const QByteArray b = platform::toCp1252(text);
    // Counted in bytes after the conversion. Longer text is cut and shorter text is filled with
    // blanks, without a terminator: "Ulm" in a field of 5 becomes "Ulm" and two blanks.
    const int n = std::min<int>(breite, static_cast<int>(b.size()));
    std::memcpy(feld, b.constData(), static_cast<size_t>(n));
    std::memset(feld + n, ' ', static_cast<size_t>(breite - n));
}

QString ortsname(const Ort& o)
{
    QString n = feldText(o.Name);
    // Only blanks at the end go; one at the front stays part of the name.
    while (!n.isEmpty() && n.back() == QLatin1Char(' '))
        n.chop(1);
    return n;
}

// ---- Code pages -----------------------------------------------------------------------------

namespace {

// Code page 850, bytes 0x80..0xFF, as Unicode.
constexpr char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

bool inCp1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    // Between these ranges the code page holds scattered characters, so a round trip decides:
    // 0x0192 comes back unchanged and is kept, while the block 0x2591 does not.
    const QString s(QChar{u});
    return platform::fromCp1252(platform::toCp1252(s)) == s;
}

} // namespace

// Expects code-850 bytes widened one to one into characters, as fromLatin1 delivers them: 0x81
// becomes ü and 0xE1 becomes ß. Characters above 0xFF pass unchanged, and a result that code page
// 1252 lacks, such as a box line, becomes "?".
QString ASCIItoANSI(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u <= 0xFF) {
            const char16_t v = kCp850[u - 0x80];
            c = inCp1252(v) ? QChar(v) : QLatin1Char('?');
        }
    }
    return out;
}

// The way back by searching the table: ü stands at position 1 and becomes 0x81. The result is
// still a QString whose characters carry the byte values; a character without an entry becomes
// "?", and so does a "?" made by ASCIItoANSI stay one.
QString ANSItoASCII(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        const auto* p = std::find(std::begin(kCp850), std::end(kCp850), u);
        c = p != std::end(kCp850) ? QChar(static_cast<char16_t>(0x80 + (p - std::begin(kCp850))))
                                  : QLatin1Char('?');
    }
    return out;
}

QByteArray textZuUtf8(const QString& text) { return text.toUtf8(); }
QString utf8ZuText(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

// An unreadable file and an empty file both give an empty text, so a caller that must tell them
// apart has to check for the file itself.
QString leseUtf8Datei(const QString& pfad)
{
    QByteArray b;
    if (!platform::readFileBytes(pfad, b))
        return QString();
    return utf8ZuText(b);
}

bool schreibeUtf8Datei(const QString& pfad, const QString& text)
{
    return platform::writeFileAtomic(pfad, textZuUtf8(text));
}

// ---- Loading --------------------------------------------------------------------------------

QString ortsdateiPfad(const QString& name)
{
    // The path is joined without a separator, so a NetzWerkPfad that is not empty has to end with
    // its own.
    return core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\") + name;
}

QString arbeitsKopiePfad() { return QStringLiteral("settings\\wsx.dat"); }

namespace {

// A missing file and an empty one both give 0, which the loader takes as "no usable copy".
qint64 dateiLaenge(const QString& pfad)
{
    if (!existiertDatei(pfad))
        return 0;
    return QFileInfo(platform::resolvePath(pfad)).size();
}

void protokolliere(OrtsdatenMeldungen& m, const QString& text)
{
    m.protokoll.append(text);
    schreibProt(text);
}

void ortsMeldung(OrtsdatenMeldungen& m, const QString& text)
{
    m.meldungen.append(text);
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// Reads the whole records of a file into a 1-based table and returns their number. A missing
// or unreadable file gives none; bytes after the last whole record are not taken as a record.
template <typename Satz>
int32_t leseSaetze(const QString& pfad, std::vector<Satz>& tabelle, OrtsdatenMeldungen& m)
{
    // Entry 0 is created before anything can fail, so the table has its filler even when no record
    // is read.
    tabelle.assign(1, Satz{});
    if (!existiertDatei(pfad))
        return 0;
    QByteArray bytes;
    QString fehler;
    if (!platform::readFileBytes(pfad, bytes, &fehler)) {
        protokolliere(m, QStringLiteral("F:WindSchnee Daten laden ") + pfad + QStringLiteral(" ") + fehler);
        return 0;
    }
    // Caps the records so that their number, and the table size of one more, still fit into
    // int32_t.
    const qsizetype max = static_cast<qsizetype>(std::numeric_limits<int32_t>::max() - 1) * static_cast<qsizetype>(sizeof(Satz));
    const qsizetype nutzbar = std::min(bytes.size(), max);
    const auto n = static_cast<int32_t>(nutzbar / static_cast<qsizetype>(sizeof(Satz)));
    // Measured against the full file size: with records of 100 bytes, a file of 1050 bytes gives
    // 10 records and a rest of 50, which is logged but does not stop the load.
    const qsizetype rest = bytes.size() - static_cast<qsizetype>(n) * static_cast<qsizetype>(sizeof(Satz));
    if (rest != 0)
        protokolliere(m, pfad + QStringLiteral(": ") + QString::number(rest)
                          + QStringLiteral(" Bytes nach dem letzten ganzen Satz werden nicht gelesen"));
    tabelle.resize(static_cast<size_t>(n) + 1);
    // The bytes become records without any conversion, so Satz must be plain data whose memory
    // layout equals the file's. Index 1 receives the first record.
    if (n > 0)
        std::memcpy(static_cast<void*>(tabelle.data() + 1), bytes.constData(),
                    static_cast<size_t>(n) * sizeof(Satz));
    return n;
}

} // namespace

OrtsdatenMeldungen ladeOrtsdatenbank(Ortsdatenbank& db)
{
    OrtsdatenMeldungen m;
    const int64_t start = platform::tickCount();
    protokolliere(m, ortstexte::DatenLaden);

    const QString datenPfad = ortsdateiPfad(QStringLiteral("wsx.dat"));
    const qint64 a = dateiLaenge(datenPfad);
    // Only the lengths are compared, not the contents; this is why the build has to renew the copy
    // as well. The test for 0 below keeps two missing or empty files from counting as a match.
    const qint64 b = dateiLaenge(arbeitsKopiePfad());
    // A same-length copy in the working folder spares a read over the network.
    const QString ortsPfad = (b != 0 && b == a) ? arbeitsKopiePfad() : datenPfad;

    db.AnzahlOrte = leseSaetze(ortsPfad, db.Orte, m);
    const int32_t kreise = leseSaetze(ortsdateiPfad(QStringLiteral("wsy.dat")), db.Kreise, m);
    const int32_t laender = leseSaetze(ortsdateiPfad(QStringLiteral("wsz.dat")), db.Laender, m);

    protokolliere(m, QStringLiteral("Orte:") + QString::number(db.AnzahlOrte) + QStringLiteral(" Kreise:")
                     + QString::number(kreise) + QStringLiteral(" Länder:") + QString::number(laender));
    // The message appears only when all three tables are empty; if a single file is missing, its 0
    // in the line above is the sign of it. The sum is widened so that three large counts cannot
    // overflow.
    if (static_cast<int64_t>(db.AnzahlOrte) + kreise + laender == 0)
        ortsMeldung(m, ortstexte::DatenFehlen);
    db.AnzahlKreise = kreise;
    db.AnzahlLaender = laender;

    const QString zeit = QStringLiteral("WS Daten laden:") + QString::number(platform::tickCount() - start);
    m.protokoll.append(zeit);
    prot(zeit);
    return m;
}

// ---- Building -------------------------------------------------------------------------------

QByteArray ortsBytes(const std::vector<Ort>& orte, int32_t anzahl)
{
    // Starts behind the filler entry and copies the records, so the result stays valid when the
    // vector is moved or changed. The vector must hold at least anzahl + 1 entries.
    return QByteArray(reinterpret_cast<const char*>(orte.data() + 1),
                      static_cast<qsizetype>(anzahl) * static_cast<qsizetype>(sizeof(Ort)));
}

QByteArray gebietBytes(const std::vector<Gebiet>& gebiete, int32_t anzahl)
{
    return QByteArray(reinterpret_cast<const char*>(gebiete.data() + 1),
                      static_cast<qsizetype>(anzahl) * static_cast<qsizetype>(sizeof(Gebiet)));
}

// Finds the index of a place by its key, or 0. A halving search narrows the range and a forward
// scan finishes, so the table must ascend by the raw bytes of the key; the build takes that order
// from the directory as it comes.
int32_t sucheOrtNachSchluessel(const std::vector<Ort>& orte, int32_t anzahl, const QString& schluessel)
{
    // A key longer than the field of eight bytes can belong to no place.
    if (anzahl <= 0 || schluessel.size() > 8)
        return 0;
    char key[8];
    setzeFeld(key, schluessel);
    const auto vergleich = [&](int32_t i) {
        return std::memcmp(orte[static_cast<size_t>(i)].Schluessel, key, 8);
    };
    int32_t lo = 1;
    int32_t hi = anzahl;
    int32_t mid = std::clamp(rundeBegrenzt(anzahl / 2.0), 1, anzahl);
    do {
        const int c = vergleich(mid);
        if (c == 0)
            break;
        if (c > 0)
            hi = mid;
        else
            lo = mid;
        // The bounds move to mid itself, not past it, so the loop has to stop once they are less
        // than 3 apart; above that mid lies strictly between them. With 10 places and the key at
        // 8, mid runs 5, 7, 8 and lo ends at 7.
        mid = std::clamp((lo + hi) / 2, 1, anzahl);
    } while (hi - lo >= 3);
    // The scan starts at lo, not at the hit: lo only moves to entries below the key, so among
    // equal keys the first one is returned. For a key that does not occur it runs to the end of
    // the table.
    for (int32_t i = std::max(lo, 1); i <= anzahl; ++i)
        if (vergleich(i) == 0)
            return i;
    return 0;
}

namespace {

// Columns von..bis (1-based, both included) of a line; shorter when the line ends before.
QString spalten(const QString& zeile, int von, int bis) { return zeile.mid(von - 1, bis - von + 1); }

int32_t ganzzahl(const QString& text) { return rundeBegrenzt(zahlWert(text)); }

int16_t kurzzahl(const QString& text)
{
    // Limited before narrowing: 40000 becomes 32767, where a bare cast would wrap to a negative
    // number.
    return static_cast<int16_t>(std::clamp<int32_t>(ganzzahl(text), std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// One parsed line of geopc_de.txt, kept in memory because each place without coordinates runs
// through these lines again, in both passes.
struct GeoZeile {
    QString PLZ;          // 5 characters, blank-padded
    QString Ortsname;
    double GeoBreite = 0;
    double GeoLaenge = 0;
    // The words of the name, made the first time a place's postcode lets the line take part.
    bool woerterDa = false;
    QStringList woerter;
};

const QString Trenner = QStringLiteral(" ,;-/");

// The upper-case words of a name (at most 10), without empty ones: an empty word (from " - "
// or " , ") is no word two names can share.
QStringList woerter(const QString& name)
{
    FeldListe w;
    // The splitter's count is capped at the 10 words asked for; the words start at index 1.
    const int n = std::min(splitWoerterGross(name.trimmed(), w, 10, Trenner), 10);
    QStringList out;
    for (int i = 1; i <= n; ++i)
        if (!w.value(i).isEmpty())
            out.append(w.value(i));
    return out;
}

// One equal word is enough, even a common one such as BAD, so the postcode test before it has to
// narrow the choice. The comparison is exact and relies on both lists being upper case already.
bool gemeinsamesWort(const QStringList& a, const QStringList& b)
{
    for (const QString& x : a)
        if (b.contains(x))
            return true;
    return false;
}

// The directory's lines as code-850 bytes; CR LF, CR or LF end a line.
QStringList verzeichnisZeilen(const QByteArray& bytes)
{
    QStringList zeilen;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    // Runs one step past the last byte so that a final line without a line end is still taken.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || bytes[i] == '\r' || bytes[i] == '\n') {
            // Empty lines inside the file are kept, but a line end at the very end of the file
            // adds no empty line after it.
            if (i < n || i > start)
                zeilen.append(ASCIItoANSI(QString::fromLatin1(bytes.constData() + start, i - start)));
            // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of
            // its own.
            if (i < n && bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    return zeilen;
}

} // namespace

// Works on local tables throughout, so a return before the end leaves db as it was. The result's
// geschrieben turns true only once the three files are committed.
BauErgebnis baueOrtsdatenbank(Ortsdatenbank& db)
{
    BauErgebnis e;
    protokolliere(e, ortstexte::Vorbereitung);

    // Without all three sources the build stops after naming what is missing: a build from
    // part of them would replace a good database by a worse one.
    const QStringList quellen = {QStringLiteral("gvz.asc"), QStringLiteral("lasten.csv"), QStringLiteral("geopc_de.txt")};
    bool fehlt = false;
    // Goes through all sources before stopping, so that one run names each missing file.
    for (const QString& q : quellen) {
        if (!existiertDatei(ortsdateiPfad(q))) {
            const QString t = QStringLiteral("Datei ") + q + QStringLiteral(" fehlt !");
            ortsMeldung(e, t);
            protokolliere(e, t);
            fehlt = true;
        }
    }
    if (fehlt)
        return e;

    QByteArray gvz;
    QString fehler;
    if (!platform::readFileBytes(ortsdateiPfad(quellen[0]), gvz, &fehler)) {
        ortsMeldung(e, QStringLiteral("Datei gvz.asc kann nicht gelesen werden: ") + fehler);
        return e;
    }
    platform::TextLineReader lasten, geo;
    if (!lasten.open(ortsdateiPfad(quellen[1]))) {
        ortsMeldung(e, QStringLiteral("Datei lasten.csv kann nicht gelesen werden: ") + lasten.errorString());
        return e;
    }
    if (!geo.open(ortsdateiPfad(quellen[2]))) {
        ortsMeldung(e, QStringLiteral("Datei geopc_de.txt kann nicht gelesen werden: ") + geo.errorString());
        return e;
    }

    // Directory: places, states, districts. The table grows with the directory.
    std::vector<Ort> orte(1, Ort{});
    // The filler at index 0 matches the loaded tables, so indexes and the byte functions work the
    // same on both.
    std::vector<Gebiet> kreise(1, Gebiet{}), laender(1, Gebiet{});
    // Saves regrowing the table; it is no upper limit.
    orte.reserve(12401);
    for (const QString& zeile : verzeichnisZeilen(gvz)) {
        // The first two columns give the kind of line: 60 is a place, 10 goes to the states and 40
        // to the districts; other kinds are passed over.
        const QString art = spalten(zeile, 1, 2);
        if (art == QLatin1String("60")) {
            // A place without postcode never reaches the database.
            const QString plz = spalten(zeile, 166, 175).left(5);
            if (plz.trimmed().isEmpty())
                continue;
            // Zeroed on purpose: a longitude or wind zone that is still 0 later on means that no
            // source supplied one.
            Ort o{};
            setzeFeld(o.Schluessel, spalten(zeile, 11, 18));
            QString name = spalten(zeile, 23, 72);
            // Drops what follows the name proper: "Kiel, Landeshauptstadt" is stored as "Kiel".
            const qsizetype komma = name.indexOf(QLatin1Char(','));
            if (komma >= 0)
                name.truncate(komma);
            setzeFeld(o.Name, name);
            o.Flaeche = ganzzahl(spalten(zeile, 129, 139));
            o.Einwohner = ganzzahl(spalten(zeile, 140, 150));
            o.Zusatzzahl = ganzzahl(spalten(zeile, 151, 161));
            setzeFeld(o.PLZ, plz);
            setzeFeld(o.Status, QString());
            orte.push_back(o);
        } else if (art == QLatin1String("10") || art == QLatin1String("40")) {
            Gebiet g{};
            setzeFeld(g.Schluessel, spalten(zeile, 11, 18));
            setzeFeld(g.Name, spalten(zeile, 23, 72));
            (art == QLatin1String("10") ? laender : kreise).push_back(g);
        }
    }
    const auto anzahl = static_cast<int32_t>(orte.size() - 1);

    // Load zones by municipality key; the first line is the header.
    bool kopf = true;
    for (const QString& zeile : lasten.lines()) {
        if (kopf) {
            kopf = false;
            continue;
        }
        FeldListe f;   // fresh for each line: a short line takes nothing of the line before
        splitMitQuotes(zeile, f, 10, QStringLiteral(";"));
        const QString key = f.value(1);
        const int32_t i = sucheOrtNachSchluessel(orte, anzahl, key);
        // A load line without a place is only listed, with index 0 because there is no place to
        // point to; the build goes on.
        if (i == 0) {
            e.list2.push_back({key + QStringLiteral(" ") + ortstexte::OhneOrt, 0});
            continue;
        }
        // If a key occurs on several lines, the last one stands, as each line overwrites these
        // fields.
        Ort& o = orte[static_cast<size_t>(i)];
        o.Hoehe = kurzzahl(f.value(2));
        o.WindZone = kurzzahl(f.value(3));
        // Two characters are enough for zones such as "1a".
        setzeFeld(o.SchneelastZone, f.value(5).left(2));
    }

    // Geodata, every line.
    std::vector<GeoZeile> geoZeilen;
    geoZeilen.reserve(static_cast<size_t>(geo.lines().size()));
    for (const QString& zeile : geo.lines()) {
        FeldListe f;
        splitMitQuotes(zeile, f, 20, QStringLiteral(";"));
        GeoZeile g;
        // Filled to five characters so that pass 1 can compare it as text with the place's own
        // postcode field.
        g.PLZ = f.value(9).left(5).leftJustified(5, QLatin1Char(' '));
        g.Ortsname = f.value(10);
        g.GeoBreite = zahlWert(f.value(13));
        g.GeoLaenge = zahlWert(f.value(14));
        geoZeilen.push_back(std::move(g));
    }

    // Coordinates: first a line of the same postcode, then one within 20 postcodes, each
    // sharing a word of the name; the first such line in file order wins.
    for (int pass = 1; pass <= 2; ++pass) {
        // The first pass covers all places before the second widens the search, and the test below
        // skips those already served, so a match by equal postcode is never replaced by a nearby
        // one.
        for (int32_t i = 1; i <= anzahl; ++i) {
            Ort& o = orte[static_cast<size_t>(i)];
            if (o.GeoLaenge != 0)
                continue;
            const QString plz = feldText(o.PLZ);
            const double plzWert = zahlWert(plz);
            QStringList ortWoerter;
            bool ortWoerterDa = false;
            for (GeoZeile& g : geoZeilen) {
                // In the second pass 24103 accepts 24113, which is 10 away, but not 24130, which
                // is 27 away.
                const bool passt = pass == 1 ? g.PLZ == plz
                                             : std::fabs(zahlWert(g.PLZ) - plzWert) <= 20.0;
                if (!passt)
                    continue;
                // The words are made only when a postcode fits, and once per place; splitting the
                // name for each line would repeat the work for the whole geodata.
                if (!ortWoerterDa) {
                    ortWoerter = woerter(ortsname(o));
                    ortWoerterDa = true;
                }
                // Kept in the line itself through the reference, so later places and the second
                // pass reuse the words.
                if (!g.woerterDa) {
                    g.woerter = woerter(g.Ortsname);
                    g.woerterDa = true;
                }
                if (gemeinsamesWort(ortWoerter, g.woerter)) {
                    o.GeoBreite = g.GeoBreite;
                    o.GeoLaenge = g.GeoLaenge;
                    break;
                }
            }
        }
    }

    // Check every place and list it.
    for (int32_t i = 1; i <= anzahl; ++i) {
        Ort& o = orte[static_cast<size_t>(i)];
        const QString kopfText = feldText(o.Schluessel) + QStringLiteral(" ") + feldText(o.Name).left(25)
                                 + QStringLiteral(" ") + feldText(o.PLZ);
        // Collects the marks of all failed checks: a place without zones and coordinates ends up
        // with "WIND GEO", a place without any finding with "OK".
        QString status;
        if (feldText(o.PLZ).trimmed().isEmpty()) {
            ++e.ohnePlz;
            e.list1.append(kopfText + QStringLiteral("PLZ"));
            status = status.trimmed() + QStringLiteral("PLZ");
        }
        // The two zones are added, so a place is reported only when the sum is 0; one zone that is
        // present is enough to pass.
        if (o.WindZone + zahlWert(feldText(o.SchneelastZone)) == 0) {
            ++e.ohneZonen;
            e.list1.append(kopfText + QStringLiteral("WIND"));
            status = status.trimmed() + QStringLiteral(" WIND");
        }
        if (o.GeoLaenge == 0) {
            ++e.ohneGeo;
            e.list1.append(kopfText + QStringLiteral("GEO"));
            status = status.trimmed() + QStringLiteral(" GEO");
        }
        if (status.isEmpty())
            status = QStringLiteral("OK");
        setzeFeld(o.Status, status);
        // The index travels with the text, because the sorting below separates the list's order
        // from the table's.
        e.list2.push_back({kopfText + QStringLiteral(":") + QString::number(i) + QStringLiteral(" ")
                               + status.trimmed() + QStringLiteral(":"),
                           i});
    }
    // Load lines without a place thereby move in among the places by their key. Equal texts keep
    // their order, and list1 stays in table order.
    std::stable_sort(e.list2.begin(), e.list2.end(), [](const ListenZeile& a, const ListenZeile& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });

    ortsMeldung(e, QString::number(e.ohnePlz) + ortstexte::KeinePlz);
    ortsMeldung(e, QString::number(e.ohneZonen) + ortstexte::KeinWind);
    ortsMeldung(e, QString::number(e.ohneGeo) + ortstexte::KeineGeo);

    // The three files as one set: either all are new or all are as they were.
    const auto kreisAnzahl = static_cast<int32_t>(kreise.size() - 1);
    const auto laenderAnzahl = static_cast<int32_t>(laender.size() - 1);
    // Taken once and used twice, for the database file and for the working copy, so both get the
    // same bytes.
    const QByteArray x = ortsBytes(orte, anzahl);
    platform::AtomicFileSet satz(ortsdateiPfad(QStringLiteral("wsdaten.jrn")));
    satz.write(ortsdateiPfad(QStringLiteral("wsx.dat")), x);
    satz.write(ortsdateiPfad(QStringLiteral("wsy.dat")), gebietBytes(kreise, kreisAnzahl));
    satz.write(ortsdateiPfad(QStringLiteral("wsz.dat")), gebietBytes(laender, laenderAnzahl));
    // If the set is not written, the working copy is left alone, as it still belongs to the old
    // files.
    if (!satz.commit(&fehler)) {
        const QString t = QStringLiteral("Die Ortsdaten wurden nicht geschrieben: ") + fehler;
        protokolliere(e, QStringLiteral("F:WS Datenvorbereitung ") + fehler);
        ortsMeldung(e, t);
    } else {
        e.geschrieben = true;
        // A working-folder copy of the old places would be read instead of the new ones when
        // its length happened to match: it is replaced too.
        const QString kopie = platform::resolvePath(arbeitsKopiePfad());
        // If both folders are the same, the copy is the database file just written. The path
        // comparison then skips this branch, whose failure path would delete that file.
        if (existiertDatei(arbeitsKopiePfad())
            && QFileInfo(kopie).canonicalFilePath()
                   != QFileInfo(platform::resolvePath(ortsdateiPfad(QStringLiteral("wsx.dat")))).canonicalFilePath()
            && !platform::writeFileAtomic(kopie, x, &fehler)) {
            // Once the copy is gone its length counts as 0 and the next load reads the data
            // folder. geschrieben stays true, since the database itself was written.
            protokolliere(e, QStringLiteral("F:WS Datenvorbereitung ") + kopie + QStringLiteral(" ") + fehler);
            // A stale copy must not be read instead of the new database.
            platform::removeFileChecked(kopie);
            ortsMeldung(e, QStringLiteral("Die Kopie settings\\wsx.dat im Arbeitsordner wurde nicht ersetzt: ") + fehler);
        }
    }

    // Moved last, after the bytes for the files were copied out; the local tables must not be used
    // from here on.
    db.Orte = std::move(orte);
    db.Kreise = std::move(kreise);
    db.Laender = std::move(laender);
    return e;
}

} // namespace statics

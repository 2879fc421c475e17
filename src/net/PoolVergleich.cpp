/*
 * Works out which component files are newer, older, missing or unsure between this machine and the
 * server, and turns the result into list lines and counts. A comparison run sets the flags of both
 * lists first, then the display step reads only those flags, so the flags must be complete before
 * it runs. At user level 2 that step can itself start the equality check through a callback. A
 * second, date-only comparison works on UFiles and SFiles and writes into List1 and List2 as well,
 * so whichever ran last decides what they hold. The rest sorts the grids and turns the parts of a
 * directory listing's date into sortable text.
 */
#include "NetState.h"
#include "Pool.h"
#include "core/Benutzer.h"
#include "core/Syntax.h"
#include <QDate>
#include <QHash>
#include <algorithm>

namespace net {

namespace {

// Sets a flag for the time of a call and puts the old value back on every way out.
class FlagWache {
public:
    // The old value is taken before the body sets the flag, so with nested guards the inner one
    // puts back true and only the outermost one clears the flag.
    explicit FlagWache(bool& f) : flag_(f), alt_(f) { flag_ = true; }
    ~FlagWache() { flag_ = alt_; }
    // A copy would restore the flag a second time, possibly in the middle of another call.
    FlagWache(const FlagWache&) = delete;
    FlagWache& operator=(const FlagWache&) = delete;

private:
    bool& flag_;
    bool alt_;
};

bool kleinerGleich(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) <= 0; }
bool kleiner(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }

QString zaehler(const char* text, int n)
{
    return QString::fromUtf8(text) + QLatin1Char(' ') + zahlTextL(n) + QStringLiteral(" Dateien");
}

} // namespace

// The key under which a pair counts as equal: name, local stamp and server stamp joined by
// semicolons. It must match a line of EqualFiles character for character, so a new stamp on either
// side makes an old entry stop matching.
QString gleichZeile(const PoolEintrag& e)
{
    // Sized once: the comparison builds one per unsure entry.
    QString z;
    z.reserve(e.Name.size() + e.ClientDatum.size() + e.ServerDatum.size() + 2);
    z.append(e.Name).append(QLatin1Char(';')).append(e.ClientDatum).append(QLatin1Char(';')).append(e.ServerDatum);
    return z;
}

// Places the local stamp U and the server stamp S relative to the reference stamp T. The
// conditions exclude each other, so exactly one case adds its bits and the result is 2, 4, 8, 10,
// 16, 32 or 64. The order is that of the text, so stamps must share one format of fixed width.
// With T = "5", U = "7" and S = "6" only T < S < U holds, which gives 64: the local file is newer.
int PoolModell::vergleicheStempel(const PoolEintrag& u, const PoolEintrag& s, const QString& T)
{
    const QString& U = u.ClientDatum;
    const QString& S = s.ServerDatum;
    int r = 0;
    if (kleinerGleich(U, T) && kleinerGleich(S, T)) {
        r += 8;
        if (kleinerGleich(U, S))
            r += 2;
    }
    if (kleinerGleich(U, T) && kleiner(T, S))
        r += 4;
    if (kleinerGleich(S, T) && kleiner(T, U))
        r += 16;
    if (kleiner(T, U) && kleiner(U, S))
        r += 32;
    if (kleiner(T, S) && kleiner(S, U))
        r += 64;
    if (kleiner(T, U) && U == S)
        r += 2;
    return r;
}

void PoolModell::vergleichenList()
{
    for (PoolEintrag& u : UListFiles)
        u.Flags = 0;
    for (PoolEintrag& s : SListFiles)
        s.Flags = 0;
    // One look-up table per comparison: exact name, first entry wins, as a search from the start.
    serverIndex_.clear();
    serverIndex_.reserve(static_cast<qsizetype>(SListFiles.size()));
    // Runs backwards because insert replaces the value of a key already there: the lowest index is
    // written last and stays.
    for (int j = static_cast<int>(SListFiles.size()) - 1; j >= 0; --j)
        serverIndex_.insert(SListFiles[static_cast<size_t>(j)].Name, j);
    // No list has the size -1, so the next findEqualFile rebuilds its table even if lines were
    // changed without changing their number.
    equalIndexFuer_ = -1;
    for (PoolEintrag& u : UListFiles) {
        const auto it = serverIndex_.constFind(u.Name);
        if (it == serverIndex_.cend()) {
            u.Flags = 1;
            continue;
        }
        PoolEintrag& s = SListFiles[static_cast<size_t>(*it)];
        s.Flags = 1;
        int r = vergleicheStempel(u, s, Referenzstempel);
        // Must come before gleichZeile(u), which reads the server stamp from the local entry.
        u.ServerDatum = s.ServerDatum;
        // A newer local file of the same length may still have the same content, so it becomes 128
        // (unsure) instead of an upload. If EqualFiles already holds the pair, 8 puts it among the
        // current ones. A 64 with equal sizes thus ends as 128 or 8, with different sizes it stays
        // 64.
        if (((r & 16) != 0 || (r & 64) != 0) && u.Size == s.Size) {
            r = 128;
            if (!EqualFiles.isEmpty() && findEqualFile(gleichZeile(u)) != 0)
                r = 8;
        }
        u.Flags = static_cast<int16_t>(r);
    }
    // What is still 0 was matched by no local entry; 2 means here that the file is missing
    // locally, unlike the 2 of a local entry, which means current.
    for (PoolEintrag& s : SListFiles)
        if (s.Flags == 0)
            s.Flags = 2;
    listenAnzeige();
}

// Returns the position counted from 1, so that 0 can mean not found. Although const, it fills the
// look-up table on demand; the object must therefore not be declared const, nor be used by two
// threads at once.
int PoolModell::findEqualFile(const QString& zeile) const
{
    auto* selbst = const_cast<PoolModell*>(this);
    if (equalIndexFuer_ != EqualFiles.size()) {
        selbst->equalIndex_.clear();
        // Sized before it is filled: grown from empty it moves its lines again at every doubling,
        // up to twice per line, and that share jumps with the count (1 at 2 000 lines, 1.6 at 5 000).
        selbst->equalIndex_.reserve(EqualFiles.size());
        for (int k = static_cast<int>(EqualFiles.size()) - 1; k >= 0; --k)
            selbst->equalIndex_.insert(EqualFiles[k], k + 1);
        selbst->equalIndexFuer_ = static_cast<int>(EqualFiles.size());
    }
    const auto it = equalIndex_.constFind(zeile);
    if (it == equalIndex_.cend())
        return 0;
    // The table may be older than a line changed in place: the line itself decides.
    if (EqualFiles.value(*it - 1) == zeile)
        return *it;
    const qsizetype i = EqualFiles.indexOf(zeile);
    return i < 0 ? 0 : static_cast<int>(i) + 1;
}

// Rebuilds the three lists from the flags: List1 takes downloads, List2 current files, List5
// uploads and unsure ones. Each line keeps the name before the first colon, which is where
// eintragsName cuts it off again.
void PoolModell::listenAnzeige()
{
    List1.clear();
    List2.clear();
    List5.clear();
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    for (const PoolEintrag& u : UListFiles) {
        switch (u.Flags) {
        case 1:
            List5.push_back({u.Name + QStringLiteral(": -> Server da dort fehlend")});
            ++a;
            break;
        case 2:
        case 8:
        case 10:
            List2.push_back({u.Name + QStringLiteral(": aktuell")});
            ++b;
            break;
        case 4:
        case 32:
            List1.push_back({u.Name + QStringLiteral(": download da veraltet")});
            ++c;
            break;
        case 16:
        case 64:
            List5.push_back({u.Name + QStringLiteral(": -> Server da neuer")});
            ++d;
            break;
        case 128:
            List5.push_back({u.Name + QStringLiteral(": evtl upload Länge gleich")});
            ++e;
            break;
        default:
            break;
        }
    }
    for (const PoolEintrag& s : SListFiles) {
        if (s.Flags == 2) {
            List1.push_back({s.Name + QStringLiteral(": download da fehlend")});
            ++f;
        }
    }
    for (QString& l : Label8)
        l.clear();
    if (c)
        Label8[0] = zaehler("Download neuere Version:", c);
    if (f)
        Label8[1] = zaehler("Download nicht vorhanden:", f);
    if (a)
        Label8[2] = zaehler("Upload da auf Server nicht vorhanden:", a);
    if (d)
        Label8[3] = zaehler("Upload da neuere Version anderer Länge:", d);
    if (b)
        Label8[5] = zaehler("Aktuell:", b);
    if (core::benutzer().Benutzerstatus == 2) {
        if (e == 0) {
            Command12Sichtbar = false;
        } else if (!PruefungLaeuft) {
            Label8[4] = zaehler("Upload unsicher da Länge gleich:", e);
            Command12Sichtbar = true;
            if (geaendert)
                geaendert();
            if (gleichheitsPruefung) {
                // The check runs inside this call. If it leads back to this method, the set flag
                // skips this branch, so the check does not start itself again without end.
                FlagWache wache(PruefungLaeuft);
                gleichheitsPruefung();
            }
            Command12Sichtbar = false;
        }
    }
    if (geaendert)
        geaendert();
}

void PoolModell::InitGridHeader(Raster& grid)
{
    grid.zeilen.clear();
    grid.kopf = {QString(), QStringLiteral("Flags"), QStringLiteral("Flag"), QStringLiteral("ftp"), QStringLiteral("ftp"),
                 QStringLiteral("Size"), QStringLiteral("Month"), QStringLiteral("Day"), QStringLiteral("Year"),
                 QStringLiteral("Name"), QStringLiteral("Datum"), QStringLiteral("Public")};
    // Twelve columns to match the header; the last, "Public", keeps the width 0. The others get a
    // fourteenth of the grid each, 100 for a width of 1400.
    grid.spaltenBreite.assign(12, 0);
    const int b = rundeBegrenzt(grid.breite / 14.0);
    for (int i = 0; i <= 10; ++i)
        grid.spaltenBreite[static_cast<size_t>(i)] = b;
}

void PoolModell::sortiereNachSpalte(int i, int spalte, bool mausAufKopf)
{
    if (i < 0 || i > 1)
        return;
    Raster& g = flx[static_cast<size_t>(i)];
    if (!mausAufKopf)
        return;
    // Another column starts over with "0" and so sorts ascending; a repeated click on the same one
    // alternates between "5" (ascending) and "6" (descending).
    if (spalte != g.letzteSpalte)
        g.tag = QStringLiteral("0");
    const bool aufsteigend = g.tag == QLatin1String("0") || g.tag == QLatin1String("6");
    g.tag = aufsteigend ? QStringLiteral("5") : QStringLiteral("6");
    const bool alsText = spalte == 1 || spalte == 6 || spalte == 9 || spalte == 10;
    // Stable, so rows with equal cells keep the order of an earlier sort. Both directions need a
    // strict comparison: negating the ascending one would call equal rows smaller than each other,
    // which std::stable_sort does not allow.
    std::stable_sort(g.zeilen.begin(), g.zeilen.end(), [&](const QStringList& x, const QStringList& y) {
        const QString a = x.value(spalte), b = y.value(spalte);
        const int v = alsText ? QString::compare(a, b, Qt::CaseInsensitive)
                              : (zahlWert(a) < zahlWert(b) ? -1 : zahlWert(a) > zahlWert(b) ? 1 : 0);
        return aufsteigend ? v < 0 : v > 0;
    });
    g.letzteSpalte = spalte;
    g.aktZeile = 0;
    g.aktSpalte = 0;
}

// Compares the days as text, year first: 2 when a is newer, 3 when equal, 4 when older. The
// padding keeps text order and date order the same: 5 March 2024 becomes "20240305" and sorts
// before "20241105", while "2024305" would sort after it.
int PoolModell::vergleicheDatum(const LokaleDatei& a, const LokaleDatei& b)
{
    const auto text = [](const LokaleDatei& d) {
        return QString::number(d.Year) + QStringLiteral("%1").arg(d.Month, 2, 10, QLatin1Char('0')) +
               QStringLiteral("%1").arg(d.Day, 2, 10, QLatin1Char('0'));
    };
    const int v = QString::compare(text(a), text(b));
    return v > 0 ? 2 : v == 0 ? 3 : 4;
}

void PoolModell::vergleichen()
{
    // One look-up by name instead of a scan of the other list per file; the first entry of a
    // name wins, as a search from the start finds it.
    QHash<QString, qsizetype> nachName;
    nachName.reserve(static_cast<qsizetype>(SFiles.size()));
    for (qsizetype j = static_cast<qsizetype>(SFiles.size()) - 1; j >= 0; --j)
        nachName.insert(SFiles[static_cast<size_t>(j)].Name, j);
    for (LokaleDatei& u : UFiles) {
        u.Flags = 1;
        const auto it = nachName.constFind(u.Name);
        if (it != nachName.cend())
            u.Flags = static_cast<int16_t>(vergleicheDatum(u, SFiles[static_cast<size_t>(*it)]));
    }
    for (LokaleDatei& s : SFiles)
        s.Flags = 1;
    // The flag is the index into these texts, so their order must follow the results of
    // vergleicheDatum; 1 stands for no counterpart.
    static const char* const lokal[] = {"", " -> Server", " -> Server da neuer", " identisch", " vom Server holen da älter"};
    static const char* const server[] = {"", " -> Client", " -> Client da neuer", " identisch", " vom Client holen da älter"};
    List1.clear();
    for (const LokaleDatei& u : UFiles)
        if (u.Flags >= 1 && u.Flags <= 4)
            List1.push_back({u.Name + QString::fromUtf8(lokal[u.Flags])});
    List2.clear();
    for (const LokaleDatei& s : SFiles)
        if (s.Flags >= 1 && s.Flags <= 4)
            List2.push_back({s.Name + QString::fromUtf8(server[s.Flags])});
}

// Takes English month abbreviations in upper or lower case; an unknown one gives 0, which f_Datum
// writes as "00".
int f_monat(const QString& name)
{
    static const char* const monate[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString g = name.toUpper();
    for (int i = 0; i < 12; ++i)
        if (g == QLatin1String(monate[i]))
            return i + 1;
    return 0;
}

// The same field holds either a year or a time of day: a value above 100 is taken as the year,
// otherwise the current year is used.
int f_jahr(const QString& x)
{
    const double v = zahlWert(x);
    return v > 100 ? rundeBegrenzt(v) : QDate::currentDate().year();
}

// The counterpart of f_jahr with the same limit of 100: next to a year there is no time, hence
// "0000"; otherwise the outer two characters on each side remain, "12:30" becoming "1230".
QString f_zeit(const QString& x)
{
    if (zahlWert(x) > 100)
        return QStringLiteral("0000");
    return x.left(2) + x.right(2);
}

// Builds year, month and day without separators, so the results sort as text: "2023", "Mar" and
// "7" give "20230307".
QString f_Datum(const QString& x, const QString& name, const QString& tag)
{
    return QString::number(f_jahr(x)) + QStringLiteral("%1").arg(f_monat(name), 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(static_cast<int>(zahlWert(tag)), 2, 10, QLatin1Char('0'));
}

} // namespace net

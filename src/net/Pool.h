#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

namespace net {

// One file of the local component folder.
struct LokaleDatei {
    QString Name;
    int32_t Size = 0;
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    int16_t Flags = 0;
    QString Datum;   // yyyymmddhhnn, local time of the last change
};

// One File line of the server list or the user list, the texts as read.
struct PoolEintrag {
    QString Name;
    QString ClientDatum;
    QString ServerDatum;
    QString Size;
    int16_t Flags = 0;
};

// The line of EqualFiles.txt that an entry gives: "name;user stamp;server stamp".
QString gleichZeile(const PoolEintrag& e);

// A line of a check-box list of the pool editor.
struct ListenZeile {
    QString text;
    bool haken = false;
};

// A grid of the pool editor (flx(0), flx(1)): the header, the rows as cells, the column
// widths and the sort state of the header click.
struct Raster {
    int breite = 0;                       // the grid's width
    QStringList kopf;                     // row 0
    std::vector<QStringList> zeilen;      // rows 1..
    std::vector<int> spaltenBreite;
    QString tag = QStringLiteral("0");    // the last order: "5" ascending, "6" descending
    int letzteSpalte = -1;
    int aktZeile = 0, aktSpalte = 0;
};

inline const QString ServerProblemText =
    QStringLiteral("Es gibt ein Problem mit dem Server. Bitte evtl die Zugangsdaten überprüfen");
// What the comparison says when STOP ended the reading of the server list: the user's own act,
// no problem of the server's.
inline const QString AbgleichGestopptText = QStringLiteral("Der Bauteilabgleich wurde mit STOP abgebrochen.");
// The design text of the reference stamp box.
inline const QString StandardReferenzstempel = QStringLiteral("201301261650");
inline const QString UListeDatei = QStringLiteral("UListe.txt");

// True for a plain file name: not empty, no "/", "\", NUL or control character, not "." or "..".
// Only such names from a list ever become a path.
bool istEinfacherDateiname(const QString& name);

// True for the names of the lists the program keeps in the component folder beside the
// components (the local article and price lists, the shared user list), in any case of their
// letters: no pool entry may be fetched over them.
bool istLokaleListe(const QString& name);

// A list text (the server list or the user list) read once, line by line, each line split at
// ";" with its key in upper case: every File line of five fields as an entry (the texts as they
// stand, in order; which of them a list takes is its taker's rule) and the key and second field
// of every other line, in order.
struct PoolListe {
    std::vector<PoolEintrag> dateien;
    std::vector<std::pair<QString, QString>> werte;
};
// Any text as a list; a line that does not fit is passed over.
PoolListe lesePoolListe(const QString& text);
// A text from the server as the server list sliste.txt: the list when the text reads as one,
// else the reason in German. It does when it says nowhere "not found" (any case), holds no NUL,
// has a Version line whose value is a whole number (every Version line), and every File line
// has its five fields with a length of digits (a list of no file is the empty pool). Lines with
// other keys are left to the taker, which ignores them.
std::variant<PoolListe, QString> leseServerListe(const QString& text);

// The component pool's lists and their comparison, without a window: the lists of the server
// and of this computer, the flag of every file, the three lists and six counter lines the pool
// editor shows, and the grid of local files. The editor window shows it; tests drive it.
class PoolModell {
public:
    // ---- Lists ----
    std::vector<LokaleDatei> UFiles;
    std::vector<LokaleDatei> SFiles;   // filled by nothing; kept for the older comparison
    std::vector<PoolEintrag> SListFiles;
    std::vector<PoolEintrag> UListFiles;
    QString SListVersion;
    QString SListDatum;
    QString UListDatum;
    int16_t ServerlisteFehlt = 0;
    QString Referenzstempel = StandardReferenzstempel;
    // The lines of EqualFiles.txt ("name;user stamp;server stamp").
    QStringList EqualFiles;

    // ---- Display ----
    std::vector<ListenZeile> List1;   // download list
    std::vector<ListenZeile> List2;   // current files
    std::vector<ListenZeile> List5;   // upload list
    std::array<QString, 6> Label8;    // counter lines
    bool Command12Sichtbar = false;   // "'unsichere' Dateien auf Gleichheit prüfen"
    bool PruefungLaeuft = false;      // the equality check is running
    std::array<Raster, 2> flx;

    // The equality check of the unsure files, run by the display at user level 2 (installed by
    // the editor's admin columns). Empty: nothing runs.
    std::function<void()> gleichheitsPruefung;
    // The display changed (the window repaints).
    std::function<void()> geaendert;

    // ---- The local, user and server lists ----
    int holLokaleDateien(Raster* grid);
    QString bauUserListeNull();
    void holUserListe();
    void saveUserListeaufServer();
    // Reads the server list; when it cannot be taken, says why (a STOP as a STOP, anything else
    // as a problem with the server, with its reason) and sets ServerlisteFehlt.
    void holServerListe();
    void SplitServerListe(const QString& text);
    // Takes a list as the server list: its entries but the server's own files, the program's
    // own lists and names that are no plain file names; its Version and Datum.
    void uebernimmServerListe(const PoolListe& liste);
    void SplitUserListe(const QString& text);
    QString bauServerListeNull();
    void saveServerListe();
    int32_t slen(const QString& name) const;
    // The length the server list names for the file, exactly; -1 when it names none.
    qint64 serverLaenge(const QString& name) const;
    int32_t uLen(const QString& name) const;

    // ---- Comparing the lists and showing the result ----
    static int vergleicheStempel(const PoolEintrag& u, const PoolEintrag& s, const QString& T);
    void vergleichenList();
    int findEqualFile(const QString& zeile) const;
    void listenAnzeige();
    void InitGridHeader(Raster& grid);
    void sortiereNachSpalte(int i, int spalte, bool mausAufKopf);
    void vergleichen();
    static int vergleicheDatum(const LokaleDatei& a, const LokaleDatei& b);

private:
    // The server list's entry of that name (the first), else none.
    const PoolEintrag* serverEintrag(const QString& name) const;
    // Name → first index; built once per comparison.
    QHash<QString, int> serverIndex_;
    QHash<QString, int> equalIndex_;
    int equalIndexFuer_ = -1;
};

// Set once the user list was handed to the upload routine; for the rest of the run.
int16_t& UListeGesendet();

// Date helpers of a directory listing.
int f_monat(const QString& name);
int f_jahr(const QString& x);
QString f_zeit(const QString& x);
QString f_Datum(const QString& x, const QString& name, const QString& tag);

// The version of the server's component list (slisteversion.txt), 0 when unknown.
int32_t HolServerListeVersion();
// The version a text of slisteversion.txt gives: the number of its first line when that is a
// "Version" line, else 0.
int32_t leseListenVersion(QString text);

// The clock of the list stamps; empty restores the system clock (tests).
void setzePoolUhr(std::function<QDateTime()> uhr);
QDateTime poolJetzt();

} // namespace net

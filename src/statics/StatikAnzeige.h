#pragma once
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What the statics window and the verdict message show, as plain functions on texts, so tests
// need no window: the result file split into five lists by section tag, the summary blocks,
// the verdict picture, the roof preview's size, the printed lines, and the verdict colour and
// fading of the message.
namespace statics {

// The five lists of the window, List1 to List5 (element k holds the lines of tag k + 1).
using StatikListen = std::array<QStringList, 5>;

// Lines of a result file into the lists: tag = the first character as a digit (anything else
// 0); tags 1 to 5 add the line without that character (the blank after the tag stays);
// other lines, among them "§" and "-" lines and empty ones, are dropped.
StatikListen zeilenZuListen(const QStringList& zeilen);

// The group's result file read into the lists, its verdict as the roof now stands
// (zeilenMitUrteilJetzt). A missing file gives empty lists; a file that is there but cannot be
// read gives empty lists and a protocol line naming it. *warnung, when given, receives the
// file's warning against the roof now (project::statikWarnung; empty when the roof is as the
// run judged it or there is no file).
StatikListen ladeStatikListen(int32_t G, QString* warnung = nullptr);

// The first entry that, trimmed, begins with text (letter case ignored); that entry trimmed,
// or empty when none matches.
QString suchTextinListe(const QStringList& liste, const QString& text);

// Why a verdict the roof or the site moved on from is none: the statics block's "Grund:" line
// under the warning that names what changed.
inline const QString GrundGeaendert = QStringLiteral("seit der Berechnung geändert – kein Nachweis");

// The verdict and its "Grund:" line as every sheet shows them (the statics lists, the statics
// window's lists and summary, their printouts), from the file's trimmed entries for
// "Dimensionierung" and "Grund:" (each empty when the file has none). Without the warning that
// the roof or the site moved on since the run, the file's own entries. With it, a verdict the
// file gives reads statiktext::Unbestimmt and its "Grund:" line begins with GrundGeaendert, the
// file's own reasons after it: the file judged another roof or site. Without a verdict there is
// nothing to take back.
QStringList urteilJetzt(const QString& dimensionierung, const QString& grund, const QString& warnung);
// A result file's lines with the verdict of urteilJetzt: the first verdict line of tag 2 and its
// first "Grund:" line replaced, that line added after the verdict where the file has none. The
// lines as they are without the warning or without a verdict line. Applied twice, it changes
// nothing more.
QStringList zeilenMitUrteilJetzt(const QStringList& zeilen, const QString& warnung);

// The summary page's blocks: the project's site (its "Ort:" line the postcode and the place,
// each only when given), the roof, the group's statics (from List2 and the group's mounting
// type, then the verdict and its "Grund:" line when there are).
// With the warning that the roof moved on since the run (project::statikWarnung), the verdict
// is "Dimensionierung erfüllt: UNBESTIMMT" and its "Grund:" line begins with GrundGeaendert:
// the file's verdict judged another roof or site. Lines joined by CR LF.
QString projektBlock();
QString dachBlock();
QString statikBlock(const QStringList& list2, int32_t G, const QString& warnung = {});

// The verdict picture for the "Dimensionierung" entry of List2; a JA whose "Grund:" says it
// rests on sample data ("Beispielwerte – kein Nachweis") gets the undetermined picture, and so
// does every verdict while the warning that the roof moved on since the run stands.
enum class Urteilsbild { Keins, Ja, Unbestimmt, Nein };
Urteilsbild urteilsbild(const QStringList& list2, const QString& warnung = {});
// Whether the release sheet carries the seal "Statik berechnet": only beside a verdict (JA or
// NEIN) on real data that the roof and the site still match, never on sample data, an
// undetermined verdict or none.
bool mitSiegel(const QStringList& list2, const QString& warnung);

// The roof preview pictures\pro<P>_dach<D>.jpg of the current roof.
QString vorschauPfad();
// The preview's size in twips: 4650 along the roof's longer side, the other by the roof's
// ratio. A roof without width or height has no ratio: no preview.
std::optional<QSize> vorschauGroesseTwips(int32_t DachXmm, int32_t DachYmm);

// A line the lists page prints; the warning's lines print bold and red.
struct Druckzeile {
    QString text;
    bool warnung = false;
    bool operator==(const Druckzeile&) const = default;
};
// The lines the lists page prints: two empty lines, the project/roof text indented by 11
// blanks and an empty line (when there is a text), the warning's lines (as the page wraps
// them) indented alike and an empty line (when there is a warning), then each checked list in
// list order, every entry indented by `einzug` blanks and an empty line after the list.
std::vector<Druckzeile> listenDruckzeilen(const QString& text1, const QStringList& warnung, const StatikListen& listen,
                                          const std::array<bool, 5>& gedruckt, int einzug = 10);

// The verdict message's colour: red when the text holds "NEIN", green only when it holds
// "JA" on real data, orange when it gives no verdict (UNBESTIMMT, or no verdict at all) or
// its JA rests on sample data.
QColor meldungsFarbe(const QString& text);

// The fading of the verdict message: from fully opaque in steps of 5 every 98 ms down to 0,
// which closes it after 51 steps. The window counts its own steps, so it closes on time even
// where the window system ignores opacity.
class Ausblendung {
public:
    static constexpr int Schritt = 5;
    // 5000 ms / (255 / 5) steps, rounded: 98 ms.
    static constexpr int IntervallMs = (5000 + (255 / Schritt) / 2) / (255 / Schritt);
    int alpha() const { return alpha_; }
    bool fertig() const { return alpha_ <= 0; }
    // One step; true when it reached 0.
    bool schritt()
    {
        if (alpha_ > 0)
            alpha_ = alpha_ - Schritt < 0 ? 0 : alpha_ - Schritt;
        return fertig();
    }

private:
    int alpha_ = 255;
};

} // namespace statics

/*
 * Turns a group's result file, the roof and the site into what the window, the printouts and the
 * verdict message show. ladeStatikListen reads the lines, has them compared with the roof as it
 * stands, lets zeilenMitUrteilJetzt rewrite the verdict where that gave a warning, and only then
 * splits them into the five lists. The summary, picture and seal functions take the second list
 * together with the same warning, so urteilJetzt may meet its own output and must leave it
 * unchanged. The blocks for project and roof read project::state() at the moment of the call.
 */
#include "StatikAnzeige.h"
#include "Beispieldaten.h"
#include "Statik.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "mounting/MontageTypen.h"
#include "mounting/Montageinfo.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "project/ProjectState.h"
#include "project/StatikGrundlage.h"
#include <QFileInfo>
#include <QLocale>

namespace statics {

namespace {


bool istKeinNachweis(const QString& text) { return text.contains(beispieltext::KeinNachweis); }

// The entry that gives the reasons of a verdict, or why there is none.
const QString GrundWort = QStringLiteral("Grund:");

// A line that begins with "0" gives the same result as one without a tag, and no list takes
// either. Only the ASCII digits count.
int tagVon(const QString& zeile)
{
    if (zeile.isEmpty())
        return 0;
    const QChar c = zeile.at(0);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

// The verdict picture of the file's own verdict line.
Urteilsbild urteilDerDatei(const QStringList& list2)
{
    // The upper-cased label DIMENSIONIERUNG itself holds neither JA nor NEIN, so searching the
    // whole entry can only hit the answer after it.
    const QString d = suchTextinListe(list2, QStringLiteral("Dimensionierung")).toUpper();
    if (d.isEmpty())
        return Urteilsbild::Keins;
    if (d.contains(QLatin1String("JA")))
        // A pass computed on our sample data is no proof: no green tick for it.
        return istKeinNachweis(suchTextinListe(list2, GrundWort)) ? Urteilsbild::Unbestimmt
                                                                                   : Urteilsbild::Ja;
    if (d.contains(QLatin1String("NEIN")))
        return Urteilsbild::Nein;
    return Urteilsbild::Unbestimmt;
}

} // namespace

StatikListen zeilenZuListen(const QStringList& zeilen)
{
    StatikListen l;
    for (const QString& z : zeilen) {
        const int tag = tagVon(z);
        if (tag >= 1 && tag <= 5)
            l[static_cast<size_t>(tag - 1)] << z.mid(1);
    }
    return l;
}

StatikListen ladeStatikListen(int32_t G, QString* warnung)
{
    // Cleared before the early returns, so a caller that reuses its string never sees the warning
    // of another group.
    if (warnung)
        warnung->clear();
    const QString pfad = statikDateiPfad(G);
    // Something in the file's place that is no readable file (a folder, no permission) is a
    // file that cannot be read, not a group without results.
    if (!QFileInfo::exists(platform::resolvePath(pfad)))
        return {};
    platform::TextLineReader r;
    if (!r.open(pfad)) {
        // A result file that is there but cannot be read must not look like a group without one.
        schreibProt(QStringLiteral("F:showUp ") + pfad + QStringLiteral(" ") + r.errorString());
        return {};
    }
    const QStringList zeilen = r.lines();
    // The comparison gets the lines as the file has them; the verdict is rewritten only
    // afterwards, on the way into the lists.
    const QString w = project::statikWarnung(G, zeilen);
    if (warnung)
        *warnung = w;
    return zeilenZuListen(zeilenMitUrteilJetzt(zeilen, w));
}

QString suchTextinListe(const QStringList& liste, const QString& text)
{
    for (const QString& eintrag : liste) {
        const QString t = eintrag.trimmed();
        if (t.startsWith(text, Qt::CaseInsensitive))
            return t;
    }
    return {};
}

QString projektBlock()
{
    const project::Projekt& p = project::state().projekt;
    // Postcode and place, each where it is given: a project without them printed "Ort: 0".
    QStringList ort;
    if (p.KPlz != 0)
        ort << QString::number(p.KPlz);
    if (!p.KOrt.isEmpty())
        ort << p.KOrt;
    return QStringList{QStringLiteral("Name: ") + p.KName, QStringLiteral("Strasse: ") + p.KStrasse,
                       QStringLiteral("Ort: ") + ort.join(QLatin1Char(' ')),
                       QStringLiteral("Windzone: ") + p.KWZ, QStringLiteral("Schneelastzone: ") + p.KSLZ,
                       QStringLiteral("Meereshöhe: ") + QString::number(p.KMHoehe)}
        .join(CrLf);
}

// Seven significant digits keep the noise of a float widened to double out of the text: 35.1 held
// as a float reads 35,1.
QString dachBlock()
{
    const project::Dach& d = project::state().dach;
    // The pitch as the user reads numbers: German decimal comma, no trailing zeros.
    const QString winkel = QLocale(QLocale::German).toString(static_cast<double>(d.Dachwinkel), 'g', 7);
    return QStringList{QStringLiteral("Dachart: ") + d.DachArt, QStringLiteral("Dachwinkel: ") + winkel,
                       QStringLiteral("Dachbreite: ") + QString::number(d.DachXmm),
                       QStringLiteral("Dachhöhe: ") + QString::number(d.DachYmm)}
        .join(CrLf);
}

QString statikBlock(const QStringList& list2, int32_t G, const QString& warnung)
{
    const int32_t typ = static_cast<int32_t>(mounting::gibmontageTyp(G));
    // These four lines keep their places: an entry the file lacks leaves an empty line, and a type
    // without a text leaves "Montage:" alone. The maximum hook load below is left out altogether
    // when it is missing.
    QStringList z{suchTextinListe(list2, QStringLiteral("Anzahl Module")),
                  QStringLiteral("Montage:") + mounting::montageTypText(typ).value_or(QString()),
                  suchTextinListe(list2, QStringLiteral("Last je Haken Druck")),
                  suchTextinListe(list2, QStringLiteral("Last je Haken Zug"))};
    const QString maxlast = suchTextinListe(list2, QStringLiteral("Maximale Hakenlast"));
    if (!maxlast.isEmpty())
        z << maxlast;
    // "Grund": why there is no verdict, or that it rests on sample data.
    z += urteilJetzt(suchTextinListe(list2, QStringLiteral("Dimensionierung")),
                     suchTextinListe(list2, GrundWort), warnung);
    return z.join(CrLf);
}

QStringList urteilJetzt(const QString& dimensionierung, const QString& grund, const QString& warnung)
{
    QStringList z;
    if (!dimensionierung.isEmpty())
        z << dimensionierung;
    if (!grund.isEmpty())
        z << grund;
    // Past this point the result has exactly two entries, verdict and reason; zeilenMitUrteilJetzt
    // indexes both without checking.
    if (warnung.isEmpty() || dimensionierung.isEmpty())
        return z;
    // The file's verdict judged the roof and site before the change: it certifies nothing now.
    // Its own reasons stay after this one.
    const QString eigene = grund.mid(GrundWort.size()).trimmed();
    QString gruende = QStringLiteral("Grund: ") + GrundGeaendert;
    // Keeps a second pass from putting the marker in twice. "Grund: Beispielwerte" first becomes
    // the marker, a comma and "Beispielwerte"; the next time the entry already begins with the
    // marker and is taken over whole.
    if (eigene.startsWith(GrundGeaendert))
        gruende = QStringLiteral("Grund: ") + eigene;
    else if (!eigene.isEmpty())
        gruende += QStringLiteral(", ") + eigene;
    return {statiktext::Unbestimmt, gruende};
}

QStringList zeilenMitUrteilJetzt(const QStringList& zeilen, const QString& warnung)
{
    if (warnung.isEmpty())
        return zeilen;
    // -1 stands for not found. The first match of each kind wins, and the two lines may come in
    // either order.
    qsizetype dim = -1, grund = -1;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (tagVon(zeilen[i]) != 2)
            continue;
        const QString e = zeilen[i].mid(1).trimmed();
        if (dim < 0 && e.startsWith(QStringLiteral("Dimensionierung"), Qt::CaseInsensitive))
            dim = i;
        else if (grund < 0 && e.startsWith(GrundWort, Qt::CaseInsensitive))
            grund = i;
    }
    if (dim < 0)
        return zeilen;
    // The verdict entry cannot be empty here, since it matched its label, and the warning is set;
    // so urteil[0] and urteil[1] both exist.
    const QStringList urteil =
        urteilJetzt(zeilen[dim].mid(1).trimmed(), grund < 0 ? QString() : zeilen[grund].mid(1).trimmed(), warnung);
    QStringList neu = zeilen;
    // The entries were cut free of tag and blank above; both go back in front, or zeilenZuListen
    // would drop the lines.
    const QString tag = QStringLiteral("2 ");
    // Replaced before a reason line may be inserted: the insertion at dim + 1 shifts only the
    // lines behind the verdict.
    neu[dim] = tag + urteil[0];
    if (grund >= 0)
        neu[grund] = tag + urteil[1];
    else
        neu.insert(dim + 1, tag + urteil[1]);
    return neu;
}

Urteilsbild urteilsbild(const QStringList& list2, const QString& warnung)
{
    const Urteilsbild b = urteilDerDatei(list2);
    // A verdict on the roof or site before the change is no verdict on them now.
    return b != Urteilsbild::Keins && !warnung.isEmpty() ? Urteilsbild::Unbestimmt : b;
}

// A JA on sample data already fails as undetermined in urteilsbild. The test of the reason is
// there for a NEIN on sample data, which keeps its picture but must not carry the seal.
bool mitSiegel(const QStringList& list2, const QString& warnung)
{
    const Urteilsbild b = urteilsbild(list2, warnung);
    return (b == Urteilsbild::Ja || b == Urteilsbild::Nein) &&
           !istKeinNachweis(suchTextinListe(list2, GrundWort));
}


// The network path is joined without a separator, so the setting has to end in one. Project 12
// with roof 3 gives "pictures\pro12_dach3.jpg" behind it.
QString vorschauPfad()
{
    const project::State& ps = project::state();
    return core::einstellungen().NetzWerkPfad + QStringLiteral("pictures\\pro") +
           QString::number(ps.projekt.Projektnummer) + QStringLiteral("_dach") + QString::number(ps.dach.DachNummer) +
           QStringLiteral(".jpg");
}

std::optional<QSize> vorschauGroesseTwips(int32_t DachXmm, int32_t DachYmm)
{
    if (DachXmm <= 0 || DachYmm <= 0)
        return std::nullopt;
    // A roof of 10000 by 5000 has the ratio 2 and gives 4650 by 2325; 5000 by 10000 gives 2325 by
    // 4650. A square roof takes the second return and gets 4650 both ways.
    constexpr float Seite = 4650.0f;
    const float verhaeltnis = static_cast<float>(DachXmm) / static_cast<float>(DachYmm);
    if (verhaeltnis > 1)
        return QSize(static_cast<int>(Seite), rundeKaufmaennischBegrenzt(Seite / verhaeltnis));
    return QSize(rundeKaufmaennischBegrenzt(Seite * verhaeltnis), static_cast<int>(Seite));
}

std::vector<Druckzeile> listenDruckzeilen(const QString& text1, const QStringList& warnung, const StatikListen& listen,
                                          const std::array<bool, 5>& gedruckt, int einzug)
{
    std::vector<Druckzeile> z{{}, {}};
    const QString vorne(11, QLatin1Char(' '));
    if (!text1.isEmpty()) {
        z.push_back({vorne + text1});
        z.push_back({});
    }
    if (!warnung.isEmpty()) {
        for (const QString& w : warnung)
            z.push_back({vorne + w, true});
        z.push_back({});
    }
    const QString blanks(einzug, QLatin1Char(' '));
    for (size_t k = 0; k < listen.size(); ++k) {
        // An unchecked list leaves no trace, while a checked but empty one still adds its closing
        // empty line.
        if (!gedruckt[k])
            continue;
        for (const QString& e : listen[k])
            z.push_back({blanks + e});
        z.push_back({});
    }
    return z;
}

// NEIN is looked for first, so a text holding both words turns red, and a NEIN on sample data
// stays red too. Unlike in urteilDerDatei, letter case counts here.
QColor meldungsFarbe(const QString& text)
{
    if (text.contains(QLatin1String("NEIN")))
        return QColor(255, 0, 0);
    if (text.contains(QLatin1String("JA")) && !istKeinNachweis(text))
        return QColor(0, 255, 0);
    return QColor(255, 165, 0);
}

} // namespace statics

#include "Umnummerierung.h"
#include "DachDatei.h"
#include "ProjectState.h"
#include "ProjektDatei.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "ProjektLoeschen.h"
#include "ProjektSperre.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/Eigenakte.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <future>
#include <set>
#include <vector>

// "Leere Dächer löschen" moves each kept roof to its new number by three renames (its folder, its
// roof file, its picture). A crash between two of them leaves the roof's components under one
// number and its roof file under the other: listed, the roof file would show an empty roof, and
// its next save would write it empty. So the whole run's moves are written down first, once, in a
// record in the project folder (umnummerieren.jrn), each part named by its identity (device,
// inode, birth time) taken before the first rename; the record is the program's own, made 0600
// and entered in the user's register of what the program made (platform/Eigenakte.h). The next
// fill of the roof list settles a record of its own: a move is finished or taken back only where
// what stands at both numbers is the parts the record moved, so no roof's header ever lands on
// another roof's components. A record that is not provably the program's moves nothing.

namespace project {

namespace {

const QString UmzugKopf = QStringLiteral("UMNUMMERIEREN");
const QString UmzugEnde = QStringLiteral("ENDE");
const QString UmzugArt = QStringLiteral("umnummerieren");
const QByteArray UmzugSatzName = QByteArrayLiteral("umnummerieren.jrn");

// The register forgets a run's record on a helper while the planner goes on; whatever looks at
// records again waits for it first.
std::future<bool>& offenesVergessen()
{
    static std::future<bool> f;
    return f;
}

void warteAufVergessen()
{
    if (offenesVergessen().valid())
        offenesVergessen().wait();
}

// The kept roofs that renumbering handles; roofs after them keep their numbers.
constexpr qsizetype MaxBehalteneDaecher = 501;

// A record's name: umnummerieren.jrn, or umnummerieren-<n>.jrn where something else stood there.
bool istUmzugSatzName(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^umnummerieren(-\\d{1,2})?\\.jrn$"));
    return muster.match(name).hasMatch();
}

// The parts of roof d in the order they move: the folder first, the picture last.
std::array<QByteArray, 3> umzugTeile(int32_t d)
{
    const QByteArray basis = QByteArrayLiteral("dach") + QByteArray::number(d);
    return {basis, basis + QByteArrayLiteral(".dac"), basis + QByteArrayLiteral(".jpg")};
}

// Moves one part of a roof inside the held project folder: only the part the record names (its
// identity k), never onto a name that is taken. The folder is not synced at each move: the record
// guards the run. False with "<von> -> <nach> nicht umbenannt: <reason>" otherwise.
bool umziehen(const platform::GehaltenerOrdner& ordner, const QByteArray& von, const QByteArray& nach,
              const platform::Kennung& k, QString* fehler)
{
    QString grund;
    if (platform::benenneEigenesUm(ordner, von, ordner, nach, k, ordner.datei(nach), &grund, false))
        return true;
    if (fehler)
        *fehler = platform::toSlashes(ordner.datei(von)) + QStringLiteral(" -> ") + platform::toSlashes(ordner.datei(nach)) +
                  QStringLiteral(" nicht umbenannt: ") + grund;
    return false;
}

// One roof's move and the identities its parts had before it began (invalid: no such part).
struct Dachumzug {
    int32_t von = 0;
    int32_t nach = 0;
    std::array<platform::Kennung, 3> teile;
};

QByteArray umzugsText(const std::vector<Dachumzug>& zuege)
{
    platform::TextFileWriter w;
    w.line(UmzugKopf);
    for (const Dachumzug& z : zuege) {
        QString zeile = QString::number(z.von) + QLatin1Char(';') + QString::number(z.nach);
        for (const platform::Kennung& k : z.teile)
            zeile += QLatin1Char(';') + (k.gueltig() ? QString::fromLatin1(k.alsText()) : QString());
        w.line(zeile);
    }
    w.line(UmzugEnde);
    return w.bytes();
}

// The moves a record names; false where it is not whole. A line without identities (as an
// earlier version wrote them) names its numbers only.
bool leseUmzuege(const QByteArray& bytes, std::vector<Dachumzug>& zuege)
{
    zuege.clear();
    QStringList z = platform::splitDataLines(bytes);
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    if (z.size() < 3 || z.first() != UmzugKopf || z.last() != UmzugEnde)
        return false;
    for (qsizetype i = 1; i + 1 < z.size(); ++i) {
        const QStringList f = z[i].split(QLatin1Char(';'));
        if (f.size() != 2 && f.size() != 5)
            return false;
        Dachumzug u;
        bool a = false;
        bool b = false;
        u.von = f[0].toInt(&a);
        u.nach = f[1].toInt(&b);
        if (!a || !b || u.nach < 1 || u.von <= u.nach)
            return false;
        for (qsizetype t = 2; t < f.size(); ++t) {
            u.teile[static_cast<size_t>(t - 2)] = platform::Kennung::ausText(f[t].toLatin1());
            if (!f[t].isEmpty() && !u.teile[static_cast<size_t>(t - 2)].gueltig())
                return false;
        }
        zuege.push_back(u);
    }
    return true;
}

// Where the parts of a move stand now, judged by identity: at the old number, at the new one, or
// neither; and whether anything else stands at a part's name at either number.
struct Umzugsstand {
    std::array<bool, 3> bekannt{};   // the record names this part
    std::array<bool, 3> alt{};
    std::array<bool, 3> neu{};
    std::array<bool, 3> fremdAlt{};   // another entry at the part's old name
    std::array<bool, 3> fremdNeu{};   // another entry at the part's new name

    bool alle(const std::array<bool, 3>& wo) const
    {
        bool eins = false;
        for (size_t i = 0; i < 3; ++i) {
            if (bekannt[i] && !wo[i])
                return false;
            eins = eins || bekannt[i];
        }
        return eins;
    }
    bool ganzAlt() const { return alle(alt); }
    bool ganzNeu() const { return alle(neu); }
    bool ganz() const { return ganzAlt() || ganzNeu(); }
    // A part the record names stands at neither number.
    bool fehlt() const
    {
        for (size_t i = 0; i < 3; ++i)
            if (bekannt[i] && !alt[i] && !neu[i])
                return true;
        return false;
    }
    bool fremd() const
    {
        for (size_t i = 0; i < 3; ++i)
            if (fremdAlt[i] || fremdNeu[i])
                return true;
        return false;
    }
};

Umzugsstand standVon(const platform::GehaltenerOrdner& ordner, const Dachumzug& u)
{
    Umzugsstand s;
    const auto alt = umzugTeile(u.von);
    const auto neu = umzugTeile(u.nach);
    for (size_t i = 0; i < 3; ++i) {
        const platform::Kennung ka = platform::kennungVon(ordner, alt[i]);
        const platform::Kennung kn = platform::kennungVon(ordner, neu[i]);
        s.bekannt[i] = u.teile[i].gueltig();
        s.alt[i] = s.bekannt[i] && ka == u.teile[i];
        s.neu[i] = s.bekannt[i] && kn == u.teile[i];
        s.fremdAlt[i] = ka.gueltig() && !s.alt[i];
        s.fremdNeu[i] = kn.gueltig() && !s.neu[i];
    }
    return s;
}

// Which roof's part stands where, for the planner: "dach2\ gehört zu Dach 3, dach2.dac zu einem
// anderen Dach".
QString werWoText(const Dachumzug& u, const Umzugsstand& s)
{
    QStringList teile;
    const auto alt = umzugTeile(u.von);
    const auto neu = umzugTeile(u.nach);
    for (size_t i = 0; i < 3; ++i) {
        const QString a = QString::fromLatin1(alt[i]) + (i == 0 ? QStringLiteral("\\") : QString());
        const QString n = QString::fromLatin1(neu[i]) + (i == 0 ? QStringLiteral("\\") : QString());
        if (s.alt[i])
            teile << a + QStringLiteral(" ist von Dach ") + QString::number(u.von);
        if (s.neu[i])
            teile << n + QStringLiteral(" ist von Dach ") + QString::number(u.von);
        if (s.fremdAlt[i])
            teile << a + QStringLiteral(" ist von einem anderen Dach");
        if (s.fremdNeu[i])
            teile << n + QStringLiteral(" ist von einem anderen Dach");
    }
    return teile.join(QStringLiteral(", "));
}

// A record at its name in the project folder, judged and read through one descriptor.
struct Umzugssatz {
    QByteArray name;
    platform::EigeneAkte akte;
    bool ganz = false;   // its text is whole and names moves
    std::vector<Dachumzug> zuege;
    QString pfad;        // for messages
};

// What stands in project p's folder: the folder held, the records (each judged), the roof files
// without their folder and the roof folders with components without their roof file.
struct Nummernbild {
    platform::Ordnerhalt ordner;
    platform::Kennung ordnerKennung;
    std::vector<Umzugssatz> saetze;
    std::set<int32_t> dateiOhneOrdner;
    std::set<int32_t> ordnerOhneDatei;
};

Nummernbild nummernbild(int32_t p, bool mitSaetzen = true)
{
    Nummernbild b;
    if (p < 1)
        return b;
    const QString pfad = platform::resolvePath(projektOrdner(p));
    if (platform::halteOrdner(pfad, b.ordner) != 0) {
        b.ordner.reset();
        return b;
    }
    b.ordnerKennung = platform::kennungVon(b.ordner->fd());
    std::vector<platform::Ordnereintrag> liste;
    platform::listeOrdner(pfad, liste);
    static const QRegularExpression dachMuster(QStringLiteral("^dach(\\d{1,9})(\\.dac(\\.neu|\\.alt)?)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
    std::set<int32_t> ordner;
    std::set<int32_t> dateien;
    std::set<int32_t> sicherung;   // a roof file aside or half written: the save's settling decides
    for (const platform::Ordnereintrag& e : liste) {
        if (mitSaetzen && istUmzugSatzName(e.name)) {
            // What the register holds is judged once it has forgotten what a run left behind.
            warteAufVergessen();
            Umzugssatz s;
            s.name = QFile::encodeName(e.name);
            s.pfad = platform::toSlashes(projektOrdner(p) + QLatin1Char('\\') + e.name);
            s.akte = platform::liesEigeneAkte(*b.ordner, s.name, UmzugArt);
            s.ganz = leseUmzuege(s.akte.bytes, s.zuege);
            // A record of the user's own that the register holds for another folder (moved
            // here) is no record of this project's.
            if (s.akte.eigen && s.akte.daten != b.ordnerKennung.alsText()) {
                s.akte.eigen = false;
                s.akte.grund = QStringLiteral("sie wurde für einen anderen Projektordner angelegt");
            }
            b.saetze.push_back(std::move(s));
            continue;
        }
        const auto m = dachMuster.match(e.name);
        const int32_t nr = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (nr < 1 || e.versteckt())
            continue;
        if (m.captured(2).isEmpty()) {
            if (e.ordner)
                ordner.insert(nr);
        } else if (m.captured(3).isEmpty()) {
            if (e.datei)
                dateien.insert(nr);
            else
                sicherung.insert(nr);
        } else {
            sicherung.insert(nr);
        }
    }
    for (const int32_t nr : dateien)
        if (!ordner.count(nr))
            b.dateiOhneOrdner.insert(nr);
    for (const int32_t nr : ordner)
        if (!dateien.count(nr) && !sicherung.count(nr) && !istLeererDachordner(dachOrdner(p, nr)))
            b.ordnerOhneDatei.insert(nr);
    // A roof file without its folder is a new roof that never had components, unless a folder
    // with components stands without its roof file beside it.
    if (b.ordnerOhneDatei.empty())
        b.dateiOhneOrdner.clear();
    if (b.dateiOhneOrdner.empty())
        b.ordnerOhneDatei.clear();
    return b;
}

QString nummernText(const std::set<int32_t>& n)
{
    QStringList t;
    for (const int32_t i : n)
        t << QString::number(i);
    if (t.size() < 2)
        return t.join(QString());
    const QString letzte = t.takeLast();
    return t.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzte;
}

// The text for a split roof found without a record that says which parts belong together.
QString geteiltText(int32_t p, const Nummernbild& b)
{
    QStringList dateien;
    QStringList ordner;
    for (const int32_t n : b.dateiOhneOrdner)
        dateien << QStringLiteral("dach") + QString::number(n) + QStringLiteral(".dac");
    for (const int32_t n : b.ordnerOhneDatei)
        ordner << QStringLiteral("dach") + QString::number(n) + QLatin1Char('\\');
    std::set<int32_t> alle = b.dateiOhneOrdner;
    alle.insert(b.ordnerOhneDatei.begin(), b.ordnerOhneDatei.end());
    return QStringLiteral("Im Ordner ") + platform::toSlashes(projektOrdner(p)) +
           QStringLiteral(" stehen die Teile von Dächern getrennt: ") +
           (dateien.size() == 1 ? QStringLiteral("die Dachdatei ") : QStringLiteral("die Dachdateien ")) +
           dateien.join(QStringLiteral(", ")) + QStringLiteral(" ohne Bauteilordner, ") +
           (ordner.size() == 1 ? QStringLiteral("der Bauteilordner ") : QStringLiteral("die Bauteilordner ")) +
           ordner.join(QStringLiteral(", ")) +
           QStringLiteral(" ohne Dachdatei. Die Dachnummern ") + nummernText(alle) +
           QStringLiteral(" bleiben aus der Liste und werden nicht beschrieben, bis jeder Bauteilordner wieder bei "
                          "seiner Dachdatei steht (den Ordner so umbenennen, dass er wie die Dachdatei heißt).");
}

// The numbers a record names.
std::set<int32_t> satzNummern(const Umzugssatz& s)
{
    std::set<int32_t> n;
    for (const Dachumzug& u : s.zuege) {
        n.insert(u.von);
        n.insert(u.nach);
    }
    return n;
}

QString fremderSatzText(const Umzugssatz& s)
{
    const std::set<int32_t> n = satzNummern(s);
    return QStringLiteral("Die Datei ") + s.pfad + QStringLiteral(" bleibt unberührt: ") + s.akte.grund +
           QStringLiteral(". Sie verschiebt kein Dach") +
           (n.empty() ? QStringLiteral(".")
                      : QStringLiteral("; die Dachnummern ") + nummernText(n) +
                            QStringLiteral(", die sie nennt, bekommt kein anderes Dach, solange sie dort steht."));
}

} // namespace

// ---- Held numbers --------------------------------------------------------------------------

std::map<int32_t, DachnummerHalt> gehalteneDachnummern(int32_t p)
{
    std::map<int32_t, DachnummerHalt> gehalten;
    const Nummernbild b = nummernbild(p);
    if (!b.ordner)
        return gehalten;
    const auto halte = [&gehalten](int32_t n, DachnummerHalt::Art art, const QString& grund) {
        auto it = gehalten.find(n);
        // A split outweighs a record that names the number only.
        if (it == gehalten.end() || (it->second.art == DachnummerHalt::Art::FremderSatz && art != it->second.art))
            gehalten[n] = {art, grund};
    };
    for (const Umzugssatz& s : b.saetze) {
        if (!s.ganz)
            continue;
        if (!s.akte.eigen) {
            for (const int32_t n : satzNummern(s))
                halte(n, DachnummerHalt::Art::FremderSatz,
                      QStringLiteral("Die Dachnummer ") + QString::number(n) + QStringLiteral(" nennt die Datei ") + s.pfad +
                          QStringLiteral(" eines unterbrochenen Umnummerierens, die nicht von diesem Programm angelegt "
                                         "wurde (") +
                          s.akte.grund +
                          QStringLiteral("). Solange sie dort steht, wird unter dieser Nummer kein Dach geschrieben; wer "
                                         "das Umnummerieren begonnen hat, schließt es ab, sobald er das Projekt öffnet."));
            continue;
        }
        // A record of the user's own that waits: every number it names, since the start that
        // settles it judges what stands there then.
        for (const Dachumzug& u : s.zuege)
            for (const int32_t n : {u.von, u.nach})
                halte(n, DachnummerHalt::Art::Umzug,
                      QStringLiteral("Die Dachnummer ") + QString::number(n) +
                          QStringLiteral(" gehört zu einem unterbrochenen Umnummerieren (") + s.pfad +
                          QStringLiteral("), das Dach ") + QString::number(u.von) + QStringLiteral(" nach Nummer ") +
                          QString::number(u.nach) +
                          QStringLiteral(" verschiebt. Es wird abgeschlossen, sobald sich die Teile des Daches umbenennen "
                                         "lassen; die Liste der Dächer versucht es bei jedem Füllen."));
    }
    if (!b.dateiOhneOrdner.empty()) {
        const QString grund = geteiltText(p, b);
        for (const int32_t n : b.dateiOhneOrdner)
            halte(n, DachnummerHalt::Art::Geteilt, grund);
        for (const int32_t n : b.ordnerOhneDatei)
            halte(n, DachnummerHalt::Art::Geteilt, grund);
    }
    return gehalten;
}

QString dachnummerGehalten(int32_t p, int32_t n)
{
    const auto gehalten = gehalteneDachnummern(p);
    const auto it = gehalten.find(n);
    return it == gehalten.end() ? QString() : it->second.grund;
}

QString dachGeteilt(int32_t p, int32_t n)
{
    // A roof with its folder has its components where they belong.
    if (platform::eintragDa(dachOrdner(p, n).chopped(1)))
        return {};
    const auto gehalten = gehalteneDachnummern(p);
    const auto it = gehalten.find(n);
    return it == gehalten.end() || it->second.art == DachnummerHalt::Art::FremderSatz ? QString() : it->second.grund;
}

// ---- Settling a record that a crash left -----------------------------------------------------

QStringList stelleUmnummerierungFertig(int32_t p, std::vector<int32_t>* ausgelassen, bool* bleibt)
{
    QStringList gesagt;
    if (bleibt)
        *bleibt = false;
    if (p < 1)
        return gesagt;
    // Records are settled only in the project this process holds: whoever holds another may be
    // renumbering it. A split roof is left out of any list.
    const bool gehalten = eigeneSperre(projektDateiPfad(p)) != 0;
    Nummernbild b = gehalten ? nummernbild(p) : Nummernbild{};

    // What stays is told once a run, not at every fill of the list.
    static QSet<QString> schonGesagt;
    const auto sage = [&](const QString& schluessel, const QString& text, bool warnung) {
        if (warnung && bleibt)
            *bleibt = true;
        if (schonGesagt.contains(schluessel))
            return;
        schonGesagt.insert(schluessel);
        schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + text);
        gesagt << text;
    };
    std::set<int32_t> aus;
    const auto lassAus = [ausgelassen, &aus](int32_t n) {
        if (ausgelassen && aus.insert(n).second)
            ausgelassen->push_back(n);
        aus.insert(n);
    };

    for (const Umzugssatz& s : b.saetze) {
        const QString schluessel = s.pfad + QLatin1Char('|') + QString::fromLatin1(s.akte.kennung.alsText());
        if (!s.akte.eigen) {
            // Nobody's record but possibly another user's own: it moves nothing and hides no roof.
            sage(schluessel, fremderSatzText(s), false);
            continue;
        }
        if (!s.ganz) {
            sage(schluessel,
                 QStringLiteral("Die Datei ") + s.pfad +
                     QStringLiteral(" ist beschädigt; sie nennt keinen Dachumzug eines Daches. Nichts wurde verändert."),
                 true);
            continue;
        }
        QStringList getan;
        QStringList hinweise;
        bool offen = false;
        for (const Dachumzug& u : s.zuege) {
            const Umzugsstand st = standVon(*b.ordner, u);
            const auto alt = umzugTeile(u.von);
            const auto neu = umzugTeile(u.nach);
            if (st.ganz()) {
                // Whole under one number: nothing moves, also where another roof took the other
                // number meanwhile; that roof stays as it is.
                if (st.fremd())
                    hinweise << QStringLiteral("Dach ") + QString::number(u.von) +
                                    (st.ganzNeu() ? QStringLiteral(" hat die Nummer ") + QString::number(u.nach)
                                                  : QStringLiteral(" hat seine Nummer")) +
                                    QStringLiteral("; unter Nummer ") +
                                    QString::number(st.ganzNeu() ? u.von : u.nach) +
                                    QStringLiteral(" steht ein anderes Dach, das bleibt, wie es ist.");
                continue;
            }
            QString grund;
            if (!st.fehlt() && !st.fremd()) {
                // Only this roof's parts at both numbers: finished where every waiting part can
                // follow, else taken back. Every rename refuses a name that is taken.
                std::array<bool, 3> gezogen = st.neu;
                bool fertig = true;
                for (size_t i = 0; fertig && i < 3; ++i)
                    if (st.alt[i]) {
                        if (umziehen(*b.ordner, alt[i], neu[i], u.teile[i], &grund))
                            gezogen[i] = true;
                        else
                            fertig = false;
                    }
                if (fertig) {
                    getan << QStringLiteral("Dach ") + QString::number(u.von) + QStringLiteral(" hat jetzt die Nummer ") +
                                 QString::number(u.nach) + QLatin1Char('.');
                    continue;
                }
                bool zurueck = true;
                for (size_t i = 3; i-- > 0;)
                    if (gezogen[i] && !umziehen(*b.ordner, neu[i], alt[i], u.teile[i], &grund))
                        zurueck = false;
                if (!grund.isEmpty())
                    schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + grund);
                if (zurueck) {
                    getan << QStringLiteral("Dach ") + QString::number(u.von) + QStringLiteral(" behält seine Nummer.");
                    continue;
                }
                const Umzugsstand jetzt = standVon(*b.ordner, u);
                offen = true;
                lassAus(u.von);
                lassAus(u.nach);
                sage(schluessel + QString::number(u.von),
                     QStringLiteral("Dach ") + QString::number(u.von) + QStringLiteral(" liegt zum Teil unter Nummer ") +
                         QString::number(u.nach) + QStringLiteral(" und ließ sich nicht zusammenführen (") + grund +
                         QStringLiteral("; ") + werWoText(u, jetzt) + QStringLiteral("). Beide Nummern bleiben aus der "
                                                                                      "Liste, bis ") +
                         s.pfad + QStringLiteral(" abgeschlossen werden kann."),
                     true);
                continue;
            }
            // Parts of another roof at one of the numbers, or a part the record moved that stands
            // at neither: nothing moves, so no roof's header lands on another roof's components.
            offen = true;
            lassAus(u.von);
            lassAus(u.nach);
            sage(schluessel + QString::number(u.von),
                 QStringLiteral("Dach ") + QString::number(u.von) + QStringLiteral(" liegt zum Teil unter Nummer ") +
                     QString::number(u.nach) +
                     (st.fremd() ? QStringLiteral(", wo auch Teile eines anderen Daches stehen: ")
                                 : QStringLiteral(", und nicht alle seine Teile sind da: ")) +
                     werWoText(u, st) +
                     QStringLiteral(". Nichts wurde verschoben. Beide Nummern bleiben aus der Liste und werden nicht "
                                    "beschrieben, bis die Teile jedes Daches wieder unter einer Nummer stehen (von Hand "
                                    "umbenennen) und ") +
                     s.pfad + QStringLiteral(" entfernt ist."),
                 true);
        }
        if (offen)
            continue;
        // Every roof the record names stands whole: the record goes, and with it its entry.
        QString fehler;
        if (!platform::entferneEigeneAkte(*b.ordner, s.name, UmzugArt, s.akte.kennung, &fehler))
            schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + fehler);
        if (getan.isEmpty())
            getan << QStringLiteral("Jedes Dach steht ganz unter einer Nummer.");
        getan.last() += QStringLiteral(" Die Dächer danach behalten ihre Nummern; „Leere Dächer löschen“ nummeriert "
                                       "sie weiter.");
        const QStringList text = getan + hinweise;
        schreibProt(QStringLiteral("LeereDaecherLoeschen: unterbrochenes Umnummerieren: ") + text.join(QLatin1Char(' ')));
        gesagt << text;
        schonGesagt.remove(schluessel);
    }

    // A roof split without a record that says which parts belong together (a damaged record, a
    // record that is not the program's, an earlier version): its numbers stay out of the list.
    // Told only where the record above has not named the roof already.
    const Nummernbild danach = nummernbild(p, false);
    std::set<int32_t> geteilt = danach.dateiOhneOrdner;
    geteilt.insert(danach.ordnerOhneDatei.begin(), danach.ordnerOhneDatei.end());
    if (std::any_of(geteilt.begin(), geteilt.end(), [&aus](int32_t n) { return !aus.count(n); })) {
        for (const int32_t n : geteilt)
            lassAus(n);
        const QString text = geteiltText(p, danach);
        sage(QStringLiteral("geteilt|") + text, text, true);
    } else if (!geteilt.empty() && bleibt) {
        *bleibt = true;
    }
    // A split that is whole again is told again should it come back.
    if (geteilt.empty())
        schonGesagt.removeIf([](const QString& schluessel) { return schluessel.startsWith(QStringLiteral("geteilt|")); });
    return gesagt;
}

// ---- The renumbering ------------------------------------------------------------------------

void LeereDaecherLoeschen()
{
    State& s = state();
    ProjektDienste& d = dienste();
    const int32_t p = s.projekt.Projektnummer;
    if (p <= 0)
        return;
    warteAufVergessen();
    // The roof on the desk may move to another number or go: its changes are written first,
    // under the number they belong to.
    if (d.dachGeaendert()) {
        d.savedach();
        if (d.dachGeaendert()) {
            schreibProt(QStringLiteral("F:LeereDaecherLoeschen:Dach nicht gesichert"));
            return;
        }
    }
    // A record of this user's that waits, or a roof that stands split, is settled first: its
    // numbers would be moved over. What only another's record names is no reason to wait.
    const auto wartet = [p] {
        QStringList gruende;
        for (const auto& [n, halt] : gehalteneDachnummern(p))
            if (halt.art != DachnummerHalt::Art::FremderSatz && !gruende.contains(halt.grund))
                gruende << halt.grund;
        return gruende;
    };
    if (!wartet().isEmpty()) {
        fuelleDachListe();
        if (const QStringList gruende = wartet(); !gruende.isEmpty()) {
            schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + gruende.join(QLatin1Char(' ')));
            zeigMeldung(QStringLiteral("Die Dächer werden nicht umnummeriert:\n") + gruende.join(QLatin1Char('\n')));
            s.Combo2ListIndex = dachListenPosition(s.dach.DachNummer);
            d.dachListeGeaendert();
            return;
        }
    }

    std::vector<int32_t> behalten;
    bool entfernt = false;
    for (const QString& eintrag : s.Combo2) {
        const int32_t nr = fuehrendeZahlLong(eintrag);
        if (!istLeererDachordner(dachOrdner(p, nr))) {
            behalten.push_back(nr);
            continue;
        }
        entfernt = true;
        QString fehler;
        if (!platform::entferneOrdner(dachOrdner(p, nr).chopped(1), &fehler))
            schreibProt(QStringLiteral("F:LeereDaecherLoeschen:Ordner nicht entfernt ") + dachOrdner(p, nr) +
                        QStringLiteral(": ") + fehler);
        for (const QString& datei : {dachDateiPfad(p, nr), dachOrdner(p, nr).chopped(1) + QStringLiteral(".jpg")})
            if (!platform::entferneDatei(datei, &fehler))
                schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + datei + QStringLiteral(": ") + fehler);
    }
    std::sort(behalten.begin(), behalten.end());
    behalten.erase(std::unique(behalten.begin(), behalten.end()), behalten.end());

    const auto anzahl = static_cast<int32_t>(behalten.size());
    if (!behalten.empty() && !entfernt && behalten.back() == anzahl) {
        zeigMeldung(QStringLiteral("Es gibt keine leeren Dächer !"));
    } else if (platform::Ordnerhalt ordner; platform::halteOrdner(platform::resolvePath(projektOrdner(p)), ordner) == 0) {
        // Every move of the run, with the identities of the parts it moves, taken before the
        // first rename; numbers another's record names are given to no roof.
        const auto gehalten = gehalteneDachnummern(p);
        const auto bis = std::min<qsizetype>(static_cast<qsizetype>(behalten.size()), MaxBehalteneDaecher);
        std::vector<Dachumzug> zuege;
        for (qsizetype i = 0; i < bis; ++i) {
            const int32_t j = static_cast<int32_t>(i + 1);
            const int32_t n = behalten[static_cast<size_t>(i)];
            if (n <= j)
                continue;
            QString fehler;
            if (gehalten.count(j)) {
                schreibProt(QStringLiteral("F:LeereDaecherLoeschen:Dach ") + QString::number(n) +
                            QStringLiteral(" bleibt: ") + gehalten.at(j).grund);
                continue;
            }
            // The journal of an interrupted save names its files by the old number.
            if (!stelleDachsicherungFertig(p, n, &fehler)) {
                schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + fehler);
                continue;
            }
            Dachumzug u{n, j, {}};
            const auto teile = umzugTeile(n);
            for (size_t t = 0; t < 3; ++t)
                u.teile[t] = platform::kennungVon(*ordner, teile[t]);
            if (u.teile[1].gueltig())
                zuege.push_back(u);
        }
        // The record, written once for the whole run; where something else stands at its name
        // (a colleague's record in his project folder), under a name beside it.
        QByteArray satzName;
        platform::Kennung satzKennung;
        QString fehler;
        for (int versuch = 1; !zuege.empty() && versuch <= 9 && satzName.isEmpty(); ++versuch) {
            const QByteArray name = versuch == 1 ? UmzugSatzName
                                                 : QByteArrayLiteral("umnummerieren-") + QByteArray::number(versuch) +
                                                       QByteArrayLiteral(".jrn");
            if (platform::kennungVon(*ordner, name).gueltig())
                continue;
            if (platform::legeEigeneAkteAn(*ordner, name, UmzugArt, umzugsText(zuege),
                                           platform::kennungVon(ordner->fd()).alsText(), &satzKennung, &fehler))
                satzName = name;
            else
                break;
        }
        if (!zuege.empty() && satzName.isEmpty()) {
            if (fehler.isEmpty())
                fehler = QStringLiteral("jeder Name für die Aufzeichnung ist belegt");
            schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + fehler);
            zeigMeldung(QStringLiteral("Die Dächer werden nicht umnummeriert: die Aufzeichnung der Umzüge ließ sich "
                                       "nicht anlegen (") +
                        fehler + QStringLiteral(")."));
            zuege.clear();
        }

        bool halt = false;
        // The numbers of roofs that kept them: what stands there is theirs.
        std::set<int32_t> stehen(behalten.begin(), behalten.end());
        for (const Dachumzug& u : zuege)
            stehen.erase(u.von);
        for (const Dachumzug& u : zuege) {
            const auto alt = umzugTeile(u.von);
            const auto neu = umzugTeile(u.nach);
            // A folder at the new number belongs to a roof that kept its number (or to somebody):
            // nothing there goes. What a deleted roof left there (its roof file, its picture) goes.
            if (stehen.count(u.nach) || platform::kennungVon(*ordner, neu[0]).gueltig()) {
                stehen.insert(u.von);
                schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + platform::toSlashes(ordner->datei(alt[0])) +
                            QStringLiteral(" -> ") + platform::toSlashes(ordner->datei(neu[0])) +
                            QStringLiteral(" nicht umbenannt: Dach ") + QString::number(u.nach) +
                            QStringLiteral(" besteht schon"));
                continue;
            }
            bool frei = true;
            const QString basis = dachOrdner(p, u.nach).chopped(1);
            for (const QString& rest : {basis + QStringLiteral(".dac"), basis + QStringLiteral(".jpg")})
                if (frei && platform::eintragDa(rest) && !platform::entferneDatei(rest, &fehler)) {
                    schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + rest + QStringLiteral(": ") + fehler);
                    frei = false;
                }
            if (!frei) {
                stehen.insert(u.von);
                continue;
            }
            std::vector<size_t> gezogen;
            bool ok = true;
            for (size_t t = 0; t < 3 && ok; ++t) {
                // A roof without picture (or folder) moves without one.
                if (!u.teile[t].gueltig())
                    continue;
                if (umziehen(*ordner, alt[t], neu[t], u.teile[t], &fehler))
                    gezogen.push_back(t);
                else
                    ok = false;
            }
            if (ok)
                continue;
            // The roof stays whole under its old number; split, it keeps the record.
            schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + fehler);
            stehen.insert(u.von);
            for (auto it = gezogen.rbegin(); it != gezogen.rend(); ++it) {
                QString grund;
                if (!umziehen(*ordner, neu[*it], alt[*it], u.teile[*it], &grund)) {
                    schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + grund);
                    halt = true;
                }
            }
            if (halt)
                break;
        }
        if (!satzName.isEmpty() && !halt) {
            if (!platform::entferneEigeneDatei(*ordner, satzName, satzKennung, &fehler))
                schreibProt(QStringLiteral("F:LeereDaecherLoeschen:") + fehler);
            // The register forgets the record on a helper: nothing the planner does waits for it.
            offenesVergessen() =
                platform::imHintergrund([satzKennung] { return platform::vergissEigenes(UmzugArt, satzKennung); });
        }
    }

    dachLoslassen();
    fuelleDachListe();
    if (s.Combo2.isEmpty()) {
        leereDachBauteile();
        d.versteckeDesk();
    } else {
        waehleDach(0);
    }
}

} // namespace project

#include "Pool.h"
#include "Http.h"
#include "NetState.h"
#include "core/Benutzer.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFileInfo>

namespace net {

namespace {

std::function<QDateTime()> poolUhr;

// The lines of a list text: CR LF when the text holds one, else LF.
QStringList listenZeilen(const QString& text)
{
    return text.split(text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n"));
}

// Every field of a line (1-based; element 0 unused); a fresh list per line, so no field of an
// earlier line stays.
int felder(const QString& zeile, FeldListe& f)
{
    f.clear();
    const int m = static_cast<int>(std::max<qsizetype>(zeile.size() + 1, 6));
    return splitMitQuotes(zeile, f, m, QStringLiteral(";"));
}

QString leseText(const QString& pfad)
{
    QByteArray b;
    if (!platform::readFileBytes(platform::resolvePath(pfad), b))
        return QString();
    return platform::fromCp1252(b);
}

// Writes lines atomically; the text as written, or the built text with a protocol line when
// the file could not be written.
QString schreibeListe(const QString& pfad, const QStringList& zeilen, const QString& routine)
{
    platform::TextFileWriter w;
    for (const QString& z : zeilen)
        w.line(z);
    if (!w.save(pfad))
        schreibProt(QStringLiteral("F:") + routine + QLatin1Char(':') + w.errorString());
    return platform::fromCp1252(w.bytes());
}

// A whole number as the text stands (blanks around it allowed); nothing for anything else.
std::optional<int32_t> ganzeZahl(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || v > 2147483647.0 || v < -2147483648.0)
        return std::nullopt;
    return rundePassend(v);
}

// The one walk over a list text, for both lists: the lines, each split at ";" with its key in
// upper case. A File line of five fields becomes an entry, every other line gives its key and
// second field. fehler gets the first line that breaks the rule of the server list (a Version
// that is no whole number, a File line short of its five fields or with a length that is no
// digits), with its number and text; version whether any Version line stands.
PoolListe geheListeDurch(const QString& text, QString& fehler, bool& version)
{
    PoolListe liste;
    fehler.clear();
    version = false;
    const auto kurz = [](const QString& z) { return z.size() > 40 ? z.left(40) + QStringLiteral("...") : z; };
    int nr = 0;
    FeldListe f;
    for (const QString& zeile : listenZeilen(text)) {
        ++nr;
        const int n = felder(zeile, f);
        if (n < 1)
            continue;
        const QString key = f[1].toUpper();
        const auto wo = [&] {
            return QStringLiteral("Zeile ") + QString::number(nr) + QStringLiteral(" „") + kurz(zeile) +
                   QStringLiteral("“");
        };
        if (key != QLatin1String("FILE")) {
            const QString wert = n >= 2 ? f[2] : QString();
            if (key == QLatin1String("VERSION")) {
                if (!ganzeZahl(wert) && fehler.isEmpty())
                    fehler = wo() + QStringLiteral(" nennt keine Versionsnummer");
                version = true;
            }
            liste.werte.emplace_back(key, wert);
            continue;
        }
        if (n < 5) {
            if (fehler.isEmpty())
                fehler = wo() + QStringLiteral(" hat ") + QString::number(n) + QStringLiteral(" der 5 Felder einer Datei");
            continue;
        }
        const QString& laenge = f[5];
        bool ziffern = !laenge.isEmpty();
        for (const QChar c : laenge)
            ziffern = ziffern && c.unicode() >= '0' && c.unicode() <= '9';
        if (!ziffern && fehler.isEmpty())
            fehler = wo() + QStringLiteral(": die Länge „") + kurz(laenge) + QStringLiteral("“ ist keine Zahl");
        liste.dateien.push_back({f[2], f[3], f[4], f[5], 0});
    }
    return liste;
}

// The entries of a list that are taken: not those auslassen (may be empty) names, never a name
// that is no plain file name (a protocol line names it).
void uebernimmDateien(const PoolListe& liste, const QString& routine, std::vector<PoolEintrag>& eintraege,
                      const std::function<bool(const QString&)>& auslassen)
{
    eintraege.clear();
    for (const PoolEintrag& e : liste.dateien) {
        if (auslassen && auslassen(e.Name))
            continue;
        if (!istEinfacherDateiname(e.Name)) {
            schreibProt(QStringLiteral("F:") + routine + QLatin1Char(':') + e.Name);
            continue;
        }
        eintraege.push_back(e);
    }
}

// The version after a list's version: its whole number plus one. The version is the server's
// text, so it is held to the Long range (a version far off stays far off instead of wrapping);
// a version that is no number counts as 0, as before.
int32_t naechsteVersion(const QString& text)
{
    const double v = std::trunc(zahlWert(text));
    if (std::isnan(v))
        return 1;
    if (v >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (v < static_cast<double>(INT32_MIN))
        return INT32_MIN + 1;
    return static_cast<int32_t>(v) + 1;
}

} // namespace

void setzePoolUhr(std::function<QDateTime()> uhr) { poolUhr = std::move(uhr); }

QDateTime poolJetzt() { return poolUhr ? poolUhr() : QDateTime::currentDateTime(); }

int16_t& UListeGesendet()
{
    static int16_t gesendet = 0;
    return gesendet;
}

bool istEinfacherDateiname(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

bool istLokaleListe(const QString& name)
{
    static const QStringList listen = {QStringLiteral("ARTIKELLISTE.ASC"), QStringLiteral("PREISLISTE.ASC"),
                                       UListeDatei.toUpper()};
    return listen.contains(name.toUpper());
}

PoolListe lesePoolListe(const QString& text)
{
    QString fehler;
    bool version = false;
    return geheListeDurch(text, fehler, version);
}

std::variant<PoolListe, QString> leseServerListe(const QString& text)
{
    if (text.toUpper().contains(QLatin1String("NOT FOUND")))
        return QStringLiteral("sie enthält „not found“");
    if (text.contains(QChar(0)))
        return QStringLiteral("sie enthält Nullzeichen (Binärdaten)");
    QString fehler;
    bool version = false;
    PoolListe liste = geheListeDurch(text, fehler, version);
    if (!fehler.isEmpty())
        return fehler;
    // A list of no file is the empty pool an administrator begins with; its Version line is
    // what makes it the server list.
    if (!version)
        return QStringLiteral("sie hat keine Zeile „Version;<Nummer>“");
    return liste;
}

int PoolModell::holLokaleDateien(Raster* grid)
{
    if (grid)
        InitGridHeader(*grid);
    UFiles.clear();
    const QString ordner = platform::resolvePath(core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\"));
    // Sorted by name (character codes), so the list is the same on every file system.
    std::vector<platform::Ordnereintrag> dateien;
    platform::listeOrdner(ordner, dateien);
    std::sort(dateien.begin(), dateien.end(),
              [](const platform::Ordnereintrag& a, const platform::Ordnereintrag& b) { return a.name < b.name; });
    for (const platform::Ordnereintrag& f : dateien) {
        if (!f.datei || f.versteckt() || f.name == QLatin1String("tool.def"))
            continue;
        const QDateTime t = f.geaendert.toLocalTime();
        LokaleDatei d;
        d.Name = f.name;
        d.Size = static_cast<int32_t>(std::min<qint64>(f.groesse, INT32_MAX));
        d.Year = static_cast<int16_t>(t.date().year());
        d.Month = static_cast<int16_t>(t.date().month());
        d.Day = static_cast<int16_t>(t.date().day());
        d.Datum = t.toString(QStringLiteral("yyyyMMddhhmm"));
        UFiles.push_back(d);
        if (grid) {
            grid->zeilen.push_back({QString(), QString(), QString(), QString(), QString(), QString::number(d.Size),
                                    QString::number(d.Month), QString::number(d.Day), QString::number(d.Year),
                                    d.Name, d.Datum, QString()});
        }
    }
    return 0;
}

QString PoolModell::bauUserListeNull()
{
    QStringList z;
    z.reserve(static_cast<qsizetype>(UFiles.size()) + 1);
    z << QStringLiteral("Datum;") + DatumZeitText(poolJetzt());
    for (const LokaleDatei& d : UFiles)
        z << QStringLiteral("File;") + d.Name + QLatin1Char(';') + d.Datum + QStringLiteral(";0;") + QString::number(d.Size);
    return schreibeListe(UListeDatei, z, QStringLiteral("bauUserListeNull"));
}

void PoolModell::holUserListe()
{
    const QString netz = core::einstellungen().NetzWerkPfad;
    const QString gemeinsam = netz + QStringLiteral("bauteile\\") + UListeDatei;
    QString text;
    if (existiertDatei(gemeinsam)) {
        text = leseText(gemeinsam);
    } else {
        holLokaleDateien(nullptr);
        text = bauUserListeNull();
        if (!netz.isEmpty()) {
            QString fehler;
            if (!platform::writeFileAtomic(platform::resolvePath(netz + UListeDatei), platform::toCp1252(text), &fehler))
                schreibProt(QStringLiteral("F:holUserListe:") + fehler);
        }
        saveUserListeaufServer();
    }
    SplitUserListe(text);
}

void PoolModell::saveUserListeaufServer()
{
    if (UListeGesendet())
        return;
    UListeGesendet() = 1;
    QString lokal = UListeDatei;
    QString entfernt = QStringLiteral("UListe") + core::benutzer().BenutzerName + QStringLiteral(".txt");
    QString ordner = QStringLiteral("Tegrion/User");
    QString leer;
    int32_t a = 0, c = 1;
    UploadDatei(lokal, entfernt, ordner, a, leer, c);
}

void PoolModell::holServerListe()
{
    // A refused answer is told in the one message of the failure.
    Abweisung abweisung;
    const QString text = OpenURL(serverAdresse(QStringLiteral("sliste.txt")), ZugangSystem, &abweisung);
    // A text that does not read as the server list is not taken (no version, no entry of it):
    // the reason goes to the protocol and into the message.
    QString grund;
    if (!text.isEmpty()) {
        auto gelesen = leseServerListe(text);
        if (const PoolListe* liste = std::get_if<PoolListe>(&gelesen)) {
            ServerlisteFehlt = 0;
            uebernimmServerListe(*liste);
            return;
        }
        grund = std::get<QString>(gelesen);
    }
    QStringList meldung;
    if (abweisung.gestoppt) {
        // The user pressed STOP: nothing is wrong with the server or the access data.
        meldung << AbgleichGestopptText;
    } else {
        if (abweisung.liegtVor())
            meldung << abweisung.meldung;
        if (!grund.isEmpty()) {
            schreibProt(QStringLiteral("F:holServerListe abgewiesen: ") + grund);
            meldung << QStringLiteral("Die Serverliste sliste.txt konnte nicht gelesen werden: ") + grund +
                           QLatin1Char('.');
        }
        meldung << ServerProblemText;
        // Any other failure (a status, no connection, a time-out, a proxy's refusal) with its
        // reason after the text, where the planner looks.
        if (!abweisung.liegtVor() && grund.isEmpty())
            meldung << QStringLiteral("Grund: ") +
                           (abweisung.fehler.isEmpty() ? QStringLiteral("die Serverliste ist leer") : abweisung.fehler);
    }
    zeigMsgBoxCode(meldung.join(QStringLiteral("\r\n")), msgCode::OkOnly, programmTitel());
    ServerlisteFehlt = 1;
    uebernimmServerListe(PoolListe());
}

void PoolModell::SplitServerListe(const QString& text) { uebernimmServerListe(lesePoolListe(text)); }

void PoolModell::uebernimmServerListe(const PoolListe& liste)
{
    uebernimmDateien(liste, QStringLiteral("SplitServerListe"), SListFiles, [](const QString& name) {
        // The server's own list files and the toolbox definition are no components.
        const QString gross = name.toUpper();
        if (gross == QLatin1String("SLISTEVERSION.TXT") || gross == QLatin1String("SLISTE.TXT") ||
            gross == QLatin1String("TOOL.DEF") || name == QLatin1String(".") || name == QLatin1String(".."))
            return true;
        // The program's own lists in the component folder are no pool files.
        if (istLokaleListe(name)) {
            schreibProt(QStringLiteral("F:SplitServerListe abgewiesen: ") + name +
                        QStringLiteral(" ist eine Liste des Programms im Bauteilordner und wird nicht vom Server geladen"));
            return true;
        }
        return false;
    });
    for (const auto& [key, wert] : liste.werte) {
        if (key == QLatin1String("VERSION")) {
            SListVersion = wert;
            // A version that is no number leaves the one taken over before.
            if (const auto v = ganzeZahl(SListVersion))
                core::einstellungen().LastServerListVersion = *v;
        } else if (key == QLatin1String("DATUM")) {
            SListDatum = wert;
        }
    }
    // The first entry of a name wins.
    serverIndex_.clear();
    serverIndex_.reserve(static_cast<qsizetype>(SListFiles.size()));
    for (int j = static_cast<int>(SListFiles.size()) - 1; j >= 0; --j)
        serverIndex_.insert(SListFiles[static_cast<size_t>(j)].Name, j);
}

void PoolModell::SplitUserListe(const QString& text)
{
    const PoolListe liste = lesePoolListe(text);
    uebernimmDateien(liste, QStringLiteral("SplitUserListe"), UListFiles, {});
    for (const auto& [key, wert] : liste.werte)
        if (key == QLatin1String("DATUM"))
            UListDatum = wert;
}

QString PoolModell::bauServerListeNull()
{
    QStringList z;
    z << QStringLiteral("Datum;") + DatumZeitText(poolJetzt());
    const int32_t version = naechsteVersion(SListVersion);
    SListVersion = QString::number(version);
    z << QStringLiteral("Version;") + zahlDruck(version);
    for (const LokaleDatei& d : SFiles)
        z << QStringLiteral("File;") + d.Name + QStringLiteral(";0;") + d.Datum + QLatin1Char(';') + QString::number(d.Size);
    const QString text = schreibeListe(QStringLiteral("sliste.txt"), z, QStringLiteral("bauServerListeNull"));
    schreibeListe(QStringLiteral("slisteversion.txt"), {QStringLiteral("Version;") + zahlDruck(version)},
                  QStringLiteral("bauServerListeNull"));
    return text;
}

void PoolModell::saveServerListe()
{
    for (const char* name : {"SListe.txt", "SListeVersion.txt"}) {
        QString lokal = QString::fromLatin1(name), entfernt = lokal, ordner = QStringLiteral("bauteile"), leer;
        int32_t a = 0, c = 1;
        UploadDatei(lokal, entfernt, ordner, a, leer, c);
    }
}

const PoolEintrag* PoolModell::serverEintrag(const QString& name) const
{
    const auto it = serverIndex_.constFind(name);
    if (it != serverIndex_.cend() && static_cast<size_t>(*it) < SListFiles.size() &&
        SListFiles[static_cast<size_t>(*it)].Name == name)
        return &SListFiles[static_cast<size_t>(*it)];
    for (const PoolEintrag& e : SListFiles)
        if (e.Name == name)
            return &e;
    return nullptr;
}

int32_t PoolModell::slen(const QString& name) const
{
    const PoolEintrag* e = serverEintrag(name);
    return e ? zahlLong(e->Size) : 0;
}

qint64 PoolModell::serverLaenge(const QString& name) const
{
    const PoolEintrag* e = serverEintrag(name);
    bool ok = false;
    const qint64 n = e ? e->Size.trimmed().toLongLong(&ok) : -1;
    return ok && n >= 0 ? n : -1;
}

int32_t PoolModell::uLen(const QString& name) const
{
    for (const PoolEintrag& e : UListFiles)
        if (e.Name == name)
            return zahlLong(e.Size);
    return 0;
}

int32_t HolServerListeVersion()
{
    Abweisung abweisung;
    const QString text = OpenURL(serverAdresse(QStringLiteral("slisteversion.txt")), ZugangSystem, &abweisung);
    meldeAbweisungEinmal(abweisung);
    return leseListenVersion(text);
}

int32_t leseListenVersion(QString text)
{
    const qsizetype nul = text.indexOf(QChar(0), 1);
    if (nul >= 0)
        text = text.left(nul);
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr >= 0)
        text = text.left(cr);
    FeldListe f;
    const int n = felder(text, f);
    if (n >= 1 && f[1].toUpper() == QLatin1String("VERSION"))
        return rundeBegrenzt(zahlWert(n >= 2 ? f[2] : QString()));
    return 0;
}

} // namespace net

#include "Einstellungen.h"
#include "Benutzer.h"
#include "Netzgrenzen.h"
#include "Pruefhosts.h"
#include "Datenordner.h"
#include "EinstellungsDienste.h"
#include "Hilfen.h"
#include "OptionenModell.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "Textraender.h"
#include "platform/Dateitor.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/DateiAnhang.h"
#include "platform/TextFile.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace core {

Einstellungen& einstellungen()
{
    static Einstellungen e;
    return e;
}

void resetEinstellungen()
{
    einstellungen() = Einstellungen();
    benutzer() = Benutzer();
    pruefhosts() = Pruefhosts();
    netzgrenzen() = Netzgrenzen();
}

Netzgrenzen& netzgrenzen()
{
    static Netzgrenzen g;
    return g;
}

Pruefhosts& pruefhosts()
{
    static Pruefhosts h;
    return h;
}

EinstellungsDienste& einstellungsDienste()
{
    static EinstellungsDienste d;
    return d;
}

void resetEinstellungsDienste() { einstellungsDienste() = EinstellungsDienste(); }

namespace {

void rufe(const std::function<void()>& f)
{
    if (f)
        f();
}

// The value rounded into a whole-number field of the given range; none when it cannot hold it.
template <typename T>
std::optional<T> ganzzahl(const QString& feld)
{
    const double v = rundeGerade(fuehrendeZahlGenau(feld));
    if (!std::isfinite(v) || v < static_cast<double>(std::numeric_limits<T>::min()) ||
        v > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(v);
}

template <typename T>
void setze(T& ziel, const QString& feld)
{
    if (auto v = ganzzahl<T>(feld))
        ziel = *v;
}

// The limits of the data-server requests: key, field, smallest and largest value taken. Each is
// written only when it differs from its default, so a settings file without them keeps its
// lines. None is larger than a 32-bit number, so the product of any two fits 63 bits.
struct NetzgrenzenSchluessel {
    const char* key;
    int64_t (*lies)(const Netzgrenzen&);
    void (*setze)(Netzgrenzen&, int64_t);
    int64_t kleinster;
    int64_t groesster;
};
const NetzgrenzenSchluessel netzgrenzenSchluessel[] = {
    {"HttpMaxListe", [](const Netzgrenzen& g) { return g.MaxListeBytes; },
     [](Netzgrenzen& g, int64_t v) { g.MaxListeBytes = v; }, 1, INT32_MAX},
    {"HttpMaxDownload", [](const Netzgrenzen& g) { return g.MaxDownloadBytes; },
     [](Netzgrenzen& g, int64_t v) { g.MaxDownloadBytes = v; }, 1, INT32_MAX},
    {"HttpFristListe", [](const Netzgrenzen& g) { return int64_t(g.FristListeMs); },
     [](Netzgrenzen& g, int64_t v) { g.FristListeMs = static_cast<int32_t>(v); }, 1, INT32_MAX},
    {"HttpFristDownload", [](const Netzgrenzen& g) { return int64_t(g.FristDownloadMs); },
     [](Netzgrenzen& g, int64_t v) { g.FristDownloadMs = static_cast<int32_t>(v); }, 1, INT32_MAX},
    {"HttpStille", [](const Netzgrenzen& g) { return int64_t(g.StilleMs); },
     [](Netzgrenzen& g, int64_t v) { g.StilleMs = static_cast<int32_t>(v); }, 1, INT32_MAX},
    {"HttpUmleitungen", [](const Netzgrenzen& g) { return int64_t(g.MaxUmleitungen); },
     [](Netzgrenzen& g, int64_t v) { g.MaxUmleitungen = static_cast<int32_t>(v); }, 0, 50},
    {"HttpMindestRate", [](const Netzgrenzen& g) { return g.MindestBytesProSekunde; },
     [](Netzgrenzen& g, int64_t v) { g.MindestBytesProSekunde = v; }, 0, INT32_MAX},
    {"HttpMindestRateZeit", [](const Netzgrenzen& g) { return int64_t(g.MindestRateZeitMs); },
     [](Netzgrenzen& g, int64_t v) { g.MindestRateZeitMs = static_cast<int32_t>(v); }, 1, INT32_MAX},
};

// A limit's value as a whole number written with digits only, perhaps with a minus in front
// (its range then refuses it); none for anything else. The leading-number rule of the other keys
// would take "abc" as 0 or "30000abc" as 30000: for a limit that silently switches it off or sets
// a value nobody wrote.
std::optional<int64_t> netzgrenzenZahl(const QString& text)
{
    const qsizetype anfang = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == anfang)
        return std::nullopt;
    for (qsizetype i = anfang; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok)   // digits beyond 64 bits: beyond every range
        return anfang ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return v;
}

// A limit's key takes a whole number in its range; anything else gives the limit its default,
// with a protocol line naming the key and the value.
bool setzeNetzgrenze(const QString& key, const QString& wert)
{
    for (const NetzgrenzenSchluessel& n : netzgrenzenSchluessel) {
        if (key != QString::fromLatin1(n.key).toUpper())
            continue;
        const QString text = wert.trimmed();
        const std::optional<int64_t> v = netzgrenzenZahl(text);
        if (v && *v >= n.kleinster && *v <= n.groesster) {
            n.setze(netzgrenzen(), *v);
            return true;
        }
        const int64_t standard = n.lies(Netzgrenzen());
        n.setze(netzgrenzen(), standard);
        const QString grund = v ? QStringLiteral("“ liegt nicht zwischen ") + QString::number(n.kleinster) +
                                      QStringLiteral(" und ") + QString::number(n.groesster)
                                : QStringLiteral("“ ist keine ganze Zahl aus Ziffern");
        schreibProt(QStringLiteral("Einstellung ") + QString::fromLatin1(n.key) + QStringLiteral(" ungültig: „") + text +
                    grund + QStringLiteral(", es gilt ") + QString::number(standard));
        return true;
    }
    return false;
}

// A user level is 0, 1 or 2 and nothing else; anything else reads as 0, with a protocol line.
int16_t benutzerstatusAus(const QString& wert)
{
    bool ok = false;
    const int v = wert.trimmed().toInt(&ok);
    if (ok && v >= 0 && v <= 2)
        return static_cast<int16_t>(v);
    schreibProt(QStringLiteral("Einstellung Benutzerstatus ungültig, Stufe 0 (User): ") + wert);
    return 0;
}

// A user text is written back between quotes, and the code names files: a text that would break
// the line or the file name is refused, the old value stays.
void setzeBenutzerText(QString& ziel, const QString& key, const QString& wert, bool dateiname)
{
    QString fehler = dateiTextFehler(key, wert);
    if (fehler.isEmpty() && dateiname && !istSchlichterNamensteil(wert))
        fehler = key + QStringLiteral(": taugt nicht für einen Dateinamen");
    if (!fehler.isEmpty()) {
        schreibProt(QStringLiteral("Einstellung verworfen: ") + fehler);
        return;
    }
    ziel = wert;
}

// One key line of the settings file: a known key takes field 2, anything else changes nothing.
void setzeEinstellung(const QString& key, const QString& wert)
{
    Einstellungen& e = einstellungen();
    OptionenModell& o = optionen();
    auto integer = [&](const std::function<void(int16_t)>& f) {
        if (auto v = ganzzahl<int16_t>(wert))
            f(*v);
    };
    if (key == QLatin1String("NETZWERKPFAD"))
        e.NetzWerkPfad = wert;
    else if (key == QLatin1String("USERTOOLDEF"))
        e.UserToolDef = wert;
    else if (key == QLatin1String("MODULLUFTX"))
        setze(e.ModulLuftX, wert);
    else if (key == QLatin1String("MODULLUFTY"))
        setze(e.ModulLuftY, wert);
    else if (key == QLatin1String("GRUPPENLUFTX"))
        setze(e.GruppenLuftX, wert);
    else if (key == QLatin1String("GRUPPENLUFTY"))
        setze(e.GruppenLuftY, wert);
    else if (key == QLatin1String("TPAR"))
        e.TPar = wert;
    else if (key == QLatin1String("RASTERX"))
        o.setzeRasterX(wert);
    else if (key == QLatin1String("RASTERY"))
        o.setzeRasterY(wert);
    else if (key == QLatin1String("IMMERSCHNELLSICHERN"))
        setze(e.ImmerSchnellSichern, wert);
    else if (key == QLatin1String("SAVEMETHODENEU"))
        setze(e.SaveMethodeNeu, wert);
    else if (key == QLatin1String("HG HELLIGKEIT"))
        integer([&](int16_t v) { o.setzeHelligkeit(v); });
    else if (key == QLatin1String("HG KONTRAST"))
        integer([&](int16_t v) { o.setzeKontrast(v); });
    else if (key == QLatin1String("FARBSET"))
        e.FARBSET = wert;
    else if (key == QLatin1String("BACKCOLOR"))
        setze(e.Backcolor, wert);
    else if (key == QLatin1String("FARBINDEX"))
        setze(e.Farbindex, wert);
    else if (key == QLatin1String("KACHELINDEX"))
        setze(e.Kachelindex, wert);
    else if (key == QLatin1String("ZEIG ZAHLEN"))
        integer([&](int16_t v) { o.setzeXCheck(6, v); });
    else if (key == QLatin1String("ZEIG GRUPPEN"))
        integer([&](int16_t v) { o.setzeXCheck(2, v); });
    else if (key == QLatin1String("ZEIG LEISTUNG"))
        integer([&](int16_t v) { o.setzeXCheck(0, v); });
    else if (key == QLatin1String("LASTSERVERLISTVERSION"))
        setze(e.LastServerListVersion, wert);
    else if (key == QLatin1String("PINGHOSTA"))
        pruefhosts().PingHostA = wert;
    else if (key == QLatin1String("PINGHOSTB"))
        pruefhosts().PingHostB = wert;
    else if (setzeNetzgrenze(key, wert))
        return;
    else if (key == QLatin1String("BENUTZERNAME"))
        setzeBenutzerText(benutzer().BenutzerName, QStringLiteral("BenutzerName"), wert, false);
    else if (key == QLatin1String("BENUTZERKUERZEL"))
        setzeBenutzerText(benutzer().Benutzerkuerzel, QStringLiteral("Benutzerkuerzel"), wert, true);
    else if (key == QLatin1String("BENUTZERSTATUS"))
        benutzer().Benutzerstatus = benutzerstatusAus(wert);
    else if (key == QLatin1String("FADENKREUZ")) {
        // The variable and the crosshair box together; a value the box cannot show changes neither.
        if (auto v = ganzzahl<int32_t>(wert); v && (*v == 0 || *v == 1)) {
            e.Fadenkreuz = *v;
            o.setzeCheckFDK(*v);
        }
    }
}

// An empty colour set stands for the default one; the panels take it.
void farbsetAnwenden()
{
    Einstellungen& e = einstellungen();
    if (e.FARBSET.isEmpty())
        e.FARBSET = FarbsetStandard;
    leseFarbset();
}

} // namespace

bool LadeEinstellungen()
{
    if (!existiertDatei(EinstellungsDatei)) {
        farbsetAnwenden();
    } else {
        platform::TextLineReader r;
        if (!r.open(EinstellungsDatei)) {
            // Unreadable file: the defaults stay, and the start-up steps below still run.
            schreibProt(QStringLiteral("F:LadeEinstellungen:") + r.errorString());
        } else {
            leseEinstellungsZeilen(r.lines());
        }
        farbsetAnwenden();
    }
    EinstellungsDienste& d = einstellungsDienste();
    rufe(d.init_cxy);
    rufe(d.init_labels);
    return pruefeDatenpfad();
}

void leseEinstellungsZeilen(const QStringList& zeilen)
{
    leseKeyZeilen(zeilen, [](const KeyLine& z) {
        setzeEinstellung(z.key, z.value());
        return true;
    });
}

QStringList einstellungsZeilen()
{
    const Einstellungen& e = einstellungen();
    const OptionenModell& o = optionen();
    QStringList z;
    const QChar q(QLatin1Char('"'));
    z << QStringLiteral("NetzWerkPfad;") + q + e.NetzWerkPfad + q;
    z << QStringLiteral("UserToolDef;") + q + e.UserToolDef + q;
    z << QStringLiteral("ModulLuftX;") + zahlTextL(e.ModulLuftX);
    z << QStringLiteral("ModulLuftY;") + zahlTextL(e.ModulLuftY);
    z << QStringLiteral("GruppenLuftX;") + zahlTextL(e.GruppenLuftX);
    z << QStringLiteral("GruppenLuftY;") + zahlTextL(e.GruppenLuftY);
    z << QStringLiteral("TPar;") + e.TPar;
    z << QStringLiteral("RasterX;") + o.rasterX();
    z << QStringLiteral("RasterY;") + o.rasterY();
    z << QStringLiteral("ImmerSchnellSichern;") + zahlDruck(e.ImmerSchnellSichern);
    z << QStringLiteral("SaveMethodeNeu;") + zahlDruck(e.SaveMethodeNeu);
    z << QStringLiteral("HG Helligkeit;") + zahlDruck(o.helligkeit());
    z << QStringLiteral("HG Kontrast;") + zahlDruck(o.kontrast());
    z << QStringLiteral("FARBSET;") + e.FARBSET;
    z << QStringLiteral("Backcolor;") + zahlDruck(e.Backcolor);
    z << QStringLiteral("Farbindex;") + zahlDruck(e.Farbindex);
    z << QStringLiteral("Kachelindex;") + zahlDruck(e.Kachelindex);
    z << QStringLiteral("Zeig Zahlen;") + zahlDruck(o.xcheck(6));
    z << QStringLiteral("Zeig Gruppen;") + zahlDruck(o.xcheck(2));
    z << QStringLiteral("Zeig Leistung;") + zahlDruck(o.xcheck(0));
    z << QStringLiteral("LastServerListVersion;") + zahlDruck(e.LastServerListVersion);
    z << QStringLiteral("Fadenkreuz;") + zahlDruck(e.Fadenkreuz);
    // Always written, so that an administrator finds the keys to set.
    const Benutzer& b = benutzer();
    z << QStringLiteral("BenutzerName;") + q + b.BenutzerName + q;
    z << QStringLiteral("Benutzerstatus;") + zahlDruck(b.Benutzerstatus);
    z << QStringLiteral("Benutzerkuerzel;") + q + b.Benutzerkuerzel + q;
    if (!pruefhosts().PingHostA.isEmpty())
        z << QStringLiteral("PingHostA;") + pruefhosts().PingHostA;
    if (!pruefhosts().PingHostB.isEmpty())
        z << QStringLiteral("PingHostB;") + pruefhosts().PingHostB;
    const Netzgrenzen standard;
    for (const NetzgrenzenSchluessel& n : netzgrenzenSchluessel)
        if (n.lies(netzgrenzen()) != n.lies(standard))
            z << QString::fromLatin1(n.key) + QLatin1Char(';') + QString::number(n.lies(netzgrenzen()));
    return z;
}

bool SaveEinstellungen()
{
    // Made through the platform's walk: a link another user planted for "settings" in a shared
    // working folder is not taken for the folder.
    if (QString grund; !platform::legeOrdnerAn(QStringLiteral("settings"), false, &grund))
        schreibProt(QStringLiteral("F:SaveEinstellungen:Ordner settings nicht angelegt: ") + grund);
    // The colour set is rebuilt from the panel colours the user may have changed.
    machFarbset();
    platform::TextFileWriter w;
    for (const QString& z : einstellungsZeilen())
        w.line(z);
    const bool ok = w.save(EinstellungsDatei);
    if (!ok)
        schreibProt(QStringLiteral("F:SaveEinstellungen:") + w.errorString());
    // The panel layout table is written even when the settings were not.
    if (auto& f = einstellungsDienste().writeContainerTabelle)
        f();
    return ok;
}

void starteEreignisLog(const QString& datei)
{
    einstellungen().EreignisLogDatei = QDir::current().absoluteFilePath(platform::resolvePath(datei));
    einstellungen().EreignisLogVerweigert = false;
}

void schreibeEreignis(const QString& text)
{
    Einstellungen& e = einstellungen();
    if (e.EreignisLogDatei.isEmpty())
        return;
    const QString zeile = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
                          QLatin1Char('\t') + text + QStringLiteral("\r\n");
    QString grund;
    if (platform::haengeAnDatei(e.EreignisLogDatei, platform::toCp1252(zeile), &grund)) {
        e.EreignisLogVerweigert = false;
        return;
    }
    if (std::exchange(e.EreignisLogVerweigert, true))
        return;
    schreibProt(QStringLiteral("F:schreibeEreignis:") + QDir::toNativeSeparators(e.EreignisLogDatei) +
                QStringLiteral(": ") + grund);
}

} // namespace core

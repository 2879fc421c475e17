#include "BauteilText.h"
#include "BauteilDienste.h"
#include "BauteilRegeln.h"
#include "CoreState.h"
#include "Layer.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QFile>
#include <QHash>
#include <cmath>
#include <limits>

namespace {

enum class LeseArt { Einzel, Block };

enum class Ziel {
    Id, Anzahl, ArtikelNr, Gruppe, pixelwidth, pixelheight, FixX, FixY, Stoertyp, Kacheln,
    DontMount, HasRegion, HandMontage, MontageVariante, Test, Blendaus, Flaechenteiler,
    PVersion, Breite, Hoehe, Istbreite, Isthoehe, PosX, PosY, XOffset, YOffset, MontageNummer,
    MontageTyp, Maxlast,
    Dicke, Gewicht, Leistung, Preis, GewichtungD, GewichtungS, KraftD, KraftS,
    Lastsumme_sz, Lastsumme_dz, Drehbar,
    Kategorie, Name, Bildname, Iconname, Icontext, RegionType, RegionString, TextKommentar,
    StuecklistenId, StuecklistenText, Variante, Leistungen,
    Layer, NebendachNummer, Teilsets, Fixouts, Fixins, LinePoints,
    Start, Ende,
};

const QHash<QString, Ziel>& zielTabelle()
{
    static const QHash<QString, Ziel> t = {
        {QStringLiteral("ID"), Ziel::Id},
        {QStringLiteral("ANZAHL"), Ziel::Anzahl},
        {QStringLiteral("ARTIKELNR"), Ziel::ArtikelNr},
        {QStringLiteral("GRUPPE"), Ziel::Gruppe},
        {QStringLiteral("PIXELWIDTH"), Ziel::pixelwidth},
        {QStringLiteral("PIXELHEIGHT"), Ziel::pixelheight},
        {QStringLiteral("FIXX"), Ziel::FixX},
        {QStringLiteral("FIXY"), Ziel::FixY},
        {QStringLiteral("STOERTYP"), Ziel::Stoertyp},
        {QStringLiteral("KACHELN"), Ziel::Kacheln},
        {QStringLiteral("DONTMOUNT"), Ziel::DontMount},
        {QStringLiteral("HASREGION"), Ziel::HasRegion},
        {QStringLiteral("HANDMONTAGE"), Ziel::HandMontage},
        {QStringLiteral("MONTAGEVARIANTE"), Ziel::MontageVariante},
        {QStringLiteral("TEST"), Ziel::Test},
        {QStringLiteral("BLENDAUS"), Ziel::Blendaus},
        {QStringLiteral("FLAECHENTEILER"), Ziel::Flaechenteiler},
        {QStringLiteral("PVERSION"), Ziel::PVersion},
        {QStringLiteral("BREITE"), Ziel::Breite},
        {QStringLiteral("HOEHE"), Ziel::Hoehe},
        {QStringLiteral("ISTBREITE"), Ziel::Istbreite},
        {QStringLiteral("ISTHOEHE"), Ziel::Isthoehe},
        {QStringLiteral("POSX"), Ziel::PosX},
        {QStringLiteral("POSY"), Ziel::PosY},
        {QStringLiteral("XOFFSET"), Ziel::XOffset},
        {QStringLiteral("YOFFSET"), Ziel::YOffset},
        {QStringLiteral("MONTAGENUMMER"), Ziel::MontageNummer},
        {QStringLiteral("MONTAGETYP"), Ziel::MontageTyp},
        {QStringLiteral("MAXLAST"), Ziel::Maxlast},
        {QStringLiteral("DICKE"), Ziel::Dicke},
        {QStringLiteral("GEWICHT"), Ziel::Gewicht},
        {QStringLiteral("LEISTUNG"), Ziel::Leistung},
        {QStringLiteral("PREIS"), Ziel::Preis},
        {QStringLiteral("GEWICHTUNGD"), Ziel::GewichtungD},
        {QStringLiteral("GEWICHTUNGS"), Ziel::GewichtungS},
        {QStringLiteral("KRAFTD"), Ziel::KraftD},
        {QStringLiteral("KRAFTS"), Ziel::KraftS},
        {QStringLiteral("LASTSUMME_SZ"), Ziel::Lastsumme_sz},
        {QStringLiteral("LASTSUMME_DZ"), Ziel::Lastsumme_dz},
        {QStringLiteral("DREHBAR"), Ziel::Drehbar},
        {QStringLiteral("KATEGORIE"), Ziel::Kategorie},
        {QStringLiteral("NAME"), Ziel::Name},
        {QStringLiteral("BILDNAME"), Ziel::Bildname},
        {QStringLiteral("ICONNAME"), Ziel::Iconname},
        {QStringLiteral("ICONTEXT"), Ziel::Icontext},
        {QStringLiteral("REGIONTYPE"), Ziel::RegionType},
        {QStringLiteral("REGIONSTRING"), Ziel::RegionString},
        {QStringLiteral("TEXTKOMMENTAR"), Ziel::TextKommentar},
        {QStringLiteral("STUECKLISTENID"), Ziel::StuecklistenId},
        {QStringLiteral("STUECKLISTENTEXT"), Ziel::StuecklistenText},
        {QStringLiteral("VARIANTE"), Ziel::Variante},
        {QStringLiteral("LEISTUNGEN"), Ziel::Leistungen},
        {QStringLiteral("LAYER"), Ziel::Layer},
        {QStringLiteral("NEBENDACHNUMMER"), Ziel::NebendachNummer},
        {QStringLiteral("TEILSETS"), Ziel::Teilsets},
        {QStringLiteral("FIXOUTS"), Ziel::Fixouts},
        {QStringLiteral("FIXINS"), Ziel::Fixins},
        {QStringLiteral("LINEPOINTS"), Ziel::LinePoints},
        {QStringLiteral("'START BAUTEIL"), Ziel::Start},
        {QStringLiteral("'ENDE BAUTEIL"), Ziel::Ende},
    };
    return t;
}

constexpr int kLeistungenMax = 1000;

// One line split into its fields; fields behind the line's last one read as empty, so a short
// line never picks up values of the line before it.
struct Zeile {
    QString key;
    FeldListe f;
    int count = 0;
    QString feld(int i) const { return i <= count ? f.value(i) : QString(); }
};

// The value of one field: blanks anywhere skipped, "." as decimal point, 0 without a number.
// Read as Double so long positions and load sums keep their digits.
double zahl(const Zeile& z, int i) { return zahlWert(z.feld(i)); }

QString ueberlauf(const Zeile& z, int i)
{
    return QStringLiteral("Überlauf bei ") + z.key + QStringLiteral(": ") + z.feld(i);
}

template <typename T>
bool ganzzahl(const Zeile& z, int i, T& ziel, QString& fehler)
{
    const double r = rundeGerade(zahl(z, i));
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max()))) {
        fehler = ueberlauf(z, i);
        return false;
    }
    ziel = static_cast<T>(r);
    return true;
}

bool einfach(const Zeile& z, int i, float& ziel, QString& fehler)
{
    const double v = zahl(z, i);
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        fehler = ueberlauf(z, i);
        return false;
    }
    ziel = static_cast<float>(v);
    return true;
}

bool doppelt(const Zeile& z, int i, double& ziel, QString& fehler)
{
    const double v = zahl(z, i);
    if (!std::isfinite(v)) {
        fehler = ueberlauf(z, i);
        return false;
    }
    ziel = v;
    return true;
}

// The seven (or two) values of one fixing or line-point line; nothing changes on an overflow.
template <size_t N>
bool werteLesen(const Zeile& z, std::array<float, N>& v, QString& fehler)
{
    std::array<float, N> tmp{};
    for (size_t k = 0; k < N; ++k)
        if (!einfach(z, static_cast<int>(k) + 2, tmp[k], fehler))
            return false;
    v = tmp;
    return true;
}

// Applies one line to the record. Returns false with the reason when a value did not fit its
// field; the field then keeps its value. Frame lines are the caller's business.
bool wendeAn(Bauteil& b, const Zeile& z, Ziel ziel, LeseArt art, QString& fehler)
{
    const QString wert = z.feld(2);
    // "LAYER" is the one key whose empty value still sets its field.
    if (wert.isEmpty() && ziel != Ziel::Layer)
        return true;
    switch (ziel) {
    case Ziel::Id:
        if (art == LeseArt::Block)
            b.Id = wert;
        return true;
    case Ziel::Anzahl: return ganzzahl(z, 2, b.Anzahl, fehler);
    case Ziel::ArtikelNr: return ganzzahl(z, 2, b.ArtikelNr, fehler);
    case Ziel::Gruppe: return ganzzahl(z, 2, b.Gruppe, fehler);
    case Ziel::pixelwidth: return ganzzahl(z, 2, b.pixelwidth, fehler);
    case Ziel::pixelheight: return ganzzahl(z, 2, b.pixelheight, fehler);
    case Ziel::FixX: return ganzzahl(z, 2, b.FixX, fehler);
    case Ziel::FixY: return ganzzahl(z, 2, b.FixY, fehler);
    case Ziel::Stoertyp: return ganzzahl(z, 2, b.Stoertyp, fehler);
    case Ziel::Kacheln: return ganzzahl(z, 2, b.Kacheln, fehler);
    case Ziel::DontMount: return ganzzahl(z, 2, b.DontMount, fehler);
    case Ziel::HasRegion: return ganzzahl(z, 2, b.HasRegion, fehler);
    case Ziel::HandMontage: return ganzzahl(z, 2, b.HandMontage, fehler);
    case Ziel::MontageVariante: return ganzzahl(z, 2, b.MontageVariante, fehler);
    case Ziel::Test: return ganzzahl(z, 2, b.Test, fehler);
    case Ziel::Blendaus: return ganzzahl(z, 2, b.Blendaus, fehler);
    case Ziel::Flaechenteiler: return ganzzahl(z, 2, b.Flaechenteiler, fehler);
    case Ziel::PVersion: return ganzzahl(z, 2, b.PVersion, fehler);
    case Ziel::Breite: return ganzzahl(z, 2, b.Breite, fehler);
    case Ziel::Hoehe: return ganzzahl(z, 2, b.Hoehe, fehler);
    case Ziel::Istbreite: return ganzzahl(z, 2, b.Istbreite, fehler);
    case Ziel::Isthoehe: return ganzzahl(z, 2, b.Isthoehe, fehler);
    case Ziel::PosX: return ganzzahl(z, 2, b.PosX, fehler);
    case Ziel::PosY: return ganzzahl(z, 2, b.PosY, fehler);
    case Ziel::XOffset: return ganzzahl(z, 2, b.XOffset, fehler);
    case Ziel::YOffset: return ganzzahl(z, 2, b.YOffset, fehler);
    case Ziel::MontageNummer: return ganzzahl(z, 2, b.MontageNummer, fehler);
    case Ziel::MontageTyp: return ganzzahl(z, 2, b.MontageTyp, fehler);
    case Ziel::Maxlast: return ganzzahl(z, 2, b.Maxlast, fehler);
    case Ziel::Dicke: return einfach(z, 2, b.Dicke, fehler);
    case Ziel::Gewicht: return einfach(z, 2, b.Gewicht, fehler);
    case Ziel::Leistung: return einfach(z, 2, b.Leistung, fehler);
    case Ziel::Preis: return einfach(z, 2, b.Preis, fehler);
    case Ziel::GewichtungD: return einfach(z, 2, b.GewichtungD, fehler);
    case Ziel::GewichtungS: return einfach(z, 2, b.GewichtungS, fehler);
    case Ziel::KraftD: return einfach(z, 2, b.KraftD, fehler);
    case Ziel::KraftS: return einfach(z, 2, b.KraftS, fehler);
    case Ziel::Lastsumme_sz: return doppelt(z, 2, b.Lastsumme_sz, fehler);
    case Ziel::Lastsumme_dz: return doppelt(z, 2, b.Lastsumme_dz, fehler);
    case Ziel::Drehbar: return ganzzahl(z, 2, b.Drehbar, fehler);
    case Ziel::Kategorie: b.Kategorie = wert; return true;
    case Ziel::Name: b.Name = wert; return true;
    case Ziel::Bildname: b.Bildname = wert; return true;
    case Ziel::Iconname: b.Iconname = wert; return true;
    case Ziel::Icontext: b.Icontext = wert; return true;
    case Ziel::RegionType: b.RegionType = wert; return true;
    case Ziel::RegionString: b.RegionString = wert; return true;
    case Ziel::TextKommentar: b.TextKommentar = wert; return true;
    case Ziel::StuecklistenId: b.StuecklistenId = wert; return true;
    case Ziel::StuecklistenText: b.StuecklistenText = wert; return true;
    case Ziel::Variante:
        if (art == LeseArt::Einzel)
            b.Variante = wert;
        return true;
    case Ziel::Leistungen:
        b.Leistungen = art == LeseArt::Einzel ? wert.left(kLeistungenMax) : wert;
        return true;
    case Ziel::Layer: {
        if (wert.startsWith(QLatin1Char('L'))) {
            QString key = wert;
            b.Layer = static_cast<VbInteger>(LayerNrAusKey(key));
            return true;
        }
        if (wert.isEmpty()) {
            b.Layer = 0;
            return true;
        }
        // An old layer number: 0 and 1 stay, from 2 on one was inserted below them.
        const double v = zahl(z, 2);
        const double r = rundeGerade(v) + (v > 1 ? 1 : 0);
        if (!(r >= std::numeric_limits<VbInteger>::min() && r <= std::numeric_limits<VbInteger>::max())) {
            fehler = ueberlauf(z, 2);
            return false;
        }
        b.Layer = static_cast<VbInteger>(r);
        return true;
    }
    case Ziel::NebendachNummer:
        if (!ganzzahl(z, 2, b.NebendachNummer, fehler))
            return false;
        if (b.NebendachNummer != 0 && !b.Kategorie.toUpper().contains(QLatin1String("KIND")))
            b.Kategorie = QStringLiteral("KIND");
        return true;
    case Ziel::Teilsets: {
        ToolRef t;
        t.Id = wert;
        if (!z.feld(3).isEmpty() && !ganzzahl(z, 3, t.Nr, fehler))
            return false;
        if (b.Teilsetz >= std::numeric_limits<VbInteger>::max()) {
            fehler = QStringLiteral("Zu viele Teilsets");
            return false;
        }
        b.Teilsets.resize(b.Teilsetz + 1);   // keeps element 0 and the used ones
        b.Teilsets.append(t);
        ++b.Teilsetz;
        return true;
    }
    case Ziel::Fixouts:
    case Ziel::Fixins: {
        FixWerte fw;
        if (!werteLesen(z, fw.v, fehler))
            return false;
        QList<FixWerte>& liste = ziel == Ziel::Fixouts ? b.Fixouts : b.Fixins;
        VbInteger& zahlFeld = ziel == Ziel::Fixouts ? b.Fixoutz : b.Fixinz;
        if (zahlFeld >= std::numeric_limits<VbInteger>::max()) {
            fehler = QStringLiteral("Zu viele Zeilen bei ") + z.key;
            return false;
        }
        liste.resize(zahlFeld + 1);
        liste.append(fw);
        ++zahlFeld;
        return true;
    }
    case Ziel::LinePoints: {
        std::array<float, 2> v{};
        if (!werteLesen(z, v, fehler))
            return false;
        if (b.Linepointz >= std::numeric_limits<VbInteger>::max()) {
            fehler = QStringLiteral("Zu viele LinePoints");
            return false;
        }
        b.LinePoints.resize(b.Linepointz + 1);
        b.LinePoints.append(LinePoint{v[0], v[1]});
        ++b.Linepointz;
        return true;
    }
    case Ziel::Start:
    case Ziel::Ende:
        return true;
    }
    return true;
}

// Splits a line as every key-line reader does; false for an empty line, which carries nothing.
bool zerlege(const QString& raw, Zeile& z)
{
    z.count = splitMitQuotes(normalisiereKeyZeile(raw), z.f, 10, QStringLiteral(";"));
    if (z.count <= 0)
        return false;
    z.key = z.f.value(1).toUpper();
    return true;
}

// The file name without folder and extension: the text after the last "\" or "/" up to its
// first "." (a "." in a folder name does not cut the name).
QString basisName(const QString& path)
{
    qsizetype slash = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/')) {
            slash = i;
            break;
        }
    }
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

void protStelle(const QString& fehler, int stelle)
{
    schreibProt(QStringLiteral("F:LadeAlleBauteile(Stelle):") + fehler + zahlTextL(stelle));
    schreibProt(QStringLiteral("UBound Bauteile:") +
                zahlTextL(static_cast<int64_t>(core::state().Bauteile.size()) - 1));
}

} // namespace

QStringList bauteilBlockZeilen(const Bauteil& b)
{
    QStringList l;
    l.reserve(64 + b.Teilsetz + b.Fixoutz + b.Fixinz + b.Linepointz);
    auto num = [&](const char* key, int64_t v) { l.append(QLatin1String(key) + zahlTextL(v)); };
    auto sng = [&](const char* key, float v) { l.append(QLatin1String(key) + zahlTextS(v)); };
    auto dbl = [&](const char* key, double v) { l.append(QLatin1String(key) + zahlTextD(v)); };
    auto txt = [&](const char* key, const QString& v) { l.append(QLatin1String(key) + v); };
    auto qtx = [&](const char* key, const QString& v) { l.append(QLatin1String(key) + quoted(v)); };

    l.append(QStringLiteral("'START BAUTEIL"));
    txt("Id;", b.Id);
    num("Anzahl;", b.Anzahl);
    num("PVersion;", b.PVersion);
    num("ArtikelNr;", b.ArtikelNr);
    txt("Kategorie;", b.Kategorie);
    qtx("Name;", b.Name);
    num("Breite;", b.Breite);
    num("Isthoehe;", b.Isthoehe);
    num("Istbreite;", b.Istbreite);
    num("Hoehe;", b.Hoehe);
    sng("Dicke;", b.Dicke);
    num("pixelwidth;", b.pixelwidth);
    num("pixelheight;", b.pixelheight);
    sng("Gewicht;", b.Gewicht);
    sng("Leistung;", b.Leistung);
    qtx("Bildname;", b.Bildname);
    qtx("Iconname;", b.Iconname);
    num("FixX;", b.FixX);
    num("FixY;", b.FixY);
    sng("Preis;", b.Preis);
    num("Gruppe;", b.Gruppe);
    // Counts may lag behind their arrays in memory; only elements that exist are written.
    for (int i = 1; i <= b.Teilsetz && i < b.Teilsets.size(); ++i)
        l.append(QStringLiteral("Teilsets;") + b.Teilsets[i].Id + QLatin1Char(';') + zahlTextL(b.Teilsets[i].Nr));
    num("Stoertyp;", b.Stoertyp);
    num("Kacheln;", b.Kacheln);
    auto fix = [&](const char* key, const QList<FixWerte>& liste, int anzahl) {
        for (int i = 1; i <= anzahl && i < liste.size(); ++i) {
            QString s = QLatin1String(key);
            for (size_t k = 0; k < 7; ++k) {
                if (k)
                    s += QLatin1Char(';');
                s += zahlTextS(liste[i].v[k]);
            }
            l.append(s);
        }
    };
    fix("Fixouts;", b.Fixouts, b.Fixoutz);
    fix("Fixins;", b.Fixins, b.Fixinz);
    for (int i = 1; i <= b.Linepointz && i < b.LinePoints.size(); ++i)
        l.append(QStringLiteral("LinePoints;") + zahlTextS(b.LinePoints[i].x) + QLatin1Char(';') +
                 zahlTextS(b.LinePoints[i].y));
    // A layer without a key loses only its own line.
    if (b.Layer >= 0 && b.Layer < layer::Anzahl)
        txt("Layer;", layer::LayerKeys()[static_cast<size_t>(b.Layer)]);
    num("PosX;", b.PosX);
    num("PosY;", b.PosY);
    num("XOffset;", b.XOffset);
    num("YOffset;", b.YOffset);
    num("DontMount;", b.DontMount);
    num("MontageNummer;", b.MontageNummer);
    num("MontageTyp;", b.MontageTyp);
    num("HasRegion;", b.HasRegion);
    num("HandMontage;", b.HandMontage);
    txt("RegionType;", b.RegionType);
    txt("RegionString;", b.RegionString);
    l.append(QStringLiteral("NebendachNummer;") + zahlDruck(b.NebendachNummer));
    txt("TextKommentar;", b.TextKommentar);
    l.append(QStringLiteral("MontageVariante;") + zahlDruck(b.MontageVariante));
    qtx("StuecklistenId;", b.StuecklistenId);
    qtx("StuecklistenText;", b.StuecklistenText);
    sng("GewichtungD;", b.GewichtungD);
    sng("GewichtungS;", b.GewichtungS);
    dbl("Lastsumme_sz;", b.Lastsumme_sz);
    dbl("Lastsumme_dz;", b.Lastsumme_dz);
    sng("KraftD;", b.KraftD);
    sng("KraftS;", b.KraftS);
    num("Blendaus;", b.Blendaus);
    num("Flaechenteiler;", b.Flaechenteiler);
    qtx("Leistungen;", b.Leistungen);
    num("Drehbar;", b.Drehbar);
    num("Maxlast;", b.Maxlast);
    l.append(QStringLiteral("'ENDE BAUTEIL"));
    return l;
}

void schreibBauteilBlock(platform::TextFileWriter& w, const Bauteil& b)
{
    const QStringList zeilen = bauteilBlockZeilen(b);
    for (const QString& z : zeilen)
        w.line(z);
}

QString altBauteilPfad(int32_t i)
{
    return core::aktuellerDachOrdner() + QStringLiteral("\\bau") + QString::number(i) + QStringLiteral(".bau");
}

bool saveBauteil(int32_t i, const QString& path, int append, QString* error)
{
    auto& st = core::state();
    if (i < 0 || static_cast<size_t>(i) >= st.Bauteile.size()) {
        if (error)
            *error = QStringLiteral("Bauteil") + zahlTextL(i) + QStringLiteral(" gibt es nicht");
        return false;
    }
    const Bauteil b = st.Bauteile[static_cast<size_t>(i)];
    const QString ziel = path.isEmpty() ? altBauteilPfad(i) : path;
    QByteArray bytes;
    if (append && platform::fileExists(ziel)) {
        QString lesefehler;
        if (!platform::readFileBytes(ziel, bytes, &lesefehler)) {
            if (error)
                *error = lesefehler;
            return false;
        }
    }
    platform::TextFileWriter w;
    schreibBauteilBlock(w, b);
    bytes += w.bytes();
    return platform::writeFileAtomic(ziel, bytes, error);
}

Bauteil ladeBauteilAusZeilen(const QStringList& lines, const QString& id)
{
    Bauteil b;
    b.Id = id;
    const auto& tabelle = zielTabelle();
    Zeile z;
    for (const QString& raw : lines) {
        if (!zerlege(raw, z))
            continue;
        const auto it = tabelle.constFind(z.key);
        if (it == tabelle.constEnd())
            continue;
        QString fehler;
        if (!wendeAn(b, z, it.value(), LeseArt::Einzel, fehler))
            schreibProt(QStringLiteral("F:LadeBauteil:") + fehler);
    }
    ergaenzeBauteil(b);
    return b;
}

bool LadeBauteil(const QString& path)
{
    platform::TextLineReader r;
    const bool ok = r.open(path);
    if (!ok)
        schreibProt(QStringLiteral("F:LadeBauteil:") + r.errorString() + QStringLiteral(": ") + path);
    core::state().geladenesBauteil = ladeBauteilAusZeilen(r.lines(), basisName(path));
    return ok;
}

void LadeAlleBauteileAusZeilen(const QStringList& lines)
{
    auto& st = core::state();
    auto& dienste = core::bauteilDienste();
    st.AnzahlBauteile = 0;
    st.Bauteile.assign(1, Bauteil());

    const auto& tabelle = zielTabelle();
    Bauteil b;
    Zeile z;
    int stelle = -1;
    for (const QString& raw : lines) {
        if (!zerlege(raw, z))
            continue;
        const auto it = tabelle.constFind(z.key);
        if (it == tabelle.constEnd())
            continue;
        if (it.value() == Ziel::Ende) {
            ++st.AnzahlBauteile;
            ++st.pBauteilMax;
            stelle = 6;
            dienste.loadpbauteil(st.pBauteilMax);
            ergaenzeBauteil(b);
            stelle = 7;
            b.Nummer = st.AnzahlBauteile;
            st.Bauteile.push_back(std::move(b));
            dienste.machBauteilRect(st.AnzahlBauteile);
            b = Bauteil();
            continue;
        }
        QString fehler;
        if (!wendeAn(b, z, it.value(), LeseArt::Block, fehler))
            protStelle(fehler, stelle);
    }
    st.geladenesBauteil = b;
    st.Bauteile.shrink_to_fit();
}

bool LadeAlleBauteile(const QString& path)
{
    auto& st = core::state();
    const int64_t start = platform::tickCount();
    schreibProt(QStringLiteral("LadeAlleBauteile :") + path);
    platform::TextLineReader r;
    const bool ok = r.open(path);
    if (!ok) {
        st.AnzahlBauteile = 0;
        st.Bauteile.assign(1, Bauteil());
        st.geladenesBauteil = Bauteil();
        protStelle(r.errorString() + QStringLiteral(": ") + path, -1);
    } else {
        LadeAlleBauteileAusZeilen(r.lines());
    }
    schreibProt(QStringLiteral("Geladen:") + zahlTextL(st.AnzahlBauteile) + QStringLiteral(" Bauteile") +
                QStringLiteral(" T:") + zahlTextL(platform::tickCount() - start));
    return ok;
}

void loescheBauteilDatei(int32_t n)
{
    const QString p = platform::resolvePath(altBauteilPfad(n));
    if (QFile::exists(p))
        QFile::remove(p);
}

/*
 * Finds a place with its snow and wind load zones and hands them to the project input. oeffnen()
 * loads the place database and the colour table that the other handlers need, then searches by the
 * project's postal code and place name. A search fills List2; a chosen row goes through waehle(),
 * which takes over the place's values, lists the places nearby and moves the map. A click on a
 * zone picture replaces one zone by the colour of the pixel. command101Click() checks the values
 * and writes them to the project. Place numbers are indices into db.Orte starting at 1.
 */
#include "Zonenfinder.h"
#include "core/Einstellungen.h"
#include "core/FarbeUndTasten.h"
#include "core/Protokoll.h"
#include "Windzonen.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QPainter>
#include "core/Syntax.h"
#include "project/ProjektDialogLogik.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace statics {

namespace zonenfindertexte {
QString ungueltig(const QString& ort)
{
    return (ort.isEmpty() ? QStringLiteral("Die Ortsdaten") : QStringLiteral("Die Ortsdaten von ") + ort) +
           QStringLiteral(" sind ungültig und werden nicht übernommen:");
}
} // namespace zonenfindertexte

// Arc cosine by way of the arc tangent: x = 0.5 gives −0.5236 + 1.5708 = 1.0472. Rounding can put
// the cosine for two equal places a little above 1, where the root would be NaN; the guards return
// 0 there.
double arcCos(double x)
{
    if (x == 1.0)
        return 0.0;
    if (!(x > -1.0 && x < 1.0))
        return 0.0;
    return std::atan(-x / std::sqrt(1.0 - x * x)) + 2.0 * std::atan(1.0);
}

// Great-circle distance in km by the spherical law of cosines, from degrees, longitude before
// latitude. One degree of latitude on the same meridian gives 3.14159 / 180 · 6380 = 111.35 km.
double berechneEntfernung(double lon1, double lat1, double lon2, double lat2)
{
    constexpr double pi = 3.14159;
    const double l1 = lon1 / 180.0 * pi, b1 = lat1 / 180.0 * pi;
    const double l2 = lon2 / 180.0 * pi, b2 = lat2 / 180.0 * pi;
    const double c = std::cos(b1) * std::cos(b2) * std::cos(l2 - l1) + std::sin(b1) * std::sin(b2);
    return arcCos(c) * 6380.0;
}

namespace {

// Surrounding blanks and the 0 bytes of an unset field do not count.
QString ohneRand(const QString& t)
{
    QString s = t;
    // trimmed() does not count the 0 character as a blank, so the 0 bytes have to go first;
    // otherwise blanks in front of them would stay.
    s.remove(QChar(0));
    return s.trimmed();
}

// Rows with equal text keep their former order. Each row carries its place number along, so
// sorting does not break the link to db.Orte.
void sortiere(std::vector<ListenZeile>& liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const ListenZeile& a, const ListenZeile& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

// ---- Eingabekorrektur -----------------------------------------------------------------------

QString Eingabekorrektur::zeilenKopf(int zeile)
{
    static const QString koepfe[3] = {QStringLiteral("Postleitzahl"), QStringLiteral("Ortsname"),
                                      QStringLiteral("Ortshöhe")};
    return koepfe[std::clamp(zeile, 0, 2)];
}

// werte holds pairs: the place's value at 2z, the project's at 2z + 1. The place's value starts as
// the chosen one unless it is empty or 0.
void Eingabekorrektur::laden()
{
    for (int z = 0; z < 3; ++z) {
        const QString n = werte[static_cast<size_t>(z * 2)];
        const bool leer = z == 1 ? n.isEmpty() : zahlWert(n) == 0;
        neu[static_cast<size_t>(z)] = !leer;
    }
}

void Eingabekorrektur::ok(project::Projekt& p) const
{
    p.KPlz = rundeBegrenzt(zahlWert(beschriftung(0, neu[0])));
    p.KOrt = beschriftung(1, neu[1]);
    p.KMHoehe = rundeBegrenzt(zahlWert(beschriftung(2, neu[2])));
}

// ---- Zonenfinder ----------------------------------------------------------------------------

Zonenfinder::Zonenfinder() : Picture11(368, 488, QImage::Format_RGB32)
{
    Picture11.fill(Qt::white);
    ladeZonenkarten();
}

void Zonenfinder::ladeZonenkarten()
{
    // The folder is appended directly, so NetzWerkPfad has to end with a separator.
    const QString ordner = core::einstellungen().NetzWerkPfad + QStringLiteral("pictures\\");
    const QString namen[2] = {QStringLiteral("schneelastzonen.png"), QStringLiteral("windzonen.png")};
    for (int k = 0; k < 2; ++k) {
        // Read through the platform's walk, decoded from memory.
        QImage b;
        if (QByteArray bytes; platform::readFileBytes(platform::resolvePath(ordner + namen[k]), bytes))
            b.loadFromData(bytes);
        if (b.isNull()) {
            // Without its picture the map stays white: every click asks for another point.
            b = QImage(k == 0 ? 393 : 447, 500, QImage::Format_RGB32);
            b.fill(Qt::white);
        }
        Picture1[static_cast<size_t>(k)] = b.convertToFormat(QImage::Format_RGB32);
    }
}

// Caches the names in capitals and the postal codes so that suche() need not convert the fields
// for each search. Index i is the place number in both lists, with an empty entry at 0. n is the
// smaller of the stored count and what the vector holds, and 0 for an empty vector.
void Zonenfinder::namenGross()
{
    grossNamen_.assign(1, QString());
    plzTexte_.assign(1, QString());
    const auto n = static_cast<size_t>(std::max(0, std::min<int32_t>(db.AnzahlOrte, static_cast<int32_t>(db.Orte.size()) - 1)));
    grossNamen_.reserve(n + 1);
    plzTexte_.reserve(n + 1);
    for (size_t i = 1; i <= n; ++i) {
        grossNamen_.push_back(feldText(db.Orte[i].Name).toUpper());
        plzTexte_.push_back(feldText(db.Orte[i].PLZ));
    }
}

void Zonenfinder::oeffnen()
{
    const int64_t start = platform::tickCount();
    const project::Projekt& pe = project::state().ProjektEingabe;
    aktWZ = pe.KWZ;
    aktSLZ = pe.KSLZ;
    aktLage = pe.GelaendeKategorie;
    if (aktLage.trimmed().isEmpty())
        aktLage = QStringLiteral("0");
    // A class the project dialog would refuse has no button; none is switched on then.
    const int lage = rundeBegrenzt(zahlWert(aktLage));
    Option1 = lage >= 0 && lage <= 2 ? lage : -1;
    Label1[0] = QStringLiteral("SLZ ") + aktSLZ;
    Label1[1] = QStringLiteral("WZ ") + aktWZ;
    Farbtabelle = fuelleFarbtabelle();

    command2Click();
    neuZeichnen();

    // The postal code goes first: it leaves Text6 set, by which the name search then picks among
    // several hits. With an empty project name the second search returns at once and the hit of
    // the first stays. A hit replaces the zones read from the project above.
    text6Change(zahlTextL(pe.KPlz));
    text5Change(pe.KOrt);
    if (!List2.empty() && List2Index < 0)
        list2Click(0);
    prot(QStringLiteral("WindSnow Load:") + zahlTextL(platform::tickCount() - start));
    melde();
}

// Looks for the text anywhere in the name or the postal code, names compared in capitals. Blank
// text leaves the lists and the selection as they are; other text clears them first, so a search
// without a hit shows no place.
void Zonenfinder::suche(const QString& text, bool nachName)
{
    const QString such = text.trimmed().toUpper();
    if (such.isEmpty())
        return;
    List2.clear();
    List4.clear();
    List2Index = List4Index = -1;
    zeig(0, QString(), QString());
    if (grossNamen_.size() != static_cast<size_t>(std::max(0, std::min<int32_t>(db.AnzahlOrte, static_cast<int32_t>(db.Orte.size()) - 1))) + 1)
        namenGross();
    const std::vector<QString>& feld = nachName ? grossNamen_ : plzTexte_;
    const auto n = static_cast<int32_t>(feld.size()) - 1;
    for (int32_t i = 1; i <= n; ++i) {
        if (!feld[static_cast<size_t>(i)].contains(such))
            continue;
        const Ort& o = db.Orte[static_cast<size_t>(i)];
        // The row has to begin with the Schluessel: landName() and kreisName() cut their keys from
        // the first 2 and 5 characters of this text, "09162" giving "09" and "09162".
        List2.push_back({feldText(o.Schluessel) + QStringLiteral(" ") + feldText(o.PLZ) + QStringLiteral(" ") + ortsname(o), i});
    }
    // Sorting has to precede the choice of a row, which is a position in the sorted list.
    sortiere(List2);
    if (!List2.empty())
        list2Click(nachName ? zeileMitGetippterPlz() : 0);
    melde();
}

// Compares the codes as numbers, so 1067 finds 01067. Without a usable code, or when none of the
// rows has it, row 0 is returned; the caller has checked that the list is not empty.
int Zonenfinder::zeileMitGetippterPlz() const
{
    const QString plz = Text6.trimmed();
    const double gesucht = zahlWert(plz);
    if (plz.isEmpty() || !(gesucht > 0))
        return 0;
    for (size_t k = 0; k < List2.size(); ++k) {
        const int32_t nr = List2[k].ortNr;
        if (nr >= 1 && nr < static_cast<int32_t>(db.Orte.size()) && zahlWert(feldText(db.Orte[static_cast<size_t>(nr)].PLZ)) == gesucht)
            return static_cast<int>(k);
    }
    return 0;
}

void Zonenfinder::text5Change(const QString& text)
{
    Text5 = text;
    suche(text, true);
}

void Zonenfinder::text6Change(const QString& text)
{
    Text6 = text;
    suche(text, false);
}

// Choosing the current row again rebuilds List4 with the new radius.
void Zonenfinder::text9Change(const QString& text)
{
    Text9 = text;
    if (List2Index >= 0)
        list2Click(List2Index);
}

// The key is compared over the whole 8-byte field, so setzeFeld() has to fill the rest of k just
// as in the stored keys. An unknown key gives an empty name.
QString Zonenfinder::landName(const QString& key) const
{
    char k[8];
    setzeFeld(k, key.left(2));
    for (int32_t i = 1; i <= db.AnzahlLaender && i < static_cast<int32_t>(db.Laender.size()); ++i)
        if (std::memcmp(db.Laender[static_cast<size_t>(i)].Schluessel, k, 8) == 0)
            return feldText(db.Laender[static_cast<size_t>(i)].Name).trimmed();
    return QString();
}

QString Zonenfinder::kreisName(const QString& key) const
{
    char k[8];
    setzeFeld(k, key.left(5));
    for (int32_t i = 1; i <= db.AnzahlKreise && i < static_cast<int32_t>(db.Kreise.size()); ++i)
        if (std::memcmp(db.Kreise[static_cast<size_t>(i)].Schluessel, k, 8) == 0)
            return feldText(db.Kreise[static_cast<size_t>(i)].Name);
    return QString();
}

// Makes the place of a list row the current one. Its coordinates go to Text1 and Text2, from which
// command3Click() computes the view of the map. A row without a valid place number clears the
// labels but leaves the zone values as they were.
void Zonenfinder::waehle(const ListenZeile& z, bool umkreis)
{
    aktOrtNr = z.ortNr;
    const bool gueltig = aktOrtNr >= 1 && aktOrtNr <= db.AnzahlOrte && aktOrtNr < static_cast<int32_t>(db.Orte.size());
    if (gueltig) {
        changes();
        zeig(aktOrtNr, landName(z.text), kreisName(z.text));
        const Ort& o = db.Orte[static_cast<size_t>(aktOrtNr)];
        Text2 = zahlTextD(o.GeoBreite);
        Text1 = zahlTextD(o.GeoLaenge);
        // sucherange() clears List4, so it is left out for a click in that list: the rows being
        // picked from would vanish, and z would refer to a deleted one.
        if (!umkreis)
            sucherange(aktOrtNr, zahlWert(Text9));
    } else {
        zeig(0, QString(), QString());
        if (!umkreis)
            List4.clear();
    }
    neuZeichnen();
    melde();
}

void Zonenfinder::list2Click(int index)
{
    if (index < 0 || index >= static_cast<int>(List2.size()))
        return;
    List2Index = index;
    waehle(List2[static_cast<size_t>(index)], false);
}

void Zonenfinder::list4Click(int index)
{
    if (index < 0 || index >= static_cast<int>(List4.size()))
        return;
    List4Index = index;
    waehle(List4[static_cast<size_t>(index)], true);
}

void Zonenfinder::option1Click(int index)
{
    Option1 = index;
    aktLage = QString::number(index);
}

// Both zones also replace what a click on the zone pictures had chosen. The name is trimmed
// because command101Click() compares it with the project's.
void Zonenfinder::changes()
{
    if (aktOrtNr < 1 || aktOrtNr >= static_cast<int32_t>(db.Orte.size()))
        return;
    const Ort& o = db.Orte[static_cast<size_t>(aktOrtNr)];
    aktSLZ = feldText(o.SchneelastZone);
    Label1[0] = QStringLiteral("SLZ ") + aktSLZ;
    aktWZ = QString::number(o.WindZone);
    Label1[1] = QStringLiteral("WZ ") + aktWZ;
    aktHoehe = o.Hoehe;
    aktPLZ = rundeBegrenzt(zahlWert(feldText(o.PLZ)));
    aktOrtsname = feldText(o.Name).trimmed();
}

void Zonenfinder::zeig(int32_t nr, const QString& land, const QString& kreis)
{
    if (nr == 0 || nr >= static_cast<int32_t>(db.Orte.size()) || nr < 0) {
        Label5.clear();
        Label6.clear();
        for (QString& l : Label7)
            l.clear();
        return;
    }
    const Ort& o = db.Orte[static_cast<size_t>(nr)];
    Label5 = QStringLiteral("Land:") + land + QStringLiteral("    Kreis:") + kreis;
    Label6 = feldText(o.PLZ) + QStringLiteral(" ") + feldText(o.Name);
    Label7[5] = QStringLiteral("Schlüssel:") + feldText(o.Schluessel);
    Label7[0] = QStringLiteral("Höhe:") + QString::number(o.Hoehe) + QStringLiteral("m");
    Label7[1] = QStringLiteral("SchneelastZone:") + feldText(o.SchneelastZone);
    Label7[2] = QStringLiteral("WindZone:") + QString::number(o.WindZone);
    Label7[3] = QStringLiteral("Fläche:") + QString::number(o.Flaeche);
    Label7[4] = QStringLiteral("Einwohner:") + QString::number(o.Einwohner);
    // Bit 1 stands for a missing height, bit 2 for a missing zone; both together give 3, the
    // default branch. Either one sets datenFehlen, and command101Click() then leaves the project's
    // zones alone, even when just the height is missing.
    int bits = 0;
    if (o.Hoehe == 0)
        bits |= 1;
    // Two blanks or, where no load-zone line matched, two 0 bytes: no snow-load zone.
    if (ohneRand(feldText(o.SchneelastZone)).isEmpty() || o.WindZone == 0)
        bits |= 2;
    switch (bits) {
    case 0: Label10.clear(); break;
    case 1: Label10 = zonenfindertexte::KeineHoehe; break;
    case 2: Label10 = zonenfindertexte::KeineZonen; break;
    default: Label10 = zonenfindertexte::KeineHoeheUndZonen; break;
    }
    datenFehlen = bits != 0 ? 1 : 0;
}

// Goes through the places in database order, does not sort them by distance, and keeps those
// strictly nearer than the radius. A radius of 0 therefore gives an empty list.
void Zonenfinder::sucherange(int32_t nr, double radiusKm)
{
    List4.clear();
    List4Index = -1;
    if (nr < 1 || nr >= static_cast<int32_t>(db.Orte.size()))
        return;
    const double lon = db.Orte[static_cast<size_t>(nr)].GeoLaenge;
    const double lat = db.Orte[static_cast<size_t>(nr)].GeoBreite;
    const int32_t n = std::min<int32_t>(db.AnzahlOrte, static_cast<int32_t>(db.Orte.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
        if (i == nr)
            continue;
        const Ort& o = db.Orte[static_cast<size_t>(i)];
        const double d = berechneEntfernung(lon, lat, o.GeoLaenge, o.GeoBreite);
        if (d < radiusKm) {
            // Cut, not rounded, to one decimal: 12.39 km is shown as 12.3.
            const double kurz = std::floor(10.0 * d) / 10.0;
            List4.push_back({feldText(o.Schluessel) + QStringLiteral(" ") + feldText(o.PLZ) + QStringLiteral(" ")
                                 + ortsname(o) + zahlTextD(kurz) + QStringLiteral(" km"),
                             i});
        }
    }
}

QStringList Zonenfinder::ungueltigeOrtswerte() const
{
    const project::Projekt& pe = project::state().ProjektEingabe;
    QStringList fehler;
    // Only what would change the project: its own values go back as they were.
    const QString wz = ohneRand(aktWZ), slz = ohneRand(aktSLZ), lage = ohneRand(aktLage);
    // With data missing the zones are not handed over, so they are not checked either.
    if (datenFehlen == 0) {
        static const QStringList Windzonen{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                           QStringLiteral("4")};
        static const QStringList Schneelastzonen{QStringLiteral("1"), QStringLiteral("1a"), QStringLiteral("2"),
                                                 QStringLiteral("2a"), QStringLiteral("3")};
        if (wz != pe.KWZ.trimmed() && !Windzonen.contains(wz))
            fehler << QStringLiteral("Windzone \"") + wz + QStringLiteral("\": erlaubt sind 1 bis 4");
        if (slz != pe.KSLZ.trimmed() && !Schneelastzonen.contains(slz))
            fehler << QStringLiteral("Schneelastzone \"") + slz + QStringLiteral("\": erlaubt sind 1, 1a, 2, 2a, 3");
    }
    if (lage != pe.GelaendeKategorie.trimmed() && lage != QLatin1String("0") && lage != QLatin1String("1") &&
        lage != QLatin1String("2"))
        fehler << QStringLiteral("Geländekategorie \"") + lage + QStringLiteral("\": erlaubt sind 0, 1, 2");
    if (aktHoehe != 0 && aktHoehe != pe.KMHoehe &&
        (aktHoehe < project::MinMeereshoehe || aktHoehe > project::MaxMeereshoehe))
        fehler << QStringLiteral("Höhe ") + QString::number(aktHoehe) + QStringLiteral(" m: erlaubt sind ") +
                      QString::number(project::MinMeereshoehe) + QStringLiteral(" bis ") +
                      QString::number(project::MaxMeereshoehe) + QStringLiteral(" m");
    if (aktOrtNr >= 1 && aktOrtNr < static_cast<int32_t>(db.Orte.size())) {
        // Packed fields: copied before use.
        const double breite = db.Orte[static_cast<size_t>(aktOrtNr)].GeoBreite;
        const double laenge = db.Orte[static_cast<size_t>(aktOrtNr)].GeoLaenge;
        // NaN would pass both range comparisons, hence the test with isfinite() first.
        if (!std::isfinite(breite) || !std::isfinite(laenge) || std::fabs(breite) > 90 || std::fabs(laenge) > 180)
            fehler << QStringLiteral("Koordinaten ") + QString::number(breite) + QStringLiteral(" / ") +
                          QString::number(laenge) + QStringLiteral(": keine geographische Breite und Länge");
    }
    return fehler;
}

// The checks come before the first write, so a refused place leaves the project unchanged and
// returns false. After that the zones and the terrain category are overwritten, while height,
// postal code and name only fill fields that are still empty; a field holding another value is
// left to the correction dialog.
bool Zonenfinder::command101Click()
{
    const QStringList fehler = ungueltigeOrtswerte();
    if (!fehler.isEmpty()) {
        const bool mitOrt = aktOrtNr >= 1 && !aktOrtsname.isEmpty();
        platform::ui().messageBox(zonenfindertexte::ungueltig(mitOrt ? aktOrtsname : QString()) +
                                      QStringLiteral("\n") + fehler.join(QStringLiteral("\n")),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
        schreibProt(QStringLiteral("F:WindSnow ") + (mitOrt ? aktOrtsname : QString()) + QStringLiteral(" ") +
                    fehler.join(QStringLiteral("; ")));
        return false;
    }
    project::Projekt& pe = project::state().ProjektEingabe;
    if (datenFehlen == 0) {
        pe.KWZ = ohneRand(aktWZ);
        pe.KSLZ = ohneRand(aktSLZ);
    }
    pe.GelaendeKategorie = ohneRand(aktLage);
    // An empty or 0 value of the place is no value: it never differs from the project's.
    bool unterschied = false;
    if (aktHoehe != 0) {
        // A project height of 0 takes the place's; 300 against 450 keeps 300 and asks.
        if (pe.KMHoehe == 0)
            pe.KMHoehe = aktHoehe;
        else if (pe.KMHoehe != aktHoehe)
            unterschied = true;
    }
    if (aktPLZ != 0 && aktPLZ != pe.KPlz) {
        if (pe.KPlz != 0)
            unterschied = true;
        else
            pe.KPlz = aktPLZ;
    }
    if (!aktOrtsname.isEmpty()) {
        if (pe.KOrt == aktOrtsname || pe.KOrt.isEmpty())
            pe.KOrt = aktOrtsname;
        else
            unterschied = true;
    }
    Eingabekorrektur k;
    // Place before project, for postal code, name and height in turn. The pairs are read after the
    // filling above, so a field filled just now shows the same value twice.
    k.werte = {zahlTextL(aktPLZ), zahlTextL(pe.KPlz), aktOrtsname, pe.KOrt, zahlTextL(aktHoehe), zahlTextL(pe.KMHoehe)};
    if (datenFehlen == 1)
        platform::ui().messageBox(zonenfindertexte::FehlendeDaten, platform::MsgButtons::Ok, platform::MsgIcon::None,
                                  QString(), 1);
    if (unterschied) {
        k.laden();
        // Without a dialog set, or when it returns false, the project keeps its own values where
        // the two differ.
        if (zeigEingabekorrektur && zeigEingabekorrektur(k))
            k.ok(pe);
    }
    return true;
}

void Zonenfinder::command1Click()
{
    List1.clear();
    List2.clear();
    List2Index = -1;
    const BauErgebnis e = baueOrtsdatenbank(db);
    List1 = e.list1;
    List2 = e.list2;
    melde();
}

void Zonenfinder::command2Click()
{
    // The cached names have to follow the database: suche() compares only the counts and would
    // miss a reload with as many places.
    ladeOrtsdatenbank(db);
    namenGross();
}

void Zonenfinder::command5Click()
{
    // Keeps the current point as the first end of the distance that command6Click() measures;
    // command7Click() keeps the second. Text7 holds the longitudes, Text8 the latitudes.
    Text7[0] = Text1;
    Text8[0] = Text2;
    melde();
}

void Zonenfinder::command7Click()
{
    Text7[1] = Text1;
    Text8[1] = Text2;
    melde();
}

void Zonenfinder::command6Click()
{
    const double d = berechneEntfernung(zahlWert(Text7[0]), zahlWert(Text8[0]), zahlWert(Text7[1]), zahlWert(Text8[1]));
    platform::ui().messageBox(zahlTextD(d), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// ---- The place map --------------------------------------------------------------------------

void Zonenfinder::command3Click()
{
    const int64_t start = platform::tickCount();
    const double spanne = zahlWert(Text3);
    if (spanne == 0) {
        // No span, no dot factor: the map keeps its old drawing.
        schreibProt(QStringLiteral("WindSnow C3:Division durch Null"));
        return;
    }
    // The dot factor grows as the span shrinks: a span of 10 gives 1, a span of 2 gives 5.
    const float f = 10.0f / static_cast<float>(spanne);
    const bool namen = Check1;
    Picture11.fill(Qt::white);
    const QSize groesse = Picture11.size();
    const double a = static_cast<double>(groesse.height()) / groesse.width();
    sicht = sichtfenster(zahlWert(Text1), zahlWert(Text2), spanne, a);
    transform = kartenTransform(sicht, groesse);
    // A hundredth of the view's diagonal is the catch radius of picture11MouseMove(), so it
    // shrinks as the map zooms in: a diagonal of 500 km gives 5 km.
    trefferRadiusKm = berechneEntfernung(sicht.xmin, sicht.ymin, sicht.xmax, sicht.ymax) / 100.0;
    kartenBreiteKm = berechneEntfernung(sicht.xmin, sicht.ymin, sicht.xmax, sicht.ymin);

    const int32_t n = std::min<int32_t>(db.AnzahlOrte, static_cast<int32_t>(db.Orte.size()) - 1);
    const double breiteTwips = groesse.width() * TwipsProPixel;
    // These three outlive a pass of the loop: a place without a height or without a dot width is
    // drawn with the values of the place before it.
    int breite = 1;
    int v = 0;
    QColor stift(Qt::black);
    for (int32_t i = 1; i <= n; ++i) {
        const Ort& o = db.Orte[static_cast<size_t>(i)];
        const double x = o.GeoLaenge, y = o.GeoBreite;
        if (!sicht.enthaelt(x, y))
            continue;
        // Higher places get a darker shade: 100 m gives 255 − 80 = 175, 900 m gives 15, and above
        // 1016 m it is held at 0.
        if (o.Hoehe >= 1)
            v = std::clamp(rundeBegrenzt(255.0 - 8.0 * std::sqrt(static_cast<double>(o.Hoehe))), 0, 255);
        const int w = rundeBegrenzt(punktBreiteRoh(punktModus, o, f, breiteTwips, kartenBreiteKm));
        if (w > 0)
            breite = w;
        stift = zonenFarbe(farbModus, o, QColor(v, 0, v));
        stempel_.stempel(Picture11, transform.map(QPointF(x, y)).toPoint(), stift, breite);
    }
    QPainter p(&Picture11);
    // Names of the places above the threshold, their top left corner at the place.
    const double schwelle = zahlWert(Text4);
    const auto name = [&p, this](const Ort& o, const QColor& c) {
        const QPoint q = transform.map(QPointF(o.GeoLaenge, o.GeoBreite)).toPoint();
        p.setPen(QPen(c, 1));
        p.drawPoint(q);
        p.drawText(QRect(q, QSize(400, 40)), Qt::AlignLeft | Qt::AlignTop, feldText(o.Name));
    };
    if (namen) {
        for (int32_t i = 1; i <= n; ++i) {
            const Ort& o = db.Orte[static_cast<size_t>(i)];
            if (!sicht.enthaelt(o.GeoLaenge, o.GeoBreite) || !(o.Einwohner > schwelle))
                continue;
            p.setPen(QPen(stift, 1));
            p.drawPoint(transform.map(QPointF(o.GeoLaenge, o.GeoBreite)).toPoint());
            stift = Qt::black;
            name(o, stift);
        }
    }
    // Drawn last, so the blue name lies over the black ones. The chosen place needs neither Check1
    // nor the threshold to be named.
    if (aktOrtNr >= 1 && aktOrtNr <= n) {
        const Ort& o = db.Orte[static_cast<size_t>(aktOrtNr)];
        if (sicht.enthaelt(o.GeoLaenge, o.GeoBreite))
            name(o, Qt::blue);
    }
    p.end();
    prot(QStringLiteral("WS Anzeige:") + zahlTextL(platform::tickCount() - start));
}

void Zonenfinder::text3Change(const QString& text)
{
    Text3 = text;
    neuZeichnen();
}

void Zonenfinder::text4Change(const QString& text)
{
    Text4 = text;
    // Thresholds up to 99 are stored without a redraw: typing 500 draws the map once, at the third
    // digit.
    if (zahlWert(text) > 99)
        neuZeichnen();
}

void Zonenfinder::check1Click(bool an)
{
    Check1 = an;
    neuZeichnen();
}

void Zonenfinder::option2Click(int index)
{
    punktModus = index == 0 ? 0 : 1;
    neuZeichnen();
}

void Zonenfinder::wlOptionChange(bool wind)
{
    farbModus = wind ? 0 : 1;
    neuZeichnen();
}

void Zonenfinder::slider1Change(int position)
{
    // The slider counts tenths: position 25 is a span of 2.5. Going through text3Change() keeps
    // Text3 and the map in step.
    text3Change(zahlTextD(position / 10.0));
}

// x and y are longitude and latitude, not pixels: picture11MouseMove() measures distances from
// them and picture11MouseUp() shifts the map's point by them.
void Zonenfinder::picture11MouseDown(float x, float y, bool rechts)
{
    mausDownX = x;
    mausDownY = y;
    if (rechts)
        zeiger = Zeiger::Groesse;
}

// Without a button it looks for the place under the pointer, taking the first one within
// trefferRadiusKm in database order, not the nearest. With the right button down the map follows
// the pointer; with just the left one it stays put until the release.
void Zonenfinder::picture11MouseMove(float x, float y, bool links, bool rechts)
{
    letzteMausZeit = platform::tickCount();
    if (!links && !rechts) {
        zeiger = Zeiger::Kreuz;
        const int32_t n = std::min<int32_t>(db.AnzahlOrte, static_cast<int32_t>(db.Orte.size()) - 1);
        for (int32_t i = 1; i <= n; ++i) {
            const Ort& o = db.Orte[static_cast<size_t>(i)];
            if (berechneEntfernung(x, y, o.GeoLaenge, o.GeoBreite) < trefferRadiusKm) {
                Label8 = feldText(o.Name).trimmed();
                if (i != mausOrtNr)
                    Label8Sichtbar = true;
                mausOrtNr = i;
                melde();
                return;
            }
        }
        // mausOrtNr is kept: the label goes blank, but a click still chooses the place hovered
        // last.
        Label8.clear();
        melde();
        return;
    }
    if (rechts) {
        Label8.clear();
        // Each move is handled like a release, which shifts and redraws the map.
        // picture11MouseUp() also changes the pointer shape, so that is put back afterwards.
        picture11MouseUp(x, y);
        zeiger = Zeiger::Groesse;
    }
}

void Zonenfinder::picture11MouseUp(float x, float y)
{
    mausUpX = x;
    mausUpY = y;
    // Shifts the map against the drag: longitude 10.0, pressed at 9.5 and released at 9.8, becomes
    // 9.7.
    Text1 = zahlTextD(zahlWert(Text1) - mausUpX + mausDownX);
    Text2 = zahlTextD(zahlWert(Text2) - mausUpY + mausDownY);
    neuZeichnen();
    zeiger = Zeiger::Pfeil;
    // A release at exactly the point of the press is a click, not a drag, and chooses the hovered
    // place.
    if (mausUpX == mausDownX && mausUpY == mausDownY)
        label8MouseUp();
    melde();
}

void Zonenfinder::label8MouseUp()
{
    // Before any place was hovered a click chooses nothing.
    if (mausOrtNr >= 1 && mausOrtNr < static_cast<int32_t>(db.Orte.size()))
        text5Change(feldText(db.Orte[static_cast<size_t>(mausOrtNr)].Name));
}

void Zonenfinder::timer1Timer()
{
    // The change of shape is reported once after the mouse has come to rest, not again at each
    // tick.
    if (platform::tickCount() - letzteMausZeit > 150 && zeiger != Zeiger::Standard) {
        zeiger = Zeiger::Standard;
        melde();
    }
}

// ---- Zone picking ---------------------------------------------------------------------------

bool Zonenfinder::pixel(int k, double x, double y, int& r, int& g, int& b) const
{
    if (k < 0 || k > 1)
        return false;
    const QImage& bild = Picture1[static_cast<size_t>(k)];
    const int px = rundeBegrenzt(x), py = rundeBegrenzt(y);
    if (!bild.valid(px, py))
        return false;
    const QRgb c = bild.pixel(px, py);
    // Packs the colour with red in the lowest byte before it is split again: 10/20/30 becomes
    // 1971210. QRgb has blue there, so c cannot take its place.
    const int32_t farbe = qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
    r = rotAnteil(farbe);
    g = gruenAnteil(farbe);
    b = blauAnteil(farbe);
    return true;
}

void Zonenfinder::picture1MouseDown(int k, double x, double y, bool links)
{
    if (links)
        zeiger = Zeiger::Groesse;
    int r = 0, g = 0, b = 0;
    if (!pixel(k, x, y, r, g, b))
        return;
    const Farbtreffer t = suchFarbe(Farbtabelle, k, r, g, b);
    // A table colour counts only when its error is below FarbSchwelle; row 0 means no match.
    // Picture 0 sets the snow zone, picture 1 the wind zone. A miss changes just the label, and
    // the zone value chosen before stays in force.
    if (t.fehler < FarbSchwelle && t.zeile > 0) {
        const QString zone = Farbtabelle[static_cast<size_t>(t.zeile)].ZonenText;
        if (k == 0) {
            aktSLZ = zone;
            Label1[0] = QStringLiteral("SLZ ") + aktSLZ;
        } else {
            aktWZ = zone;
            Label1[1] = QStringLiteral("WZ ") + aktWZ;
        }
    } else {
        Label1[static_cast<size_t>(k)] = QStringLiteral("Bitte andere Stelle anklicken !");
    }
    melde();
}

void Zonenfinder::picture1MouseMove(int k, double x, double y)
{
    int r = 0, g = 0, b = 0;
    if (!pixel(k, x, y, r, g, b))
        return;
    const Farbtreffer t = suchFarbe(Farbtabelle, k, r, g, b);
    if (t.zeile <= 0)
        return;
    Label2 = zahlTextL(t.zeile) + QStringLiteral(" :") + zahlTextL(r) + QStringLiteral("/") + zahlTextL(g)
             + QStringLiteral("/") + zahlTextL(b) + QStringLiteral(" ") + Farbtabelle[static_cast<size_t>(t.zeile)].Bezeichnung
             + QStringLiteral(" F:") + rundeNk2(t.fehler);
    QString& prot = ZonenProt[static_cast<size_t>(t.zeile)];
    // A table row keeps its latest close hit; a poorer one is noted only while the row is still
    // empty. command102Click() writes rows 1 to 10 to a file.
    if (t.fehler < 0.5f || prot.isEmpty())
        prot = Label2;
    melde();
}

void Zonenfinder::picture1MouseUp()
{
    zeiger = Zeiger::Standard;
    melde();
}

bool Zonenfinder::command102Click()
{
    platform::TextFileWriter w;
    for (int j = 1; j <= 10; ++j)
        w.line(zahlDruck(j).leftJustified(14, QLatin1Char(' ')) + ZonenProt[static_cast<size_t>(j)]);
    const QString pfad = QDir::current().absoluteFilePath(QStringLiteral("WindSchnee.txt"));
    if (!w.save(pfad)) {
        platform::ui().messageBox(QStringLiteral("WindSchnee.txt kann nicht geschrieben werden: ") + w.errorString(),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
        return false;
    }
    // The file is already written here, so a failure to open it is reported but the result is
    // still true. Without oeffneDatei the file is just saved.
    if (oeffneDatei && !oeffneDatei(pfad))
        platform::ui().messageBox(QStringLiteral("WindSchnee.txt kann nicht geöffnet werden: ") + pfad,
                                  platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
    return true;
}

} // namespace statics

#pragma once
#include "Ortsdatenbank.h"
#include "Ortskarte.h"
#include <QImage>
#include <QTransform>
#include "project/ProjectState.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The logic of the zone finder "Wind und Schneelastzonen" (WindSnow): the user looks up the
// building site of the project in the location database by name, postcode, radius or map and
// takes its zones, location class, altitude, postcode and place name into the project edit
// buffer ProjektEingabe. The window only mirrors these members and forwards its events, so
// tests drive everything here.
namespace statics {

namespace zonenfindertexte {
inline const QString Titel = QStringLiteral("Wind und Schneelastzonen");
inline const QString KeineHoehe = QStringLiteral("Achtung: Keine Höhe !");
inline const QString KeineZonen = QStringLiteral("Achtung: Keine Schnee und Windzone!");
inline const QString KeineHoeheUndZonen = QStringLiteral("Achtung: Keine Höhe,Schnee und Windzone!");
inline const QString FehlendeDaten = QStringLiteral("Bitte die fehlenden Daten manuell eintragen !");
inline const QString Korrektur = QStringLiteral("Eingabekorrektur");
inline const QString KorrekturHinweis = QStringLiteral("Bitte wählen Sie die zu übernehmenden Felder durch Markieren aus");
// "Die Ortsdaten von Mühlstedt sind ungültig und werden nicht übernommen:" and a line per field.
QString ungueltig(const QString& ort);
} // namespace zonenfindertexte

// Great-circle distance in km between two points given in degrees (π as 3.14159, earth
// radius 6380 km). Two equal points give 0 also when rounding pushes the cosine above 1.
double berechneEntfernung(double lon1, double lat1, double lon2, double lat2);
// Arc cosine in radians; 0 at exactly 1 and wherever it cannot be computed (−1, |x| > 1).
double arcCos(double x);

// The dialog Eingabekorrektur: per row (postcode, place name, altitude) the new and the old
// value; the user marks which to keep.
struct Eingabekorrektur {
    // Korrekturwerte: new postcode, old postcode, new name, old name, new altitude, old altitude.
    std::array<QString, 6> werte;
    // Per row: true = "neu" chosen. A row whose new value is empty or 0 starts on "alt", so an
    // unconfirmed guess never clears what the project holds.
    std::array<bool, 3> neu{true, true, true};
    static QString zeilenKopf(int zeile);   // "Postleitzahl", "Ortsname", "Ortshöhe"
    QString beschriftung(int zeile, bool neuSpalte) const { return werte[static_cast<size_t>(zeile * 2 + (neuSpalte ? 0 : 1))]; }
    void laden();
    // "OK": all three fields from the chosen captions.
    void ok(project::Projekt& p) const;
};

class Zonenfinder {
public:
    Zonenfinder();

    Ortsdatenbank db;

    // The selected place and the site values it gave.
    int32_t aktOrtNr = 0;
    QString aktSLZ;
    QString aktWZ;
    QString aktLage;
    int32_t aktHoehe = 0;
    int32_t aktPLZ = 0;
    QString aktOrtsname;
    int16_t datenFehlen = 0;

    // The window's fields as text (the window mirrors them).
    QString Text1 = QStringLiteral("11");   // map centre longitude (hidden)
    QString Text2 = QStringLiteral("50");   // map centre latitude (hidden)
    QString Text3 = QStringLiteral("12");   // map span in degrees of longitude (hidden)
    QString Text5;                          // "Ortsname:"
    QString Text6;                          // "PLZ:"
    QString Text9 = QStringLiteral("10");   // "Umkreis km"
    std::vector<ListenZeile> List2;         // search results, sorted by text
    std::vector<ListenZeile> List4;         // "Orte im Umkreis"
    int List2Index = -1;
    int List4Index = -1;
    QString Label5, Label6, Label10;
    std::array<QString, 6> Label7;
    std::array<QString, 2> Label1;          // "SLZ …", "WZ …"
    int Option1 = 0;                        // location class button on (0, 1, 2)

    // Called wherever the place map must be redrawn ("Karte!").
    std::function<void()> karteNeu;
    // Called when a list, label or field changed, so the window shows it again.
    std::function<void()> geaendert;
    // Shows Eingabekorrektur modally; true when it was closed by "OK". Default: no dialog,
    // which counts as closing it without "OK".
    std::function<bool(Eingabekorrektur&)> zeigEingabekorrektur;

    // Opening: site values from ProjektEingabe, the database, the map, the searches.
    void oeffnen();
    // The window's events.
    void text5Change(const QString& text);
    void text6Change(const QString& text);
    void text9Change(const QString& text);
    void list2Click(int index);
    void list4Click(int index);
    void option1Click(int index);
    // "&OK": the site data into ProjektEingabe; the window then closes. Every value that would
    // change the project is checked first (wind zone, snow-load zone, location class, an
    // altitude within the project dialog's range) and so are the selected place's
    // coordinates: a bad record is refused with a message naming the place and its fields,
    // ProjektEingabe unchanged, and false keeps the window open.
    bool command101Click();
    // The lines of the fields that command101Click would refuse; empty when all pass.
    QStringList ungueltigeOrtswerte() const;
    // The developer panel: "INIT" (build the database), "Laden" (load it), the distance test
    // (Command5 and Command7 copy the map centre into point 0 and 1, Command6 shows the distance).
    void command1Click();
    void command2Click();
    void command5Click();
    void command7Click();
    void command6Click();
    QStringList List1;
    std::array<QString, 2> Text7, Text8;   // longitude, latitude of the two test points

    // ---- The place map and the zone maps ----------------------------------------------------
    Farbtabelle_t Farbtabelle{};
    std::array<QString, 11> ZonenProt;      // last picking read-out per row (1-9 used)
    int16_t farbModus = 0;                  // 0 dots by wind zone, 1 by snow-load zone
    int16_t punktModus = 0;                 // 0 dot size by population, 1 by area
    int32_t mausOrtNr = 0;                  // place last found under the mouse
    int64_t letzteMausZeit = 0;             // tick count of the last mouse move over the map
    double trefferRadiusKm = 0;             // hover radius: the map's diagonal / 100
    double kartenBreiteKm = 0;              // width of the map along its southern edge
    float mausDownX = 0, mausDownY = 0;     // map point of the last press
    float mausUpX = 0, mausUpY = 0;         // map point of the last release
    bool Check1 = false;                    // "Orte ab": names of the larger places
    QString Text4 = QStringLiteral("30000");   // their population threshold
    QString Label2;                         // picking read-out
    QString Label8;                         // hover label
    bool Label8Sichtbar = false;
    enum class Zeiger { Standard, Kreuz, Groesse, Pfeil };
    Zeiger zeiger = Zeiger::Standard;
    QImage Picture11;                       // the place map's picture (kept between redraws)
    Sichtfenster sicht;                     // its viewport and coordinate system
    QTransform transform;
    std::array<QImage, 2> Picture1;         // snow-load zone map, wind zone map
    // "Prot" opens WindSchnee.txt with the desktop's handler; false when it could not.
    std::function<bool(const QString& pfad)> oeffneDatei;

    // "Karte!": the place map drawn anew.
    void command3Click();
    void text3Change(const QString& text);
    void text4Change(const QString& text);
    void check1Click(bool an);
    void option2Click(int index);
    void wlOptionChange(bool wind);
    void slider1Change(int position);
    // Mouse on the place map, in map units (longitude, latitude).
    void picture11MouseDown(float x, float y, bool rechts);
    void picture11MouseMove(float x, float y, bool links, bool rechts);
    void picture11MouseUp(float x, float y);
    void label8MouseUp();
    void timer1Timer();
    // Mouse on zone map k (0 snow, 1 wind), in pixels of its picture.
    void picture1MouseDown(int k, double x, double y, bool links);
    void picture1MouseMove(int k, double x, double y);
    void picture1MouseUp();
    // "Prot": WindSchnee.txt in the current folder, then opened; false when not written.
    bool command102Click();
    // The place map's picture width in twips (15 per pixel), for the dot size by area.
    static constexpr double TwipsProPixel = 15.0;

    void changes();
    void zeig(int32_t nr, const QString& land, const QString& kreis);
    void sucherange(int32_t nr, double radiusKm);

    // State and district of a key (empty when none matches).
    QString landName(const QString& key) const;
    QString kreisName(const QString& key) const;

private:
    // A name search selects the first hit with the postcode in "PLZ:", else its first hit.
    void suche(const QString& text, bool nachName);
    // The row of List2 whose place has the postcode typed into "PLZ:" (compared as numbers,
    // so 1119 finds 01119); 0 when none has it or the field holds none. A name alone does not
    // tell places of one name apart; the postcode the user gave does.
    int zeileMitGetippterPlz() const;
    void waehle(const ListenZeile& z, bool umkreis);
    void neuZeichnen()
    {
        command3Click();
        if (karteNeu)
            karteNeu();
    }
    bool pixel(int k, double x, double y, int& r, int& g, int& b) const;
    void ladeZonenkarten();
    void melde() { if (geaendert) geaendert(); }
    // Upper-cased names of the loaded places, made once per load: a keystroke then costs one
    // substring test per place.
    void namenGross();
    std::vector<QString> grossNamen_;
    std::vector<QString> plzTexte_;
    Punktstempel stempel_;
};

} // namespace statics

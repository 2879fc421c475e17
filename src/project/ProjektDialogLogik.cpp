#include "ProjektDialogLogik.h"
#include "DachWechsel.h"
#include "DienstVorgabe.h"
#include "ProjektDatei.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "core/Zahlfeld.h"
#include <optional>

namespace project {

namespace {

const std::array<QString, ProjektDialogLogik::AnzahlFelder> Beschriftungen = {
    QStringLiteral("Projektnummer"),  QStringLiteral("Name"),          QStringLiteral("Kunde Name"),
    QStringLiteral("Kunde Strasse"),  QStringLiteral("Kunde Ort"),     QStringLiteral("Kunde PLZ"),
    QStringLiteral("Kunde Land"),     QStringLiteral("Meereshöhe"),    QStringLiteral("Windzone"),
    QStringLiteral("Schneelastzone"), QStringLiteral("Geländekategorie"), QStringLiteral("Kunde Telefon"),
    QStringLiteral("Kunde EMail"),
};

// The project's data as the dialog edits them: what the lists print of the project (customer,
// place) and what the statics count (zones, location class, altitude).
bool gleicheDaten(const Projekt& a, const Projekt& b)
{
    return a.Name == b.Name && a.KName == b.KName && a.KStrasse == b.KStrasse && a.KOrt == b.KOrt && a.KPlz == b.KPlz &&
           a.KLand == b.KLand && a.KMHoehe == b.KMHoehe && a.KWZ == b.KWZ && a.KSLZ == b.KSLZ &&
           a.GelaendeKategorie == b.GelaendeKategorie && a.Telefon == b.Telefon && a.EMail == b.EMail;
}

// Number text of a field that stays empty for 0.
QString zahlOderLeer(int32_t v, bool ziffernOhneBlank)
{
    if (v == 0)
        return {};
    return ziffernOhneBlank ? QString::number(v) : zahlTextL(v);
}

} // namespace

ProjektDialogDienste ProjektDialogDienste::standard()
{
    ProjektDialogDienste d;
    d.zeigProjektDialog = [] {
        // Without a window the dialog cannot be answered: that is a cancel.
        state().ProjektEingabe.Projektnummer = -1;
        state().ProjektEingabe.Dirty = 0;
    };
    d.zeigWindSnow = [] {};
    d.neuesDach = [](int) {};
    return d;
}

ProjektDialogDienste& projektDialogDienste() { return dienstInstanz<ProjektDialogDienste>(); }

void resetProjektDialogDienste() { dienstZuruecksetzen<ProjektDialogDienste>(); }

int pruefeZonen(const Projekt& p, QStringList* meldungen)
{
    auto meldung = [meldungen](const QString& text) {
        if (meldungen)
            meldungen->append(text);
        else
            zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel());
    };
    int ergebnis = 0;
    const QString g = p.GelaendeKategorie.trimmed();
    if (!g.isEmpty() && g != QLatin1String("0") && g != QLatin1String("1") && g != QLatin1String("2")) {
        meldung(QStringLiteral("Geländekategorie ") + g + QStringLiteral(" nicht in 0 1 2"));
        ergebnis += 1;
    }
    const QString w = p.KWZ.trimmed();
    if (w.size() != 1 || w[0] < QLatin1Char('1') || w[0] > QLatin1Char('4')) {
        meldung(QStringLiteral("Windzone ") + w + QStringLiteral(" nicht in 1 2 3 4"));
        ergebnis += 2;
    }
    const QString s = QLatin1Char(' ') + p.KSLZ.trimmed() + QLatin1Char(' ');
    static const QStringList Schneelastzonen = {QStringLiteral(" 1 "), QStringLiteral(" 1a "), QStringLiteral(" 2 "),
                                                QStringLiteral(" 2a "), QStringLiteral(" 3 ")};
    if (!Schneelastzonen.contains(s)) {
        meldung(QStringLiteral("Schneelastzone ") + s + QStringLiteral(" nicht in 1 1a 2 2a 3"));
        ergebnis += 4;
    }
    if (p.KMHoehe <= 0) {
        meldung(QStringLiteral("Meereshoehe muß größer Null sein"));
        ergebnis += 8;
    }
    return ergebnis;
}

void MachNeuesProjekt(int flag)
{
    State& s = state();
    ProjektDienste& d = dienste();
    if (flag != 0 && s.projekt.Projektnummer <= 0) {
        // Nothing to edit: the dialog would write a project under a number that is none.
        zeigMeldung(projektdialog::KeinProjekt);
        return;
    }
    if (d.dachGeaendert())
        schreibProt(QStringLiteral("Gotit"));
    if (flag != 0) {
        // An edit keeps the roof, which stays marked changed where its save failed.
        if (d.dachGeaendert())
            d.savedach();
    } else if (!projektDarfGehen()) {
        // A new project leaves the open one with its roof: where the save of either failed or
        // was stopped, nothing happens unless the planner drops their changes.
        return;
    }
    if (flag != 0) {
        s.ProjektEingabe = s.projekt;
        schreibProt(QStringLiteral("Altes Projekt Edit"));
    } else {
        s.ProjektEingabe = Projekt();
        schreibProt(QStringLiteral("Neues Projekt Edit"));
    }
    s.ProjektBearbeiten = flag != 0 ? 1 : 0;
    projektDialogDienste().zeigProjektDialog();

    if (flag != 0) {
        if (s.ProjektEingabe.Projektnummer < 1)
            return;
        // The site is part of every statics result of the roof and the project's data of every
        // list: the roof's statistics step tells what shows them, as for a change of the roof.
        if (!gleicheDaten(s.projekt, s.ProjektEingabe))
            s.dach.DirtyStatistik = 1;
        s.projekt = s.ProjektEingabe;
        s.projekt.Dirty = 1;
        saveProject(QString(), 0, 0);
        return;
    }

    // A number below 1 names no project folder: nothing was confirmed.
    if (s.ProjektEingabe.Projektnummer < 1) {
        s.ProjektEingabe.Dirty = 0;
        return;
    }
    if (!saveProject(QString(), 0, 0)) {
        schreibProt(QStringLiteral("F:MachNeuesProjekt:Projektdatei nicht geschrieben"));
        return;
    }
    // The roof on the desk leaves with its project: no roof is current until the new
    // project has one, so nothing can save the old roof into the new project's folder. A record
    // whose changes the planner dropped becomes what its file holds.
    leereDachBauteile();
    dachLoslassen();
    projektsatzLoslassen();
    // What shows the old roof follows through the statistics step, as for any roof leaving.
    s.dach.DirtyStatistik = 1;
    s.Combo1.append(vierStellig(s.ProjektEingabe.Projektnummer) + QLatin1Char(' ') + s.ProjektEingabe.Name);
    waehleProjekt(static_cast<int32_t>(s.Combo1.size()) - 1);
    if (s.projekt.Projektnummer != s.ProjektEingabe.Projektnummer) {
        schreibProt(QStringLiteral("F:MachNeuesProjekt:Projekt nicht geöffnet"));
        return;
    }
    projektDialogDienste().neuesDach(1);
}

QString ProjektDialogLogik::beschriftung(int i)
{
    return i >= 0 && i < AnzahlFelder ? Beschriftungen[static_cast<size_t>(i)] : QString();
}

void ProjektDialogLogik::laden()
{
    State& s = state();
    bearbeiten_ = s.ProjektBearbeiten != 0;
    Projekt& p = s.ProjektEingabe;
    if (bearbeiten_) {
        titel = projektdialog::TitelBearbeiten;
    } else {
        titel = projektdialog::TitelNeu;
        p.Projektnummer = freieProjektnummer();
    }
    Text1[0] = zahlTextL(p.Projektnummer);
    Text1[1] = p.Name;
    Text1[2] = p.KName;
    Text1[3] = p.KStrasse;
    Text1[4] = p.KOrt;
    Text1[5] = zahlOderLeer(p.KPlz, true);
    Text1[6] = p.KLand;
    Text1[7] = zahlOderLeer(p.KMHoehe, false);
    Text1[8] = p.KWZ;
    Text1[9] = p.KSLZ;
    Text1[10] = p.GelaendeKategorie;
    Text1[11] = p.Telefon;
    Text1[12] = p.EMail;
}

void ProjektDialogLogik::take() { uebertrage(state().ProjektEingabe); }

void ProjektDialogLogik::uebertrage(Projekt& p) const
{
    if (!bearbeiten_)
        p.Projektnummer = zahlLong(Text1[0]);
    p.Name = Text1[1];
    p.KName = Text1[2];
    p.KStrasse = Text1[3];
    p.KOrt = Text1[4];
    p.KPlz = zahlLong(Text1[5]);
    p.KLand = Text1[6];
    p.KMHoehe = zahlLong(Text1[7]);
    p.KWZ = Text1[8];
    p.KSLZ = Text1[9];
    p.GelaendeKategorie = Text1[10];
    p.Telefon = Text1[11];
    p.EMail = Text1[12];
}

bool ProjektDialogLogik::ok()
{
    State& s = state();
    // Read into a copy: a refused OK leaves the edit copy as it was.
    Projekt p = s.ProjektEingabe;
    uebertrage(p);

    // Every wrong field is named in one box, in the order of the form.
    QStringList fehler;
    auto text = [&](int i) {
        const QString f = dateiTextFehler(beschriftung(i), Text1[static_cast<size_t>(i)]);
        if (!f.isEmpty())
            fehler << f;
    };
    // A number box: its value, or nothing after its message was added. An empty box is 0 where
    // the form shows 0 as an empty box.
    auto zahl = [&](int i, const core::Zahlfeld& feld, bool leerIstNull, const QString& eigene = {}) {
        const QString& t = Text1[static_cast<size_t>(i)];
        if (leerIstNull && t.trimmed().isEmpty())
            return std::optional<int32_t>(0);
        const core::Zahleingabe z = core::pruefeZahlfeld(feld, t);
        if (z.ok())
            return std::optional<int32_t>(z.ganz());
        fehler << (eigene.isEmpty() ? z.fehler : eigene);
        return std::optional<int32_t>();
    };
    if (!bearbeiten_) {
        if (const auto v = zahl(0, {beschriftung(0), 1, 9999, true, false}, false, projektdialog::NummerBereich))
            p.Projektnummer = *v;
    }
    for (int i = 1; i <= 4; ++i)
        text(i);
    if (const auto v = zahl(5, {beschriftung(5), 0, 99999, true, false}, true))
        p.KPlz = *v;
    text(6);
    // The altitude is a number, rounded; whether it is above 0 is the zone check's.
    const auto hoehe = zahl(7, {beschriftung(7), MinMeereshoehe, MaxMeereshoehe, false, false}, true);
    if (hoehe)
        p.KMHoehe = *hoehe;
    for (int i = 8; i < AnzahlFelder; ++i)
        text(i);
    QStringList zonenFehler;
    const int zonen = pruefeZonen(p, &zonenFehler);
    // An altitude that is no number has its message already.
    if (!hoehe && (zonen & 8) != 0)
        zonenFehler.removeLast();
    fehler << zonenFehler;
    if (!fehler.isEmpty()) {
        zeigMeldung(core::sammelMeldung(fehler));
        if (zonen != 0 || !hoehe)
            zeigMeldung(projektdialog::ZonenPruefen);
        return false;
    }
    if (!bearbeiten_ && projektnummerBelegt(p.Projektnummer) != -1) {
        zeigMeldung(projektdialog::NummerBelegt);
        return false;
    }
    // A folder that lost its record still holds roofs: a new project there would take them over
    // (and a later deletion of it take them into the trash).
    if (const QString ohne = bearbeiten_ ? QString() : ordnerOhneProjektdatei(p.Projektnummer); !ohne.isEmpty()) {
        zeigMeldung(QStringLiteral("Die Projektnummer ") + QString::number(p.Projektnummer) +
                    QStringLiteral(" ist nicht frei. ") + ohne + QLatin1Char(' ') + projektdialog::AndereNummer);
        return false;
    }

    // The loads look the zones up as they stand: keep them without surrounding blanks.
    p.KWZ = p.KWZ.trimmed();
    p.KSLZ = p.KSLZ.trimmed();
    p.GelaendeKategorie = p.GelaendeKategorie.trimmed();
    p.Dirty = 1;
    s.ProjektEingabe = p;
    if (bearbeiten_) {
        const int32_t k = s.Combo1ListIndex;
        if (k >= 0 && k < s.Combo1.size()) {
            s.Combo1[k] = vierStellig(p.Projektnummer) + QLatin1Char(' ') + p.Name;
            dienste().projektListeGeaendert();
        }
    }
    return true;
}

void ProjektDialogLogik::abbruch()
{
    state().ProjektEingabe.Projektnummer = -1;
    state().ProjektEingabe.Dirty = 0;
}

void ProjektDialogLogik::windUndSchneezonen()
{
    take();
    projektDialogDienste().zeigWindSnow();
    const Projekt& p = state().ProjektEingabe;
    Text1[8] = p.KWZ;
    Text1[9] = p.KSLZ;
    Text1[10] = p.GelaendeKategorie;
    Text1[7] = zahlTextL(p.KMHoehe);
    Text1[4] = p.KOrt;
    Text1[5] = QString::number(p.KPlz);
}

} // namespace project

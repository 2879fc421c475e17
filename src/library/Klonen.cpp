/*
 * Turns a module, placed or from the library, into a new or replaced library component. The two
 * entry functions check user, index, layer and category and then ask the dialog service to open
 * the dialog. KlonEditor holds the work behind it: SetKlonBauteil must succeed first, felder gives
 * the starting texts, and uebernehmen takes the edited texts back, checks them, writes the .bau
 * file and reads it again. What was read, not the edited copy, goes into the shared library in
 * core::state(), and the toolbox cells in the library state are brought in line with it.
 */
#include "Klonen.h"
#include "core/Benutzer.h"
#include "Bibliothek.h"
#include "LibraryState.h"
#include "Leistungsklassen.h"
#include "core/BauteilText.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <optional>

namespace library {

namespace {

// The category is compared in upper case, so "R1Module" counts as well.
bool istR1Modul(const Bauteil& b) { return b.Kategorie.toUpper() == QLatin1String("R1MODULE"); }

// Shows the refusal itself, so a caller only has to return on false. Each user status other than 0
// passes.
bool istAdministrator()
{
    if (core::benutzer().Benutzerstatus != 0)
        return true;
    zeigMeldung(QStringLiteral("Diese Funktion ist Administratoren vorbehalten!"));
    return false;
}

// Adds the quotes without escaping any inside the text. The dialog's texts therefore go through
// dateiTextFehler in uebernehmen before the file is written.
QString quote(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

} // namespace

// Equal sides count as upright: 1000 by 1000 gives true. Both pairs must hold, so a module of
// Hoehe 1650 and Breite 990 placed with Isthoehe 990 and Istbreite 1650 gives false.
bool istUngedreht(const Bauteil& b) { return !(b.Hoehe < b.Breite || b.Isthoehe < b.Istbreite); }

void klonBauteil(int32_t n)
{
    auto& st = core::state();
    // Element 0 is refused, and the index must lie within both the count and the array, since the
    // two are kept separately.
    if (n < 1 || n > st.AnzahlBauteile || n >= static_cast<int32_t>(st.Bauteile.size()))
        return;
    if (!istAdministrator())
        return;
    Bauteil& b = st.Bauteile[static_cast<size_t>(n)];
    if (b.Layer != layer::L_MODUL) {
        zeigMeldung(QStringLiteral("Nur Module können geklont werden !"));
        return;
    }
    // Only a module of another category is tested for its orientation; one already marked R1MODULE
    // goes straight to the dialog. The new category is written through the reference into the
    // placed component before the dialog opens, so it stays even when the dialog is cancelled, and
    // SetKlonBauteil copies it into the clone's file.
    if (!istR1Modul(b)) {
        if (!istUngedreht(b)) {
            zeigMeldung(QStringLiteral("Nur ungedrehte Module können geklont werden !"));
            return;
        }
        zeigMeldung(QStringLiteral("Das Bauteil wurde wohl falsch deklariert. Es wird nun als 'ungedreht' verwendet"));
        b.Kategorie = QStringLiteral("R1MODULE");
    }
    state().dienste.zeigKlonDialog(n, 0);
}

void klonPoolModul(int32_t n)
{
    auto& st = core::state();
    if (n < 1 || n > st.AnzahlToolBauteile || n >= static_cast<int32_t>(st.ToolBauteile.size()))
        return;
    // A library module makes as much a new library component as a placed one.
    if (!istAdministrator())
        return;
    const Bauteil& b = st.ToolBauteile[static_cast<size_t>(n)];
    if (b.Layer != layer::L_MODUL) {
        zeigMeldung(QStringLiteral("Nur Module können geklont werden !"));
        return;
    }
    // Stricter than klonBauteil: a library module of another category is refused even when it is
    // upright, and its entry is not changed.
    if (!istR1Modul(b)) {
        zeigMeldung(QStringLiteral("Nur ungedrehte Module können geklont werden !"));
        return;
    }
    state().dienste.zeigKlonDialog(n, 1);
}

QString klonIdVorschlag(const QString& id, int32_t* nummer)
{
    // The loop ends because the library is finite and each number gives another Id. With M[1] and
    // M[2] present, M gives M[3]; cloning M[1] itself starts a new series with M[1][1].
    for (int32_t n = 1;; ++n) {
        const QString kandidat = id + QLatin1Char('[') + QString::number(n) + QLatin1Char(']');
        if (sucheToolNachId(kandidat) == 0) {
            if (nummer)
                *nummer = n;
            return kandidat;
        }
    }
}

QStringList klonBilder(bool nurModule)
{
    const QStringList dateien =
        platform::matchingFiles(bauteilDateiPfad(nurModule ? QStringLiteral("m_*.jpg") : QStringLiteral("*.jpg")));
    QStringList namen;
    namen.reserve(dateien.size());
    for (const QString& d : dateien)
        namen.append(dateiBasisName(d));
    return namen;
}

LeistungsFeld pruefeLeistungsFeld(const QString& leistung, const QString& leistungen)
{
    // The field is read in German notation and must match a class as a number, not as text. With
    // the list "240;250;260", "250" stays and "255" becomes "240". An empty list has no first
    // entry, so the field becomes empty and meldung is set.
    LeistungsFeld f{leistung, false};
    const std::optional<double> wert = deutscheZahl(leistung);
    if (leistung.isEmpty() || !wert || !hatLeistungsklasse(leistungen, static_cast<float>(*wert)))
        f.leistung = leistungen.section(QLatin1Char(';'), 0, 0);
    f.meldung = f.leistung.isEmpty();
    return f;
}

bool KlonEditor::SetKlonBauteil(int32_t n, int typ)
{
    const auto& st = core::state();
    const auto& liste = typ == 0 ? st.Bauteile : st.ToolBauteile;
    // The reference above falls back to the library list for each typ other than 0, so typ is
    // checked here before an element is read.
    if ((typ != 0 && typ != 1) || n < 0 || n >= static_cast<int32_t>(liste.size()))
        return false;
    // Both copies start equal; take changes only KlonVorlage, and dateiZeilen compares against
    // Vorbild. They are overwritten before the layer check, so after false the editor must not be
    // used further.
    KlonVorlage = Vorbild = liste[static_cast<size_t>(n)];
    if (KlonVorlage.Layer != layer::L_MODUL) {
        zeigMeldung(QStringLiteral("Nur bearbeiten von Modulen möglich"));
        return false;
    }
    // Only the number is kept, not the proposed Id, because felder appends the same suffix to Id,
    // Name and Icontext.
    int32_t nummer = 1;
    klonIdVorschlag(KlonVorlage.Id, &nummer);
    suffix = QLatin1Char('[') + QString::number(nummer) + QLatin1Char(']');
    return true;
}

KlonFelder KlonEditor::felder() const
{
    const Bauteil& b = KlonVorlage;
    KlonFelder f;
    f.id = b.Id + suffix;
    f.name = b.Name + suffix;
    f.icontext = b.Icontext + suffix;
    f.breite = QString::number(b.Breite);
    f.hoehe = QString::number(b.Hoehe);
    f.dicke = klarText(b.Dicke);
    f.gewicht = klarText(b.Gewicht);
    f.leistung = klarText(b.Leistung);
    f.leistungen = b.Leistungen;
    f.bildname = b.Bildname;
    f.fixX = b.FixX != 0;
    f.fixY = b.FixY != 0;
    return f;
}

void KlonEditor::take(const KlonFelder& f)
{
    Bauteil& b = KlonVorlage;
    b.Name = f.name;
    b.Icontext = f.icontext;
    b.Leistungen = f.leistungen;
    b.Bildname = f.bildname;
    b.Id = f.id;
    // An unreadable text leaves the value KlonVorlage has now. After a refused attempt that is the
    // value taken last, not necessarily the template's.
    if (const auto v = deutscheZahl(f.breite))
        b.Breite = rundeBegrenzt(*v);
    if (const auto v = deutscheZahl(f.hoehe))
        b.Hoehe = rundeBegrenzt(*v);
    // The actual size of a placed template must not survive next to a changed nominal size, so
    // both are set even when no size field was readable.
    b.Istbreite = b.Breite;
    b.Isthoehe = b.Hoehe;
    if (const auto v = deutscheZahl(f.dicke))
        b.Dicke = static_cast<float>(*v);
    if (const auto v = deutscheZahl(f.gewicht))
        b.Gewicht = static_cast<float>(*v);
    // The field shows the power with a decimal comma: read as a number, not cut there.
    b.Leistung = fuehrendeZahl(QString(f.leistung).replace(QLatin1Char(','), QLatin1Char('.')));
    b.FixX = f.fixX ? 1 : 0;
    b.FixY = f.fixY ? 1 : 0;
}

QStringList KlonEditor::dateiZeilen(const QDate& datum, const QString& bearbeiter) const
{
    const Bauteil& b = KlonVorlage;
    QStringList z{
        QStringLiteral("'START BAUTEIL"),
        QStringLiteral("'Klondatum:") + datum.toString(QStringLiteral("MM-dd-yyyy")),
        QStringLiteral("'Bearbeiter:") + bearbeiter,
        QStringLiteral("Layer;\"L_MODUL\""),
        QStringLiteral("Id;") + quote(b.Id),
        QStringLiteral("Anzahl;\"1\""),
        QStringLiteral("Kategorie;") + quote(b.Kategorie),
        QStringLiteral("Name;") + quote(b.Name),
        QStringLiteral("Breite;") + quote(zahlTextL(b.Breite)),
        QStringLiteral("Hoehe;") + quote(zahlTextL(b.Hoehe)),
        QStringLiteral("Dicke;") + quote(zahlTextS(b.Dicke)),
        QStringLiteral("Gewicht;") + quote(zahlTextS(b.Gewicht)),
        QStringLiteral("Leistung;") + quote(zahlTextS(b.Leistung)),
        QStringLiteral("Leistungen;") + quote(b.Leistungen),
        QStringLiteral("Bildname;") + quote(b.Bildname),
        QStringLiteral("FixX;") + quote(zahlTextL(b.FixX)),
        QStringLiteral("FixY;") + quote(zahlTextL(b.FixY)),
    };

    // The further fields, each only where it differs from what the reader gives a missing key.
    const Bauteil frisch;
    // Writes a line only when the value differs from that of a default Bauteil; alsText chooses
    // the whole-number or the float notation.
    const auto zahl = [&](const char* key, auto wert, auto leer, auto alsText) {
        if (wert != leer)
            z << QLatin1String(key) + quote(alsText(wert));
    };
    const auto ganz = [](int64_t v) { return zahlTextL(v); };
    const auto einfach = [](float v) { return zahlTextS(v); };
    const auto text = [&](const char* key, const QString& wert) {
        if (!wert.isEmpty())
            z << QLatin1String(key) + quote(wert);
    };
    zahl("PVersion;", b.PVersion, frisch.PVersion, ganz);
    // The article number names one article: the template's would bill the clone as the
    // template. Only the component the file replaces keeps its own; a new Id has none, and its
    // parts row asks for its article as for any component without one.
    const int32_t ersetzt = sucheToolNachId(b.Id);
    // This looks into the library as it is before the clone enters it, so the lines must be built
    // before uebernehmen replaces or appends the component.
    const auto& bibliothek = core::state().ToolBauteile;
    // Writing over a component with article 120 keeps 120, whatever the template has. A new Id
    // gives index 0 and therefore article 0.
    const Int16 artikel =
        ersetzt > 0 && ersetzt < static_cast<int32_t>(bibliothek.size()) ? bibliothek[static_cast<size_t>(ersetzt)].ArtikelNr : Int16{0};
    zahl("ArtikelNr;", artikel, frisch.ArtikelNr, ganz);
    zahl("Preis;", b.Preis, frisch.Preis, einfach);
    text("Icontext;", b.Icontext);
    // A derived field goes only when the template's value is its own: derived from the old
    // Id, name or picture it would keep naming the template.
    const QString vorbildId = Vorbild.Id.section(QLatin1Char('@'), 0, 0);
    // With Bildname "m_a", the Iconname "I_m_a" is written as "*", an Iconname "m_a" gets no line,
    // and another name such as "sonder" is copied as it is.
    if (Vorbild.Iconname == QStringLiteral("I_") + Vorbild.Bildname)
        text("Iconname;", QStringLiteral("*"));
    else if (Vorbild.Iconname != Vorbild.Bildname)
        text("Iconname;", b.Iconname);
    // Compared with the Id up to the first "@", because a placed template can carry an addition
    // after it: "M@3" with StuecklistenId "M" counts as derived and gets no line.
    if (Vorbild.StuecklistenId != vorbildId)
        text("StuecklistenId;", b.StuecklistenId);
    if (Vorbild.StuecklistenText != Vorbild.Name)
        text("StuecklistenText;", b.StuecklistenText);
    text("Variante;", b.Variante);
    zahl("Stoertyp;", b.Stoertyp, frisch.Stoertyp, ganz);
    zahl("Kacheln;", b.Kacheln, frisch.Kacheln, ganz);
    zahl("Drehbar;", b.Drehbar, frisch.Drehbar, ganz);
    zahl("Maxlast;", b.Maxlast, frisch.Maxlast, ganz);
    zahl("Flaechenteiler;", b.Flaechenteiler, frisch.Flaechenteiler, ganz);
    zahl("HasRegion;", b.HasRegion, frisch.HasRegion, ganz);
    text("RegionType;", b.RegionType);
    text("RegionString;", b.RegionString);
    // The lists as the roof's component file writes them; counts may lag behind their arrays.
    for (int i = 1; i <= b.Teilsetz && i < b.Teilsets.size(); ++i)
        z << QStringLiteral("Teilsets;") + b.Teilsets[i].Id + QLatin1Char(';') + zahlTextL(b.Teilsets[i].Nr);
    // Writes one line per entry with its values joined by ";" and without quotes. Entry 0 is
    // skipped, and the smaller of count and array ends the loop.
    const auto fix = [&](const char* key, const QList<FixWerte>& liste, int anzahl) {
        for (int i = 1; i <= anzahl && i < liste.size(); ++i) {
            QStringList werte;
            for (const float v : liste[i].v)
                werte << zahlTextS(v);
            z << QLatin1String(key) + werte.join(QLatin1Char(';'));
        }
    };
    fix("Fixouts;", b.Fixouts, b.Fixoutz);
    fix("Fixins;", b.Fixins, b.Fixinz);
    for (int i = 1; i <= b.Linepointz && i < b.LinePoints.size(); ++i)
        z << QStringLiteral("LinePoints;") + zahlTextS(b.LinePoints[i].x) + QLatin1Char(';') + zahlTextS(b.LinePoints[i].y);
    z << QStringLiteral("'ENDE BAUTEIL");
    return z;
}

bool KlonEditor::saveBauteilX(QString* fehler) const
{
    platform::TextFileWriter w;
    for (const QString& z : dateiZeilen(QDate::currentDate(), core::benutzer().BenutzerName))
        w.line(z);
    // A failure goes to the protocol in each case; the reason is handed back only when the caller
    // passed a pointer.
    if (w.save(bauteilDateiPfad(KlonVorlage.Id + QStringLiteral(".bau"))))
        return true;
    schreibProt(QStringLiteral("F:saveBauteilX ") + w.errorString());
    if (fehler)
        *fehler = w.errorString();
    return false;
}

bool KlonEditor::uebernehmen(const KlonFelder& f)
{
    // Runs before the checks, so a refused attempt has already changed KlonVorlage. Vorbild stays
    // as it was, and the next attempt takes the texts again.
    take(f);
    const Bauteil& b = KlonVorlage;
    // The Id names the file; every text goes between quotes into it.
    for (const QString& fehler : {bauteilNamenFehler(b.Id, QStringLiteral("ID"), false),
                                  dateiTextFehler(QStringLiteral("Name"), b.Name),
                                  dateiTextFehler(QStringLiteral("Toolbox Text"), b.Icontext),
                                  dateiTextFehler(QStringLiteral("Leistungen"), b.Leistungen),
                                  dateiTextFehler(QStringLiteral("Bildname"), b.Bildname)}) {
        // The first text with an error ends the attempt with its message, before a file or the
        // library is touched.
        if (!fehler.isEmpty()) {
            zeigMeldung(fehler);
            return false;
        }
    }

    // Decides between replacing (above 0) and appending (0) for the rest of the method.
    const int32_t a = sucheToolNachId(b.Id);
    if (a > 0) {
        zeigMeldung(QStringLiteral("ACHTUNG  diese ID gibt es bereits! - bitte ändern oder abbrechen"));
        if (zeigMsgBoxCode(QStringLiteral("Wollen Sie das Bauteil wirklich ÄNDERN, so klicken Sie nun JA an"),
                           msgCode::YesNo, programmTitel()) != platform::Yes)
            return false;
    } else {
        zeigMeldung(QStringLiteral("OK diese ID gibt es noch nicht - das neue Bauteil wird nun erzeugt und ist in der "
                               "Toolbox ganz unten verfügbar !"));
    }

    QString fehler;
    // The file comes first: when it cannot be written, library and toolbox stay as they were and
    // the dialog remains open.
    if (!saveBauteilX(&fehler)) {
        zeigMeldung(QStringLiteral("Das Bauteil ") + b.Id + QStringLiteral(" konnte nicht gespeichert werden: ") + fehler);
        return false;
    }
    const QString pfad = bauteilDateiPfad(b.Id + QStringLiteral(".bau"));
    // Reading the file back gives the component without the roof data and old derived fields that
    // KlonVorlage still carries from the template.
    LadeBauteil(pfad);
    auto& st = core::state();
    Bauteil gelesen = st.geladenesBauteil;
    Dienste& d = state().dienste;

    if (a > 0) {
        // What the library holds is what the file says, as after the next start.
        const Bauteil alt = st.ToolBauteile[static_cast<size_t>(a)];
        // Blendaus is not among the lines of the file, so it is carried over from the replaced
        // component; otherwise the replacement would lose it.
        gelesen.Blendaus = alt.Blendaus;
        st.ToolBauteile[static_cast<size_t>(a)] = gelesen;
        // Cells need renewing only when the picture name changed. The loop does not stop at the
        // first hit, as several cells may refer to the same component.
        if (alt.Bildname != gelesen.Bildname) {
            State& lib = state();
            for (int32_t k = 1; k <= lib.AnzahlToolMap && k < static_cast<int32_t>(lib.ToolMap.size()); ++k)
                if (lib.ToolMap[static_cast<size_t>(k)].Nr == a)
                    d.zelleNeu(k);
        }
        d.bauteilabgleich();
        d.allePufferReset();
        return true;
    }

    const int32_t neu = setzeInBibliothek(gelesen);
    State& lib = state();
    // Brings the array to cell 0 plus the counted cells, so that the appended cell gets the next
    // number. With 12 cells the array is set to 13 elements, the new one lands at index 13 and the
    // count becomes 13.
    lib.ToolMap.resize(static_cast<size_t>(lib.AnzahlToolMap) + 1);
    lib.ToolMap.push_back(ToolRef{});
    ++lib.AnzahlToolMap;
    // Needs the raised count, since it is passed as the number of the new cell, together with the
    // library index the cell is to show.
    d.toolboxChange(lib.AnzahlToolMap, neu);
    d.machToolbar(1);
    return true;
}

} // namespace library

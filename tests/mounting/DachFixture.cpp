/*
 * Builds a roof in the global states the mounting code works on, and can run a mounting over it.
 * The placing methods take a sample component, set its size and pass it to stelle(), which appends
 * it to the component list and notes its index in letzte_. They empty letzte_ first, so gruppe()
 * and selektiert() reach the latest placing call alone. Sizes and covering are read from the roof
 * at the moment of a call, so the roof's own settings belong before the parts that depend on them.
 * Lookups through tool() need a library filled beforehand.
 */
#include "DachFixture.h"
#include "core/BauteilAbfragen.h"
#include "core/BauteilDienste.h"
#include "core/BauteilText.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "editing/EditingState.h"
#include "library/Bibliothek.h"
#include "library/LibraryState.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "mounting/Schrittfolge.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include "project/ProjektDienste.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "Quellordner.h"

namespace montagetest {

namespace {

// Ends with a slash because file names are appended to it directly.
const QString musterOrdner = testsupport::quellPfad("/data/bauteile/");

} // namespace

DachFixture::DachFixture(int32_t breite, int32_t hoehe)
{
    // Comes before everything else: the lines below write into the very states that this call
    // resets.
    resetAlles();
    drawing::fuelleLayerTabellen();
    // Names the same folder as datenOrdner(), with the closing slash.
    core::einstellungen().NetzWerkPfad = dir_.path() + QLatin1Char('/');
    QDir().mkpath(dir_.file(QStringLiteral("projekte/pro1/dach1")));

    project::State& p = project::state();
    p.projekt.Projektnummer = 1;
    p.projekt.Name = QStringLiteral("Montageprobe");
    project::Dach& d = p.dach;
    d.DachNummer = 1;
    d.Name = QStringLiteral("Süd");
    d.DachArt = QStringLiteral("Sattel");
    d.DachXmm = breite;
    d.DachYmm = hoehe;
    d.Dachwinkel = 35;
    d.GebaeudeHoehe = project::StandardGebaeudeHoehe;
    d.GebaeudeTiefe = project::StandardGebaeudeTiefe;
    project::setzeDeskBauteil();
}

DachFixture::~DachFixture() { resetAlles(); }

void DachFixture::resetAlles()
{
    // Runs at construction and destruction, so neither a write fault nor any state from a test
    // that ended early reaches the next one.
    platform::setAtomicWriteFault({});
    core::resetState();
    core::resetHooks();
    core::resetBauteilDienste();
    core::resetEinstellungen();
    core::resetProtokoll();
    core::optionen().reset();
    project::resetState();
    project::resetDienste();
    project::resetDachDienste();
    project::resetDachWechselDienste();
    library::resetState();
    drawing::resetState();
    editing::resetState();
    mounting::resetState();
}

Bauteil DachFixture::musterBauteil(const QString& id)
{
    // An unknown Id is reported as a non-fatal failure and yields an empty Bauteil, so the test
    // goes on and is marked as failed.
    platform::TextLineReader r;
    if (!r.open(musterOrdner + id + QStringLiteral(".bau"))) {
        ADD_FAILURE() << "Die Musterbibliothek kennt " << id.toStdString() << " nicht";
        return Bauteil();
    }
    return ladeBauteilAusZeilen(r.lines(), id);
}

void DachFixture::gueltigerAuftrag(mounting::Montagerecord& r, int16_t typ)
{
    // Upright modules of the types 2, 4 and 6 lie across: their upper rails run up the roof.
    const bool quer = typ == 2 || typ == 4 || typ == 6 || typ == 11;
    // Type 11 takes the same pair of rails as 2, 4 and 6. An Id that the loaded library does not
    // hold gives index 0 in the fields below.
    r.Montagetyp = typ;
    r.SchienenOben = tool(quer ? QStringLiteral("Schiene40OL") : QStringLiteral("Schiene40"));
    r.SchienenUnten = tool(quer ? QStringLiteral("Schiene40UQ") : QStringLiteral("Schiene40L"));
    // The hook follows the covering of the current roof, so eindeckung() has to be called before
    // this. Every value other than 1 and 2 gets the tile hook.
    switch (project::state().dach.Eindeckungsart) {
    case 1: r.Dachhaken = tool(QStringLiteral("Stockschraube")); break;
    case 2: r.Dachhaken = tool(QStringLiteral("Trapezverbinder")); break;
    default: r.Dachhaken = tool(QStringLiteral("Ziegelhaken")); break;
    }
    r.ObenKragMax = 600;
    r.UntenKragMax = 250;
    r.ObenSchieneMax = 1600;
    r.UntenSchieneMax = 1600;
    r.justx = 20;
    r.justy = 20;
    r.Randabstand = 250;
    r.SchienenDistanz = 800;
    r.Hakenabstand = 1500;
    r.Variante = QStringLiteral("A");
}

// Takes the component by value, since callers place the same one repeatedly in a loop: the Id,
// number and position set here stay out of their copy. Its size must be final on entry, because
// the rectangle is made here.
int32_t DachFixture::stelle(Bauteil b, int32_t x, int32_t y)
{
    core::State& st = core::state();
    const QString basis = b.Id;
    // The running number comes from the roof's own counter, which makes the Ids unique: the first
    // rafter on a new roof becomes "Sparren@1", the second "Sparren@2".
    b.Id = basis + QLatin1Char('@') + QString::number(++dach().IdCount);
    b.PosX = x;
    b.PosY = y;
    b.Anzahl = 1;
    const int32_t n = st.AnzahlBauteile + 1;
    b.Nummer = n;
    // Brings the list to exactly n elements, so that push_back lands on index n. On an empty list
    // n is 1 and this creates slot 0; leftover elements beyond the count are cut off.
    st.Bauteile.resize(static_cast<size_t>(n));
    st.Bauteile.push_back(std::move(b));
    // The counters are raised before the calls below, which address the new component by its
    // index.
    st.AnzahlBauteile = n;
    st.pBauteilMax = n;
    machBauteilRect(n);
    drawing::loadpbauteil(n);
    letzte_.append(n);
    return n;
}

DachFixture& DachFixture::dachart(const QString& art, float winkel, int32_t gebaeudeHoehe)
{
    dach().DachArt = art;
    dach().Dachwinkel = winkel;
    dach().GebaeudeHoehe = gebaeudeHoehe;
    return *this;
}

DachFixture& DachFixture::firstbreite(int32_t breite)
{
    dach().Firstbreite = breite;
    return *this;
}

DachFixture& DachFixture::standort(const QString& windzone, const QString& schneezone, const QString& gelaende,
                                   int32_t hoehe)
{
    project::Projekt& p = projekt();
    p.KWZ = windzone;
    p.KSLZ = schneezone;
    p.GelaendeKategorie = gelaende;
    p.KMHoehe = hoehe;
    return *this;
}

DachFixture& DachFixture::sparrendach()
{
    dach().Pfetten = 0;
    return *this;
}

DachFixture& DachFixture::pfettendach()
{
    dach().Pfetten = 1;
    return *this;
}

DachFixture& DachFixture::eindeckung(int32_t art)
{
    dach().Eindeckungsart = art;
    return *this;
}

DachFixture& DachFixture::sparren(int32_t start, int32_t abstand, int32_t anzahl, int32_t breite)
{
    letzte_.clear();
    Bauteil b = musterBauteil(QStringLiteral("Sparren"));
    b.Istbreite = breite;
    // The roof height is copied now; a later change to the roof does not stretch rafters already
    // placed.
    b.Isthoehe = dach().DachYmm;
    // With start 400, abstand 800 and anzahl 12 the left edges run from 400 to 400 + 11 * 800 =
    // 9200. A count of 0 places nothing and leaves letzte_ empty.
    for (int32_t i = 0; i < anzahl; ++i)
        stelle(b, start + i * abstand, 0);
    return *this;
}

DachFixture& DachFixture::pfetten(int32_t start, int32_t abstand, int32_t anzahl, int32_t hoehe)
{
    letzte_.clear();
    Bauteil b = musterBauteil(QStringLiteral("Pfette"));
    b.Istbreite = dach().DachXmm;
    b.Isthoehe = hoehe;
    for (int32_t i = 0; i < anzahl; ++i)
        stelle(b, 0, start + i * abstand);
    return *this;
}

DachFixture& DachFixture::montagelinien(int32_t start, int32_t abstand, int32_t anzahl, bool senkrecht)
{
    letzte_.clear();
    // The direction picks the sample component and also which side is stretched over the roof; the
    // other side keeps its library size.
    Bauteil b = musterBauteil(senkrecht ? QStringLiteral("MontagelinieSenkrecht") : QStringLiteral("Montagelinie"));
    if (senkrecht)
        b.Isthoehe = dach().DachYmm;
    else
        b.Istbreite = dach().DachXmm;
    for (int32_t i = 0; i < anzahl; ++i) {
        const int32_t p = start + i * abstand;
        stelle(b, senkrecht ? p : 0, senkrecht ? 0 : p);
    }
    return *this;
}

DachFixture& DachFixture::modul(int32_t x, int32_t y, const QString& id)
{
    letzte_.clear();
    stelle(musterBauteil(id), x, y);
    return *this;
}

DachFixture& DachFixture::modulFeld(int32_t x, int32_t y, int32_t spalten, int32_t zeilen, const QString& id,
                                    int32_t luftX, int32_t luftY)
{
    letzte_.clear();
    const Bauteil b = musterBauteil(id);
    // The step is the module's size plus the gap: a width of 1000 with luftX 20 puts the columns
    // at x, x + 1020 and x + 2040. Rows are the outer loop, so with five columns the first module
    // of the second row is the sixth in letzte_.
    for (int32_t z = 0; z < zeilen; ++z)
        for (int32_t s = 0; s < spalten; ++s)
            stelle(b, x + s * (b.Istbreite + luftX), y + z * (b.Isthoehe + luftY));
    return *this;
}

DachFixture& DachFixture::sperrflaeche(int32_t x, int32_t y, int32_t breite, int32_t hoehe)
{
    return teil(QStringLiteral("Sperrflaeche"), x, y, breite, hoehe);
}

DachFixture& DachFixture::teil(const QString& id, int32_t x, int32_t y, int32_t breite, int32_t hoehe)
{
    letzte_.clear();
    Bauteil b = musterBauteil(id);
    // Zero or a negative value means "not given" and keeps the library size, separately for width
    // and height.
    if (breite > 0)
        b.Istbreite = breite;
    if (hoehe > 0)
        b.Isthoehe = hoehe;
    stelle(b, x, y);
    return *this;
}

DachFixture& DachFixture::gruppe(int32_t nummer, int32_t typ)
{
    // letzte_ is left as it is, so gruppe() and selektiert() can be chained on the same parts.
    // With typ 0 a type set earlier remains.
    for (int32_t i : letzte_) {
        bauteil(i).MontageNummer = nummer;
        if (typ != 0)
            bauteil(i).MontageTyp = typ;
    }
    return *this;
}

DachFixture& DachFixture::selektiert()
{
    // Only adds to the selection; parts selected before stay selected.
    for (int32_t i : letzte_)
        bauteil(i).Selektiert = 1;
    return *this;
}

DachFixture& DachFixture::bibliothek()
{
    const QString ziel = dir_.file(QStringLiteral("bauteile/"));
    QDir().mkpath(ziel);
    // QFile::copy does not overwrite, so a file that a test has already put into the folder under
    // the same name is kept. The copying comes first so that the loader finds the files.
    for (const QString& name : QDir(musterOrdner).entryList(QDir::Files))
        QFile::copy(musterOrdner + name, ziel + name);
    EXPECT_EQ(ladeBauteileTool(), 1);
    return *this;
}

DachFixture& DachFixture::bibliothek(const QStringList& ids)
{
    core::State& st = core::state();
    // Replaces the whole library: filler in slot 0, desk at 1, the first Id at 2.
    st.ToolBauteile.assign(1, Bauteil());
    st.ToolBauteile.push_back(musterBauteil(QStringLiteral("desk")));
    for (const QString& id : ids)
        st.ToolBauteile.push_back(musterBauteil(id));
    st.AnzahlToolBauteile = static_cast<int32_t>(st.ToolBauteile.size()) - 1;
    return *this;
}

int32_t DachFixture::toolTeil(const QString& id, int16_t layerNr, const QString& kategorie, const QString& variante)
{
    auto& st = core::state();
    Bauteil b;
    b.Id = id;
    b.Layer = layerNr;
    b.Kategorie = kategorie;
    b.Variante = variante;
    // Relies on slot 0 being there, as both forms of bibliothek() provide it; on a completely
    // empty list the part would land on index 0, which tool() uses for "none".
    st.ToolBauteile.push_back(b);
    st.AnzahlToolBauteile = static_cast<int32_t>(st.ToolBauteile.size()) - 1;
    return st.AnzahlToolBauteile;
}

project::Dach& DachFixture::dach() { return project::state().dach; }

project::Projekt& DachFixture::projekt() { return project::state().projekt; }

int32_t DachFixture::anzahl() const { return core::state().AnzahlBauteile; }

// The list is 1-based, and at() throws for an index beyond its end instead of reading past it.
Bauteil& DachFixture::bauteil(int32_t i) { return core::state().Bauteile.at(static_cast<size_t>(i)); }

int32_t DachFixture::tool(const QString& id) { return sucheToolNachId(id); }

QString DachFixture::datenOrdner() const { return dir_.path() + QLatin1Char('/'); }

QString DachFixture::dachOrdner() const { return dir_.file(QStringLiteral("projekte/pro1/dach1/")); }

} // namespace montagetest

namespace montagetest {

bool DachFixture::montiereGruppe(int32_t g)
{
    // Rewrites the selection of every component: modules of group g are selected, all others
    // deselected, so an earlier selektiert() has no effect on the run.
    for (int32_t i = 1; i <= anzahl(); ++i)
        bauteil(i).Selektiert = bauteil(i).Layer == layer::L_MODUL && bauteil(i).MontageNummer == g ? 1 : 0;
    mounting::installiereMontageDienste();
    // The request file gets into the data folder through bibliothek() without arguments. The form
    // with an Id list copies nothing, so after it this returns false, with the selection already
    // changed.
    if (!mounting::leseMontagerecord(datenOrdner() + QStringLiteral("bauteile/default1.mko"),
                                     mounting::state().Montageparameter)
             .gelesen)
        return false;
    // Group and type are set after the request is read and before the steps start, which work on
    // this state.
    mounting::state().aktMontageNummer = g;
    mounting::state().aktMontageTyp = 1;
    mounting::montageSchritte(mounting::Montagelauf{1, 1, 0});
    return true;
}

} // namespace montagetest

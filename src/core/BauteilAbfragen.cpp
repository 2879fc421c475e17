/*
 * Answers questions about the placed components and the library by linear scans over the arrays in
 * core::state(), and changes marks, selection, categories and rectangles in place. The scans run
 * from index 1 to the last index that is both counted and present. Look-ups by text first split it
 * into number and name and try the number before they search. Hooks carry out deletions with undo
 * and refresh lists and displays, and they may change the array while a loop is running. The state
 * is shared and nothing here locks it.
 */
#include "BauteilAbfragen.h"
#include "CoreHooks.h"
#include "CoreState.h"
#include "Layer.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "platform/Ui.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Highest index that is both counted and present, so a count ahead of the array finds nothing
// instead of reading past it.
int32_t obergrenze(const std::vector<Bauteil>& v, int32_t anzahl)
{
    // The size is made signed before the subtraction, so an empty array gives -1 and a loop from 1
    // does not run. A count of 5 with 4 elements gives 3.
    return std::min<int64_t>(anzahl, static_cast<int64_t>(v.size()) - 1);
}

int32_t letzterBauteil()
{
    const auto& st = core::state();
    return obergrenze(st.Bauteile, st.AnzahlBauteile);
}

int32_t letztesTool()
{
    const auto& st = core::state();
    return obergrenze(st.ToolBauteile, st.AnzahlToolBauteile);
}

bool istMontageLayer(int32_t l)
{
    return l == layer::L_MONT0 || l == layer::L_MONT1 || l == layer::L_MONT2 || l == layer::L_MONT3
        || l == layer::L_MONT4;
}

// The library number at the head of a choice text and the part after its first ":".
struct ToolText {
    int64_t nr = 0;
    QString teil;
};

// "12:Haken" gives nr 12 and teil "HAKEN". Without a colon the whole text becomes teil; with
// several, only the first one splits.
ToolText zerlegeToolText(const QString& text)
{
    ToolText t;
    const double v = rundeGerade(fuehrendeZahl(text));
    // Converting a double beyond the integer's range is undefined, so a non-finite value leaves 0
    // and a huge one is cut to 1e12. That still exceeds every 32-bit index, so the callers' range
    // test rejects it.
    if (std::isfinite(v))
        t.nr = static_cast<int64_t>(std::clamp(v, -1e12, 1e12));
    const qsizetype p = text.indexOf(QLatin1Char(':'));
    t.teil = (p >= 0 ? text.mid(p + 1) : text).toUpper();
    return t;
}

} // namespace

int32_t ZahlInLayer(int32_t layer)
{
    const auto& b = core::state().Bauteile;
    int32_t n = 0;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (istLebend(b[i]) && b[i].Layer == layer)
            ++n;
    return n;
}

int32_t zMontageteile()
{
    const auto& b = core::state().Bauteile;
    int32_t n = 0;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (istLebend(b[i]) && istMontageLayer(b[i].Layer))
            ++n;
    return n;
}

int32_t zDelete()
{
    const auto& b = core::state().Bauteile;
    int32_t n = 0;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (b[i].Loeschflag == 1)
            ++n;
    return n;
}

int32_t firstSelected()
{
    const auto& b = core::state().Bauteile;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (istLebend(b[i]) && b[i].Selektiert != 0)
            return i;
    return 0;
}

int32_t ZahlSelected()
{
    const auto& b = core::state().Bauteile;
    int32_t n = 0;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (istLebend(b[i]) && b[i].Selektiert != 0)
            ++n;
    return n;
}

int32_t zSelectedmodule()
{
    const auto& b = core::state().Bauteile;
    int32_t n = 0;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (istLebend(b[i]) && b[i].Selektiert != 0 && b[i].Layer == layer::L_MODUL)
            ++n;
    return n;
}

int32_t zModule(int32_t& nNummer)
{
    const auto& b = core::state().Bauteile;
    int32_t n = 0;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (istLebend(b[i]) && b[i].Layer == layer::L_MODUL) {
            ++n;
            // Overwritten at each hit: modules at 3 and 7 leave 7 here and return 2.
            nNummer = i;
        }
    return n;
}

bool dachAufDemDesk()
{
    const auto& sichtbar = core::hooks().dachAufDemDesk;
    return !sichtbar || sichtbar();
}

bool istDachBauteil(int32_t n)
{
    // The range tests must stand before the array access; a number from a display may be out of
    // range.
    return dachAufDemDesk() && n >= 1 && n <= letzterBauteil() && core::state().Bauteile[static_cast<size_t>(n)].Loeschflag != 1;
}

bool istDachGruppe(int32_t g)
{
    // 0 is the MontageNummer of a fresh record, so without this test every component without a
    // group would match.
    if (g == 0 || !dachAufDemDesk())
        return false;
    const auto& b = core::state().Bauteile;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (b[static_cast<size_t>(i)].MontageNummer == g && b[static_cast<size_t>(i)].Loeschflag != 1)
            return true;
    return false;
}

// The memory is a field of each record, so it holds one selection and a second call overwrites the
// first. Deleted and hidden records are copied too.
void doMerkSelection()
{
    auto& b = core::state().Bauteile;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        b[i].MerkSelektiert = b[i].Selektiert;
}

// Without an earlier doMerkSelection fresh records hold 0, so this clears their selection.
void doholMerkSelection()
{
    auto& b = core::state().Bauteile;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        b[i].Selektiert = b[i].MerkSelektiert;
}

void checkBauteileinListe()
{
    const auto& h = core::hooks();
    // Every delete ends here: what the panels name is checked whatever the list's length.
    if (h.anzeigenPruefen)
        h.anzeigenPruefen();
    if (!h.bauteilListeZeilen || !h.alleBauteileInListe)
        return;
    // A very large roof keeps its list rather than refilling it after every operation.
    if (h.bauteilListeZeilen() < 1000)
        h.alleBauteileInListe();
}

int32_t folgeBauteil(int32_t n)
{
    const auto& b = core::state().Bauteile;
    const int32_t e = letzterBauteil();
    // With an empty array e is -1, so even n = 0 is turned away before b[n] is read. Component n
    // itself need not be live, so the search also works from one just deleted.
    if (n < 0 || n > e)
        return 0;
    const int32_t l = b[n].Layer;
    for (int32_t i = n + 1; i <= e; ++i)
        if (istLebend(b[i]) && b[i].Layer == l)
            return i;
    // With the layer at 2, 5 and 9, a start at 9 finds nothing behind it and comes round to 2. The
    // loop stops before n, so a lone component yields 0 and not itself.
    for (int32_t i = 1; i < n; ++i)
        if (istLebend(b[i]) && b[i].Layer == l)
            return i;
    return 0;
}

int32_t naechstesBauteilInY(int32_t n, int32_t layer) { return nachbarBauteil(n, layer, false, true, 999999); }

int32_t nachbarBauteil(int32_t n, int32_t layer, bool inX, bool danach, int32_t grenze)
{
    const auto& b = core::state().Bauteile;
    const int32_t e = letzterBauteil();
    if (n < 0 || n > e)
        return 0;
    const auto pos = [inX](const Bauteil& t) { return inX ? t.PosX : t.PosY; };
    const int32_t eigene = pos(b[n]);
    // The limit serves as the first best value and is therefore exclusive. A search backwards
    // needs a limit below n's own position, or no candidate can pass.
    int32_t beste = grenze;
    int32_t treffer = 0;
    for (int32_t i = 1; i <= e; ++i) {
        if (i == n || !istLebend(b[i]) || b[i].Layer != layer)
            continue;
        const int32_t p = pos(b[i]);
        // Strict comparisons keep the first of equal positions: from 100 forwards, candidates at
        // 300, 200 and 200 end with the first 200.
        if (danach ? (p > eigene && p < beste) : (p < eigene && p > beste)) {
            beste = p;
            treffer = i;
        }
    }
    return treffer;
}

void korrigiereModulKategorie(int32_t n)
{
    auto& st = core::state();
    if (n < 0 || n > letzterBauteil())
        return;
    Bauteil& b = st.Bauteile[n];
    // Equal sides count as not wider, so a square module is treated like an upright one.
    const bool quer = b.Isthoehe < b.Istbreite;
    const QString suche = quer ? QStringLiteral("R1") : QStringLiteral("R2");
    const QChar ziffer = quer ? QLatin1Char('2') : QLatin1Char('1');
    // Only the first occurrence is changed and case matters. Without one the category already fits
    // or names no direction, and no message appears.
    const qsizetype p = b.Kategorie.indexOf(suche, 0, Qt::CaseSensitive);
    if (p < 0)
        return;
    b.Kategorie[p + 1] = ziffer;
    // The record is changed before the box: its modal loop lets timers run, which may grow
    // the array under a held reference.
    const QString meldung = (quer ? QStringLiteral("Bauteilkategorie wegen Modulmaßen nach QUER korrigiert")
                                  : QStringLiteral("Bauteilkategorie wegen Modulmaßen nach LÄNGS korrigiert"))
        + zahlTextL(n);
    schreibProt(meldung);
    platform::ui().messageBox(meldung, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// Only the category is turned to upper case, so text must come in upper case to match. An empty
// text is contained in every category and marks the whole layer. The list is not refreshed here.
void loescheBauteileMitKategorie(int32_t layer, const QString& text)
{
    auto& b = core::state().Bauteile;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i)
        if (istLebend(b[i]) && b[i].Layer == layer && b[i].Kategorie.toUpper().contains(text))
            b[i].Loeschflag = 1;
}

void loescheLayer(int32_t layer)
{
    auto& st = core::state();
    // The end is fixed before the loop, so components that the deletion service appends are not
    // visited.
    const int32_t e = st.AnzahlBauteile;
    for (int32_t i = 1; i <= e; ++i) {
        // The deletion service may change the array; look again each time.
        if (i >= static_cast<int64_t>(st.Bauteile.size()))
            break;
        // This reference is used only up to the test below; after the service has run it could
        // point into freed storage, hence the index access further down.
        const Bauteil& b = st.Bauteile[i];
        if (!istLebend(b) || b.Layer != layer)
            continue;
        try {
            if (const auto& h = core::hooks().loescheBauteilMitUndo)
                h(i);
            else
                st.Bauteile[i].Loeschflag = 1;
        } catch (...) {
            // One component that cannot be deleted does not stop the others.
        }
    }
    // Once for the whole layer, not per component, and also when single deletions failed.
    checkBauteileinListe();
}

int32_t sucheToolAufLayer(int32_t layer)
{
    const auto& t = core::state().ToolBauteile;
    for (int32_t i = 1, e = letztesTool(); i <= e; ++i)
        if (t[i].Layer == layer)
            return i;
    return 0;
}

int32_t sucheToolZuText(int32_t layer, const QString& text)
{
    const auto& t = core::state().ToolBauteile;
    const int32_t e = letztesTool();
    const ToolText tt = zerlegeToolText(text);
    // The number counts only while that record still carries the Id, so a text stored before the
    // library was reordered falls through to the search. The layer is not compared here.
    if (!text.isEmpty() && tt.nr >= 1 && tt.nr <= e && t[tt.nr].Id.toUpper() == tt.teil)
        return static_cast<int32_t>(tt.nr);
    int32_t enthaelt = 0;
    int32_t erster = 0;
    for (int32_t i = 1; i <= e; ++i) {
        if (t[i].Layer != layer)
            continue;
        const QString id = t[i].Id.toUpper();
        // An empty text takes the first entry of the layer; otherwise an exact Id wins at once,
        // even after an earlier partial hit.
        if (text.isEmpty() || id == tt.teil)
            return i;
        if (enthaelt == 0 && id.contains(tt.teil))
            enthaelt = i;
        if (erster == 0)
            erster = i;
    }
    // Partial hit before first entry of the layer, so 0 comes back only when the layer has no
    // library entry.
    return enthaelt != 0 ? enthaelt : erster;
}

int32_t sucheToolZuText2(int32_t layer, const QString& text)
{
    const auto& t = core::state().ToolBauteile;
    const int32_t e = letztesTool();
    const ToolText tt = zerlegeToolText(text);
    if (tt.nr >= 1 && tt.nr <= e && t[tt.nr].Id.toUpper() == tt.teil)
        return static_cast<int32_t>(tt.nr);
    int32_t erster = 0;
    for (int32_t i = 1; i <= e; ++i) {
        if (t[i].Layer != layer)
            continue;
        // The first category containing the part ends the scan; unlike sucheToolZuText there is no
        // exact match that could still win later.
        if (t[i].Kategorie.toUpper().contains(tt.teil))
            return i;
        if (erster == 0)
            erster = i;
    }
    return erster;
}

QString sucheToolId(Bauteil& b)
{
    const auto& t = core::state().ToolBauteile;
    int32_t teil = 0;
    for (int32_t i = 1, e = letztesTool(); i <= e; ++i) {
        if (t[i].Name != b.Name || t[i].Bildname != b.Bildname)
            continue;
        if (t[i].Breite == b.Breite && t[i].Hoehe == b.Hoehe)
            return t[i].Id;
        // Each partial hit replaces the one before. b.Id is set only after the loop, so a full
        // match further on still returns with b untouched.
        teil = i;
    }
    if (teil != 0)
        b.Id = t[teil].Id;
    return {};
}


void summiereMontagegruppe(int32_t gruppe, MontageSummen& s)
{
    const auto& b = core::state().Bauteile;
    // Only this count is reset. The other sums, Modulzahl included, go on from what the caller
    // passes, so a second call with the same s adds up.
    s.Hakenzahl = 0;
    for (int32_t i = 1, e = letzterBauteil(); i <= e; ++i) {
        const Bauteil& c = b[i];
        if (!istLebend(c) || (gruppe != 0 && c.MontageNummer != gruppe))
            continue;
        addiereZuSummen(c, s);
    }
    // Computed from the three finished weights, so it has to follow the last addition.
    schliesseSummen(s);
}


void machBauteilRect(int32_t i)
{
    auto& st = core::state();
    // Checked against the array and not the count, so a record not yet counted can be prepared,
    // and index 0 is allowed.
    if (i < 0 || i >= static_cast<int64_t>(st.Bauteile.size()))
        return;
    machRechteck(st.Bauteile[i]);
}

// The rectangle is a stored copy and must be rebuilt after any change of position or actual size.
// PosX 100 and Istbreite 1000 give Left 100 and Right 1100.
void machRechteck(Bauteil& b)
{
    b.Rechteck.Left = b.PosX;
    b.Rechteck.Top = b.PosY;
    // Far-off positions saturate instead of wrapping round.
    b.Rechteck.Right = alsLong(static_cast<int64_t>(b.PosX) + b.Istbreite);
    // The sum is formed in 64 bits, since a 32-bit one could overflow before alsLong sees it.
    b.Rechteck.Bottom = alsLong(static_cast<int64_t>(b.PosY) + b.Isthoehe);
}

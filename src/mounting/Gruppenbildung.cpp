#include "Gruppenbildung.h"
#include "Montage.h"
#include "MontageSchritt.h"
#include "MountingState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace mounting {

namespace {

bool istLebendesModul(const Bauteil& b) { return b.Loeschflag == 0 && b.Layer == layer::L_MODUL; }

const QString ZauberKopf = QStringLiteral("F:ZaubereGruppenAusModulen:");

template <typename F>
void zauberSchritt(F&& f)
{
    montageSchritt(ZauberKopf, false, std::forward<F>(f));
}

void zeichneAllesNeu()
{
    if (const auto& f = drawing::state().dienste.allesneu)
        f(0);
}

// The root of i with path halving.
int32_t wurzel(std::vector<int32_t>& eltern, int32_t i)
{
    while (eltern[static_cast<size_t>(i)] != i) {
        eltern[static_cast<size_t>(i)] = eltern[static_cast<size_t>(eltern[static_cast<size_t>(i)])];
        i = eltern[static_cast<size_t>(i)];
    }
    return i;
}

} // namespace

int32_t bildeGruppen(const GruppenModul* m, int32_t anzahlModule, int32_t* gruppe)
{
    // Connected sets of overlapping grown rectangles of one class. Every pair is compared once;
    // the sets are joined as they are found, so no relabelling pass over all modules is needed.
    const size_t n = static_cast<size_t>(std::max(anzahlModule, 0));
    std::vector<int32_t> eltern(n);
    std::iota(eltern.begin(), eltern.end(), 0);
    for (size_t a = 0; a < n; ++a) {
        const GruppenModul& ma = m[a];
        for (size_t b = a + 1; b < n; ++b) {
            const GruppenModul& mb = m[b];
            if (std::max(ma.links, mb.links) >= std::min(ma.rechts, mb.rechts) ||
                std::max(ma.oben, mb.oben) >= std::min(ma.unten, mb.unten) || ma.klasse != mb.klasse)
                continue;
            const int32_t ra = wurzel(eltern, static_cast<int32_t>(a));
            const int32_t rb = wurzel(eltern, static_cast<int32_t>(b));
            if (ra != rb)
                eltern[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
        }
    }
    // Numbers in the order the sets are first met. A module that touches nothing of its class
    // is a set of its own: put together, isolated modules far apart and of either class were
    // mounted as one group with the type of the first, a portrait module clamped on its short
    // edges.
    std::unordered_map<int32_t, int32_t> nummer;
    int32_t gruppen = 0;
    for (size_t i = 0; i < n; ++i) {
        const int32_t schluessel = wurzel(eltern, static_cast<int32_t>(i));
        auto [it, neu] = nummer.try_emplace(schluessel, gruppen + 1);
        if (neu)
            ++gruppen;
        gruppe[i] = it->second;
    }
    return gruppen;
}

void ZaubereGruppenAusModulen()
{
    const core::Einstellungen& e = core::einstellungen();
    if (e.GruppenLuftY == 0)
        return;
    zauberSchritt([] { setzeSanduhr(); });
    const int64_t start = platform::tickCount();
    std::vector<int32_t> index;
    std::vector<GruppenModul> module;
    zauberSchritt([&] {
        for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
            const Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
            if (!istLebendesModul(b))
                continue;
            GruppenModul gm;
            gm.klasse = b.Kategorie.contains(QLatin1String("R1")) ? 1 : 2;
            gm.links = b.Rechteck.Left - e.GruppenLuftX;
            gm.rechts = b.Rechteck.Right + e.GruppenLuftX;
            gm.oben = b.Rechteck.Top - e.GruppenLuftY;
            gm.unten = b.Rechteck.Bottom + e.GruppenLuftY;
            index.push_back(i);
            module.push_back(gm);
        }
    });
    std::vector<int32_t> gruppe(module.size(), 0);
    int32_t gruppen = 0;
    zauberSchritt([&] { gruppen = bildeGruppen(module.data(), static_cast<int32_t>(module.size()), gruppe.data()); });
    zauberSchritt([] {
        for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
            Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
            b.MontageNummer = 0;
            b.MontageTyp = 0;
            b.DontMount = 0;
        }
    });
    zauberSchritt([&] {
        for (size_t k = 0; k < index.size(); ++k)
            core::state().Bauteile[static_cast<size_t>(index[k])].MontageNummer = gruppe[k];
    });
    zauberSchritt([] { setzeNormalZeiger(); });
    ::prot(QStringLiteral("Gruppen zaubern T: ") + zahlTextL(static_cast<int32_t>(platform::tickCount() - start)).trimmed());
    zauberSchritt([] {
        project::Dach& d = project::state().dach;
        d.Dirty = 1;
        d.DirtyStatistik = 1;
    });
    zauberSchritt([] {
        if (core::optionen().xcheck(2) == 1)
            zeichneAllesNeu();
        else
            core::optionen().setzeXCheck(2, 1);
    });
    zauberSchritt([&] {
        meldung(QStringLiteral("Die Module wurden in ") + zahlTextL(gruppen).trimmed() +
                QStringLiteral(" Montagegruppen eingeteilt !"));
    });
}

int32_t selektiereGruppenModule(int32_t n)
{
    int32_t zahl = 0;
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
        if (istLebendesModul(b) && b.MontageNummer == n) {
            b.Selektiert = 1;
            b.Extra = -1;
            ++zahl;
        }
    }
    return zahl;
}

void montiereGruppeAutomatisch(int32_t gruppe, int noShow)
{
    if (selektiereGruppenModule(gruppe) == 0)
        return;
    int autoModus = 1;
    Montage(autoModus, noShow);
}

void montiereAlleGruppen()
{
    int32_t hoechste = 0;
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        const Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
        if (istLebendesModul(b))
            hoechste = std::max(hoechste, b.MontageNummer);
    }
    State& s = state();
    s.AutoMontage = 1;
    // A note that holds for every group (a default file's hook that does not fit the covering)
    // is told once for the command, not once per group.
    struct Sammeln {
        Sammeln() { state().gesagteHinweise.clear(); state().hinweiseSammeln = true; }
        ~Sammeln() { state().hinweiseSammeln = false; state().gesagteHinweise.clear(); }
    } sammeln;
    for (int32_t g = 1; g <= hoechste; ++g) {
        // The roof keeps the selection over a run's reload: the modules of the group mounted
        // before would join the next one and take its number.
        for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
            Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
            if (b.Selektiert != 0 && b.Layer == layer::L_MODUL) {
                b.Selektiert = 0;
                b.Extra = -1;
            }
        }
        montiereGruppeAutomatisch(g, 1);
    }
    s.AutoMontage = 0;
    zeichneAllesNeu();
    // Each group's reload leaves the roof undrawn, so the roof's pictures (the preview of the
    // statics summary and the release sheet, the roof browser's thumbnail) are taken once the
    // roof stands drawn with all its groups.
    if (hoechste > 0) {
        if (const auto& vorschau = project::dachWechselDienste().autobildspeichern)
            vorschau();
        if (const auto& daumen = project::dachDienste().savedachbild)
            daumen();
    }
}

} // namespace mounting

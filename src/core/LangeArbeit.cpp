/*
 * Keeps the window responsive during long work on one thread and lets the user stop it. Each
 * LangeArbeit object pushes a run onto a shared stack; the outermost one sets the clock, thread
 * and kind, and nested ones only add their title and share. The work calls weiter or arbeitsTakt
 * often, and once kTaktMs has passed these enter runde, which shows progress, handles events and
 * asks for STOP. A STOP holds for all nested runs until the outermost ends. Objects must be
 * destroyed in reverse order of creation, as the destructor removes the last entry.
 */
#include "LangeArbeit.h"
#include "Hilfen.h"
#include "Syntax.h"
#include "platform/Clock.h"
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace core {

namespace {

// The runs under way, innermost last; all of them on one thread.
struct Laeufe {
    // Grows and shrinks together with prozent; the same index belongs to the same run.
    std::vector<QString> titel;
    std::vector<int> prozent;   // -1: no share known
    std::thread::id faden;
    int64_t beginn = 0;
    // Tick at the end of the last pause, from which the next one is timed.
    int64_t letzteRunde = 0;
    // Set once progress has appeared; only then do nested runs update it and the outermost clear
    // it.
    bool gezeigt = false;
    bool auffrischung = false;   // the outermost run is a refresh
    bool unterbrochen = false;   // a refresh ended by the planner's input
    // Atomic because arbeitsTakt reads it from other threads as well.
    std::atomic<bool> gestoppt{false};
};

Laeufe& laeufe()
{
    static Laeufe l;
    return l;
}

std::vector<StopWecker*>& stopWecker()
{
    static std::vector<StopWecker*> w;
    return w;
}

bool aufDemFaden()
{
    // The empty test comes first, since faden keeps the value of an earlier run after that run has
    // ended.
    const Laeufe& l = laeufe();
    return !l.titel.empty() && std::this_thread::get_id() == l.faden;
}

QString fortschrittText()
{
    const Laeufe& l = laeufe();
    // Needs at least one run on the stack. A share of -1 shows the title with dots instead of a
    // percentage.
    const int p = l.prozent.back();
    return p < 0 ? l.titel.back() + QStringLiteral(" ...") : l.titel.back() + zahlTextL(p) + QStringLiteral(" %");
}

// The pause: progress, the event loop, STOP. The work's clock starts anew behind it, so the
// time the event loop took does not count as work.
void runde()
{
    Laeufe& l = laeufe();
    const LangeArbeitDienste& d = langeArbeitDienste();
    const int64_t jetzt = platform::tickCount();
    if (!l.auffrischung && jetzt - l.beginn >= LangeArbeit::kZeigenNachMs && d.zeigFortschritt) {
        l.gezeigt = true;
        d.zeigFortschritt(fortschrittText());
    }
    if (d.ereignisse)
        d.ereignisse();
    else
        machDoEvents();
    // Asked after the events, because the press itself arrives through them. Once set, the flag is
    // not asked for again and stays set.
    if (!l.gestoppt && d.stopGedrueckt && d.stopGedrueckt())
        l.gestoppt = true;
    l.letzteRunde = platform::tickCount();
}

} // namespace

LangeArbeitDienste& langeArbeitDienste()
{
    static LangeArbeitDienste d;
    return d;
}

void resetLangeArbeitDienste() { langeArbeitDienste() = LangeArbeitDienste(); }

LangeArbeit::LangeArbeit(const QString& titel, LaufArt art)
{
    Laeufe& l = laeufe();
    const LangeArbeitDienste& d = langeArbeitDienste();
    // Has to be read before the push, which makes the stack non-empty.
    const bool erster = l.titel.empty();
    l.titel.push_back(titel);
    l.prozent.push_back(-1);
    // A nested run keeps the outer clock and any STOP already given, and its own art is ignored.
    if (!erster) {
        if (l.gezeigt && d.zeigFortschritt)
            d.zeigFortschritt(fortschrittText());
        return;
    }
    l.faden = std::this_thread::get_id();
    l.beginn = l.letzteRunde = platform::tickCount();
    l.gezeigt = false;
    l.gestoppt = false;
    l.auffrischung = art == LaufArt::Auffrischung;
    l.unterbrochen = false;
    // A STOP pressed while nothing ran is no STOP of this run.
    if (d.stopZuruecksetzen)
        d.stopZuruecksetzen();
    if (d.laufGeaendert)
        d.laufGeaendert(true);
}

LangeArbeit::~LangeArbeit()
{
    Laeufe& l = laeufe();
    const LangeArbeitDienste& d = langeArbeitDienste();
    // Removed before the text is built, so that the display returns to the title and share of the
    // enclosing run.
    l.titel.pop_back();
    l.prozent.pop_back();
    if (!l.titel.empty()) {
        if (l.gezeigt && d.zeigFortschritt)
            d.zeigFortschritt(fortschrittText());
        return;
    }
    // An empty text takes the progress display away, but only if this run had brought it up.
    if (l.gezeigt && d.zeigFortschritt)
        d.zeigFortschritt(QString());
    l.gezeigt = false;
    if (d.stopZuruecksetzen)
        d.stopZuruecksetzen();
    if (d.laufGeaendert)
        d.laufGeaendert(false);
    l.gestoppt = false;
    l.auffrischung = false;
    l.unterbrochen = false;
}

bool LangeArbeit::weiter()
{
    Laeufe& l = laeufe();
    // Also after a STOP: what the work does to end (freeing what it read) keeps the window alive.
    if (platform::tickCount() - l.letzteRunde >= kTaktMs)
        runde();
    return !l.gestoppt;
}

bool LangeArbeit::weiter(int64_t erledigt, int64_t gesamt)
{
    Laeufe& l = laeufe();
    // Whole percent, cut down and held within 0 to 100: 3 of 8 gives 300 / 8 = 37. A total of 0
    // leaves the previous share standing, which avoids the division.
    if (gesamt > 0)
        l.prozent.back() = static_cast<int>(std::clamp<int64_t>(erledigt * 100 / gesamt, 0, 100));
    return weiter();
}

bool LangeArbeit::pause()
{
    // Runs the pause at once, however little time has passed since the last one.
    runde();
    return !laeufe().gestoppt;
}

bool LangeArbeit::gestoppt() const { return laeufe().gestoppt; }

bool LangeArbeit::unterbrochen() const { return laeufe().unterbrochen; }

int64_t LangeArbeit::anzeigeFaellig() const
{
    const Laeufe& l = laeufe();
    if (l.gezeigt || l.auffrischung || !langeArbeitDienste().zeigFortschritt)
        return -1;
    // The later of the two times counts, because progress is shown only inside a pause and weiter
    // makes none before kTaktMs is over. -1 above means that no display is pending.
    return std::max(l.beginn + kZeigenNachMs, l.letzteRunde + kTaktMs);
}

void meldeStop()
{
    Laeufe& l = laeufe();
    const LangeArbeitDienste& d = langeArbeitDienste();
    // The flag is set only on the run's own thread and only if STOP is really pressed; the wakers
    // are called either way.
    if (aufDemFaden() && d.stopGedrueckt && d.stopGedrueckt())
        l.gestoppt = true;
    meldeAbbruch();
}

void meldeAbbruch()
{
    // Wakes everything registered without setting the STOP flag, so the run itself goes on.
    for (StopWecker* w : stopWecker())
        if (w->wecken_)
            w->wecken_();
}

FensterDesLaufs::FensterDesLaufs(QObject* fenster) : fenster_(fenster)
{
    // Announces the window with true here and with false in the destructor, so the receiver can
    // keep the two calls paired.
    if (const auto& f = langeArbeitDienste().fensterDesLaufs)
        f(fenster_, true);
}

FensterDesLaufs::~FensterDesLaufs()
{
    if (const auto& f = langeArbeitDienste().fensterDesLaufs)
        f(fenster_, false);
}

// Registers its own address, so the object must stay in place until the destructor takes it out
// again.
StopWecker::StopWecker(std::function<void()> wecken) : wecken_(std::move(wecken)) { stopWecker().push_back(this); }

StopWecker::~StopWecker()
{
    std::vector<StopWecker*>& w = stopWecker();
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

bool arbeitsTakt()
{
    Laeufe& l = laeufe();
    // Other threads only read the flag and never enter the event loop. Relaxed order suffices, as
    // no other data is passed along with it.
    if (!aufDemFaden())
        return !l.gestoppt.load(std::memory_order_relaxed);
    if (platform::tickCount() - l.letzteRunde >= LangeArbeit::kTaktMs)
        runde();
    return !l.gestoppt;
}

void platzMitTakt(QByteArray& b, qsizetype n)
{
    if (n <= b.capacity())
        return;
    constexpr qsizetype stueck = static_cast<qsizetype>(taktStueck<char>());
    // Small buffers, or no run under way, take the plain reserve, since there is nothing to keep
    // alive during the copy.
    if (b.size() <= stueck || !langeArbeitLaeuft()) {
        b.reserve(n);
        return;
    }
    QByteArray neu;
    neu.reserve(n);
    for (qsizetype von = 0; von < b.size(); von += stueck) {
        neu.append(b.constData() + von, std::min(stueck, b.size() - von));
        // The answer is ignored on purpose: even after a STOP the copy must be complete, or b
        // would lose data. Until the swap, b keeps its full old content.
        arbeitsTakt();
    }
    b.swap(neu);
}

void haengeAnMitTakt(QByteArray& b, const QByteArray& teil)
{
    const qsizetype noetig = b.size() + teil.size();
    // At least doubling keeps repeated appends from copying the buffer each time: capacity 100,
    // size 90 and 20 new bytes ask for 200, not 110.
    if (noetig > b.capacity())
        platzMitTakt(b, std::max(noetig, 2 * b.capacity()));
    constexpr qsizetype stueck = static_cast<qsizetype>(taktStueck<char>());
    for (qsizetype von = 0; von < teil.size(); von += stueck) {
        b.append(teil.constData() + von, std::min(stueck, teil.size() - von));
        // A part that fits into one piece makes no pause, so callers adding many small parts must
        // call the tick themselves.
        if (teil.size() > stueck)
            arbeitsTakt();
    }
}

bool arbeitGestoppt() { return langeArbeitLaeuft() && laeufe().gestoppt; }

bool langeArbeitLaeuft() { return !laeufe().titel.empty(); }

bool auffrischungLaeuft() { return langeArbeitLaeuft() && laeufe().auffrischung; }

void unterbrichAuffrischung()
{
    Laeufe& l = laeufe();
    // A refresh STOP ended already stays ended by STOP.
    if (!auffrischungLaeuft() || !aufDemFaden() || l.gestoppt)
        return;
    // Ends the work the same way as STOP does, but unterbrochen lets the caller tell the planner's
    // input from a real STOP.
    l.unterbrochen = true;
    l.gestoppt = true;
}

} // namespace core

#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <vector>

class QObject;

// Long work on the UI thread (loading and saving a roof, distributing modules, a mounting run,
// the statics of all groups): it polls STOP and lets the event loop run at least every
// kTaktMs of work, and shows its progress once it has lasted kZeigenNachMs. One run may hold
// others (a mounting run saves and reloads the roof): the outermost owns STOP and the progress
// window, an inner run only names what is being done.
namespace core {

// What long work needs of the window; the app installs it. Empty entries: machDoEvents, STOP
// never pressed, nothing shown.
struct LangeArbeitDienste {
    // Lets pending events run once.
    std::function<void()> ereignisse;
    // STOP pressed since the outermost run began, and its flag cleared.
    std::function<bool()> stopGedrueckt;
    std::function<void()> stopZuruecksetzen;
    // The outermost run begins (true) or ends (false): the window keeps the user's input from
    // everything but STOP meanwhile, so that nothing the event loop runs can start a second
    // command on data the run is changing.
    std::function<void(bool laeuft)> laufGeaendert;
    // The progress: shown with its first text once the run has lasted a second, its text
    // updated at each pause, hidden (empty text) when the outermost run ends.
    std::function<void(const QString& text)> zeigFortschritt;
    // A window of the run's own takes the user's input (true) or no longer (false), like the
    // STOP buttons: the download window with its cancel button and its close box.
    std::function<void(QObject* fenster, bool nimmtEingabe)> fensterDesLaufs;
};

LangeArbeitDienste& langeArbeitDienste();
void resetLangeArbeitDienste();

// Who started a run. A command of the planner holds his other input back and shows STOP and its
// progress; a refresh the program starts on its own (an open list following the roof) yields to
// him instead: his first click or key ends it as STOP would, and the window's input guard hands
// that input on, in order, once the run has ended. It shows neither STOP nor a progress. An inner
// run is of its outermost run's kind.
enum class LaufArt { Befehl, Auffrischung };

class LangeArbeit {
public:
    static constexpr int64_t kTaktMs = 50;
    static constexpr int64_t kZeigenNachMs = 1000;

    // titel: what the progress says ("Dach laden").
    explicit LangeArbeit(const QString& titel, LaufArt art = LaufArt::Befehl);
    ~LangeArbeit();
    LangeArbeit(const LangeArbeit&) = delete;
    LangeArbeit& operator=(const LangeArbeit&) = delete;

    // Cheap between the steps of the work: lets the event loop run when kTaktMs have passed
    // since it last did. False once STOP was pressed: the work ends and leaves its data as
    // the caller's contract says for a stop.
    bool weiter();
    // The same with the share done, for the progress text.
    bool weiter(int64_t erledigt, int64_t gesamt);
    // Lets the event loop run now (the pauses a routine makes at fixed points of its own).
    bool pause();
    bool gestoppt() const;
    // A refresh ended by the planner's input, not by STOP (gestoppt() holds too).
    bool unterbrochen() const;
    // The tick at which weiter() would first show the progress; -1 when it shows already or
    // nothing shows it. A wait that sleeps (a request to the data server) wakes for it.
    int64_t anzeigeFaellig() const;
};

// STOP was pressed: the STOP buttons call it once their flag is set. A run whose thread sleeps
// in a wait (a request to the data server) learns it at once instead of looking for the flag.
void meldeStop();
// A window's own cancel button was pressed (the download window's "Download abbrechen"), once
// its flag is set: every sleeping wait wakes as for STOP and looks at its caller's cancel.
void meldeAbbruch();
// While it lives, wecken runs each time STOP or a cancel is reported (on the window's thread,
// where the buttons are); it may only post a call to the waiting thread.
class StopWecker {
public:
    explicit StopWecker(std::function<void()> wecken);
    ~StopWecker();
    StopWecker(const StopWecker&) = delete;
    StopWecker& operator=(const StopWecker&) = delete;

private:
    friend void meldeAbbruch();
    std::function<void()> wecken_;
};

// While it lives, fenster (a window the run shows with a cancel button of its own, not modal so
// that the STOP buttons stay within reach) takes the user's input like the STOP buttons.
class FensterDesLaufs {
public:
    explicit FensterDesLaufs(QObject* fenster);
    ~FensterDesLaufs();
    FensterDesLaufs(const FensterDesLaufs&) = delete;
    FensterDesLaufs& operator=(const FensterDesLaufs&) = delete;

private:
    QObject* fenster_;
};

// For routines deep inside a run (the component readers): LangeArbeit::weiter of the innermost
// run, true and nothing else without one or on another thread than the run's.
bool arbeitsTakt();
// STOP ended the current run (false without one).
bool arbeitGestoppt();
// A run is under way: the heartbeat and other timers leave the roof alone meanwhile.
bool langeArbeitLaeuft();
// The outermost run under way is a refresh (LaufArt::Auffrischung).
bool auffrischungLaeuft();
// The planner's input came while a refresh runs: it ends at its next step, as for STOP. Nothing
// while no run or a command runs.
void unterbrichAuffrischung();
// Makes or frees elements of v up to n in steps, with the run's pause between them: making or
// freeing 200 000 component records takes longer than a run may go without one. Also after a
// STOP (a stopped load frees what it read).
// Elements of T in about 256 KB: a step of the two below touches no more memory than that. Memory
// fresh from the system costs a fault on each page at its first touch, which on this kind of
// machine (virtual) takes about 65 us: 4 096 component records made at once took 48 ms.
template <typename T>
constexpr size_t taktStueck()
{
    return std::max<size_t>(1, (256 * 1024) / sizeof(T));
}
template <typename T>
void groesseMitTakt(std::vector<T>& v, size_t n)
{
    constexpr size_t schritt = taktStueck<T>();
    if (n > v.size())
        v.reserve(n);
    while (v.size() != n) {
        v.resize(n > v.size() ? std::min(n, v.size() + schritt) : std::max(n, v.size() > schritt ? v.size() - schritt : 0));
        arbeitsTakt();
    }
}
// Makes room in v for n elements. Within a run, a list that must move for it is copied into its
// new storage in steps (taktStueck) with the run's pause between them, and its old elements are
// then freed in steps: moving the 10 800 component records of a loaded roof into fresh memory
// at once held the window 126 ms. The elements are copied, not moved, so that v stays whole
// whenever the event loop runs. Outside a run, or for a list of one step, a plain reserve.
template <typename T>
void platzMitTakt(std::vector<T>& v, size_t n)
{
    if (n <= v.capacity())
        return;
    constexpr size_t stueck = taktStueck<T>();
    if (v.size() <= stueck || !langeArbeitLaeuft()) {
        v.reserve(n);
        return;
    }
    std::vector<T> neu;
    neu.reserve(n);
    while (neu.size() < v.size()) {
        const auto von = v.begin() + static_cast<std::ptrdiff_t>(neu.size());
        neu.insert(neu.end(), von, von + static_cast<std::ptrdiff_t>(std::min(stueck, v.size() - neu.size())));
        arbeitsTakt();
    }
    v.swap(neu);
    groesseMitTakt(neu, 0);
}
// Appends x to v; a full v first doubles its room through platzMitTakt.
template <typename T>
void haengeAnMitTakt(std::vector<T>& v, T x)
{
    if (v.size() == v.capacity())
        platzMitTakt(v, std::max<size_t>(1, 2 * v.capacity()));
    v.push_back(std::move(x));
}
// The same for the bytes of a file being built (the text component file of a large roof, some
// 30 MB): room for n bytes, a buffer that must move for it copied into its new storage in
// pieces of taktStueck bytes with the run's pause between them. Outside a run, or for a buffer
// of one piece, a plain reserve.
void platzMitTakt(QByteArray& b, qsizetype n);
// Appends teil to b; a b without room for it first grows to twice its room (or to what it
// needs) through platzMitTakt, and a teil of more than one piece is copied in pieces with the
// pause between them. The bytes are those of b += teil.
void haengeAnMitTakt(QByteArray& b, const QByteArray& teil);
// Runs arbeit on a helper thread while the run's thread waits with its pauses, and answers
// what arbeit answers (or throws what it threw). For one piece of work that cannot be cut
// into steps and may outlast a pause by far: a file written and synced to the disk. arbeit
// must touch nothing the event loop may change meanwhile (the run keeps the user's commands
// away; a file's own bytes are fine). Without a run it simply waits.
template <typename F>
auto wartendAusfuehren(F&& arbeit) -> decltype(arbeit())
{
    auto ergebnis = std::async(std::launch::async, std::forward<F>(arbeit));
    while (ergebnis.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        arbeitsTakt();
    return ergebnis.get();
}
// The reason a load that STOP ended gives.
inline QString ladenGestopptText() { return QStringLiteral("Das Laden wurde mit STOP abgebrochen."); }
// The reason a save that STOP ended gives: it stops before its files are replaced.
inline QString speichernGestopptText()
{
    return QStringLiteral("Das Speichern wurde mit STOP abgebrochen; die Dateien des Daches sind unverändert.");
}

} // namespace core

#pragma once
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

typedef void CURL;
typedef void CURLM;

class QSocketNotifier;

// The one way the program drives libcurl, for HTTP on the window's thread and for mail on its
// own thread: the transfers of one multi handle run in a local event loop of the calling thread,
// which sleeps until one of curl's own sockets is ready (a notifier each), the one time-out curl
// asks for comes, the nearest limit of the caller comes, a test moves its clock, or the caller
// is woken (STOP). Nothing polls: a wait for a silent server costs what the event loop costs.
namespace net {

// libcurl's global set-up, once per process before the first handle (HTTP and mail alike).
void curlBereit();

// Test seam: while set, melder runs on a waiting thread each time a wait falls asleep: its event
// loop is about to block with nothing of the driver's own to do (no turn of spaeter or wecke
// queued, curl's own timer not running, curl not entered). Tests press STOP there, or move
// their clock, to see that the wait wakes for it. Empty: nothing is watched.
void setzeSchlafMelder(std::function<void()> melder);
// Runs the melder above when one is set: for a wait of the connectivity check, which sleeps in
// its event loop the same way.
void meldeSchlaf();
// Test seam: while set, melder runs on a waiting thread each time curl's own timer wakes its
// wait, with the milliseconds the timer was set for. Tests count the wakes for a later time
// than at once: once a transfer's connection stands, none is due (verbindungSteht). Empty:
// nothing is told.
void setzeZeitMelder(std::function<void(long ms)> melder);

class CurlTreiber {
public:
    CurlTreiber();
    ~CurlTreiber();
    CurlTreiber(const CurlTreiber&) = delete;
    CurlTreiber& operator=(const CurlTreiber&) = delete;

    CURLM* multi() const { return multi_; }
    // Called when a transfer of the multi handle has ended, with curl's result (a CURLcode).
    std::function<void(CURL* easy, int ergebnis)> beiEnde;
    // Called when one of curl's sockets has something to read (or its peer closed it), before
    // curl reads it. Empty: nothing is told.
    std::function<void()> beimLesen;

    // Runs the transfers until fertig() holds, checking it after each wake. takt (STOP, the
    // limits) runs after each of curl's events, when the caller's next limit has come
    // (naechsteFrist: a tick of platform::tickCount, -1 for none, asked again after each takt),
    // when a test moves its clock, and after wecke(). Returns at once when fertig() holds
    // already.
    void laufe(const std::function<bool()>& fertig, const std::function<void()>& takt,
               const std::function<int64_t()>& naechsteFrist);
    // From any thread while the driver lives: lets takt run soon on the driver's thread.
    void wecke();
    // Lets the transfers take one step without waiting.
    void stoss();
    // Lets a transfer its write callback paused go on (curl may hand it its held bytes at once).
    void fortsetzen(CURL* easy);
    // Runs schritt on a later turn of the event loop, as a turn of its own (the window's events
    // come first), then the end check of the wait.
    void spaeter(std::function<void()> schritt);
    // The transfer's connection stands (true), or a new one is being made (false, before the
    // transfer is handed to curl). Once it stands, every time curl asks to be called later than
    // at once belongs to the making of the connection, a phase that is over: the connect limit,
    // its share per address, the start of the other address family. The wait neither sets its
    // timer for it nor counts it as something to do, so a stalled transfer sleeps at once and
    // wakes only for its sockets, its caller's limits, STOP or a cancel. Only for transfers that
    // set no time-out or speed limit of curl's own (the data server's requests: their limits are
    // the caller's).
    void verbindungSteht(bool steht);
    // The tick at which the turn under way began (one of curl's events, or a turn of spaeter):
    // a write callback measures its share of the turn by it.
    int64_t rundeSeit() const { return rundeSeit_; }

private:
    struct Sockel;
    static int sockelRuf(CURL* easy, int sockel, int was, void* selbst, void* sockelZeiger);
    static int zeitRuf(CURLM* multi, long ms, void* selbst);
    void handle(int sockel, int art, bool neueRunde);
    void leseEnden();
    void nachEreignis();
    void starteZeit(long ms);

    CURLM* multi_ = nullptr;
    QObject kontext_;
    QTimer curlZeit_;
    std::map<int, std::unique_ptr<Sockel>> sockel_;
    // Notifiers of sockets curl gave up, kept until the driver goes: curl may drop a socket
    // from inside the notifier's own signal.
    std::vector<std::unique_ptr<Sockel>> abgelegt_;
    bool imCurl_ = false;
    bool verbunden_ = false;
    int64_t rundeSeit_ = 0;
    long zeitMs_ = 0;   // what curl's timer was last set for
    // Turns of spaeter and wecke queued and not yet run (wecke may come from any thread).
    std::atomic<int> offen_{0};
    // The end check of the wait under way, after each event.
    std::function<void()> nachEreignis_;
};

} // namespace net

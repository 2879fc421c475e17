#pragma once
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

typedef void CURL;
typedef void CURLM;

class QSocketNotifier;

// The one way the program drives libcurl, for HTTP on the window's thread and for mail on its
// own thread: the transfers of one multi handle run in a local event loop of the calling thread,
// which waits on curl's own sockets (a notifier each) and on the one time-out curl asks for, so
// a wait for a silent server costs nothing but the caller's pulse. The pulse (every taktMs) is
// where the caller asks for STOP and checks its limits.
namespace net {

// libcurl's global set-up, once per process before the first handle (HTTP and mail alike).
void curlBereit();

class CurlTreiber {
public:
    CurlTreiber();
    ~CurlTreiber();
    CurlTreiber(const CurlTreiber&) = delete;
    CurlTreiber& operator=(const CurlTreiber&) = delete;

    CURLM* multi() const { return multi_; }
    // Called when a transfer of the multi handle has ended, with curl's result (a CURLcode).
    std::function<void(CURL* easy, int ergebnis)> beiEnde;

    // Runs the transfers until fertig() holds, calling takt every taktMs meanwhile and after
    // each of curl's events (takt itself decides by its own clock whether there is anything to
    // do), checking fertig after each. Returns at once when fertig() holds already.
    void laufe(const std::function<bool()>& fertig, const std::function<void()>& takt, int taktMs);
    // Lets the transfers take one step without waiting.
    void stoss();
    // Lets a transfer its write callback paused go on (curl may hand it its held bytes at once).
    void fortsetzen(CURL* easy);

private:
    struct Sockel;
    static int sockelRuf(CURL* easy, int sockel, int was, void* selbst, void* sockelZeiger);
    static int zeitRuf(CURLM* multi, long ms, void* selbst);
    void handle(int sockel, int art);
    void leseEnden();

    CURLM* multi_ = nullptr;
    QObject kontext_;
    QTimer curlZeit_;
    std::map<int, std::unique_ptr<Sockel>> sockel_;
    // Notifiers of sockets curl gave up, kept until the driver goes: curl may drop a socket
    // from inside the notifier's own signal.
    std::vector<std::unique_ptr<Sockel>> abgelegt_;
    bool imCurl_ = false;
    // The end check of the wait under way, after each event.
    std::function<void()> nachEreignis_;
};

} // namespace net

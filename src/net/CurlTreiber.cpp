#include "CurlTreiber.h"
#include "platform/Clock.h"
#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <mutex>
#include <QSocketNotifier>
#include <curl/curl.h>

namespace net {

void curlBereit()
{
    static const bool bereit = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)bereit;
}

namespace {

// A time of curl's that means "at once": curl rounds what is left of a time up to whole
// milliseconds, so a call due now may come as 1.
constexpr long SofortMs = 1;

std::mutex schlafSperre;
std::function<void()> schlafMelder;
std::function<void(long)> zeitMelder;

std::function<void()> holSchlafMelder()
{
    std::lock_guard<std::mutex> g(schlafSperre);
    return schlafMelder;
}

} // namespace

void setzeSchlafMelder(std::function<void()> melder)
{
    std::lock_guard<std::mutex> g(schlafSperre);
    schlafMelder = std::move(melder);
}

void meldeSchlaf()
{
    if (const auto melder = holSchlafMelder())
        melder();
}

void setzeZeitMelder(std::function<void(long ms)> melder)
{
    std::lock_guard<std::mutex> g(schlafSperre);
    zeitMelder = std::move(melder);
}

struct CurlTreiber::Sockel {
    std::unique_ptr<QSocketNotifier> lesen;
    std::unique_ptr<QSocketNotifier> schreiben;
};

CurlTreiber::CurlTreiber()
{
    curlBereit();
    multi_ = curl_multi_init();
    curlZeit_.setSingleShot(true);
    QObject::connect(&curlZeit_, &QTimer::timeout, &kontext_, [this] {
        std::function<void(long)> melder;
        {
            std::lock_guard<std::mutex> g(schlafSperre);
            melder = zeitMelder;
        }
        if (melder)
            melder(zeitMs_);
        handle(CURL_SOCKET_TIMEOUT, 0, true);
    });
    if (multi_) {
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlTreiber::sockelRuf);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlTreiber::zeitRuf);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    }
}

CurlTreiber::~CurlTreiber()
{
    // Closing the connections still held calls sockelRuf: the notifiers go after.
    if (multi_)
        curl_multi_cleanup(multi_);
}

int CurlTreiber::sockelRuf(CURL*, curl_socket_t sockel, int was, void* selbst, void*)
{
    auto& t = *static_cast<CurlTreiber*>(selbst);
    auto it = t.sockel_.find(sockel);
    if (was == CURL_POLL_REMOVE) {
        if (it != t.sockel_.end()) {
            it->second->lesen->setEnabled(false);
            it->second->schreiben->setEnabled(false);
            t.abgelegt_.push_back(std::move(it->second));
            t.sockel_.erase(it);
        }
        return 0;
    }
    if (it == t.sockel_.end()) {
        auto s = std::make_unique<Sockel>();
        s->lesen = std::make_unique<QSocketNotifier>(sockel, QSocketNotifier::Read);
        s->schreiben = std::make_unique<QSocketNotifier>(sockel, QSocketNotifier::Write);
        s->lesen->setEnabled(false);
        s->schreiben->setEnabled(false);
        QObject::connect(s->lesen.get(), &QSocketNotifier::activated, &t.kontext_,
                         [&t, sockel] {
                             if (t.beimLesen)
                                 t.beimLesen();
                             t.handle(sockel, CURL_CSELECT_IN, true);
                         });
        QObject::connect(s->schreiben.get(), &QSocketNotifier::activated, &t.kontext_,
                         [&t, sockel] { t.handle(sockel, CURL_CSELECT_OUT, true); });
        it = t.sockel_.emplace(sockel, std::move(s)).first;
    }
    it->second->lesen->setEnabled((was & CURL_POLL_IN) != 0);
    it->second->schreiben->setEnabled((was & CURL_POLL_OUT) != 0);
    return 0;
}

int CurlTreiber::zeitRuf(CURLM*, long ms, void* selbst)
{
    auto& t = *static_cast<CurlTreiber*>(selbst);
    // Once the connection stands, a later time is one the connect phase left behind (curl keeps
    // its connect limit armed through the whole transfer): waking for it would only delay the
    // wait's sleep by up to the limit.
    if (ms < 0 || (t.verbunden_ && ms > SofortMs))
        t.curlZeit_.stop();
    else
        t.starteZeit(std::min<long>(ms, 24L * 3600 * 1000));
    return 0;
}

void CurlTreiber::starteZeit(long ms)
{
    zeitMs_ = ms;
    curlZeit_.start(static_cast<int>(ms));
}

void CurlTreiber::handle(int sockel, int art, bool neueRunde)
{
    if (imCurl_) {
        // An event that came while a callback of curl let the window's events run: curl may not
        // be entered twice; the socket is still ready, the time-out is asked again soon.
        if (sockel == CURL_SOCKET_TIMEOUT)
            starteZeit(1);
        return;
    }
    if (neueRunde)
        rundeSeit_ = platform::tickCount();
    imCurl_ = true;
    int laufend = 0;
    curl_multi_socket_action(multi_, sockel, art, &laufend);
    imCurl_ = false;
    leseEnden();
    nachEreignis();
}

void CurlTreiber::nachEreignis()
{
    if (nachEreignis_)
        nachEreignis_();
}

void CurlTreiber::verbindungSteht(bool steht)
{
    verbunden_ = steht;
    // The time curl asked for last may be the connect phase's: curl names it only once.
    if (steht && curlZeit_.isActive() && curlZeit_.remainingTime() > SofortMs)
        curlZeit_.stop();
}

void CurlTreiber::stoss() { handle(CURL_SOCKET_TIMEOUT, 0, false); }

void CurlTreiber::fortsetzen(CURL* easy)
{
    imCurl_ = true;
    curl_easy_pause(easy, CURLPAUSE_CONT);
    imCurl_ = false;
    leseEnden();
    stoss();
}

void CurlTreiber::wecke()
{
    ++offen_;
    QMetaObject::invokeMethod(
        &kontext_,
        [this] {
            --offen_;
            nachEreignis();
        },
        Qt::QueuedConnection);
}

void CurlTreiber::spaeter(std::function<void()> schritt)
{
    ++offen_;
    QMetaObject::invokeMethod(
        &kontext_,
        [this, s = std::move(schritt)]() mutable {
            --offen_;
            // Inside one of curl's callbacks that let the events run: after it.
            if (imCurl_) {
                ++offen_;
                QTimer::singleShot(1, &kontext_, [this, s = std::move(s)]() mutable {
                    --offen_;
                    spaeter(std::move(s));
                });
                return;
            }
            rundeSeit_ = platform::tickCount();
            s();
            leseEnden();
            nachEreignis();
        },
        Qt::QueuedConnection);
}

void CurlTreiber::leseEnden()
{
    int rest = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &rest))
        if (m->msg == CURLMSG_DONE && beiEnde)
            beiEnde(m->easy_handle, static_cast<int>(m->data.result));
}

void CurlTreiber::laufe(const std::function<bool()>& fertig, const std::function<void()>& takt,
                        const std::function<int64_t()>& naechsteFrist)
{
    if (fertig())
        return;
    QEventLoop schleife;
    // The caller's nearest limit: the only timer of the wait besides curl's own.
    QTimer frist;
    frist.setSingleShot(true);
    frist.setTimerType(Qt::PreciseTimer);
    const auto stelleFrist = [&] {
        const int64_t f = naechsteFrist ? naechsteFrist() : -1;
        if (f < 0) {
            frist.stop();
            return;
        }
        // A limit that has come is ended by takt; at least a millisecond, so nothing ever spins.
        frist.start(static_cast<int>(std::clamp<int64_t>(f - platform::tickCount(), 1, 24LL * 3600 * 1000)));
    };
    // Never inside itself: takt may let the window's events run, and with them curl's.
    bool imTakt = false;
    const auto taktUndEnde = [&] {
        if (takt && !imTakt) {
            imTakt = true;
            takt();
            imTakt = false;
        }
        if (fertig())
            schleife.quit();
        else
            stelleFrist();
    };
    QObject::connect(&frist, &QTimer::timeout, &schleife, taktUndEnde);
    // A wait inside a wait checks its own end; the outer one's comes back after.
    auto vorher = std::move(nachEreignis_);
    nachEreignis_ = taktUndEnde;
    if (auto melder = holSchlafMelder(); melder && QAbstractEventDispatcher::instance()) {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &schleife,
                         [this, melder] {
                             if (!imCurl_ && offen_ == 0 && !curlZeit_.isActive())
                                 melder();
                         });
    }
    {
        // A test's clock moves without any timer of ours: look again when it does.
        platform::ClockWatch uhr([this] { wecke(); });
        stelleFrist();
        schleife.exec();
    }
    nachEreignis_ = std::move(vorher);
}

} // namespace net

// A download faster than its disk: a loopback server sends TEGRION_SCHREIBEN_MB MB (default 40)
// as fast as it can, and every write of a piece to the file waits about 2 ms (the file step seam,
// platform::setFileStepFault), so the disk takes about 1 MB a second. A 100 ms timer runs on the
// window's thread meanwhile.
//
// BM_DownloadAufLangsamePlatte: the download's wall time ("Dauer_s") next to its floor, the time
// the disk itself takes for the file ("Boden_s": the writes' waits summed), and their ratio
// ("Faktor"); "Laengste_Luecke_ms" is the longest time between two ticks of the 100 ms timer,
// "Verspaetung_ms" how much later than its 100 ms that tick came.
// BM_StopAufLangsamePlatte: STOP (the flag and its report, as the button does) and "Download
// abbrechen" (the window's cancel flag, which the download's taker reads) are pressed from the
// 100 ms timer after two seconds of the download; "Stop_ms" and "Abbrechen_ms" are the wall
// times from the press to the download's return.
#include "core/LangeArbeit.h"
#include "Loopback.h"
#include "net/Http.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

qint64 schreibenBytes()
{
    const int mb = qEnvironmentVariableIntValue("TEGRION_SCHREIBEN_MB");
    return qint64(mb > 0 ? mb : 40) * 1024 * 1024;
}

double wandS()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Answers every request on 127.0.0.1 with n bytes and a Content-Length, as fast as the socket
// takes them, until the client goes.
struct SchnellerServer {
    int fd = -1;
    int port = 0;
    qint64 n = 0;
    std::atomic<bool> ende{false};
    std::thread faden;

    explicit SchnellerServer(qint64 bytes) : n(bytes)
    {
        fd = bench::lauscheAufLoopback(port);
        faden = std::thread([this] { lauf(); });
    }
    ~SchnellerServer()
    {
        ende = true;
        shutdown(fd, SHUT_RDWR);
        close(fd);
        faden.join();
    }
    void lauf()
    {
        static const QByteArray muster = [] {
            QByteArray b(64 * 1024, Qt::Uninitialized);
            for (qsizetype i = 0; i < b.size(); ++i)
                b[i] = static_cast<char>('a' + i % 26);
            return b;
        }();
        while (!ende) {
            const int s = accept(fd, nullptr, nullptr);
            if (s < 0)
                return;
            QByteArray anfrage;
            char puffer[4096];
            while (!anfrage.contains("\r\n\r\n")) {
                const ssize_t r = recv(s, puffer, sizeof puffer, 0);
                if (r <= 0)
                    break;
                anfrage.append(puffer, r);
            }
            const QByteArray kopf = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                    QByteArray::number(n) + "\r\nConnection: close\r\n\r\n";
            bool gut = send(s, kopf.constData(), size_t(kopf.size()), MSG_NOSIGNAL) == kopf.size();
            for (qint64 pos = 0; gut && pos < n && !ende;) {
                const size_t k = size_t(std::min<qint64>(muster.size(), n - pos));
                const ssize_t w = send(s, muster.constData(), k, MSG_NOSIGNAL);
                gut = w > 0;
                pos += gut ? w : 0;
            }
            close(s);
        }
    }
};

// The disk of about 1 MB a second: each write of a piece waits 2 ms; the waits are summed.
struct LangsamePlatte {
    double summeS = 0;
    LangsamePlatte()
    {
        platform::setFileStepFault([this](platform::FileStep step, const QString&) {
            if (step == platform::FileStep::Write) {
                const double a = wandS();
                usleep(2000);
                summeS += wandS() - a;
            }
            return 0;
        });
    }
    ~LangsamePlatte() { platform::setFileStepFault({}); }
};

// The window's 100 ms timer: the longest time between two of its ticks.
struct Fenstertakt {
    QTimer timer;
    QElapsedTimer uhr;
    qint64 letzter = 0;
    qint64 laengste = 0;
    std::function<void(qint64 ms)> beiTakt;
    Fenstertakt()
    {
        timer.setInterval(100);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 jetzt = uhr.elapsed();
            laengste = std::max(laengste, jetzt - letzter);
            letzter = jetzt;
            if (beiTakt)
                beiTakt(jetzt);
        });
        uhr.start();
        timer.start();
    }
    void ende() { laengste = std::max(laengste, uhr.elapsed() - letzter); }
};

QString zielDatei() { return QDir::temp().filePath(QStringLiteral("tegrion_bench_schreiben.bin")); }

void BM_DownloadAufLangsamePlatte(benchmark::State& st)
{
    const qint64 n = schreibenBytes();
    SchnellerServer server(n);
    const QString url = QStringLiteral("http://127.0.0.1:%1/gross.bau").arg(server.port);
    for (auto _ : st) {
        LangsamePlatte platte;
        Fenstertakt takt;
        const double a = wandS();
        const net::DateiLadung l = net::ladeInDatei(url, zielDatei(), net::ZugangDirekt, QStringLiteral("Bench"));
        const double dauer = wandS() - a;
        takt.ende();
        if (!l.geladen || l.laenge != n)
            st.SkipWithError(l.fehler.toStdString().c_str());
        st.SetIterationTime(dauer);
        st.counters["Dauer_s"] = dauer;
        st.counters["Boden_s"] = platte.summeS;
        st.counters["Faktor"] = platte.summeS > 0 ? dauer / platte.summeS : 0.0;
        st.counters["Laengste_Luecke_ms"] = double(takt.laengste);
        st.counters["Verspaetung_ms"] = double(takt.laengste - 100);
    }
    QFile::remove(zielDatei());
}
BENCHMARK(BM_DownloadAufLangsamePlatte)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

void BM_StopAufLangsamePlatte(benchmark::State& st)
{
    const qint64 n = schreibenBytes();
    SchnellerServer server(n);
    const QString url = QStringLiteral("http://127.0.0.1:%1/gross.bau").arg(server.port);
    bool stop = false;
    core::LangeArbeitDienste& d = core::langeArbeitDienste();
    d.stopGedrueckt = [&] { return stop; };
    d.stopZuruecksetzen = [&] { stop = false; };
    for (auto _ : st) {
        double stopMs = 0, abbrechenMs = 0;
        for (const bool perStop : {true, false}) {
            LangsamePlatte platte;
            Fenstertakt takt;
            bool abbrechen = false;
            double gedrueckt = 0;
            takt.beiTakt = [&](qint64 ms) {
                if (ms < 2000 || gedrueckt > 0)
                    return;
                gedrueckt = wandS();
                if (perStop) {
                    stop = true;
                    core::meldeStop();
                } else {
                    abbrechen = true;
                }
            };
            const net::DateiLadung l = net::ladeInDatei(url, zielDatei(), net::ZugangDirekt, QStringLiteral("Bench"),
                                                        [&](qint64, qint64, qint64) { return !abbrechen; });
            const double ms = gedrueckt > 0 ? 1000.0 * (wandS() - gedrueckt) : -1.0;
            if (!l.abgebrochen)
                st.SkipWithError("the download was not stopped");
            (perStop ? stopMs : abbrechenMs) = ms;
        }
        st.SetIterationTime((stopMs + abbrechenMs) / 1000.0);
        st.counters["Stop_ms"] = stopMs;
        st.counters["Abbrechen_ms"] = abbrechenMs;
    }
    core::resetLangeArbeitDienste();
    QFile::remove(zielDatei());
}
BENCHMARK(BM_StopAufLangsamePlatte)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

// The processor time a wait for a server that accepts the connection and then says nothing
// costs, side by side in one run: our list request on the window's thread (its silence limit set
// to the wait), our mail send on its own thread (its time limit the same), Qt's own HTTP client
// (QNetworkAccessManager, its transfer time-out the same), and an idle Qt event loop. The floor
// is the least any waiting code costs: one blocking poll of the silent socket for the same time.
// Each "..._Prozent" is the processor time of the whole process as a share of one core over the
// wait; "Faktor_Http_gegen_QNAM" and "Faktor_Mail_gegen_QNAM" are ours over Qt's client's (a
// comparison, not a floor), "Faktor_Http" ours over the floor. The wait is TEGRION_WARTEN_S
// seconds (default 20).
#include "core/Netzgrenzen.h"
#include "Loopback.h"
#include "net/Http.h"
#include "net/SMTP.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int warteSekunden()
{
    const int s = qEnvironmentVariableIntValue("TEGRION_WARTEN_S");
    return s > 0 ? s : 20;
}

double prozessZeitS()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// A port on 127.0.0.1 that takes connections (the system completes them) and never answers.
struct StillerServer {
    int fd = -1;
    int port = 0;
    StillerServer()
    {
        fd = bench::lauscheAufLoopback(port);
    }
    ~StillerServer() { close(fd); }
};

// The floor: one poll of a silent connection for the whole wait.
double bodenZeit(int port, int ms)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    const double vor = prozessZeitS();
    pollfd p{s, POLLIN, 0};
    poll(&p, 1, ms);
    const double zeit = prozessZeitS() - vor;
    close(s);
    return zeit;
}

// The processor time of arbeit and its share of one core over its wall time, in percent.
template <typename F>
double kernanteil(F&& arbeit)
{
    QElapsedTimer uhr;
    uhr.start();
    const double vor = prozessZeitS();
    arbeit();
    const double cpu = prozessZeitS() - vor;
    return 100.0 * cpu / (double(uhr.elapsed()) / 1000.0);
}

void httpWarten(int port, int ms)
{
    core::netzgrenzen().StilleMs = ms;
    core::netzgrenzen().FristListeMs = ms + 1000;
    net::OpenURL(QStringLiteral("http://127.0.0.1:%1/liste.asc").arg(port), net::ZugangDirekt);
}

void mailWarten(int port, int s)
{
    net::SMTP mail;
    mail.server = QStringLiteral("smtp://127.0.0.1:%1").arg(port);
    mail.klartextErlaubt = true;
    mail.zeitlimitSekunden = s;
    mail.mailfrom = QStringLiteral("a@example.com");
    mail.sendto = QStringLiteral("b@example.com");
    mail.messagesubject = QStringLiteral("Dach");
    mail.messagetext = QStringLiteral("Text");
    mail.Send();
}

void qnamWarten(int port, int ms)
{
    QNetworkAccessManager qnam;
    QNetworkRequest anfrage(QUrl(QStringLiteral("http://127.0.0.1:%1/liste.asc").arg(port)));
    anfrage.setTransferTimeout(ms);
    QNetworkReply* antwort = qnam.get(anfrage);
    QEventLoop schleife;
    QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    if (!antwort->isFinished())
        schleife.exec();
    delete antwort;
}

void leerlauf(int ms)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

void BM_WartenNebeneinander(benchmark::State& st)
{
    StillerServer server;
    const int s = warteSekunden();
    const int ms = s * 1000;
    for (auto _ : st) {
        const double http = kernanteil([&] { httpWarten(server.port, ms); });
        const double mail = kernanteil([&] { mailWarten(server.port, s); });
        const double qnam = kernanteil([&] { qnamWarten(server.port, ms); });
        const double leer = kernanteil([&] { leerlauf(ms); });
        const double boden = 100.0 * bodenZeit(server.port, ms) / s;
        st.counters["Http_Prozent"] = http;
        st.counters["Mail_Prozent"] = mail;
        st.counters["QNAM_Prozent"] = qnam;
        st.counters["Leerlauf_Prozent"] = leer;
        st.counters["Boden_Prozent"] = boden;
        st.counters["Faktor_Http_gegen_QNAM"] = qnam > 0 ? http / qnam : 0.0;
        st.counters["Faktor_Mail_gegen_QNAM"] = qnam > 0 ? mail / qnam : 0.0;
        st.counters["Faktor_Http"] = boden > 0 ? http / boden : 0.0;
    }
}
BENCHMARK(BM_WartenNebeneinander)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The processor time the HTTP client and the mail client take while they wait for a server that
// accepts the connection and then says nothing: a list request on the window's thread (its
// silence limit set to the wait) and a mail send on its own thread (its time limit the same).
// The floor is the least any waiting code costs: one blocking poll of the silent socket for the
// same time. "Kernanteil_Prozent" is the processor time as a share of one core over the wait;
// "Verhaeltnis" our time over the floor's. The wait is TEGRION_WARTEN_S seconds (default 25).
#include "core/Netzgrenzen.h"
#include "net/Http.h"
#include "net/SMTP.h"
#include <QCoreApplication>
#include <QElapsedTimer>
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
    return s > 0 ? s : 25;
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
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 16);
        socklen_t n = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~StillerServer() { close(fd); }
};

void melde(benchmark::State& st, double cpu, double wand, double boden)
{
    st.counters["CPU_s"] = cpu;
    st.counters["Boden_CPU_s"] = boden;
    st.counters["Kernanteil_Prozent"] = 100.0 * cpu / wand;
    st.counters["Verhaeltnis"] = boden > 0 ? cpu / boden : 0.0;
}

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

void BM_HttpWartetAufStillenServer(benchmark::State& st)
{
    StillerServer server;
    const int ms = warteSekunden() * 1000;
    core::netzgrenzen().StilleMs = ms;
    core::netzgrenzen().FristListeMs = ms + 1000;
    for (auto _ : st) {
        QElapsedTimer uhr;
        uhr.start();
        const double vor = prozessZeitS();
        net::OpenURL(QStringLiteral("http://127.0.0.1:%1/liste.asc").arg(server.port), net::ZugangDirekt);
        const double cpu = prozessZeitS() - vor;
        const double wand = double(uhr.elapsed()) / 1000.0;
        melde(st, cpu, wand, bodenZeit(server.port, ms));
    }
}
BENCHMARK(BM_HttpWartetAufStillenServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_MailWartetAufStillenServer(benchmark::State& st)
{
    StillerServer server;
    const int s = warteSekunden();
    for (auto _ : st) {
        net::SMTP mail;
        mail.server = QStringLiteral("smtp://127.0.0.1:%1").arg(server.port);
        mail.klartextErlaubt = true;
        mail.zeitlimitSekunden = s;
        mail.mailfrom = QStringLiteral("a@example.com");
        mail.sendto = QStringLiteral("b@example.com");
        mail.messagesubject = QStringLiteral("Dach");
        mail.messagetext = QStringLiteral("Text");
        QElapsedTimer uhr;
        uhr.start();
        const double vor = prozessZeitS();
        mail.Send();
        const double cpu = prozessZeitS() - vor;
        const double wand = double(uhr.elapsed()) / 1000.0;
        melde(st, cpu, wand, bodenZeit(server.port, s * 1000));
    }
}
BENCHMARK(BM_MailWartetAufStillenServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

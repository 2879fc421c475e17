#pragma once
#include <QtGlobal>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

// An address of 127.0.0.0/8 and a port where a connect never completes: a listener with a queue
// of one, filled by a connection of its own that is never accepted, so the kernel drops every
// further connect's first packet. With the name lookup seam (net::setzeNamensaufloesung) a name
// of such addresses stands for a server that does not answer, and no lookup leaves the machine.
class ToteAdresse {
public:
    ToteAdresse(const char* adresse, quint16 port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        inet_pton(AF_INET, adresse, &a.sin_addr);
        const auto* ziel = reinterpret_cast<const sockaddr*>(&a);
        lauscher_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (lauscher_ < 0 || ::bind(lauscher_, ziel, sizeof a) != 0 || ::listen(lauscher_, 0) != 0)
            return;
        fueller_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fueller_ < 0 || (::connect(fueller_, ziel, sizeof a) != 0 && errno != EINPROGRESS))
            return;
        // The filler's handshake is the kernel's own on loopback; wait for it to be queued.
        pollfd p{fueller_, POLLOUT, 0};
        bereit_ = ::poll(&p, 1, 5000) == 1;
    }
    ~ToteAdresse()
    {
        if (fueller_ >= 0)
            ::close(fueller_);
        if (lauscher_ >= 0)
            ::close(lauscher_);
    }
    ToteAdresse(const ToteAdresse&) = delete;
    ToteAdresse& operator=(const ToteAdresse&) = delete;
    bool bereit() const { return bereit_; }

private:
    int lauscher_ = -1;
    int fueller_ = -1;
    bool bereit_ = false;
};

} // namespace nettest

#pragma once
#include <QString>
#include <cstdint>

namespace net {

// The requests the program makes by itself while it starts (the article and price lists, the
// update page, the version of the component list) share one wait: together they hold the start
// at most zeitMs (the list deadline), and once STOP ended one of them the later ones are not
// tried, so the local copies stay in use. Only the time spent waiting for the server counts,
// not the user's answers to the questions between the requests. Downloads (the update file in
// its own window, with its own cancel button) are no part of it. The connectivity check made in
// the group comes first: where it reached no host its requests are not tried either, and a STOP
// of the check ends the group as a STOP of a request does.
class AbrufGruppe {
public:
    explicit AbrufGruppe(int64_t zeitMs) : zeitMs_(zeitMs) {}

    // The time its requests may still wait, at least 0.
    int64_t restMs() const { return verbrauchtMs_ >= zeitMs_ ? 0 : zeitMs_ - verbrauchtMs_; }
    bool gestoppt() const { return gestoppt_; }
    // The check found the data server, or the hosts that stand for it, not reachable.
    bool unerreichbar() const { return unerreichbar_; }
    void nichtErreichbar() { unerreichbar_ = true; }
    // Why a request of the group is not tried (empty: it may go).
    QString warumNicht() const;
    // A request of the group has ended: its waiting time, and whether STOP ended it.
    void nimmAuf(int64_t dauerMs, bool gestoppt);

private:
    int64_t zeitMs_;
    int64_t verbrauchtMs_ = 0;
    bool gestoppt_ = false;
    bool unerreichbar_ = false;
};

// While it lives, every list request of this thread belongs to the group (net::state().abrufGruppe);
// the one before comes back at its end.
class InAbrufGruppe {
public:
    explicit InAbrufGruppe(AbrufGruppe& g);
    ~InAbrufGruppe();
    InAbrufGruppe(const InAbrufGruppe&) = delete;
    InAbrufGruppe& operator=(const InAbrufGruppe&) = delete;

private:
    AbrufGruppe* vorher_;
};

} // namespace net

#include "NetState.h"

namespace net {

State& state()
{
    static State s;
    return s;
}

Dienste& dienste()
{
    static Dienste d;
    return d;
}

void resetState()
{
    state() = State{};
    dienste() = Dienste{};
}

QString serverAdresse(const QString& pfad)
{
    return state().WebPfad + QLatin1Char('/') + state().WebFolder + QLatin1Char('/') + pfad;
}

void netzProt(const QString&) {}

} // namespace net

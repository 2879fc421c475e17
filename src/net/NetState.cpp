#include "NetState.h"
#include "core/Modulzustand.h"

namespace net {

State& state() { return core::modulzustand<State>(); }

Dienste& dienste() { return core::modulzustand<Dienste>(); }

void resetState()
{
    state() = State{};
    dienste() = Dienste{};
}

QString serverBasis()
{
    QString basis = state().WebPfad;
    while (basis.endsWith(QLatin1Char('/')))
        basis.chop(1);
    return basis;
}

QString serverAdresse(const QString& pfad)
{
    return serverBasis() + QLatin1Char('/') + state().WebFolder + QLatin1Char('/') + pfad;
}

void netzProt(const QString&) {}

} // namespace net

#include "NetState.h"
#include "core/Benutzer.h"

namespace net {

State& state()
{
    static State s;
    return s;
}

namespace {

// The user's level and name are the settings' unless the program or a test installs others.
Dienste standardDienste()
{
    Dienste d;
    d.benutzerStatus = [] { return static_cast<int>(core::benutzer().Benutzerstatus); };
    d.benutzerName = [] { return core::benutzer().BenutzerName; };
    return d;
}

} // namespace

Dienste& dienste()
{
    static Dienste d = standardDienste();
    return d;
}

void resetState()
{
    state() = State{};
    dienste() = standardDienste();
}

QString serverAdresse(const QString& pfad)
{
    return state().WebPfad + QLatin1Char('/') + state().WebFolder + QLatin1Char('/') + pfad;
}

void netzProt(const QString&) {}

} // namespace net

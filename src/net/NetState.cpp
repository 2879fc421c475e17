#include "NetState.h"
#include "core/Modulzustand.h"
#include <QRegularExpression>

namespace net {

State& state() { return core::modulzustand<State>(); }

Dienste& dienste() { return core::modulzustand<Dienste>(); }

void resetState()
{
    state() = State{};
    dienste() = Dienste{};
}

QString mitHttpSchema(const QString& adresse)
{
    // Only an address without a scheme of its own: "http://" in front of "ftp://host/…" would
    // send a name lookup for "ftp". A scheme written with one slash ("ftp:/host", "http:/host")
    // names one too, and is refused by the request as it stands; a host with a port
    // ("daten.example:8080/…") has a digit after its colon, never a slash.
    static const QRegularExpression mitSchema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:/"));
    if (mitSchema.match(adresse).hasMatch())
        return adresse;
    return QStringLiteral("http://") + adresse;
}

QString serverBasis()
{
    // An empty WebPfad asks no server.
    QString basis = state().WebPfad.isEmpty() ? QString() : mitHttpSchema(state().WebPfad);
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

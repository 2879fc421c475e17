#pragma once
#include "core/Hilfen.h"
#include <QHostAddress>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace net {

// The product folder on the data server when nothing else is set.
inline const QString StandardWebFolder = QStringLiteral("ruruzurarozi");
// The data server's base address has no built-in value: while it is empty no server is asked.
inline const QString StandardWebPfad;

// One top-level window of the program as the window search sees it.
struct FensterEintrag {
    quintptr handle = 0;   // never 0 for a real window
    QString titel;         // the window title
    QString klasse;        // the widget's class name
    qint64 thread = 0;     // the thread that owns the window
    qint64 prozess = 0;    // the process that owns the window
};

// What the exchange needs of other folders and of the window side; an empty entry means "not
// there" (see each entry).
struct Dienste {
    // The program's own top-level windows in their order, hidden ones included. Empty: none.
    std::function<std::vector<FensterEintrag>()> fensterListe;
    // The download window "Internet-Download" over downloadliste(), modal. Empty: no window.
    std::function<void()> zeigDownloader;
    // Reloads the component library and the toolbox, which clears the desk: a changed roof is
    // saved first. False when nothing was reloaded, the roof's save having failed or been
    // stopped and the planner keeping its changes. Empty: nothing.
    std::function<bool()> performLoading;
    // Saves and reloads the current roof (Combo2Click of the roof switch). Empty: nothing.
    std::function<void()> Combo2Click;
    // The running program's version. Empty: the program's own (core programmVersion).
    std::function<ProgrammVersion()> laufendeVersion;
};

class AbrufGruppe;

// The data server's addresses as the last connectivity check met them: the host and port every
// request reads from WebPfad, the address that answered first, then the name's others in their
// order. Empty when the check reached no address of it.
struct Antwortadressen {
    QString host;
    int port = 0;
    QList<QHostAddress> adressen;
};

struct State {
    // The data server's base address (scheme and host) and the product folder on it; every server
    // file is the address without a "/" at its end + "/" + WebFolder + "/" + its path.
    QString WebPfad = StandardWebPfad;
    QString WebFolder = StandardWebFolder;
    // -1 (True) when the start-up's connectivity check reached a host, else 0.
    int16_t InternetAn = 0;
    // The user has been told of a refused answer to a request the program made by itself
    // (meldeAbweisungEinmal): later ones go to the protocol only.
    bool AbweisungGemeldet = false;
    // Test seam: requests through the system's proxy tunnel with CONNECT for http too, as they
    // do for https.
    bool ProxyTunnel = false;
    // Test seam: a file of certificates that https requests trust instead of the system's (a
    // loopback server's own certificate); empty: the system's.
    QString CaDatei;
    // The group the list requests made now belong to (the start-up's own, see AbrufGruppe.h);
    // none: each request has its own limits alone.
    AbrufGruppe* abrufGruppe = nullptr;
    // Set by each connectivity check; requests to that host and port try these addresses in this
    // order (the one that answered first), in place of the name lookup's.
    Antwortadressen erreicht;
};

State& state();
// The one reading of an address without a scheme, for every request: "http://" goes in front of
// an address that names no scheme of its own ("daten.example/tegrion"); one with a scheme, also
// one written with a single slash ("ftp:/host"), stays as it is (and is refused by the request
// unless it begins with http:// or https://, see leseAnfrageziel).
QString mitHttpSchema(const QString& adresse);
// The data server's base address: WebPfad read by mitHttpSchema, without the "/" it may end
// with, so that it and the folder are joined with exactly one. Empty when WebPfad is.
QString serverBasis();
// The address of a file below the product folder: serverBasis() + "/" + WebFolder + "/" + pfad,
// the texts as they stand.
QString serverAdresse(const QString& pfad);
Dienste& dienste();
// Back to the values at program start and no services (tests).
void resetState();

// The trace hook of the internet routines: their "F:" texts end here and are discarded.
void netzProt(const QString& text);

} // namespace net

#pragma once
#include <QHostAddress>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// libcurl's parsed address (CURLU), kept opaque here.
struct Curl_URL;

namespace net {

// Where a request goes: its address read once, by libcurl's own parser with the options curl's
// requests use. The request hands curl this reading itself (not the text to read again), and the
// connectivity check probes the host and port it names, so the two never mean different servers.
struct Anfrageziel {
    QString fehler;   // why no request may go there, in German; empty: it may
    QString schema;   // the scheme as written, in lower case ("http", "ftp", ...); empty: none
    QString host;     // the host curl connects to: a name, or an address (IPv6 without brackets)
    int port = 0;     // the port named, or the scheme's own (80, 443)
    std::shared_ptr<Curl_URL> teile;   // curl's reading, for the transfer; empty when refused
    bool gueltig() const { return fehler.isEmpty(); }
    // "host:port", an IPv6 address in brackets ("[::1]:8080").
    QString hostUndPort() const;
};

// The one reading of an address, before any name lookup or connection. Refused, with the reason
// every request gives: a data server's address while no data server is set (WebPfad empty: "es
// ist keine Adresse des Datenservers eingetragen …"), no scheme, a scheme other than http or https, a scheme written with one
// slash ("http:/host", "ftp:/host", "file:/etc": curl itself would take what follows for the
// host, and "http://" put in front would send a lookup of "http", "ftp" or "file"), http, https,
// ftp, ftps or file without its colon ("ftp//host", read as the host "ftp" once "http://" is put
// in front), an address of the data server whose WebPfad holds "?" or "#" (every request would
// go to its query or fragment), and an address curl's parser refuses ("die Adresse des Servers
// ist ungültig").
Anfrageziel leseAnfrageziel(const QString& url);

// The addresses curl connects to for host without asking the name server: an address as it
// stands, and for "localhost" and every name ending in ".localhost" curl's own answer (127.0.0.1,
// then ::1). Nothing for any other name.
std::optional<QList<QHostAddress>> eigeneAdressen(const QString& host);

// Test seam: the name lookup of every request and of the connectivity check (the system's
// otherwise): the addresses of a name in the order they are tried. Asked only for a name
// eigeneAdressen does not answer. Empty: the system's.
void setzeNamensaufloesung(std::function<QList<QHostAddress>(const QString& name)> aufloesung);
// The seam's answer for a name; nothing when no seam is set.
std::optional<QList<QHostAddress>> testAufloesung(const QString& name);

// Test seam: told of each transfer handed to curl, with the reading it was handed (so a test
// sees which host curl may look up and connect to); a request refused before it goes out tells
// nothing. Empty: nothing is told.
void setzeUebergabeMelder(std::function<void(const Anfrageziel&)> melder);
// Tells the seam above of a transfer handed to curl (the request's own use).
void meldeUebergabe(const Anfrageziel& ziel);

} // namespace net

#pragma once
#include <QString>
#include <functional>
#include <memory>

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
// every request gives: no scheme, a scheme other than http or https, a scheme written with one
// slash ("http:/host", "ftp:/host", "file:/etc": curl itself would take what follows for the
// host, and "http://" put in front would send a lookup of "http", "ftp" or "file"), and an
// address curl's parser refuses ("die Adresse des Servers ist ungültig").
Anfrageziel leseAnfrageziel(const QString& url);

// Test seam: told of each transfer handed to curl, with the reading it was handed (so a test
// sees which host curl may look up and connect to); a request refused before it goes out tells
// nothing. Empty: nothing is told.
void setzeUebergabeMelder(std::function<void(const Anfrageziel&)> melder);
// Tells the seam above of a transfer handed to curl (the request's own use).
void meldeUebergabe(const Anfrageziel& ziel);

} // namespace net

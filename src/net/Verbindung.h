#pragma once
#include "Anfrageziel.h"
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace net {

// What a probe of one address gives back, in the fields of an echo reply.
struct EchoAntwort {
    uint32_t Address = 0;        // the address as inet_addr gives it (network byte order)
    int32_t Status = 0;
    uint32_t RoundTripTime = 0;  // milliseconds
    uint16_t DataSize = 0;
    uint32_t DataPointer = 0;
    QByteArray Data;             // the data that came back
};

// Status codes of a probe (those of an ICMP echo, whose meaning the callers know).
namespace pingStatus {
constexpr int32_t Erfolg = 0;
constexpr int32_t NetzUnerreichbar = 11002;
constexpr int32_t HostUnerreichbar = 11003;
constexpr int32_t PortUnerreichbar = 11005;
constexpr int32_t Zeitueberschreitung = 11010;
constexpr int32_t AllgemeinerFehler = 11050;
constexpr int32_t KeineAdresse = -1;
} // namespace pingStatus

// The code in decimal, "   [ ", its name and " ]".
QString pingStatusText(int32_t status);

// Probes "a.b.c.d" or "a.b.c.d:port" (port 80 when none is given) by a TCP connect that may take
// 500 ms: 0 connected, 11010 no answer in time, 11005 refused, 11002/11003 net or host
// unreachable, 11050 any other failure, also when no socket could be made. -1 for a text that
// is no dotted IPv4 address with an optional port; no socket is opened then.
int32_t pingAdresse(const QString& adresse, const QString& daten, EchoAntwort& antwort);

// Probes one address and fills the texts 0 to 5 (status text, address, time, size, data,
// pointer); returns the status.
int16_t TestAdress(const QString& adresse, std::vector<QString>& texte);

// The address a host setting stands for: the setting itself, or when it is empty the data
// server's host and port exactly as every request reads WebPfad (leseAnfrageziel: 80 or 443 by
// its scheme when it names no port), as "host:port" ("[::1]:8080" for an IPv6 address, a name
// as it stands). Nothing when WebPfad is empty, or when no request may go there (grund, when
// given, gets the reason every request gives; nothing probes it then).
std::optional<QString> probeAdresse(const QString& einstellung, QString* grund = nullptr);

// Up to three passes over host A and host B, each with its protocol line ("A ok" or
// "checkinternet A nix", the same for B), until one answers; the last status. A setting is
// probed as written (pingAdresse); an empty one probes the data server's host and port
// (probeAdresse): an address as it stands, IPv6 too, without a name lookup, a name looked up and
// each of its addresses tried in turn until one answers. A host for which no address can be
// found, or that no request may ask, counts as 11050, never as reachable.
int16_t checkInternetAn();
// True when checkInternetAn gives 0; the same value goes into InternetAn.
bool JetztInternetAn();

// Deletes the file when it is there; a failure goes only to the trace hook.
void LDatei(const QString& pfad);

// Test seam: the probe's time-out in milliseconds (500).
void setzeProbeZeitlimit(int ms);

} // namespace net

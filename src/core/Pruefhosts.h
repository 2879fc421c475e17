#pragma once
#include <QString>

namespace core {

// The two hosts of the connectivity check as "a.b.c.d:port" (settings "PingHostA" and
// "PingHostB" of tegrion4.ini, written only when set); empty stands for the data server's
// own host. Reset with the settings.
struct Pruefhosts {
    QString PingHostA;
    QString PingHostB;
};

Pruefhosts& pruefhosts();

} // namespace core

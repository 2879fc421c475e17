#pragma once
// The hostile answers to a list request that the HTTP client takes whole, since nothing in them
// breaks its limits, but that are no list: an HTML error page sent with status 200, the list
// with a NUL byte in it, and the list cut short by a Content-Length smaller than the list. Every
// reader of a server's list must refuse them by their content and keep what it had. A test
// serves each at its list's address and gives the reason itself, since each list says it in
// its own words.
#include "HttpTestServer.h"
#include <QList>

namespace testsupport {

struct FeindlicheListe {
    const char* name;
    HttpTestServer::Antwort antwort;
};

// liste: a good list of the kind asked for; schnitt: where its Content-Length ends it.
inline QList<FeindlicheListe> feindlicheListen(const QByteArray& liste, qint64 schnitt)
{
    HttpTestServer::Antwort html;
    html.inhaltsTyp = "text/html; charset=iso-8859-1";
    html.body = "<!DOCTYPE html>\r\n<html><head><title>Wartung</title></head><body>\r\n<p>" + QByteArray(150, '-') +
                "</p>\r\n</body></html>\r\n";
    HttpTestServer::Antwort nul;
    nul.inhaltsTyp = "text/plain";
    nul.body = liste;
    const qsizetype zweite = liste.indexOf("\r\n") + 2;
    nul.body.insert(zweite + 2, '\0');
    HttpTestServer::Antwort abgeschnitten;
    abgeschnitten.inhaltsTyp = "text/plain";
    abgeschnitten.body = liste;
    abgeschnitten.angegebeneLaenge = schnitt;
    return {
        {"HTML-Seite mit 200", html},
        {"Nullbyte", nul},
        {"Content-Length zu kurz", abgeschnitten},
    };
}

} // namespace testsupport

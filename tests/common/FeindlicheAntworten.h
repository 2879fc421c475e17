#pragma once
// The hostile answers a data server may give to a list request, which every list request must
// refuse within its limits: an endless body, one that trickles a byte at a time, a redirect
// loop, a list of 20 MB (with and without its length), a picture in place of a list, a head
// without a length and then the end, a chunk size beyond 64 bits, one endless chunk, gzip and
// deflate bombs, a body shorter than its Content-Length, redirects to file: and data:, heads two
// readers could read differently (a blank before the colon of Content-Length or
// Transfer-Encoding with half the body, two Content-Length), a cut gzip stream with a matching
// length and a head that trickles line by line. A test serves them, runs one request each with
// runFeindlich and checks what the program made of it.
#include "HttpTestServer.h"
#include "TestSupport.h"
#include "core/Netzgrenzen.h"
#include "platform/Clock.h"
#include <QList>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace testsupport {

struct FeindlicheAntwort {
    const char* name;
    QByteArray pfad;                  // below the folder given to serviereFeindlicheAntworten
    HttpTestServer::Antwort antwort;  // served there (a test may serve it at its own path too)
    bool tropft;                      // the test's clock must run while it waits
    QString grund;                    // the reason of the refusal, with setzeKleineGrenzen's limits
};

// Small limits, so the hostile answers end fast: 256 KB a list, 1 s a request (by the program's
// tick count), 3 redirects.
inline void setzeKleineGrenzen()
{
    core::Netzgrenzen& g = core::netzgrenzen();
    g.MaxListeBytes = 256 * 1024;
    g.FristListeMs = 1000;
    g.MaxUmleitungen = 3;
}

// A compressed answer of 16 MB of zeros in 16 KB ("gzip" or "deflate", as the Content-Encoding
// names it): small on the wire, far over a list's limit once decoded.
inline HttpTestServer::Antwort bombe(const QByteArray& kodierung)
{
    // qCompress gives a 4-byte length, then a zlib stream (what "deflate" means in HTTP).
    const QByteArray zlib = qCompress(QByteArray(16 * 1024 * 1024, '\0'), 9).mid(4);
    HttpTestServer::Antwort a;
    a.inhaltsTyp = "text/plain";
    a.kodierung = kodierung;
    if (kodierung == "deflate") {
        a.body = zlib;
    } else {
        // gzip: its head, the raw deflate data (the zlib stream without its 2-byte head and 4-byte
        // sum), a check sum and the length; the bomb is refused long before the check sum.
        a.body = QByteArray::fromHex("1f8b0800000000000003") + zlib.mid(2, zlib.size() - 6) +
                 QByteArray(4, '\0') + QByteArray::fromHex("00000001");
    }
    return a;
}

inline QList<FeindlicheAntwort> serviereFeindlicheAntworten(HttpTestServer& server, const QByteArray& ordner)
{
    HttpTestServer::Antwort endlos;
    endlos.endlos = true;
    endlos.inhaltsTyp = "text/plain";
    HttpTestServer::Antwort tropfen;
    tropfen.endlos = true;
    tropfen.stueck = 1;
    tropfen.wartenZwischen = true;
    // The loop numbers its hops (schleife.asc → ?1 → ?2 … → ?9, which points to itself), so a test
    // sees how far a client followed it, whatever the network layer may have sent twice.
    HttpTestServer::Antwort schleife;
    schleife.status = 302;
    schleife.umleitung = ordner + "/schleife.asc?1";
    for (int i = 1; i <= 9; ++i) {
        HttpTestServer::Antwort hop = schleife;
        hop.umleitung = ordner + "/schleife.asc?" + QByteArray::number(std::min(i + 1, 9));
        server.setze(ordner + "/schleife.asc?" + QByteArray::number(i), hop);
    }
    HttpTestServer::Antwort gross;
    gross.erzeugt = 20 * 1024 * 1024;
    HttpTestServer::Antwort grossOhneLaenge = gross;
    grossOhneLaenge.mitLaenge = false;
    HttpTestServer::Antwort bild;
    bild.inhaltsTyp = "image/png";
    bild.body = "\x89PNG\r\n\x1a\n" + QByteArray(300, '\0');
    // A head that announces neither a length nor chunks, and then the end.
    HttpTestServer::Antwort ohneLaengeLeer;
    ohneLaengeLeer.kopfRoh = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
    const QByteArray chunkKopf = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";
    HttpTestServer::Antwort chunk65;
    chunk65.kopfRoh = chunkKopf + "1FFFFFFFFFFFFFFFF\r\nabc";
    // One chunk as large as a 64-bit length allows, its bytes coming without end.
    HttpTestServer::Antwort riesenChunk;
    riesenChunk.kopfRoh = chunkKopf + "7FFFFFFFFFFFFFFF\r\n";
    riesenChunk.endlos = true;
    HttpTestServer::Antwort kurz;
    kurz.body = QByteArray(5000, 'k');
    kurz.abbrechenNach = 3000;
    kurz.inhaltsTyp = "text/plain";
    HttpTestServer::Antwort aufDatei;
    aufDatei.status = 302;
    aufDatei.umleitung = "file:///etc/passwd";
    HttpTestServer::Antwort aufDaten = aufDatei;
    aufDaten.umleitung = "data:text/plain,Artikel";
    // Heads that the client and libcurl once read differently, each with half the body.
    const QByteArray haelfte = QByteArray(2500, 'h');
    HttpTestServer::Antwort laengeMitBlank;
    laengeMitBlank.kopfRoh = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length : 5000\r\n\r\n" + haelfte;
    HttpTestServer::Antwort chunkedMitBlank;
    chunkedMitBlank.kopfRoh = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding : chunked\r\n\r\n" + haelfte;
    HttpTestServer::Antwort zweiLaengen;
    zweiLaengen.kopfRoh = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5000\r\nContent-Length: 2500\r\n\r\n" +
                          haelfte;
    HttpTestServer::Antwort laengeDannNull;
    laengeDannNull.kopfRoh = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5000\r\nContent-Length: 0\r\n\r\n";
    // A gzip stream cut in the middle, its Content-Length the bytes that are sent.
    HttpTestServer::Antwort gzipKurz = bombe("gzip");
    gzipKurz.body = gzipKurz.body.left(gzipKurz.body.size() / 2);
    // A head whose lines come one at a time, each after the test's release.
    HttpTestServer::Antwort kopfTropft;
    kopfTropft.kopfRoh = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 200; ++i)
        kopfTropft.kopfRoh += "X-Zeile-" + QByteArray::number(i) + ": tropft\r\n";
    kopfTropft.kopfRoh += "Content-Length: 3\r\n\r\nabc";
    kopfTropft.kopfTropft = true;
    const QString zuGross = QStringLiteral("sie ist größer als 256 KB");
    const QString komprimiert = QStringLiteral("sie ist komprimiert („gzip“), doch es wurde nichts Komprimiertes erbeten");
    const QList<FeindlicheAntwort> faelle = {
        {"endlos", "/endlos.asc", endlos, false, zuGross},
        {"tropfend", "/tropfen.asc", tropfen, true, QStringLiteral("sie kam nicht innerhalb von 1 Sekunde vollständig an")},
        {"Weiterleitungsschleife", "/schleife.asc", schleife, false, QStringLiteral("mehr als 3 Weiterleitungen")},
        {"20 MB", "/gross.asc", gross, false, zuGross},
        {"20 MB ohne Länge", "/gross-ohne-laenge.asc", grossOhneLaenge, false, zuGross},
        {"Bild statt Liste", "/bild.asc", bild, false,
         QStringLiteral("ihr Inhaltstyp „image/png“ passt nicht zu einer Textliste")},
        {"Kopf ohne Länge, dann Ende", "/ohne-laenge-leer.asc", ohneLaengeLeer, false,
         QStringLiteral("der Server hat ihre Länge nicht angegeben")},
        {"Stückgröße über 64 Bit", "/chunk65.asc", chunk65, false,
         QStringLiteral("ihre Stücke sind fehlerhaft oder brechen vor dem letzten ab")},
        {"ein Stück von 0x7FFFFFFFFFFFFFFF Bytes", "/riesenchunk.asc", riesenChunk, false, zuGross},
        {"gzip-Bombe", "/gzip.asc", bombe("gzip"), false, komprimiert},
        {"deflate-Bombe", "/deflate.asc", bombe("deflate"), false,
         QStringLiteral("sie ist komprimiert („deflate“), doch es wurde nichts Komprimiertes erbeten")},
        {"Content-Length größer als der Inhalt", "/kurz.asc", kurz, false,
         QStringLiteral("sie ist kürzer als die angekündigten 5.000 Bytes")},
        {"Weiterleitung auf file:", "/auf-datei.asc", aufDatei, false,
         QStringLiteral("eine Weiterleitung auf eine Adresse mit „file:“ statt http oder https")},
        {"Weiterleitung auf data:", "/auf-daten.asc", aufDaten, false,
         QStringLiteral("eine Weiterleitung auf eine Adresse mit „data:“ statt http oder https")},
        {"Content-Length mit Blank, halber Inhalt", "/laenge-blank.asc", laengeMitBlank, false,
         QStringLiteral("ihr Kopf enthält den Feldnamen „Content-Length “, der nicht eindeutig zu lesen ist")},
        {"Transfer-Encoding mit Blank, halber Inhalt roh", "/chunked-blank.asc", chunkedMitBlank, false,
         QStringLiteral("ihr Kopf enthält den Feldnamen „Transfer-Encoding “, der nicht eindeutig zu lesen ist")},
        {"zwei verschiedene Content-Length", "/zwei-laengen.asc", zweiLaengen, false,
         QStringLiteral("ihr Kopf nennt die Länge mehr als einmal")},
        {"Content-Length N, dann 0, ohne Inhalt", "/laenge-null.asc", laengeDannNull, false,
         QStringLiteral("ihr Kopf nennt die Länge mehr als einmal")},
        {"gzip abgeschnitten, Länge passend", "/gzip-kurz.asc", gzipKurz, false, komprimiert},
        {"Kopf tropft Zeile für Zeile", "/kopf-tropft.asc", kopfTropft, true,
         QStringLiteral("sie kam nicht innerhalb von 1 Sekunde vollständig an")},
    };
    for (const FeindlicheAntwort& f : faelle)
        server.setze(ordner + f.pfad, f.antwort);
    return faelle;
}

// What one request against a hostile answer took: whether it overran its deadline on the
// program's clock (told by the turns of the event loop, never by a measured time), the most heap
// it held above the start, sampled after every piece the server sent, and the turns of the
// window's event loop for the body's bytes the server sent meanwhile.
struct FeindlicherLauf {
    // The request had not ended RundenNachFrist turns of the event loop after the test's clock
    // reached its deadline (a request that looks at its deadline ends within a few).
    bool fristVerpasst = false;
    qint64 spitzeBytes = 0;
    int64_t runden = 0;
    qint64 gesendet = 0;
    // The window kept turning: at least one turn, and one more for each MB that came.
    bool fensterDrehtSich() const { return runden >= 1 + gesendet / (1024 * 1024); }
    static constexpr int64_t RundenNachFrist = 200;
};

// Runs anfrage under a manual clock. For a trickling answer the clock runs on by a tenth of the
// deadline (a list's unless frist is given) for each piece (a byte, a line of the head) the
// server sent after a release, up to the deadline and no further. A request still running
// FeindlicherLauf::RundenNachFrist turns later has overrun it (fristVerpasst): the server then
// gets no more releases and the clock moves on by the deadline every as many turns, so that the
// request's other limits end it and the test fails instead of hanging.
inline FeindlicherLauf runFeindlich(HttpTestServer& server, bool tropft, const std::function<void()>& anfrage,
                                    int64_t frist = -1)
{
    platform::ManualClock uhr;
    const int64_t start = uhr.now();
    if (frist < 0)
        frist = core::netzgrenzen().FristListeMs;
    const qint64 basis = belegterSpeicher();
    // Shared with the server's thread, which may still send a piece after the request ended.
    const auto spitze = std::make_shared<std::atomic<qint64>>(basis);
    server.setzeBeobachter([spitze] {
        const qint64 jetzt = belegterSpeicher();
        qint64 alt = spitze->load();
        while (jetzt > alt && !spitze->compare_exchange_weak(alt, jetzt)) {
        }
    });
    FeindlicherLauf l;
    // A timer without interval runs once in every turn of the event loop.
    int64_t runden = 0;
    // The turn in which the clock reached the deadline (-1: not yet), moved on at each overrun.
    int64_t fristRunde = -1;
    QTimer treiber;
    treiber.setInterval(1);
    qint64 stuecke = server.stueckeNachFreigabe();
    QObject::connect(&treiber, &QTimer::timeout, [&] {
        if (l.fristVerpasst)
            return;
        // The clock moves only once the piece released before lies in the socket.
        if (server.stueckeNachFreigabe() > stuecke) {
            stuecke = server.stueckeNachFreigabe();
            if (uhr.now() - start < frist) {
                uhr.advance(std::max<int64_t>(frist / 10, 1));
                if (uhr.now() - start >= frist)
                    fristRunde = runden;
            }
        }
        server.weiter();
    });
    if (tropft)
        treiber.start();
    // The bytes counted as sent are those that came: with the system's send buffer the server ran
    // megabytes ahead of a client that a busy machine held back.
    server.setzeSendepuffer(64 * 1024);
    QTimer fenster;
    fenster.setInterval(0);
    QObject::connect(&fenster, &QTimer::timeout, [&] {
        ++runden;
        if (fristRunde >= 0 && runden - fristRunde >= FeindlicherLauf::RundenNachFrist) {
            l.fristVerpasst = true;
            fristRunde = runden;
            uhr.advance(frist);
        }
    });
    const qint64 gesendetVorher = server.gesendet();
    fenster.start();
    anfrage();
    fenster.stop();
    treiber.stop();
    server.verwirfFreigaben();
    server.setzeBeobachter({});
    server.setzeSendepuffer(0);
    l.spitzeBytes = std::max(spitze->load(), belegterSpeicher()) - basis;
    l.runden = runden;
    l.gesendet = server.gesendet() - gesendetVorher;
    return l;
}

} // namespace testsupport

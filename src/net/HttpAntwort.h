#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// What makes an HTTP answer one the program may take, as a pure decision over what came over
// the wire: the lines of its head and what libcurl, which moves the bytes and reads the framing,
// reported. The client decides with it, and the fuzz target feeds it raw answers.
namespace net {

// The most bytes one head may hold (status line and fields).
constexpr qsizetype MaxKopfBytes = 64 * 1024;

// One head as read: its framing fields, or the reason it is refused.
struct KopfUrteil {
    QString grund;         // empty: the head reads one way only
    bool chunked = false;  // "Transfer-Encoding: chunked"
    qint64 laenge = -1;    // its Content-Length (-1: none)
};

// A head (the status line first, then the field lines, each without its line end; the empty
// line that ends it not included) that two readers could read differently is refused: a line
// folded onto the one before, a field without a name or whose name holds a blank or any
// character outside the token characters, a line holding CR, LF or NUL, Content-Length more
// than once (even with equal values) or other than plain digits, Transfer-Encoding more than
// once or other than exactly "chunked", both a length and chunks, and a Content-Encoding
// other than identity (nothing is asked compressed: the end of a compressed body is not the
// end of its stream).
KopfUrteil pruefeKopf(const QList<QByteArray>& zeilen);

// What libcurl reported at the end of the transfer of the final answer.
struct CurlEnde {
    int ergebnis = 0;        // its CURLcode (0: no error)
    qint64 laenge = -1;      // the Content-Length it read (-1: none)
    qint64 empfangen = 0;    // the body's bytes it handed over
};

// Whether the body of an answer with that head is complete: empty, or the reason it is refused.
// Complete is a chunked body that libcurl read to its last chunk, or a body whose bytes equal
// the one length both readers read; a body without a length is never complete.
QString pruefeEnde(const KopfUrteil& kopf, const CurlEnde& ende);

// A length as the messages say it ("5.000 Bytes", "256 KB", "4 MB").
QString groessenText(qint64 n);

} // namespace net

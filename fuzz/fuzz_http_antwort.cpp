// Feeds raw answers of a data server through the client's decision of what is complete
// (net::pruefeKopf, net::pruefeEnde): the input is the head as it came over the wire, the body,
// and what libcurl reported at the end (its result, the length it read), parts separated by
// 0x1D (fuzz/FuzzDatei.h). A body counts as complete only when nothing could be read two ways
// and its end is proven; the harness checks that with a reading of its own.
#include "FuzzDatei.h"
#include "net/HttpAntwort.h"
#include <cstdint>
#include <cstdlib>

namespace {

// The head's lines up to the empty one, each without its line end.
QList<QByteArray> kopfZeilen(const QByteArray& roh)
{
    QList<QByteArray> zeilen;
    for (QByteArray z : roh.split('\n')) {
        if (z.endsWith('\r'))
            z.chop(1);
        if (z.isEmpty())
            break;
        zeilen.append(z);
    }
    return zeilen;
}

bool istToken(const QByteArray& name)
{
    static const QByteArray trenner = "\"(),/:;<=>?@[\\]{} \t";
    if (name.isEmpty())
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) <= 32 || static_cast<unsigned char>(c) >= 127 || trenner.contains(c))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> teile = fuzzTeile(bytes, 3);
    const QList<QByteArray> zeilen = kopfZeilen(teile[0]);
    const QByteArray& body = teile[1];
    const QByteArray& bericht = teile[2];
    const net::KopfUrteil kopf = net::pruefeKopf(zeilen);

    // What libcurl reported: its result (0 mostly), and the length it read: the head's own, or
    // another one (a reader that read the head differently).
    net::CurlEnde ende;
    ende.ergebnis = bericht.isEmpty() || bericht[0] % 4 != 0 ? 0 : static_cast<unsigned char>(bericht[0]) % 100;
    ende.laenge = bericht.size() > 1 && (bericht[1] & 1) ? static_cast<qint64>(static_cast<unsigned char>(bericht[1])) - 2
                                                        : (kopf.chunked ? -1 : kopf.laenge);
    ende.empfangen = body.size();
    const QString grund = net::pruefeEnde(kopf, ende);
    if (!grund.isEmpty())
        return 0;

    // Complete: libcurl reported no error, the head read one way, and the end is proven.
    if (ende.ergebnis != 0 || !kopf.grund.isEmpty())
        std::abort();
    int laengen = 0;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype dp = zeilen[i].indexOf(':');
        if (dp < 0 || !istToken(zeilen[i].left(dp)))
            std::abort();
        const QByteArray name = zeilen[i].left(dp).toLower();
        const QByteArray wert = zeilen[i].mid(dp + 1).trimmed().toLower();
        if (name == "content-length")
            ++laengen;
        if (name == "content-encoding" && wert != "identity")
            std::abort();
        if (name == "transfer-encoding" && wert != "chunked")
            std::abort();
    }
    if (laengen > 1 || (kopf.chunked && laengen > 0))
        std::abort();
    if (kopf.chunked ? ende.laenge >= 0 : (kopf.laenge < 0 || kopf.laenge != ende.laenge || body.size() != kopf.laenge))
        std::abort();
    return 0;
}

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

// A web page is no file (a login page or a portal's notice answered with 200 in place of a
// component, a pool file or the update), whatever its head says: a type field of the head names
// one, or its body begins like an HTML document.

// Whether any of a head's Content-Type fields (each with one or more types separated by commas,
// each type with its parameters after ";") names a web page: text/html or application/xhtml+xml,
// whatever the case of the letters.
bool istWebseitenTyp(const QList<QString>& typFelder);

// Whether a body begins like an HTML document, whatever its first lines: the one rule of what a
// web page looks like to the downloads. The encoding comes from a byte-order mark (UTF-8,
// UTF-16, UTF-32, either byte order) or, without one, from where the first four bytes hold zero
// bytes (UTF-16 or UTF-32 as the XML rules tell them); otherwise the bytes are UTF-8 where they
// read as such, else Windows-1252. Then, skipping white space (blanks, tabs, line breaks, form
// feeds, no-break spaces, U+FEFF), comments "<!-- … -->" and processing instructions such as an
// XML declaration "<?xml … ?>" in any number and order, the first thing is a web page when it is
// "<!DOCTYPE" followed (after any white space, line breaks included) by "html", or "<html", or
// the start tag of another element a page begins with: head, body, script, style, title, meta,
// link, iframe, h1, div, font, table, a, b, br, p (the name ended by white space, ">" or "/").
// Letters in any case. Anything else first (the "'" of a component text, a list's first word, a
// picture's or a program's bytes, an XML document of another kind) is no web page. Fed the
// body's bytes as they come, in pieces of any size; it holds a few bytes at most and decides as
// soon as they tell (a comment is skipped without holding it). At the body's end an undecided
// beginning is no web page.
class WebseitenAnfang {
public:
    enum class Urteil { Offen, Webseite, KeineWebseite };
    Urteil nimm(const char* daten, qsizetype n);
    Urteil urteil() const { return urteil_; }

private:
    void byte(unsigned char b);
    void einzelByte(unsigned char b);
    void zeichen(char32_t c);

    enum class Kodierung { Unbekannt, Einzeln, Utf16Le, Utf16Be, Utf32Le, Utf32Be };
    enum class Ort { Zwischen, Tag, Kommentar, Anweisung, Doctype };
    Kodierung kodierung_ = Kodierung::Unbekannt;
    QByteArray erste_;       // the first bytes (up to four) while the encoding is not yet told
    QByteArray einheit_;     // the bytes of a UTF-16 or UTF-32 character under way
    QByteArray utf8_;        // a UTF-8 sequence under way (single-byte text)
    int utf8Rest_ = 0;       // its continuation bytes still to come
    Ort ort_ = Ort::Zwischen;
    QByteArray name_;        // after "<", or the name after "<!DOCTYPE": its letters so far, small
    int ende_ = 0;           // in a comment the "-" just read (up to 2), in an instruction a "?"
    Urteil urteil_ = Urteil::Offen;
};

// A length as the messages say it ("5.000 Bytes", "256 KB", "4 MB").
QString groessenText(qint64 n);

} // namespace net

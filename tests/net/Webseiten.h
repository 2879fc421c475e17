#pragma once
// The shapes in which a web page comes in place of a file (a portal's login page or a notice
// answered with 200), each of which every download must refuse whatever type its head names,
// and data files of the program's own, which every download must take.
#include "quellordner/Quellordner.h"
#include <QByteArray>
#include <QFile>
#include <QList>

namespace nettest {

struct Koerper {
    const char* name;
    QByteArray bytes;
};

// ASCII text in UTF-16 or UTF-32, without a mark, low byte first or high byte first.
inline QByteArray breitText(const QByteArray& ascii, int breite, bool le)
{
    QByteArray b;
    for (const char c : ascii) {
        QByteArray z(breite, '\0');
        z[le ? 0 : breite - 1] = c;
        b += z;
    }
    return b;
}

inline QList<Koerper> webseitenFormen()
{
    const QByteArray seite = "<html><head><title>Anmeldung</title></head><body>Bitte melden Sie sich an</body></html>\r\n";
    const QByteArray doctype = "<!DOCTYPE html>\r\n" + seite;
    return {
        {"Doctype", doctype},
        {"Kommentar vor dem Doctype", "<!-- Portal 3.2 -->\r\n" + doctype},
        {"zwei Kommentare und Leerzeilen", "<!--a-->\n\n<!-- b - c -- d -->\r\n\r\n" + seite},
        {"XML-Deklaration vor XHTML-Doctype",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>"},
        {"XML-Deklaration vor html", "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"></html>"},
        {"beginnt mit head", "<head><title>Anmeldung</title></head><body>x</body>"},
        {"beginnt mit HEAD und Blank", "<HEAD >\r\n<TITLE>Anmeldung</TITLE></HEAD>"},
        {"beginnt mit script", "<script>location.href='/anmeldung';</script>"},
        {"beginnt mit meta", "<meta charset=\"utf-8\"><title>Anmeldung</title>"},
        {"Doctype mit Zeilenumbruch", "<!DOCTYPE\r\nhtml>\r\n" + seite},
        {"Doctype mit LF, Name gross", "<!doctype\n  HTML>\n" + seite},
        {"geschütztes Leerzeichen (UTF-8) vor dem Doctype", "\xc2\xa0" + doctype},
        {"geschütztes Leerzeichen (Windows-1252) vor dem Doctype", "\xa0\r\n" + doctype},
        {"geschütztes Leerzeichen im Doctype", "<!DOCTYPE\xc2\xa0html>" + seite},
        {"UTF-8-Marke und Kommentar", "\xef\xbb\xbf<!-- x -->\n" + doctype},
        {"nach 3000 Leerzeichen", QByteArray(3000, ' ') + doctype},
        {"UTF-16 LE ohne Marke", breitText("<!DOCTYPE html>\r\n" + seite, 2, true)},
        {"UTF-16 LE ohne Marke, Zeilenumbruch zuerst", breitText("\r\n<html lang=\"de\">", 2, true)},
        {"UTF-16 BE ohne Marke", breitText("<!-- x --><html>", 2, false)},
        {"UTF-16 LE mit Marke", QByteArray("\xff\xfe", 2) + breitText("\r\n<HTML lang=\"de\">", 2, true)},
        {"UTF-32 LE mit Marke", QByteArray("\xff\xfe\0\0", 4) + breitText(doctype, 4, true)},
        {"UTF-32 BE mit Marke", QByteArray("\0\0\xfe\xff", 4) + breitText(seite, 4, false)},
        {"UTF-32 LE ohne Marke", breitText(" <head>", 4, true)},
    };
}

// A file of the shipped component folder (empty when it cannot be read, which the tables'
// users see as a file that did not arrive).
inline QByteArray geliefert(const char* name)
{
    QFile f(testsupport::quellPfad("/data/bauteile/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the server sends for the program's own files: a component text, a mounting template, the
// article list and a picture as shipped, the pool's server list, a price list, a picture's and
// a program's first bytes; and texts that only look like markup at first.
inline QList<Koerper> dateiFormen()
{
    return {
        {"Bauteiltext wie ausgeliefert", geliefert("HakenBiber.bau")},
        {"Montagevorlage wie ausgeliefert", geliefert("default1.mko")},
        {"Artikelliste wie ausgeliefert", geliefert("artikelliste.asc")},
        {"Bild wie ausgeliefert", geliefert("Holz20.jpg")},
        {"Serverliste", "Datum;20240101120000\r\nVersion; 8 \r\nFile;HakenBiber.bau;0;201501011200;250\r\n"},
        {"Preisliste", "' Preisliste der Musterdaten\r\nL1,12.5\r\n"},
        {"Bild", "\xff\xd8\xff\xe0" + QByteArray(1000, 'j')},
        {"Programm", QByteArray("MZ\x90\0\x03\0\0\0", 8) + QByteArray(100, '\0')},
        {"html erst später", "Name; <html>\r\n"},
        {"Kommentar, dann Text", "<!-- Haken -->\r\nName; Haken\r\n"},
        {"XML anderer Art", "<?xml version=\"1.0\"?>\r\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"></kml>"},
        {"SVG-Doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x\"><svg/>"},
        {"Element mit ähnlichem Namen", "<headline>Haken</headline>"},
        {"UTF-16 LE Text", breitText("Name; Haken\r\n", 2, true)},
    };
}

} // namespace nettest

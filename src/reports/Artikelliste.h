#pragma once
#include "Teile.h"
#include "core/Bestellkorrektur.h"
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The article list, the user's price list and the category table that turn bill-of-materials
// positions into orderable articles, and the roof's parts list Teile.txt. The lists come from
// the data server when its address is set and its answer passes, else from the local copies
// in the component folder; the server copy is never written to disk.
namespace reports {

struct Artikel {
    QString BestellNr;   // the key of articles, prices and parts rows (exact comparison)
    QString Kategorie;
    QString Variante;    // the system variants the article serves, as letters
    QString Name;        // "l=<mm>" for a rail's piece length, "stück <n>" for a set
    QString Kurzname;
};

struct PreisEintrag {
    QString BestellNr;
    QString Preis;   // as the file writes it
};

// The answer of one fetch from the data server.
struct Abruf {
    bool beantwortet = false;   // the server answered (a body and a status came back)
    int status = 0;             // the HTTP status of the answer
    QString text;               // the body
};

// What the loaders need from outside the folder; the program fills them at start-up, tests
// with their own. Empty entries: no server (the local copy is used). The user name in the
// price list's address is core::benutzer()'s.
struct ListenDienste {
    std::function<Abruf(const QString& url)> holeText;   // the HTTP client's GET
    std::function<QString()> webPfad;                     // base address, no trailing "/"
    std::function<QString()> webFolder;
};

// The lists, 1-based (element 0 unused), grown by one element per row.
struct Listen {
    std::vector<Artikel> ArtikelListe = std::vector<Artikel>(1);
    int32_t AnzahlArtikel = 0;
    std::vector<PreisEintrag> PreisListe = std::vector<PreisEintrag>(1);
    int32_t AnzahlPreise = 0;
    std::array<QString, 21> Kategorien{};   // 1..20; 16..20 empty
    int32_t AnzahlKategorien = 0;
    // The roof's parts list as the parts form last loaded or saved it.
    std::vector<TeileZeile> TeileListe = std::vector<TeileZeile>(1);
    int32_t AnzahlTeile = 0;
    // The user was told that the server's copy was refused (once per run and list).
    bool ArtikelAbweisungGemeldet = false;
    bool PreisAbweisungGemeldet = false;
    // The user was told that the price list gives no price (once per run).
    bool PreisLeerGemeldet = false;
    // The line of the list last loaded from which on it could not be read: a double quote that
    // opens a field there stays open to the end of the text, or closes only lines later, having
    // taken the rows between into the field. 0: read to its end. The user is told once per run.
    int32_t ArtikelOffenAb = 0;
    int32_t PreiseOffenAb = 0;
    bool ArtikelOffenGemeldet = false;
    bool PreiseOffenGemeldet = false;

    ListenDienste dienste;
};

Listen& listen();
void resetListen();   // tests

void initKategorien();
void LadeArtikelListe();
void LadePreisListe();
// The start-up after a first run has unpacked the data folders: an article list that found
// nothing before is read again from its local copy (the server was asked already at this
// start; a server that did not answer then is not waited for twice).
void LadeArtikelListeWennLeer();

// Whether a text from the server reads as the article list (the price list): empty when it
// does, else the reason in German. It does when it is longer than 100 characters, says nowhere
// "not found" (any case), holds no NUL and no quoted field left open to its end or swallowing
// the rows after its line (see ArtikelOffenAb); its header (the first
// line that is no comment) names the columns BestellNr, Kategorie, Variante and Name (BestellNr
// and Preis); at least one row follows; and every row has the fields of those columns and an
// order number (and a price of digits with at most one decimal point). A cut or foreign text (an
// HTML page, binary data, a last price "3.", a text cut inside a quoted field) is refused, so the
// local copy stays in use.
QString artikelListeFehler(const QString& text);
QString preisListeFehler(const QString& text);

// Whether any entry of the price list gives a price (its leading number). A list without one
// prints no prices rather than 0 in every row.
bool preisListeHatPreise();
// The price of the first price entry with the row's order number, by the leading-number rule;
// 0 when none has it.
float gibPreis(const TeileZeile& zeile);
// The same entry's leading number as the file writes it ("139.00", "199999.99"): the digits the
// price list prints. Empty when no entry has the order number or its price has no number.
QString gibPreisText(const TeileZeile& zeile);
// The name of the first article with the row's order number; empty when none has it.
QString gibArtikelName(const TeileZeile& zeile);

// The server addresses of the two lists; the user name is percent-encoded, so no name can
// address another resource.
QString artikelListeUrl();
QString preisListeUrl();

// The current roof's Teile.txt below the data folder.
QString teileListePfad();
// Replaces TeileListe with the rows of the current roof's file; no file: an empty list.
void LadeTeileListe();
// The rows of the current roof's file marked "korrigiert" or "manuell", with their article
// names; TeileListe stays as it is.
std::vector<core::Bestellkorrektur> korrekturenDerTeileliste();
// Installs it as the mounting run's service, which tells these rows when it deletes the file
// (Teilekorrekturen.cpp: the one file of the lists that reaches into mounting).
void installiereTeilekorrekturen();
// Writes TeileListe atomically to the current roof's file. On failure the old file stays, the
// protocol gets "F:SaveTeileListe <reason>" and the reason is returned; empty on success.
QString SaveTeileListe();
// The file's bytes for rows 1..anzahl (header, five fields a row, CR LF; a field holding a comma
// or beginning with a double quote in quotes); empty with the reason in fehler when a field
// cannot be written so that it reads back.
QByteArray teileListeBytes(const std::vector<TeileZeile>& liste, int32_t anzahl, QString* fehler);

} // namespace reports

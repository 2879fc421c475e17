#include "Artikelliste.h"
#include "core/Benutzer.h"
#include "Leitzahl.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "core/Textraender.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "project/ProjectState.h"
#include <QUrl>
#include <span>

namespace reports {

Listen& listen()
{
    static Listen l;
    return l;
}

void resetListen() { listen() = Listen(); }

void initKategorien()
{
    Listen& l = listen();
    static const char* const codes[] = {"MODULE", "M4",   "HTRA", "HSTO", "HBIB", "HHAK", "VHUT", "VFLK",
                                        "VGEG",   "VHKO", "VKRZ", "VUKL", "VVER", "SONS", "ZBLE"};
    l.Kategorien.fill(QString());
    for (size_t i = 0; i < std::size(codes); ++i)
        l.Kategorien[i + 1] = QString::fromLatin1(codes[i]);
    l.AnzahlKategorien = 20;
}

namespace {

// The fields of one line of the roof's parts file, 1..n (at most ten), as the quote-aware
// splitter gives them.
QStringList felder(const QString& zeile)
{
    FeldListe f;
    const int n = std::min(splitMitQuotes(zeile, f, 10, QStringLiteral(",")), 10);
    QStringList out;
    for (int i = 1; i <= n && i < f.size(); ++i)
        out << f[i];
    return out;
}

// A line of a list text: the line of the file it begins on, its text as a whole (the blanks at
// both ends trimmed, a leading double quote and a closing one taken off: what the messages show
// and the comment rule reads) and its fields.
struct TextZeile {
    int nr = 0;
    QString text;
    QStringList felder;   // at most ten
    // A row whose quoted field carries line ends: the file's line it ends on (0: its own), whether
    // such a field holds a quote that neither opens nor closes it, and the most fields a line it
    // carries holds, counted at its commas.
    int bis = 0;
    bool loseQuote = false;
    int getrageneFelder = 0;
};

// The lines of a list text and, where its text cannot be read on from a line, that line: a
// quote opened there stays open to the end of the text (offenBis 0), or closes only in line
// offenBis, having taken the rows between into one field.
struct Zeilen {
    std::vector<TextZeile> zeilen;
    int offenAb = 0;
    int offenBis = 0;
};

// The line as one text, as the messages show it.
QString zeilenText(QStringView roh)
{
    QStringView v = ohneBlanks(roh);
    if (v.startsWith(QLatin1Char('"'))) {
        v = v.sliced(1);
        if (v.endsWith(QLatin1Char('"')))
            v.chop(1);
        v = ohneBlanks(v);
    }
    return v.toString();
}

// The lines of a list text, at most 1000, comments included, each with its fields: the lists'
// one rule, as CSV readers take it. A line ends at its line end (CR LF, LF or a lone CR) outside
// a quoted field; the line end that ends the text's last line opens no line of its own. Fields
// are cut at commas and trimmed of blanks. A field is quoted only when it begins with a double
// quote: it ends at the quote that is followed by a comma, the line end or the end of the text,
// keeps the commas and line ends inside it, and "" in it is one quote. Any other quote is a
// character: the inch mark of 40" or 1/2" in a name, and a lone quote inside a quoted field. A
// comment (a line beginning with an apostrophe) carries no field: it ends at its line end,
// whatever quotes it holds.
// Reason: a quote anywhere in a line opened a field, so two inch marks in names took the rows
// between them into one field, and every price or article among them was lost without a word;
// cut at CR LF alone, a list saved with LF ends (as every editor here saves it) read as one line.
// A quoted field open to the end of the text leaves that line unread, and everything after it
// (offenAb).
Zeilen zeilen(const QString& text)
{
    Zeilen out;
    const qsizetype L = text.size();
    const auto istEnde = [&text](qsizetype k) { return text[k] == QLatin1Char('\r') || text[k] == QLatin1Char('\n'); };
    // The index after the line end at k (CR LF is one).
    const auto nachEnde = [&text, L](qsizetype k) {
        return text[k] == QLatin1Char('\r') && k + 1 < L && text[k + 1] == QLatin1Char('\n') ? k + 2 : k + 1;
    };
    const auto blanksAb = [&text, L](qsizetype k) {
        while (k < L && text[k] == QLatin1Char(' '))
            ++k;
        return k;
    };
    int nr = 1;   // the file's line at k
    for (qsizetype k = 0; k < L && out.zeilen.size() < 1000;) {
        TextZeile z;
        z.nr = nr;
        const qsizetype anfang = k;
        const qsizetype j = blanksAb(k);
        if (j < L && text[j] == QLatin1Char('\'')) {
            while (k < L && !istEnde(k))
                ++k;
            z.text = zeilenText(QStringView(text).sliced(anfang, k - anfang));
            for (const QString& f : z.text.split(QLatin1Char(',')).mid(0, 10))
                z.felder << ohneBlanks(f);
        } else {
            bool offen = false;
            for (;;) {
                k = blanksAb(k);
                QString feld;
                if (k < L && text[k] == QLatin1Char('"')) {
                    ++k;
                    bool zu = false, lose = false, getragen = false;
                    int kommas = -1;   // the commas of a carried line so far; -1: on the first line
                    while (k < L) {
                        if (text[k] == QLatin1Char('"')) {
                            if (k + 1 < L && text[k + 1] == QLatin1Char('"')) {
                                feld += QLatin1Char('"');
                                k += 2;
                                continue;
                            }
                            const qsizetype n = blanksAb(k + 1);
                            if (n >= L || text[n] == QLatin1Char(',') || istEnde(n)) {
                                k = n;
                                zu = true;
                                break;
                            }
                            lose = true;
                        } else if (istEnde(k)) {
                            if (kommas >= 0)
                                z.getrageneFelder = std::max(z.getrageneFelder, kommas + 1);
                            kommas = 0;
                            getragen = true;
                            const qsizetype e = nachEnde(k);
                            feld += QStringView(text).sliced(k, e - k);
                            k = e;
                            ++nr;
                            continue;
                        } else if (text[k] == QLatin1Char(',') && kommas >= 0) {
                            ++kommas;
                        }
                        feld += text[k];
                        ++k;
                    }
                    if (kommas >= 0)
                        z.getrageneFelder = std::max(z.getrageneFelder, kommas + 1);
                    z.loseQuote = z.loseQuote || (getragen && lose);
                    if (!zu) {
                        offen = true;
                        break;
                    }
                    feld = ohneBlanks(feld);
                } else {
                    const qsizetype a = k;
                    while (k < L && text[k] != QLatin1Char(',') && !istEnde(k))
                        ++k;
                    feld = ohneBlanks(QStringView(text).sliced(a, k - a)).toString();
                }
                if (z.felder.size() < 10)
                    z.felder << feld;
                if (k < L && text[k] == QLatin1Char(',')) {
                    ++k;
                    continue;
                }
                break;
            }
            if (offen) {
                out.offenAb = z.nr;
                break;
            }
            z.bis = nr > z.nr ? nr : 0;
            z.text = zeilenText(QStringView(text).sliced(anfang, k - anfang));
            if (z.text.isEmpty())
                z.felder.clear();
        }
        out.zeilen.push_back(std::move(z));
        if (k < L) {
            k = nachEnde(k);
            ++nr;
        }
    }
    return out;
}

// The columns a server's list must name, as the header writes them.
struct Spalte {
    const char* gross;   // compared with the header's names in upper case
    const char* name;    // as the messages say it
};
constexpr Spalte ArtikelSpalten[] = {{"BESTELLNR", "BestellNr"}, {"KATEGORIE", "Kategorie"}, {"VARIANTE", "Variante"},
                                     {"NAME", "Name"}};
constexpr Spalte PreisSpalten[] = {{"BESTELLNR", "BestellNr"}, {"PREIS", "Preis"}};

// The fields a row needs to reach every column of the list the header names; at least two.
qsizetype benoetigteFelder(const QStringList& kopf, bool artikel)
{
    qsizetype bedarf = 2;
    const auto spalten = artikel ? std::span<const Spalte>(ArtikelSpalten) : std::span<const Spalte>(PreisSpalten);
    for (const Spalte& s : spalten)
        for (qsizetype k = 0; k < kopf.size(); ++k)
            if (kopf[k].toUpper() == QLatin1String(s.gross))
                bedarf = std::max(bedarf, k + 1);
    return bedarf;
}

// The kept lines of a list text, header first: every line but the comments (a line beginning
// with an apostrophe, except the article list's own header line). A row whose quoted field
// carries line ends is read as it stands, unless that field swallowed rows: it holds a lone
// quote, or a line it carries holds the fields of a row. There the list cannot be read on: the
// row and everything after it are left out, as after a quote open to the end (offenAb, offenBis).
Zeilen behalteneZeilen(const QString& text, bool artikel)
{
    static const QString kopfMitApostroph = QStringLiteral("'BestellNr,Kategorie,Variante,Name");
    Zeilen alle = zeilen(text);
    Zeilen out;
    out.offenAb = alle.offenAb;
    qsizetype zeilenFelder = 0;   // the fields of a row, once the header is known
    for (TextZeile& z : alle.zeilen) {
        if (z.text.startsWith(QLatin1Char('\'')) && !(artikel && z.text == kopfMitApostroph))
            continue;
        if (out.zeilen.empty()) {
            if (artikel && z.text.startsWith(QLatin1Char('\''))) {
                z.text.remove(0, 1);
                z.felder.first().remove(0, 1);
            }
            zeilenFelder = benoetigteFelder(z.felder, artikel);
        } else if (z.bis > 0 && (z.loseQuote || z.getrageneFelder >= zeilenFelder)) {
            out.offenAb = z.nr;
            out.offenBis = z.bis;
            break;
        }
        out.zeilen.push_back(std::move(z));
    }
    return out;
}

// A price as the list writes it: digits, at most one decimal point with digits after it.
bool istPreis(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].unicode() >= '0' && s[i].unicode() <= '9')
        ++i;
    if (i == 0)
        return false;
    if (i == s.size())
        return true;
    if (s[i] != QLatin1Char('.') || i + 1 == s.size())
        return false;
    for (++i; i < s.size(); ++i)
        if (s[i].unicode() < '0' || s[i].unicode() > '9')
            return false;
    return true;
}

QString kurz(const QString& s) { return s.size() > 40 ? s.left(40) + QStringLiteral("...") : s; }

// The one test of a server's list text: the length and "NOT FOUND" rule that every answer
// passes, then what makes the text that list (see the header).
QString listenFehler(const QString& text, bool artikel)
{
    if (text.size() <= 100)
        return QStringLiteral("sie hat nur ") + QString::number(text.size()) + QStringLiteral(" Zeichen");
    if (text.toUpper().contains(QLatin1String("NOT FOUND")))
        return QStringLiteral("sie enthält „not found“");
    if (text.contains(QChar(0)))
        return QStringLiteral("sie enthält Nullzeichen (Binärdaten)");
    const Zeilen gelesen = behalteneZeilen(text, artikel);
    // A quote left open (a text cut inside a quoted field among them) or closed only lines later
    // hides the rest of the list.
    if (gelesen.offenAb > 0)
        return QStringLiteral("ein Anführungszeichen in Zeile ") + QString::number(gelesen.offenAb) +
               (gelesen.offenBis > 0 ? QStringLiteral(" wird erst in Zeile ") + QString::number(gelesen.offenBis) +
                                           QStringLiteral(" geschlossen")
                                     : QStringLiteral(" wird bis zum Ende nicht geschlossen"));
    const std::vector<TextZeile>& z = gelesen.zeilen;
    if (z.empty())
        return QStringLiteral("sie hat keine Kopfzeile");
    const QStringList& kopf = z.front().felder;
    QStringList fehlend, doppelt;
    qsizetype bedarf = 0;   // the fields a row needs to reach every column asked for
    qsizetype spalteNr = -1, spaltePreis = -1;
    const auto pruefe = [&](const Spalte& s) {
        const QString name = QStringLiteral("„") + QLatin1String(s.name) + QStringLiteral("“");
        qsizetype k = 0;
        while (k < kopf.size() && kopf[k].toUpper() != QLatin1String(s.gross))
            ++k;
        if (k == kopf.size()) {
            fehlend << name;
            return;
        }
        // The reader fills a field from every column of its name, the last one winning.
        for (qsizetype j = k + 1; j < kopf.size(); ++j)
            if (kopf[j].toUpper() == QLatin1String(s.gross))
                doppelt << name;
        bedarf = std::max(bedarf, k + 1);
        if (qstrcmp(s.gross, "BESTELLNR") == 0)
            spalteNr = k;
        else if (qstrcmp(s.gross, "PREIS") == 0)
            spaltePreis = k;
    };
    if (artikel)
        for (const Spalte& s : ArtikelSpalten)
            pruefe(s);
    else
        for (const Spalte& s : PreisSpalten)
            pruefe(s);
    if (!fehlend.isEmpty())
        return QStringLiteral("ihre Kopfzeile „") + kurz(z.front().text) + QStringLiteral("“ nennt nicht die Spalte") +
               (fehlend.size() > 1 ? QStringLiteral("n ") : QStringLiteral(" ")) + fehlend.join(QStringLiteral(", "));
    if (!doppelt.isEmpty())
        return QStringLiteral("ihre Kopfzeile nennt die Spalte ") + doppelt.first() + QStringLiteral(" mehr als einmal");
    if (z.size() < 2)
        return artikel ? QStringLiteral("sie enthält keinen Artikel") : QStringLiteral("sie enthält keinen Preis");
    for (size_t i = 1; i < z.size(); ++i) {
        const QString zeile = QStringLiteral("Zeile ") + QString::number(z[i].nr);
        if (z[i].text.isEmpty())
            return zeile + QStringLiteral(" ist leer");
        const QStringList& f = z[i].felder;
        if (f.size() < bedarf)
            return zeile + QStringLiteral(" „") + kurz(z[i].text) + QStringLiteral("“ hat ") + QString::number(f.size()) +
                   (f.size() == 1 ? QStringLiteral(" Feld") : QStringLiteral(" Felder")) +
                   QStringLiteral(", die Kopfzeile verlangt ") + QString::number(bedarf);
        if (f[spalteNr].isEmpty())
            return zeile + QStringLiteral(" hat keine Bestellnummer");
        if (spaltePreis >= 0 && !istPreis(f[spaltePreis]))
            return zeile + QStringLiteral(": der Preis „") + kurz(f[spaltePreis]) + QStringLiteral("“ ist keine Zahl");
    }
    return {};
}

struct Art {
    const char* name;       // of the protocol lines
    const char* server;     // text of the accepted server copy
    const char* liste;      // the list as the user's message names it
    bool artikel;           // the article list (its header may be written as a comment)
    QString (*fehler)(const QString&);
    bool Listen::*gemeldet;   // the user was told of a refused server copy in this run
    int32_t Listen::*offenAb;       // where the list could not be read on from (an open quote)
    bool Listen::*offenGemeldet;    // the user was told of that in this run
    const char* offenFolge;         // what it means for the list, the message's second line
};

// The seven steps of a list: the server copy when its address is set and its answer passes,
// else the local copy; the kept lines of the text, header first. A server text that does not
// read as the list is refused with its reason (protocol) and the user is told once per run.
// Where a quoted field stays open to the end of the text or swallows the rows after its line,
// the lines before it are kept, the protocol names the line (and where the field closes) and the
// user is told once per run: the rest of the list is missing.
std::vector<TextZeile> ladeText(const Art& art, const QString& url, const QString& lokal, bool server = true,
                                QString* quelle = nullptr)
{
    Listen& l = listen();
    const QString name = QString::fromLatin1(art.name);
    QString text;
    QString abgewiesen;
    QString gelesenAus;   // the source the messages name
    const QString web = l.dienste.webPfad ? l.dienste.webPfad() : QString();
    if (server && !web.isEmpty() && l.dienste.holeText) {
        schreibProt(QStringLiteral("vor gethtml") + core::benutzer().BenutzerName);
        const Abruf a = l.dienste.holeText(url);
        schreibProt(QStringLiteral("nach gethtml"));
        schreibProt(QStringLiteral("list:") + a.text.left(100));
        // An error page is no list: only a 2xx answer that reads as the list is taken. An empty
        // text is no answer to judge (the client has said why it has none).
        const bool ok2xx = a.beantwortet && a.status >= 200 && a.status < 300;
        if (a.beantwortet && !ok2xx)
            schreibProt(name + QStringLiteral(" HTTP ") + QString::number(a.status));
        if (ok2xx && !a.text.isEmpty()) {
            abgewiesen = art.fehler(a.text);
            if (abgewiesen.isEmpty()) {
                text = a.text;
                gelesenAus = QStringLiteral("vom Server");
                schreibProt(name + QString::fromLatin1(art.server) + text.left(20) + QStringLiteral("..."));
            } else {
                schreibProt(QStringLiteral("F:") + name + QStringLiteral(" abgewiesen: ") + abgewiesen);
            }
        }
    }
    if (text.isEmpty()) {
        if (existiertDatei(lokal)) {
            QByteArray bytes;
            QString fehler;
            if (platform::readFileBytes(platform::resolvePath(lokal), bytes, &fehler)) {
                text = platform::fromCp1252(bytes);
                gelesenAus = lokal;
                schreibProt(name + QStringLiteral(" Standard:") + text.left(20) + QStringLiteral("..."));
            } else {
                schreibProt(QStringLiteral("F:") + name + QStringLiteral(":") + fehler);
            }
        } else {
            schreibProt(name + QStringLiteral(" nicht gefunden"));
        }
    }
    if (!abgewiesen.isEmpty() && !(l.*art.gemeldet)) {
        l.*art.gemeldet = true;
        const QString liste = QString::fromUtf8(art.liste);
        msgboxOhneSplash(QStringLiteral("Die ") + liste + QStringLiteral(" vom Server konnte nicht gelesen werden: ") +
                         abgewiesen + QStringLiteral(".\r\n") +
                         (text.isEmpty() ? QStringLiteral("Es ist keine ") + liste + QStringLiteral(" geladen.")
                                         : QStringLiteral("Die Liste im Bauteilordner wird verwendet.")));
    }
    if (quelle)
        *quelle = gelesenAus;
    Zeilen gelesen = behalteneZeilen(text, art.artikel);
    l.*art.offenAb = gelesen.offenAb;
    if (gelesen.offenAb > 0) {
        const QString zeile = QString::number(gelesen.offenAb);
        const QString bis = gelesen.offenBis > 0 ? QString::number(gelesen.offenBis) : QString();
        schreibProt(QStringLiteral("F:") + name + QStringLiteral(": Anführungszeichen offen ab Zeile ") + zeile +
                    (bis.isEmpty() ? QString() : QStringLiteral(" bis Zeile ") + bis) + QStringLiteral(" in ") + gelesenAus);
        if (!(l.*art.offenGemeldet)) {
            l.*art.offenGemeldet = true;
            msgboxOhneSplash(QStringLiteral("Die ") + QString::fromUtf8(art.liste) + QLatin1Char(' ') + gelesenAus +
                             QStringLiteral(" kann ab Zeile ") + zeile +
                             QStringLiteral(" nicht gelesen werden: Ein Anführungszeichen (\") am Anfang eines Feldes in "
                                            "dieser Zeile wird ") +
                             (bis.isEmpty() ? QStringLiteral("bis zum Ende der Liste nicht geschlossen.\r\n")
                                            : QStringLiteral("erst in Zeile ") + bis +
                                                  QStringLiteral(" geschlossen; die Zeilen dazwischen wären ein Feld.\r\n")) +
                             QString::fromUtf8(art.offenFolge));
        }
    }
    return std::move(gelesen.zeilen);
}

QString lokalerPfad(const char* datei)
{
    return core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\") + QString::fromLatin1(datei);
}

QString serverOrdner()
{
    const Listen& l = listen();
    return (l.dienste.webPfad ? l.dienste.webPfad() : QString()) + QLatin1Char('/')
           + (l.dienste.webFolder ? l.dienste.webFolder() : QString()) + QLatin1Char('/');
}

} // namespace

QString artikelListeUrl() { return serverOrdner() + QStringLiteral("artikelliste.asc"); }

QString preisListeUrl()
{
    const QString user = core::benutzer().BenutzerName;
    return serverOrdner() + QStringLiteral("preise") + QString::fromLatin1(QUrl::toPercentEncoding(user.toUpper()))
           + QStringLiteral(".asc");
}

QString artikelListeFehler(const QString& text) { return listenFehler(text, true); }

QString preisListeFehler(const QString& text) { return listenFehler(text, false); }

namespace {

void ladeArtikel(bool server)
{
    Listen& l = listen();
    l.AnzahlArtikel = 0;
    l.ArtikelListe.assign(1, Artikel{});
    const std::vector<TextZeile> behalten =
        ladeText({"LadeArtikelListe", " :", "Artikelliste", true, &artikelListeFehler, &Listen::ArtikelAbweisungGemeldet,
                  &Listen::ArtikelOffenAb, &Listen::ArtikelOffenGemeldet, "Die Artikel ab dieser Zeile fehlen."},
                 artikelListeUrl(), lokalerPfad("artikelliste.asc"), server);
    if (!behalten.empty()) {
        const QStringList& spalten = behalten.front().felder;
        for (size_t i = 1; i < behalten.size(); ++i) {
            const QStringList& f = behalten[i].felder;
            Artikel a;
            for (qsizetype k = 0; k < f.size() && k < spalten.size(); ++k) {
                const QString s = spalten[k].toUpper();
                if (s == u"BESTELLNR")
                    a.BestellNr = f[k];
                else if (s == u"KATEGORIE")
                    a.Kategorie = f[k];
                else if (s == u"VARIANTE")
                    a.Variante = f[k];
                else if (s == u"NAME")
                    a.Name = f[k];
                else if (s == u"KURZNAME")
                    a.Kurzname = f[k];
            }
            l.ArtikelListe.push_back(std::move(a));
            ++l.AnzahlArtikel;
        }
    }
    schreibProt(QStringLiteral("LadeArtikelListe:") + zahlTextL(l.AnzahlArtikel));
}

} // namespace

void LadeArtikelListe() { ladeArtikel(true); }

void LadeArtikelListeWennLeer()
{
    if (listen().AnzahlArtikel == 0)
        ladeArtikel(false);
}

void LadePreisListe()
{
    Listen& l = listen();
    l.AnzahlPreise = 0;
    l.PreisListe.assign(1, PreisEintrag{});
    QString quelle;
    const std::vector<TextZeile> behalten =
        ladeText({"LadePreisListe", " User:", "Preisliste", false, &preisListeFehler, &Listen::PreisAbweisungGemeldet,
                  &Listen::PreiseOffenAb, &Listen::PreiseOffenGemeldet,
                  "Die Preise ab dieser Zeile fehlen: Teile ohne Preis werden ohne Preis und ohne Summe gedruckt."},
                 preisListeUrl(), lokalerPfad("preisliste.asc"), true, &quelle);
    if (!behalten.empty()) {
        const QStringList& spalten = behalten.front().felder;
        for (size_t i = 1; i < behalten.size(); ++i) {
            const QStringList& f = behalten[i].felder;
            PreisEintrag p;
            for (qsizetype k = 0; k < f.size() && k < spalten.size(); ++k) {
                const QString s = spalten[k].toUpper();
                if (s == u"BESTELLNR")
                    p.BestellNr = f[k];
                else if (s == u"PREIS")
                    p.Preis = f[k];
            }
            l.PreisListe.push_back(std::move(p));
            ++l.AnzahlPreise;
        }
    }
    schreibProt(QStringLiteral("LadePreisListe:") + zahlTextL(l.AnzahlPreise));
    // A list that was read but gives no price (another line end, another column name, a list of
    // another kind) is told once: its rows would otherwise all print as 0. A list cut short by an
    // open quote has been told with its line.
    if (!quelle.isEmpty() && l.PreiseOffenAb == 0 && !preisListeHatPreise() && !l.PreisLeerGemeldet) {
        l.PreisLeerGemeldet = true;
        schreibProt(QStringLiteral("F:LadePreisListe: keine Preise in ") + quelle);
        msgboxOhneSplash(QStringLiteral("Die Preisliste ") + quelle +
                         QStringLiteral(" enthält keine Preise.\r\nDie Preisliste wird ohne Preise gedruckt."));
    }
}

bool preisListeHatPreise()
{
    const Listen& l = listen();
    for (int32_t i = 1; i <= l.AnzahlPreise && i < static_cast<int32_t>(l.PreisListe.size()); ++i)
        if (!leitZahlText(l.PreisListe[static_cast<size_t>(i)].Preis).isEmpty())
            return true;
    return false;
}

float gibPreis(const TeileZeile& zeile)
{
    const Listen& l = listen();
    for (int32_t i = 1; i <= l.AnzahlPreise && i < static_cast<int32_t>(l.PreisListe.size()); ++i)
        if (l.PreisListe[static_cast<size_t>(i)].BestellNr == zeile.BestellNr)
            return static_cast<float>(leitZahl(l.PreisListe[static_cast<size_t>(i)].Preis));
    return 0;
}

QString gibPreisText(const TeileZeile& zeile)
{
    const Listen& l = listen();
    for (int32_t i = 1; i <= l.AnzahlPreise && i < static_cast<int32_t>(l.PreisListe.size()); ++i)
        if (l.PreisListe[static_cast<size_t>(i)].BestellNr == zeile.BestellNr)
            return leitZahlText(l.PreisListe[static_cast<size_t>(i)].Preis).toString();
    return {};
}

QString gibArtikelName(const TeileZeile& zeile)
{
    const Listen& l = listen();
    for (int32_t i = 1; i <= l.AnzahlArtikel && i < static_cast<int32_t>(l.ArtikelListe.size()); ++i)
        if (l.ArtikelListe[static_cast<size_t>(i)].BestellNr == zeile.BestellNr)
            return l.ArtikelListe[static_cast<size_t>(i)].Name;
    return {};
}

// ---- The roof's parts list ----

QString teileListePfad()
{
    const auto& p = project::state();
    return core::einstellungen().NetzWerkPfad + QStringLiteral("projekte\\pro") + QString::number(p.projekt.Projektnummer)
           + QStringLiteral("\\dach") + QString::number(p.dach.DachNummer) + QStringLiteral("\\Teile.txt");
}

namespace {

// The rows of the current roof's file, 1..n (element 0 unused); no file: none.
std::vector<TeileZeile> teileDerDatei()
{
    std::vector<TeileZeile> zeilen(1);
    const QString pfad = teileListePfad();
    if (!existiertDatei(pfad))
        return zeilen;
    platform::TextLineReader r;
    if (!r.open(platform::resolvePath(pfad)) || r.atEnd())
        return zeilen;
    const QStringList kopf = felder(r.readLine());
    while (!r.atEnd()) {
        const QStringList f = felder(r.readLine());
        TeileZeile t;
        for (qsizetype k = 0; k < f.size() && k < kopf.size(); ++k) {
            const QString s = kopf[k].toUpper();
            if (s == u"BESTELLNR")
                t.BestellNr = f[k];
            else if (s == u"KATEGORIE")
                t.Kategorie = f[k];
            else if (s == u"VARIANTE")
                t.Variante = f[k];
            else if (s == u"STUECK")
                t.Stueck = f[k];
            else if (s == u"KOMMENTAR")
                t.Kommentar = f[k];
        }
        zeilen.push_back(std::move(t));
    }
    return zeilen;
}

} // namespace

void LadeTeileListe()
{
    Listen& l = listen();
    l.TeileListe = teileDerDatei();
    l.AnzahlTeile = static_cast<int32_t>(l.TeileListe.size() - 1);
}

std::vector<core::Bestellkorrektur> korrekturenDerTeileliste()
{
    std::vector<core::Bestellkorrektur> korrekturen;
    const std::vector<TeileZeile> zeilen = teileDerDatei();
    for (size_t i = 1; i < zeilen.size(); ++i) {
        const TeileZeile& t = zeilen[i];
        const QString marke = ohneHinweise(t.Kommentar);
        const QStringList worte = marke.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (worte.contains(QStringLiteral("korrigiert")) || worte.contains(QStringLiteral("manuell")))
            korrekturen.push_back({t.BestellNr, gibArtikelName(t), t.Stueck, marke});
    }
    return korrekturen;
}

namespace {

// One line of the parts file. Ordinary fields are written as they stand, so an ordinary list
// gives the file it always gave. A field the reader would cut at a comma or strip of its
// leading quote gets the quotes the reader takes off again; the line is read back to make sure,
// and a field no form of which reads back refuses the line (empty, with the reason).
QString teileZeile(const TeileZeile& t, int32_t nr, QString* fehler)
{
    const QStringList f = {t.BestellNr, t.Kategorie, t.Variante, t.Stueck, t.Kommentar};
    QStringList teile = f;
    auto liestZurueck = [&f](const QStringList& geschrieben, int bis) {
        QStringList z = felder(geschrieben.join(QLatin1Char(',')));
        while (z.size() < 5)
            z << QString();
        for (int k = 0; k <= bis; ++k)
            if (z[k] != f[k] && z[k] != ohneBlanks(f[k]))
                return false;
        return true;
    };
    for (int k = 0; k < 5; ++k) {
        if (!f[k].contains(QLatin1Char(',')) && !f[k].contains(QLatin1Char('"')))
            continue;
        bool gut = false;
        for (const QString& form : {f[k], QLatin1Char('"') + f[k] + QLatin1Char('"'), QLatin1Char('"') + f[k]}) {
            if (form == f[k] && f[k].startsWith(QLatin1Char('"')))
                continue;
            teile[k] = form;
            if (liestZurueck(teile, k)) {
                gut = true;
                break;
            }
        }
        if (!gut) {
            static const char* const namen[] = {"BestellNr", "Kategorie", "Variante", "Stueck", "Kommentar"};
            *fehler = QStringLiteral("Zeile ") + QString::number(nr) + QStringLiteral(", Feld ")
                      + QString::fromLatin1(namen[k]) + QStringLiteral(": \"") + f[k]
                      + QStringLiteral("\" kann die Datei nicht halten");
            return {};
        }
    }
    if (!liestZurueck(teile, 4)) {
        *fehler = QStringLiteral("Zeile ") + QString::number(nr) + QStringLiteral(" kann die Datei nicht halten");
        return {};
    }
    return teile.join(QLatin1Char(','));
}

} // namespace

QByteArray teileListeBytes(const std::vector<TeileZeile>& liste, int32_t anzahl, QString* fehler)
{
    platform::TextFileWriter w;
    w.line(QStringLiteral("BestellNr,Kategorie,Variante,Stueck,Kommentar"));
    for (int32_t i = 1; i <= anzahl && i < static_cast<int32_t>(liste.size()); ++i) {
        w.line(teileZeile(liste[static_cast<size_t>(i)], i, fehler));
        if (!fehler->isEmpty())
            return {};
    }
    return w.bytes();
}

QString SaveTeileListe()
{
    const Listen& l = listen();
    QString fehler;
    const QByteArray bytes = teileListeBytes(l.TeileListe, l.AnzahlTeile, &fehler);
    if (fehler.isEmpty())
        platform::writeFileAtomic(platform::resolvePath(teileListePfad()), bytes, &fehler);
    if (!fehler.isEmpty())
        schreibProt(QStringLiteral("F:SaveTeileListe ") + fehler);
    return fehler;
}

} // namespace reports

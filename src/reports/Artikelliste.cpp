#include "Artikelliste.h"
#include "core/Benutzer.h"
#include "Leitzahl.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "project/ProjectState.h"
#include <QUrl>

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

// The fields of one line, 1..n (at most ten), as the quote-aware splitter gives them.
QStringList felder(const QString& zeile)
{
    FeldListe f;
    const int n = std::min(splitMitQuotes(zeile, f, 10, QStringLiteral(",")), 10);
    QStringList out;
    for (int i = 1; i <= n && i < f.size(); ++i)
        out << f[i];
    return out;
}

// The lines of a list text: cut at CR LF outside quotes, at most 1000, comments included.
QStringList zeilen(const QString& text)
{
    FeldListe f;
    const int n = std::min(splitMitQuotes(text, f, 1000, QStringLiteral("\r\n")), 1000);
    QStringList out;
    for (int i = 1; i <= n && i < f.size(); ++i)
        out << f[i];
    return out;
}

struct Art {
    const char* name;       // of the protocol lines
    const char* server;     // text of the accepted server copy
};

// The seven steps of a list: the server copy when its address is set and its answer passes,
// else the local copy; the kept lines of the text, header first.
QStringList ladeText(const Art& art, const QString& url, const QString& lokal)
{
    Listen& l = listen();
    const QString name = QString::fromLatin1(art.name);
    QString text;
    const QString web = l.dienste.webPfad ? l.dienste.webPfad() : QString();
    if (!web.isEmpty() && l.dienste.holeText) {
        schreibProt(QStringLiteral("vor gethtml") + core::benutzer().BenutzerName);
        const Abruf a = l.dienste.holeText(url);
        schreibProt(QStringLiteral("nach gethtml"));
        schreibProt(QStringLiteral("list:") + a.text.left(100));
        // An error page is no list: only a 2xx answer that passes the test is taken.
        const bool ok2xx = a.beantwortet && a.status >= 200 && a.status < 300;
        if (a.beantwortet && !ok2xx)
            schreibProt(name + QStringLiteral(" HTTP ") + QString::number(a.status));
        if (ok2xx && !a.text.toUpper().contains(QLatin1String("NOT FOUND")) && a.text.size() > 100) {
            text = a.text;
            schreibProt(name + QString::fromLatin1(art.server) + text.left(20) + QStringLiteral("..."));
        }
    }
    if (text.isEmpty()) {
        if (existiertDatei(lokal)) {
            QByteArray bytes;
            QString fehler;
            if (platform::readFileBytes(platform::resolvePath(lokal), bytes, &fehler)) {
                text = platform::fromCp1252(bytes);
                schreibProt(name + QStringLiteral(" Standard:") + text.left(20) + QStringLiteral("..."));
            } else {
                schreibProt(QStringLiteral("F:") + name + QStringLiteral(":") + fehler);
            }
        } else {
            schreibProt(name + QStringLiteral(" nicht gefunden"));
        }
    }
    return text.isEmpty() ? QStringList() : zeilen(text);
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

void LadeArtikelListe()
{
    Listen& l = listen();
    l.AnzahlArtikel = 0;
    l.ArtikelListe.assign(1, Artikel{});
    static const QString kopfMitApostroph = QStringLiteral("'BestellNr,Kategorie,Variante,Name");
    QStringList behalten;
    for (const QString& z : ladeText({"LadeArtikelListe", " :"}, artikelListeUrl(), lokalerPfad("artikelliste.asc")))
        if (!z.startsWith(QLatin1Char('\'')) || z == kopfMitApostroph)
            behalten << z;
    if (!behalten.isEmpty()) {
        QString kopf = behalten.first();
        if (kopf.startsWith(QLatin1Char('\'')))
            kopf.remove(0, 1);
        const QStringList spalten = felder(kopf);
        for (qsizetype i = 1; i < behalten.size(); ++i) {
            const QStringList f = felder(behalten[i]);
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

void LadeArtikelListeWennLeer()
{
    if (listen().AnzahlArtikel == 0)
        LadeArtikelListe();
}

void LadePreisListe()
{
    Listen& l = listen();
    l.AnzahlPreise = 0;
    l.PreisListe.assign(1, PreisEintrag{});
    QStringList behalten;
    for (const QString& z : ladeText({"LadePreisListe", " User:"}, preisListeUrl(), lokalerPfad("preisliste.asc")))
        if (!z.startsWith(QLatin1Char('\'')))
            behalten << z;
    if (!behalten.isEmpty()) {
        const QStringList spalten = felder(behalten.first());
        for (qsizetype i = 1; i < behalten.size(); ++i) {
            const QStringList f = felder(behalten[i]);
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
}

float gibPreis(const TeileZeile& zeile)
{
    const Listen& l = listen();
    for (int32_t i = 1; i <= l.AnzahlPreise && i < static_cast<int32_t>(l.PreisListe.size()); ++i)
        if (l.PreisListe[static_cast<size_t>(i)].BestellNr == zeile.BestellNr)
            return static_cast<float>(leitZahl(l.PreisListe[static_cast<size_t>(i)].Preis));
    return 0;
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

void LadeTeileListe()
{
    Listen& l = listen();
    l.TeileListe.assign(1, TeileZeile{});
    l.AnzahlTeile = 0;
    const QString pfad = teileListePfad();
    if (!existiertDatei(pfad))
        return;
    platform::TextLineReader r;
    if (!r.open(platform::resolvePath(pfad)) || r.atEnd())
        return;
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
        l.TeileListe.push_back(std::move(t));
        ++l.AnzahlTeile;
    }
}

namespace {

QString ohneBlanks(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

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

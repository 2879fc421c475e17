/*
 * Serves registry-style reads from an INI file: groups become keys, and entries become values.
 * Opening a key parses the whole file, copies the key's values into a shared table and hands out a
 * number for that entry. Value reads use this copy, while listing sub-keys parses the file again.
 * The mail functions at the end are built on these calls: open, check for 0, read, then close.
 */
#include "Schluesselspeicher.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <map>
#include <vector>

namespace net {

namespace {

// The values stay a list in file order rather than a map, so a name given twice is kept twice and
// the reader takes the first.
struct Schluessel {
    QString pfad;
    std::vector<std::pair<QString, QString>> werte;
};

// Handing out a reference lets the setter and the path lookup share one text. While it is empty,
// the default path applies.
QString& dateiVorgabe()
{
    static QString p;
    return p;
}

std::map<int32_t, Schluessel>& offene()
{
    static std::map<int32_t, Schluessel> m;
    return m;
}

// Every key of the file with its values, read anew for each open: the store is small and
// read only when a dialog opens.
std::vector<Schluessel> lies()
{
    std::vector<Schluessel> alle;
    QByteArray bytes;
    if (!platform::readFileBytes(schluesselDatei(), bytes))
        return alle;
    const QString text = QString::fromUtf8(bytes);
    for (QString zeile : text.split(QLatin1Char('\n'))) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        // The trimmed copy only decides what kind of line this is. Entries are cut from the
        // untrimmed line, so blanks around a value survive: "a = b" gives the name "a" and the
        // value " b".
        const QString t = zeile.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            // A group that appears twice makes two elements here; opening the key merges them.
            alle.push_back({t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        // An entry ahead of the first group belongs to no key and is dropped, which also keeps
        // back() below from running on an empty list.
        if (gleich < 0 || alle.empty())
            continue;
        QString wert = zeile.mid(gleich + 1);
        // A value in quotes keeps its blanks.
        if (wert.size() >= 2 && wert.startsWith(QLatin1Char('"')) && wert.endsWith(QLatin1Char('"')))
            wert = wert.mid(1, wert.size() - 2);
        alle.back().werte.emplace_back(zeile.left(gleich).trimmed(), wert);
    }
    return alle;
}

} // namespace

QString schluesselDatei()
{
    if (!dateiVorgabe().isEmpty())
        return dateiVorgabe();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("Schluessel.ini"));
}

// Keys already open keep the values they copied; the new path counts from the next parse on.
void setzeSchluesselDatei(const QString& pfad) { dateiVorgabe() = pfad; }

int32_t oeffneRegSchluessel(int32_t wurzel, const QString& pfad)
{
    if (wurzel != HKEY_CURRENT_USER || pfad.isEmpty())
        return 0;
    // A key is there when its group is, or a group of one of its sub-keys (a key holding only
    // sub-keys needs no group of its own).
    const QString vorne = pfad + QLatin1Char('\\');
    bool da = false;
    Schluessel k{pfad, {}};
    for (Schluessel& s : lies()) {
        if (s.pfad.compare(pfad, Qt::CaseInsensitive) == 0) {
            da = true;
            // Repeated groups are joined in file order, so on a duplicate name the earlier group's
            // value wins.
            k.werte.insert(k.werte.end(), s.werte.begin(), s.werte.end());
        } else if (s.pfad.startsWith(vorne, Qt::CaseInsensitive)) {
            da = true;
        }
    }
    if (!da)
        return 0;
    static int32_t naechster = 0;
    // Counting starts at 1, because 0 is the answer for a missing key.
    const int32_t h = ++naechster > 0 ? naechster : (naechster = 1);
    offene()[h] = std::move(k);
    return h;
}

// Zeroing the caller's variable makes a second close harmless and lets later reads through it come
// back empty.
void schliesseRegSchluessel(int32_t& handle)
{
    offene().erase(handle);
    handle = 0;
}

QString liesRegWert(int32_t& handle, const QString& name)
{
    const auto it = offene().find(handle);
    if (handle == 0 || it == offene().end())
        return {};
    for (const auto& [n, wert] : it->second.werte) {
        if (n.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The reader's buffer holds 259 characters and the closing NUL.
        if (wert.size() >= 260)
            return {};
        return bisNullZeichen(wert);
    }
    return {};
}

QStringList regUnterschluessel(int32_t handle)
{
    const auto it = offene().find(handle);
    if (it == offene().end())
        return {};
    // The closing backslash keeps a sibling out: with "Accounts" open, "AccountsAlt" is no
    // sub-key.
    const QString vorne = it->second.pfad + QLatin1Char('\\');
    QStringList namen;
    for (const Schluessel& s : lies()) {
        if (!s.pfad.startsWith(vorne, Qt::CaseInsensitive))
            continue;
        const QString rest = s.pfad.mid(vorne.size());
        // Only direct children count: under "Accounts", "Accounts\1" gives "1", but "Accounts\1\x"
        // gives nothing, even if "1" has no group of its own. Names differing only in case are
        // listed once, in the first spelling.
        if (!rest.isEmpty() && !rest.contains(QLatin1Char('\\')) && !namen.contains(rest, Qt::CaseInsensitive))
            namen.append(rest);
    }
    return namen;
}

QString holStandardMailKonto()
{
    int32_t h = oeffneRegSchluessel(HKEY_CURRENT_USER, regpfad::AccountManager);
    if (h == 0)
        return {};
    const QString name = liesRegWert(h, QStringLiteral("Default Mail Account"));
    schliesseRegSchluessel(h);
    return name;
}

QString holStandardMailAdresse()
{
    const QString konto = holStandardMailKonto();
    if (konto.isEmpty())
        return {};
    // The default account's value is itself the name of a sub-key under Accounts.
    int32_t h = oeffneRegSchluessel(HKEY_CURRENT_USER, regpfad::Accounts + QLatin1Char('\\') + konto);
    if (h == 0)
        return {};
    QString adresse;
    for (const char* name : {"SMTP Email Address", "SMTP Reply To Email Address", "POP3 Email Address",
                             "POP3 Reply To Email Address"}) {
        adresse = liesRegWert(h, QString::fromLatin1(name));
        // An empty value is passed over just like a missing one.
        if (!adresse.isEmpty())
            break;
    }
    schliesseRegSchluessel(h);
    return adresse;
}

QStringList kontenListe()
{
    QStringList liste;
    int32_t h = oeffneRegSchluessel(HKEY_CURRENT_USER, regpfad::AccountManager);
    if (h == 0)
        return liste;
    const QString ldap = liesRegWert(h, QStringLiteral("Default LDAP Account"));
    const QString mail = liesRegWert(h, QStringLiteral("Default Mail Account"));
    const QString news = liesRegWert(h, QStringLiteral("Default News Account"));
    schliesseRegSchluessel(h);
    const QChar tab(QLatin1Char('\t'));
    // The empty text at the end separates this block from the accounts, and it is there even when
    // none follow.
    liste << QStringLiteral("Default Mail account") + tab + mail << QStringLiteral("Default News account") + tab + news
          << QStringLiteral("Default LDAP account") + tab + ldap << QString();

    int32_t konten = oeffneRegSchluessel(HKEY_CURRENT_USER, regpfad::Accounts);
    if (konten == 0)
        return liste;
    for (const QString& name : regUnterschluessel(konten)) {
        int32_t k = oeffneRegSchluessel(HKEY_CURRENT_USER, regpfad::Accounts + QLatin1Char('\\') + name);
        // A missing value reads as empty, so its line still appears with the label and the tab.
        const auto wert = [&](const char* n) { return liesRegWert(k, QString::fromLatin1(n)); };
        const auto zeile = [&](const char* label, const QString& w) { liste << QString::fromLatin1(label) + tab + w; };
        liste << QStringLiteral("Account  ") + name;
        // The server value that is filled in decides the kind of account, news before LDAP. An
        // account with neither is listed as mail, even without a mail server.
        if (!wert("NNTP Server").isEmpty()) {
            zeile("NNTP Type", wert("NNTP Signature"));
            zeile("NNTP Name", wert("Account Name"));
            zeile("NNTP User", wert("NNTP User Name"));
            zeile("NNTP Server", wert("NNTP Server"));
            zeile("NNTP Email", wert("NNTP Email Address"));
            zeile("NNTP ReplyTo", QString());
        } else if (!wert("LDAP Server").isEmpty()) {
            zeile("Name", wert("Account Name"));
            zeile("LDAP Server", wert("LDAP Server"));
            zeile("LDAP Url", wert("LDAP URL"));
        } else {
            zeile("SMTP Type", wert("SMTP Signature"));
            zeile("SMTP Name", wert("Account Name"));
            zeile("SMTP Server", wert("SMTP Server"));
            zeile("SMTP User", wert("SMTP User Name"));
            zeile("SMTP Email", wert("SMTP Email Address"));
            zeile("SMTP ReplyTo", wert("SMTP Reply To Email Address"));
            zeile("POP3 Name", wert("Account Name"));
            zeile("POP3 Server", wert("POP3 Server"));
            zeile("POP3 User", wert("POP3 User Name"));
            zeile("POP3 Email", wert("POP3 Email Address"));
            zeile("POP3 ReplyTo", wert("POP3 Reply To Email Address"));
        }
        schliesseRegSchluessel(k);
        liste << QString();
    }
    schliesseRegSchluessel(konten);
    return liste;
}

} // namespace net

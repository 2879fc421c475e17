#include "SMTP.h"
#include "platform/DataPath.h"
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>
#include <curl/curl.h>
#include <memory>
#include <vector>

namespace net {

namespace {

// curl's global set-up, once per process before the first handle.
void curlStart()
{
    static const bool einmal = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)einmal;
}

// A header value with non-ASCII text as an RFC 2047 word.
QByteArray kopfText(const QString& text)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// The address inside "Name <a@b>", or the text itself.
QByteArray adresse(const QString& text)
{
    const qsizetype auf = text.lastIndexOf(QLatin1Char('<'));
    const qsizetype zu = text.lastIndexOf(QLatin1Char('>'));
    if (auf >= 0 && zu > auf)
        return text.mid(auf + 1, zu - auf - 1).trimmed().toUtf8();
    return text.trimmed().toUtf8();
}

// Header lines may not carry a line break of their own: it would start a header of the
// caller's choosing. The subject's become blanks; addresses with one are refused before.
QString eineZeile(QString t)
{
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QChar(0), QLatin1Char(' '));
    return t;
}

// A name that goes into quotes as it stands: printable ASCII without quote and backslash.
bool schlichterName(const QString& name)
{
    for (QChar c : name)
        if (c.unicode() < 32 || c.unicode() > 126 || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            return false;
    return true;
}

} // namespace

bool hatZeilenumbruch(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

QString feldMitZeilenumbruch(const SMTP& mail)
{
    const std::pair<const char*, const QString*> felder[] = {
        {"Absender", &mail.mailfrom}, {"An", &mail.sendto}, {"Kopie", &mail.cc}};
    for (const auto& [name, text] : felder)
        if (hatZeilenumbruch(*text))
            return QString::fromLatin1(name);
    for (const QString& a : mail.Attachments)
        if (hatZeilenumbruch(QFileInfo(a).fileName()))
            return QStringLiteral("Anhang");
    return QString();
}

QByteArray anhangKopf(const QString& dateiname)
{
    if (schlichterName(dateiname))
        return "Content-Disposition: attachment; filename=\"" + dateiname.toLatin1() + '"';
    const QByteArray utf8 = dateiname.toUtf8();
    return "Content-Disposition: attachment; filename=\"=?UTF-8?B?" + utf8.toBase64() +
           "?=\"; filename*=UTF-8''" + QUrl::toPercentEncoding(QString::fromUtf8(utf8), "!#$&+^`|");
}

bool SMTP::Send()
{
    curlStart();
    fehlerNummer_ = 0;
    fehlerText_.clear();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_slist* empfaenger = nullptr;
    curl_slist* kopf = nullptr;
    curl_mime* mime = nullptr;
    const auto aufraeumen = [&] {
        curl_slist_free_all(empfaenger);
        curl_slist_free_all(kopf);
        curl_mime_free(mime);
    };
    const auto fehler = [&](int code, const QString& text) {
        fehlerNummer_ = static_cast<int16_t>(code);
        fehlerText_ = text;
        if (Error)
            Error(fehlerNummer_, fehlerText_);
        return false;
    };
    if (!curl)
        return fehler(CURLE_FAILED_INIT, QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT)));
    // Checked before anything goes out: a line break would be a command or header of its own.
    if (const QString feld = feldMitZeilenumbruch(*this); !feld.isEmpty())
        return fehler(CURLE_BAD_FUNCTION_ARGUMENT,
                      QStringLiteral("Zeilenumbruch oder Nullzeichen im Feld „") + feld + QStringLiteral("“"));
    CURL* c = curl.get();

    const QByteArray url = server.trimmed().toUtf8();
    const QByteArray user = username.toUtf8();
    const QByteArray pass = password.toUtf8();
    const QByteArray von = adresse(mailfrom);
    std::vector<QByteArray> an;
    for (const QString& a : {sendto, cc})
        if (!a.trimmed().isEmpty())
            an.push_back(adresse(a));
    for (const QByteArray& a : an)
        empfaenger = curl_slist_append(empfaenger, QByteArray("<" + a + ">").constData());

    const QByteArray datum = QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    const QList<QByteArray> kopfzeilen = {
        "Date: " + datum,
        "From: " + kopfText(eineZeile(mailfrom)),
        "To: " + kopfText(eineZeile(sendto)),
        "Subject: " + kopfText(eineZeile(messagesubject)),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@tegrion>",
    };
    for (const QByteArray& z : kopfzeilen)
        kopf = curl_slist_append(kopf, z.constData());
    if (!cc.trimmed().isEmpty())
        kopf = curl_slist_append(kopf, QByteArray("Cc: " + kopfText(eineZeile(cc))).constData());

    mime = curl_mime_init(c);
    curl_mimepart* teil = curl_mime_addpart(mime);
    const QByteArray textBytes = messagetext.toUtf8();
    curl_mime_data(teil, textBytes.constData(), static_cast<size_t>(textBytes.size()));
    curl_mime_type(teil, "text/plain; charset=UTF-8");
    curl_mime_encoder(teil, "quoted-printable");
    for (const QString& anhang : Attachments) {
        const QString pfad = platform::resolvePath(anhang);
        teil = curl_mime_addpart(mime);
        if (curl_mime_filedata(teil, QFile::encodeName(pfad).constData()) != CURLE_OK) {
            aufraeumen();
            return fehler(CURLE_READ_ERROR, QStringLiteral("Anhang nicht lesbar: ") + anhang);
        }
        // The disposition is written here, encoded; curl would put the name in quotes as it is.
        curl_mime_filename(teil, nullptr);
        curl_slist* teilKopf = curl_slist_append(nullptr, anhangKopf(QFileInfo(pfad).fileName()).constData());
        curl_mime_headers(teil, teilKopf, 1);
        curl_mime_type(teil, "application/octet-stream");
        curl_mime_encoder(teil, "base64");
    }

    char puffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, puffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Credentials only over TLS: STARTTLS is required on smtp:// unless plain is allowed.
    curl_easy_setopt(c, CURLOPT_USE_SSL, klartextErlaubt ? static_cast<long>(CURLUSESSL_TRY) : static_cast<long>(CURLUSESSL_ALL));
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, QByteArray("<" + von + ">").constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, empfaenger);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, kopf);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(zeitlimitSekunden > 0 ? zeitlimitSekunden : 60));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(zeitlimitSekunden > 0 ? zeitlimitSekunden : 60));

    const CURLcode rc = an.empty() ? CURLE_SEND_ERROR : curl_easy_perform(c);
    // The server answered at least once: the connection stood.
    long antwort = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &antwort);
    const bool verbunden = antwort > 0;
    if (verbunden && Connected)
        Connected();
    if (rc == CURLE_OK) {
        if (SendSuccesful)
            SendSuccesful();
        if (Closed)
            Closed();
        aufraeumen();
        return true;
    }
    if (verbunden && Closed)
        Closed();
    QString grund = QString::fromUtf8(curl_easy_strerror(rc));
    if (an.empty())
        grund = QStringLiteral("Kein Empfänger angegeben");
    else if (puffer[0] != '\0')
        grund += QStringLiteral(": ") + QString::fromUtf8(puffer).trimmed();
    aufraeumen();
    return fehler(rc, grund);
}

} // namespace net

// Feeds arbitrary bytes to the reader of the mail account file (EMailKonto_<login>.ini).
// Whatever it reads, the file written for that account reads back to the same account.
#include "FuzzDatei.h"
#include "core/Protokoll.h"
#include "net/MailKonto.h"
#include <QDir>
#include <cstdint>
#include <cstdlib>

namespace {

bool gleich(const net::MailKonto& a, const net::MailKonto& b)
{
    return a.Server == b.Server && a.Benutzer == b.Benutzer && a.Passwort == b.Passwort && a.Absender == b.Absender &&
           a.Empfaenger == b.Empfaenger && a.Kopie == b.Kopie && a.KlartextErlaubt == b.KlartextErlaubt &&
           a.Zeitlimit == b.Zeitlimit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString datei = QDir::current().filePath(net::mailKontoDatei());
    if (!schreibeFuzzDatei(datei, bytes))
        return 0;
    QString fehler;
    const net::MailKonto k = net::ladeMailKonto(&fehler);
    if (!fehler.isEmpty())
        std::abort();
    if (!net::speichereMailKonto(k, datei, &fehler))
        return 0;
    const net::MailKonto wieder = net::ladeMailKonto(&fehler);
    if (!fehler.isEmpty() || !gleich(k, wieder))
        std::abort();
    core::resetProtokoll();
    return 0;
}

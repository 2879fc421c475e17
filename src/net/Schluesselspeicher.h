#pragma once
#include "core/Hilfen.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// A small read-only key store for the mail account
// defaults of the e-mail dialog: an INI file in the user's configuration folder whose groups
// are the key paths ("[Software\Microsoft\Internet Account Manager\Accounts\00000001]") and
// whose entries "name=value" are the values. Without the file every key is missing.
namespace net {

// The root keys; only the current user's is kept.
constexpr int32_t HKEY_CURRENT_USER = 1;

namespace regpfad {
inline const QString AccountManager = QStringLiteral("Software\\Microsoft\\Internet Account Manager");
inline const QString Accounts = QStringLiteral("Software\\Microsoft\\Internet Account Manager\\Accounts");
} // namespace regpfad

// The store's file: "Schluessel.ini" in the user's configuration folder for this program.
QString schluesselDatei();
// Tests point the store at a file of their own; empty: the user's file.
void setzeSchluesselDatei(const QString& pfad);

// An open key handle, or 0 when the key is missing (paths compared without regard to case).
int32_t oeffneRegSchluessel(int32_t wurzel, const QString& pfad);
void schliesseRegSchluessel(int32_t& handle);
// The value's text up to its first NUL; empty for handle 0, a missing value or a value of
// 260 characters or more (it would not fit the reader's buffer).
QString liesRegWert(int32_t& handle, const QString& name);
// The names of the key's sub-keys in the file's order.
QStringList regUnterschluessel(int32_t handle);
// The text up to its first NUL (the shared rule of core/Hilfen.h).
using ::bisNullZeichen;

// The name of the default mail account, empty when there is none.
QString holStandardMailKonto();
// The default account's first address of SMTP, SMTP reply-to, POP3, POP3 reply-to; empty
// when there is none.
QString holStandardMailAdresse();
// The account listing of "Get Infos": the default accounts, then each account's lines.
QStringList kontenListe();

} // namespace net

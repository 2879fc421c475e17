/*
 * Words the reason a group's next request is skipped, books finished requests against the group's
 * time, and makes a group the current one for a scope.
 */
#include "AbrufGruppe.h"
#include "NetState.h"
#include <QLocale>

namespace net {

QString AbrufGruppe::warumNicht() const
{
    if (gestoppt_)
        return QStringLiteral("beim Programmstart wurde STOP gedrückt");
    if (unerreichbar_)
        return QStringLiteral("der Datenserver war beim Programmstart nicht erreichbar");
    if (restMs() > 0)
        return QString();
    const QLocale de(QLocale::German, QLocale::Germany);
    // Names the limit, not the time used: 2500 ms reads "2,5".
    return QStringLiteral("der Programmstart hat schon ") + de.toString(static_cast<double>(zeitMs_) / 1000.0) +
           QStringLiteral(" Sekunden auf den Datenserver gewartet");
}

void AbrufGruppe::nimmAuf(int64_t dauerMs, bool gestoppt)
{
    // A negative duration counts as 0, so no request can give time back to the group.
    verbrauchtMs_ += std::max<int64_t>(0, dauerMs);
    gestoppt_ = gestoppt_ || gestoppt;
}

InAbrufGruppe::InAbrufGruppe(AbrufGruppe& g) : vorher_(state().abrufGruppe) { state().abrufGruppe = &g; }

InAbrufGruppe::~InAbrufGruppe() { state().abrufGruppe = vorher_; }

} // namespace net

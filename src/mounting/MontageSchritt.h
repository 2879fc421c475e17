#pragma once
#include <QString>
#include <cstdint>

namespace mounting {

// Runs one step of a mounting routine: a failure is logged as "<kopf><error text>" through
// the protocol and the routine goes on with its next step, so one bad record costs one value,
// not the run. mitProt: the protocol list (prot); otherwise the protocol file (schreibProt).
template <typename F>
void montageSchritt(const QString& kopf, bool mitProt, F&& f);

void meldeSchrittFehler(const QString& kopf, bool mitProt, const QString& fehler);

} // namespace mounting

#include <exception>

template <typename F>
void mounting::montageSchritt(const QString& kopf, bool mitProt, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        meldeSchrittFehler(kopf, mitProt, QString::fromUtf8(e.what()));
    } catch (...) {
        meldeSchrittFehler(kopf, mitProt, QStringLiteral("unbekannter Fehler"));
    }
}

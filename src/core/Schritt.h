#pragma once
#include <QString>
#include <exception>
#include <optional>

namespace core {

// Runs one step of a routine that goes on after a failed step; the step's error text, or
// nothing when it succeeded. The caller decides where the text goes.
template <typename F>
std::optional<QString> schrittFehler(F&& f)
{
    try {
        f();
        return std::nullopt;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}

} // namespace core

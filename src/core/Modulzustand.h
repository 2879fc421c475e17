#pragma once

// A folder's module state and its services are one value each, made on first use: the
// accessors (net::state(), statics::dienste(), ...) return it, and a test reset assigns a fresh
// one. One value per type for the whole program.
namespace core {

template <typename T>
T& modulzustand()
{
    static T wert;
    return wert;
}

} // namespace core

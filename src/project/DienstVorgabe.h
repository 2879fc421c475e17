#pragma once

namespace project {

// The services structs of this folder: each has one instance, which starts as the struct's
// stand-ins and goes back to them for a test. The stand-ins are D::standard() where the struct
// has it (defaults that need this folder's own code), else the struct's member defaults.
template <typename D>
D dienstVorgabe()
{
    if constexpr (requires { D::standard(); })
        return D::standard();
    else
        return D{};
}

template <typename D>
D& dienstInstanz()
{
    static D d = dienstVorgabe<D>();
    return d;
}

template <typename D>
void dienstZuruecksetzen()
{
    dienstInstanz<D>() = dienstVorgabe<D>();
}

} // namespace project

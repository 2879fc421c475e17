#pragma once
#include "mounting/SchienenSplitter.h"
#include <cstdint>
#include <ostream>

// Cut marks and rail pieces in the rail tests, readable in the tables and in failures.
namespace montagetest {

inline mounting::Schnittmarke S(int32_t pos, int32_t breite = 0) { return {pos, QStringLiteral("S"), breite}; }
inline mounting::Schnittmarke M1(int32_t pos) { return {pos, QStringLiteral("M1"), 0}; }
inline mounting::Schnittmarke M0(int32_t pos) { return {pos, QStringLiteral("M0"), 0}; }

// A rail piece along its axis: where it starts and how long it is.
struct Stueck {
    int32_t start, laenge;
    bool operator==(const Stueck&) const = default;
};

inline void PrintTo(const Stueck& s, std::ostream* os) { *os << "(" << s.start << ", " << s.laenge << ")"; }

} // namespace montagetest

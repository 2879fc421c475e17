#pragma once
// The checkout the tests and benchmarks read their data from (the shipped data, the tests' files).
// Its folder is compiled into one generated file of its own, so that a clone elsewhere misses the
// compiler cache for that file alone and not for every file that reads a shipped file.
#include <QString>

const char* tegrionQuellordner();

namespace testsupport {

// A path below the checkout: quellPfad("/data/bauteile/") is <checkout>/data/bauteile/.
inline QString quellPfad(const char* rest)
{
    return QString::fromUtf8(tegrionQuellordner()) + QString::fromUtf8(rest);
}

} // namespace testsupport

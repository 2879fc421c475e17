#include "ProjektTestSupport.h"

// The helper program's place is given by the build on this one file's command line: a clone
// elsewhere then misses the compiler cache for this file alone, not for every project test.
QString projekttest::sperreHelfer()
{
    return QStringLiteral(SPERRE_HELFER);
}

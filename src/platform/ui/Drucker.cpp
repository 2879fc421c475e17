/*
 * Builds the shared printer at high resolution on the first call.
 */
#include "Drucker.h"
#include <QPrinter>

namespace platform {

QPrinter& drucker()
{
    static QPrinter p(QPrinter::HighResolution);
    return p;
}

} // namespace platform

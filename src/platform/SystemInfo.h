#pragma once
#include <QString>

namespace platform {

QString userName();       // login name of the user running the program
QString computerName();   // host name of this machine
// Version of the operating system as major and minor number (kernel version here).
int osMajorVersion();
int osMinorVersion();
// Processes pending events: the pause that keeps long loops responsive.
void doEvents();

} // namespace platform

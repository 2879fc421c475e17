#pragma once
#include <QString>
#include <functional>

namespace platform {

QString userName();       // login name of the user running the program
QString computerName();   // host name of this machine
// Version of the operating system as major and minor number (kernel version here).
int osMajorVersion();
int osMinorVersion();
// The process's open handles (its entries in /proc/self/fd), the resource count the
// diagnostics show; -1 when they cannot be read. Tests install a counter of their own (empty: the real one).
int offeneHandles();
void setzeHandleZaehler(std::function<int()> zaehler);
// Processes pending events: the pause that keeps long loops responsive.
void doEvents();

} // namespace platform

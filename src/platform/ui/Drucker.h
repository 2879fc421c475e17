#pragma once

class QPrinter;

namespace platform {

// The program's one printer: its settings (printer, paper, orientation, copies) hold for
// every print job until the user chooses otherwise in the printer set-up.
QPrinter& drucker();

} // namespace platform

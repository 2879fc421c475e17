#pragma once

namespace app {

// Printing at the start-up and shut-down: the Qt printer becomes the printer port, the paper
// sizes and the print job are read and applied at start-up and the job is written at the end;
// the date of the last bill of materials lives with the reports.
void installiereDruck();

} // namespace app

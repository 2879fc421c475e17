#pragma once

namespace app {

class MDIForm1;

// Printing at the start-up and shut-down: the Qt printer becomes the printer port, the paper
// sizes and the print job are read and applied at start-up and the job is written at the end;
// the date of the last bill of materials lives with the reports.
// The printer dialog "&Druckerauswahl" and "&Dach ausdrucken" with the main window's steps
// around the capture.
void installiereDruck(MDIForm1& w);

} // namespace app

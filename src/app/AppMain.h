#pragma once

// Runs the program: creates the application, the main window and the event loop.
int runTegrion(int argc, char** argv);

/*
 * Process entry point: hands the command line to runTegrion and returns its result as the exit
 * code.
 */
#include "app/AppMain.h"

int main(int argc, char** argv) { return runTegrion(argc, argv); }

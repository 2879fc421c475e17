// Sanitizer settings of every fuzz target.
//
// ASan keeps freed memory in a quarantine (256 MB by default) to catch late uses of it. A run of
// a data file reader takes and frees some thousand small blocks (about 4 400 for a roof of three
// components), so with the default the fuzzer's memory climbed run after run for tens of
// thousands of runs, and every run touched fresh pages (9 runs a second instead of 160): it
// looked like memory growing without end, though every run frees what it takes. One run's
// blocks are a few hundred kilobytes; a quarantine of 16 MB still holds many runs of them.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}

// The targets that draw text ask Qt's font database for the families a file names; the
// fontconfig patterns it keeps for them (one set per family) live until the process ends and are
// not freed at exit. Leaks of a single input are still found: they show within the run.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Sanitizer settings of every fuzz target.
//
// ASan keeps freed memory in a quarantine (256 MB by default) to catch late uses of it. A run of
// a data file reader takes and frees some thousand small blocks (about 4 400 for a roof of three
// components), so with the default the fuzzer's memory climbed run after run for tens of
// thousands of runs, and every run touched fresh pages (9 runs a second instead of 160): it
// looked like memory growing without end, though every run frees what it takes. One run's
// blocks are a few hundred kilobytes; a quarantine of 16 MB still holds many runs of them.
//
// ASan keeps the stack of every allocation and free in a table that never shrinks, one entry per
// distinct stack. It walks the stack by frame pointers, which Qt's libraries are built without:
// past the first frame inside Qt the walk reads whatever the register holds, so the same input
// run again gave new "distinct" stacks (about 70 a run for a report template) and the memory of
// every target that calls Qt climbed for as long as it ran. Two frames, the allocation and the
// function that asked for it, are exact and keep the table at its first size; the stack of a
// finding itself is still whole. For the full allocation stacks, rerun a finding's input with
// ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=2";
}

// The targets that draw text ask Qt's font database for the families a file names; the
// fontconfig patterns it keeps for them (one set per family) live until the process ends and are
// not freed at exit. Leaks of a single input are still found: they show within the run.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

#pragma once

namespace platform {

// Keeps memory the program frees for its own next use instead of handing it back to the
// system at once. Growing the component array of a roof (16 MB for 20 000 components), its
// images and undo list moves them into memory the allocator takes from the system afresh;
// every page of it then costs a page fault on its first use, which on some machines (virtual
// ones above all) costs more than the append itself. Without this the allocator returned the
// memory of a run of a few thousand appends and faulted it in again on the next run, while
// larger runs kept theirs: a small run cost twenty times more per component than a large one.
// Called once at start-up, before anything is allocated in bulk.
void behalteFreienSpeicher();

} // namespace platform

#pragma once

namespace zumi::files {

// Hands the pages of memory freed since to the system. After a text of hundreds of megabytes
// (an export, a backup, the page's records) was built and freed, the allocator would otherwise
// keep those pages for the rest of the run. Does nothing where the allocator has no such call.
void giveBackFreedMemory();

// Gives freed memory back when the scope ends: declared first in a function, it runs after
// every other local has been freed.
struct GiveBackFreedMemoryOnExit {
    GiveBackFreedMemoryOnExit() = default;
    GiveBackFreedMemoryOnExit(const GiveBackFreedMemoryOnExit&) = delete;
    GiveBackFreedMemoryOnExit& operator=(const GiveBackFreedMemoryOnExit&) = delete;
    ~GiveBackFreedMemoryOnExit() { giveBackFreedMemory(); }
};

}  // namespace zumi::files

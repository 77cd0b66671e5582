#pragma once
// How the process hands memory back to the system. A reader kept open all
// day opens atlas after atlas; glibc keeps the free pages of its heaps
// mapped until asked, so the resident memory would keep the peak of every
// atlas read.

namespace quillmoor {

// Gives the free pages of every heap back to the system; for the moment a
// whole atlas has just been let go.
void ReturnFreedMemory();

}  // namespace quillmoor

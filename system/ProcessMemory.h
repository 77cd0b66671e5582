#pragma once
// How the process hands memory back to the system. A reader kept open all
// day opens atlas after atlas; glibc keeps the free pages of its heaps
// mapped until asked, so the resident memory would keep the peak of every
// atlas read.

namespace quillmoor {

// Gives the free pages of every heap back to the system; for the moment a
// whole atlas has just been let go, or the page view's cache let pictures go.
void ReturnFreedMemory();

// The largest block the heaps keep once KeepFreedMemoryForReuse() ran: a
// larger one is mapped on its own and goes back to the system when freed.
inline constexpr long long kLargestKeptBlockBytes = 32LL << 20;

// Lets the heaps keep freed blocks of up to a few dozen megabytes for reuse
// rather than hand each back at once: a page picture and MuPDF's buffers for
// it are freed and made again at every render, and a block new from the
// system has its pages faulted in again, a millisecond or more of an A3 page.
// What is kept goes back through ReturnFreedMemory(). Once per process.
void KeepFreedMemoryForReuse();

}  // namespace quillmoor

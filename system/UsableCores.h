#pragma once
// The cores this process may run on: its CPU affinity, which a container, a
// `taskset` or a CAD program's launcher may narrow below the machine's count.

namespace quillmoor {

// At least 1.
int UsableCores();

}  // namespace quillmoor

#pragma once
// Internal to the PDF engine layer: what each of the renderer's threads does
// first. The UI thread must win the cores while it paints: on two cores, two
// rasterisers at its own priority took about half of its time during a zoom
// step's preview paint.

namespace quillmoor {

// Names the calling thread (seen in `top -H` and profilers; at most 15
// characters) and lowers its priority a little below the thread that made it.
// A refusal by the system leaves the thread as it was: it then costs the UI
// thread some speed, nothing else.
void BecomeRenderThread(const char* name);

}  // namespace quillmoor

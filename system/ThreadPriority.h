#pragma once
// What a worker thread does first: it names itself (seen in `top -H` and
// profilers; at most 15 characters) and steps below the UI thread's nice
// value. The UI thread must win the cores while it paints: on two cores,
// two rasterisers at its own priority took about half of its time during a
// zoom step's preview paint. Renders in turn come before the library index,
// which nobody waits for.

namespace quillmoor {

enum class ThreadRank {
  Render,      // pictures the user waits for
  Background,  // work nobody waits for: the library index
};

// A refusal by the system leaves the thread as it was: that costs the UI
// thread some speed, nothing else.
void RankThisThread(const char* name, ThreadRank rank);

// Names the thread without changing its priority: for work the user waits
// for as much as for the UI thread, such as a search.
void NameThisThread(const char* name);

}  // namespace quillmoor

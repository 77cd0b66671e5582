#pragma once
// Internal to the PDF engine layer: memory for the document thread's next
// drawing, made ready while the thread is idle. Memory new from the system
// has its pages faulted in as it is first written, about a millisecond for
// each 2.5 MB: a picture drawn into new memory, and MuPDF's buffers for it
// (a transparency group is a pixmap with alpha of the page's size), would
// pay that on every page drawn. So, after each drawing:
// - a spare picture of the same size is allocated and touched, to be drawn
//   into next;
// - then a block of the size of MuPDF's largest buffer is touched and freed
//   again, left in the heap for MuPDF's next allocations to reuse.
// Each is touched a part at a time, so that a request waits for no more
// than one part. Used on the document thread only.

#include <QImage>
#include <QSize>

#include <memory>

namespace quillmoor {

class DrawingMemory {
 public:
  // The spare picture, to be drawn into when its size fits (it is then
  // taken); null or of another size otherwise.
  QImage* spare() { return &spare_; }
  // A picture of `size` was just drawn: the memory for the next one like it
  // is to be made ready.
  void noteDrawn(QSize size);
  bool hasWork() const { return spareWanted() || headroomWanted(); }
  // One part of the work.
  void doWork();
  // Lets the memory go, as a document closes; it is made ready again for
  // the same size, as the next document's pages are likely drawn at it.
  void clear();
  // The heaps gave their free pages back to the system, the headroom's
  // among them: it is to be warmed again.
  void noteHeapsTrimmed();

 private:
  bool spareWanted() const {
    return !spareSize_.isEmpty() && (spare_.isNull() || spareTouched_ < spare_.sizeInBytes());
  }
  bool headroomWanted() const { return headroomBytes_ > 0 && !headroomReady_; }
  void makeSpare();
  void warmHeadroom();

  QImage spare_;
  QSize spareSize_;
  qsizetype spareTouched_ = 0;  // its first bytes, touched so far
  std::unique_ptr<unsigned char[]> headroom_;
  qsizetype headroomBytes_ = 0;  // 0: none wanted
  qsizetype headroomTouched_ = 0;
  bool headroomReady_ = false;  // touched and freed
};

}  // namespace quillmoor

#include "document/render/DrawingMemory.h"

#include "system/ProcessMemory.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quillmoor {
namespace {

// A larger picture gets no memory ready: it is rare, and costs more to hold.
constexpr qsizetype kLargestSpareBytes = qsizetype{32} << 20;
// Bytes touched in one go: about a tenth of a millisecond.
constexpr qsizetype kBytesAtOnce = qsizetype{256} << 10;
// MuPDF's largest buffer for a picture: a group's pixmap has an alpha byte
// beside the three of colour.
constexpr qsizetype kHeadroomBytesPerPixel = 4;

void Touch(unsigned char* memory, qsizetype size, qsizetype* touched) {
  const qsizetype part = std::min(kBytesAtOnce, size - *touched);
  std::memset(memory + *touched, 0xff, static_cast<size_t>(part));
  *touched += part;
}

}  // namespace

void DrawingMemory::noteDrawn(QSize size) {
  if (size.isEmpty()) return;
  if (spare_.size() != size) spare_ = QImage();
  const qsizetype pixels = qsizetype{size.width()} * size.height();
  const bool ready = 3 * pixels <= kLargestSpareBytes;  // RGB888
  spareSize_ = ready ? size : QSize();
  headroom_.reset();
  // A block the heap would not keep would be touched for nothing.
  const qsizetype headroom = kHeadroomBytesPerPixel * pixels;
  headroomBytes_ = ready && headroom <= kLargestKeptBlockBytes ? headroom : 0;
  headroomTouched_ = 0;
  headroomReady_ = false;
}

// The spare first: made after the headroom, it would take the headroom's
// freed block and leave MuPDF new memory again.
void DrawingMemory::doWork() {
  if (spareWanted()) return makeSpare();
  if (headroomWanted()) warmHeadroom();
}

// Allocated at once, touched a part at a time.
void DrawingMemory::makeSpare() {
  if (spare_.isNull()) {
    spare_ = QImage(spareSize_, QImage::Format_RGB888);
    spareTouched_ = 0;
    if (spare_.isNull()) spareSize_ = QSize();  // no memory for it: go without
    return;
  }
  Touch(spare_.bits(), spare_.sizeInBytes(), &spareTouched_);
}

void DrawingMemory::warmHeadroom() {
  if (!headroom_) {
    headroom_.reset(new (std::nothrow) unsigned char[static_cast<size_t>(headroomBytes_)]);
    if (!headroom_) headroomBytes_ = 0;  // no memory for it: go without
    return;
  }
  Touch(headroom_.get(), headroomBytes_, &headroomTouched_);
  if (headroomTouched_ < headroomBytes_) return;
  headroom_.reset();  // freed, its pages stay with the heap
  headroomReady_ = true;
}

void DrawingMemory::clear() {
  spare_ = QImage();
  noteHeapsTrimmed();
}

void DrawingMemory::noteHeapsTrimmed() {
  headroom_.reset();
  headroomTouched_ = 0;
  headroomReady_ = false;
}

}  // namespace quillmoor

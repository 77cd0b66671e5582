#pragma once
// The folded text of every page a find has read, kept for the next find in
// the same atlas. As the user types, each letter searches the atlas again;
// a page whose text lacks one of the words is then passed over without
// being read from the PDF again, so only the pages that match cost a read.
// Used by one search at a time (the find bar's worker thread).

#include <QString>

#include <string>
#include <unordered_map>

namespace quillmoor {

class FindPageTexts {
 public:
  explicit FindPageTexts(std::string pdfPath) : pdfPath_(std::move(pdfPath)) {}

  const std::string& pdfPath() const { return pdfPath_; }
  // Null when the page was not read yet; empty when it has no text.
  const QString* text(int page) const {
    const auto found = texts_.find(page);
    return found == texts_.end() ? nullptr : &found->second;
  }
  void keep(int page, QString text) { texts_.insert_or_assign(page, std::move(text)); }

 private:
  std::string pdfPath_;
  std::unordered_map<int, QString> texts_;
};

}  // namespace quillmoor

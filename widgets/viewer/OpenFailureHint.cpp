/*
 * Maps an open status to a status-line message ending in the path; Opened, NotFound and any value
 * outside the switch give an empty string.
 */
#include "widgets/viewer/OpenFailureHint.h"

namespace quillmoor {

std::string OpenFailureHint(PdfOpenStatus status, const std::string& path) {
  switch (status) {
    case PdfOpenStatus::Encrypted: return "图集文件无法打开（已加密）：" + path;
    case PdfOpenStatus::Damaged: return "图集文件无法打开（文件损坏或不是PDF）：" + path;
    case PdfOpenStatus::NoPages: return "图集文件无法打开（没有页面）：" + path;
    case PdfOpenStatus::Opened:
    case PdfOpenStatus::NotFound: return {};
  }
  return {};
}

}  // namespace quillmoor

#pragma once
// 打印… and Ctrl+P: the print dialog over the window (its queues looked for
// in the background), then the open atlas's PDF itself goes to the chosen
// queue with the chosen pages, copies, paper and scaling, under the print
// button's job title, sent in the background (the status line says it is
// being sent). A job CUPS refuses is said in a
// message; one it takes is said in the status line. `status` must stay
// callable while the window lives.

#include <functional>
#include <string>

class QWidget;

namespace quillmoor {

class DocumentSession;
class PageView;

void printWithChoices(const DocumentSession& session, const PageView& view, QWidget* parent,
                      const std::function<void(const std::string&)>& status);

}  // namespace quillmoor

#include "brindlet/platform/system/message_box.h"

#include <iostream>
#include <mutex>

namespace brindlet {
namespace {

void WriteToStandardError(const std::string& text, const std::string& caption) {
  if (!caption.empty()) std::cerr << caption << ": ";
  std::cerr << text << std::endl;
}

std::mutex& HandlerMutex() {
  static std::mutex mu;
  return mu;
}

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler = WriteToStandardError;
  return handler;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard<std::mutex> g(HandlerMutex());
  MessageBoxHandler previous = std::move(Handler());
  Handler() = handler ? std::move(handler) : MessageBoxHandler(WriteToStandardError);
  return previous;
}

void MsgBox(const std::string& text, const std::string& caption) {
  MessageBoxHandler handler;
  {
    std::lock_guard<std::mutex> g(HandlerMutex());
    handler = Handler();
  }
  // Called outside the lock: a handler may block like a modal box, or show another.
  handler(text, caption);
}

}  // namespace brindlet

#include "brindlet/platform/system/message_box.h"

#include <cstdio>
#include <mutex>

namespace brindlet {
namespace {

// Through C's stderr rather than std::cerr: the library includes no <iostream> (see
// static_teardown.cpp).
void WriteToStandardError(const std::string& text, const std::string& caption) {
  std::string line = caption.empty() ? text : caption + ": " + text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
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

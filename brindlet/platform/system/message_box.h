#pragma once
// The modal message box, replaced by a handler: the library shows a text and goes on once
// the handler returns. The default handler writes the text to standard error; a program
// with a user interface, or a test, installs its own.

#include <functional>
#include <string>

namespace brindlet {

// Receives the text and the caption (empty when the library gives none).
using MessageBoxHandler = std::function<void(const std::string& text, const std::string& caption)>;

// Installs `handler` for the whole process and returns the one it replaces; an empty
// handler restores the default.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows `text` with an OK button and returns when it is closed.
void MsgBox(const std::string& text, const std::string& caption = "");

}  // namespace brindlet

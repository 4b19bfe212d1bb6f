#pragma once
// A statement run on a connection that takes no values and returns no rows (emptying a
// table). Callers build its text from checked, quoted names only.

#include <cstdint>
#include <string>

#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet::ado {

enum CommandTypeEnum : int32_t { adCmdUnspecified = -1, adCmdText = 1 };

class Command {
 public:
  Command() = default;

  const std::string& CommandText() const { return commandText_; }
  void CommandText(std::string text) { commandText_ = std::move(text); }
  int32_t CommandType() const { return commandType_; }
  void CommandType(int32_t type) { commandType_ = type; }
  // Seconds; kept for callers, since the back ends wait for a busy database on their own terms.
  int32_t CommandTimeout() const { return commandTimeout_; }
  void CommandTimeout(int32_t seconds) { commandTimeout_ = seconds; }
  const Ref<Connection>& ActiveConnection() const { return connection_; }
  void ActiveConnection(Ref<Connection> connection) { connection_ = std::move(connection); }

  void Execute(int32_t options = -1);

 private:
  std::string commandText_;
  int32_t commandType_ = adCmdUnspecified;
  int32_t commandTimeout_ = 30;
  Ref<Connection> connection_;
};

}  // namespace brindlet::ado

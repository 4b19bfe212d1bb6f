#pragma once
// The data layer's connection: the object a caller hands the library (QBConnection's
// adoConnection) so that the database export writes through it. So far it carries its
// connection text and whether it is open; opening it against a database comes with the
// data layer's commands and record sets.

#include <cstdint>
#include <string>

#include "brindlet/platform/automation/automation_object.h"

namespace brindlet::ado {

inline constexpr const char* kConnectionClsid = "{00000514-0000-0010-8000-00AA006D2EA4}";
inline constexpr const char* kConnectionIid = "{00000550-0000-0010-8000-00AA006D2EA4}";

// The values of State.
enum ObjectStateEnum : int32_t { adStateClosed = 0, adStateOpen = 1 };

class Connection : public AutomationObject {
 public:
  Connection() = default;

  const std::string& ConnectionString() const { return connectionString_; }
  void ConnectionString(std::string text) { connectionString_ = std::move(text); }
  // adStateClosed for a connection that was never opened.
  int32_t State() const { return open_ ? adStateOpen : adStateClosed; }
  bool IsOpen() const { return open_; }

  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

 private:
  std::string connectionString_;
  bool open_ = false;
};

}  // namespace brindlet::ado

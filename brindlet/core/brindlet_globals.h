#pragma once
// BrindletGlobals: the library's application object. It hands out the thread's
// QBConnection and connects through it, looks enumeration values up both ways, gives
// the zero date, and hands out the company and its master collections behind one check
// that the thread is connected. It has no state of its own: one instance per thread,
// made on first use.

#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/core/collection_getters.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class Company;
class Enumerations;
class QBConnection;

inline constexpr const char* kBrindletGlobalsClsid = "{64D0FBE2-EB54-4954-9E19-1EC62E92ECF9}";
inline constexpr const char* kBrindletGlobalsIid = "{8630CC71-2B9D-4DEE-A0C4-40AD8DEAD1C1}";

class BrindletGlobals : public AutomationObject {
 public:
  // The calling thread's instance.
  static Ref<BrindletGlobals> Instance();

  // The description of the value with that code in the table at position Enumeration; ""
  // for any failure (no such table or code).
  std::string EStr(int32_t Code, int32_t Enumeration) const;
  // The code of the value stored under Description (blanks ignored) in that table; 0 for
  // any failure.
  int32_t EVal(const std::string& Description, int32_t Enumeration) const;
  Date qbNullDate() const { return Date(); }
  Ref<Enumerations> QBEnumerations() const;
  // The thread's QBConnection, made on first use.
  Ref<brindlet::QBConnection> QBConnection() const;
  // Connect on the thread's QBConnection; its failures pass through unchanged.
  int32_t QBConnect(const std::string& AppID, const std::string& AppName, int32_t ConnectionType,
                    const std::string& QBWFilePath = "") const;
  // The thread's company once connected (null when the connect's company query failed).
  Ref<brindlet::Company> Company() const;
  // The company's master collection of that name (one of the 32, letter case ignored).
  // Not connected: 0x800403E8; connected without a company: 91.
  Ref<AutomationObject> Collection(std::string_view name) const;
  // The same as its own class, for each collection that is built: Accounts(), Customers() ...
  BRINDLET_COLLECTION_GETTERS

  // --- Internal to the library -----------------------------------------------------
  // 0x800403E8 "QBConnect has not been called, or it failed" while the thread has no ticket.
  static void CheckConnected();

  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();
};

}  // namespace brindlet

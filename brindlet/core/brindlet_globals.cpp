/*
 * Implements the per-thread application object and the late-bound member table that exposes it.
 * Instance gives each thread its own BrindletGlobals. The enumeration table, connection, ticket
 * and company live in that thread's ThreadState, and the first two are created lazily on first
 * access. Company and Collection first require a ticket on the thread, so QBConnect must have
 * succeeded there before they answer. The member table maps each late-bound name to a method and
 * adds one getter per master collection entry, all routed through Collection.
 */
#include "brindlet/core/brindlet_globals.h"

#include "brindlet/core/company.h"
#include "brindlet/core/enumerations.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

Ref<BrindletGlobals> BrindletGlobals::Instance() {
  // thread_local: a thread builds its instance on its first call here, and every later call on
  // that thread returns the same object.
  thread_local Ref<BrindletGlobals> instance = std::make_shared<BrindletGlobals>();
  return instance;
}

std::string BrindletGlobals::EStr(int32_t Code, int32_t Enumeration) const {
  try {
    // Code is narrowed through Variant to the 16-bit value ItemByCode is keyed by; catch(...) also
    // covers a failure in that conversion.
    return QBEnumerations()->Item(Enumeration)->ItemByCode(Variant(Code).ToInt16())->Description();
  } catch (...) {
    return "";
  }
}

int32_t BrindletGlobals::EVal(const std::string& Description, int32_t Enumeration) const {
  try {
    // Looked up by description as a Variant key rather than by code, so a value whose code is 0
    // gives the same answer as a failure.
    return QBEnumerations()->Item(Enumeration)->Item(Variant(Description))->Code();
  } catch (...) {
    return 0;
  }
}

Ref<Enumerations> BrindletGlobals::QBEnumerations() const {
  ThreadState& ts = TS();
  // Created once per thread; later calls on that thread share this table.
  if (!ts.gEnumerations) ts.gEnumerations = std::make_shared<Enumerations>();
  return ts.gEnumerations;
}

Ref<brindlet::QBConnection> BrindletGlobals::QBConnection() const {
  ThreadState& ts = TS();
  // QBConnect reaches the connection through here, so connecting also creates it when the thread
  // has none.
  if (!ts.gConnection) ts.gConnection = std::make_shared<brindlet::QBConnection>();
  return ts.gConnection;
}

int32_t BrindletGlobals::QBConnect(const std::string& AppID, const std::string& AppName, int32_t ConnectionType,
                                   const std::string& QBWFilePath) const {
  return QBConnection()->Connect(AppID, AppName, ConnectionType, QBWFilePath);
}

void BrindletGlobals::CheckConnected() {
  // Only the ticket is checked, not the connection object; an empty ticket means no QBConnect has
  // succeeded on this thread.
  if (TS().gTicket.empty()) throw AutomationError(kErrNotConnected, "Brindlet", kMsgNotConnected);
}

Ref<brindlet::Company> BrindletGlobals::Company() const {
  CheckConnected();
  // Can be null while connected; Collection raises in that case instead.
  return TS().gCompany;
}

Ref<AutomationObject> BrindletGlobals::Collection(std::string_view name) const {
  CheckConnected();
  const Ref<brindlet::Company>& company = TS().gCompany;
  // Connected, but the connect's company query failed: there is no company to ask.
  if (!company) RaiseRuntimeError(rtObjectNotSet);
  // The company raises "Invalid procedure call" for a name outside the master collection table.
  return company->Collection(name);
}

// --- Type information -----------------------------------------------------------------------

namespace {

using Args = std::vector<Variant>;

BrindletGlobals& Self(AutomationObject& o) { return As<BrindletGlobals>(o); }

std::vector<MemberInfo> GlobalsMembers() {
  std::vector<MemberInfo> m = {
      MethodMember(
          "EStr",
          [](AutomationObject& o, Args& a) -> Variant { return Self(o).EStr(a[0].ToInt32(), a[1].ToInt32()); },
          {Required("Code"), Required("Enumeration")}),
      MethodMember(
          "EVal",
          [](AutomationObject& o, Args& a) -> Variant { return Self(o).EVal(a[0].ToString(), a[1].ToInt32()); },
          {Required("Description"), Required("Enumeration")}),
      GetMember("qbNullDate", [](AutomationObject& o, Args&) -> Variant { return Self(o).qbNullDate(); }),
      GetMember("QBEnumerations", [](AutomationObject& o, Args&) -> Variant { return Self(o).QBEnumerations(); }),
      GetMember("QBConnection", [](AutomationObject& o, Args&) -> Variant { return Self(o).QBConnection(); }),
      MethodMember(
          "QBConnect",
          [](AutomationObject& o, Args& a) -> Variant {
            // A missing fourth argument becomes an empty path, the same value the Optional default
            // below names.
            std::string path = a[3].IsMissing() ? std::string() : a[3].ToString();
            return Self(o).QBConnect(a[0].ToString(), a[1].ToString(), a[2].ToInt32(), path);
          },
          {Required("AppID"), Required("AppName"), Required("ConnectionType"), Optional("QBWFilePath", Variant(""))}),
      GetMember("Company", [](AutomationObject& o, Args&) -> Variant { return Self(o).Company(); }),
  };
  // Each master collection entry gets a getter under its own name; the lambda captures the name
  // pointer, not a copy of the text.
  for (const MasterCollectionInfo& info : MasterCollectionTable()) {
    const char* name = info.name;
    m.push_back(GetMember(name, [name](AutomationObject& o, Args&) -> Variant { return Self(o).Collection(name); }));
  }
  return m;
}

}  // namespace

const ClassInfo& BrindletGlobals::TypeInfo() {
  // Built once, on the first call; its factory answers the calling thread's shared instance, not a
  // fresh object.
  static const ClassInfo info =
      Finish(ClassInfo{"BrindletGlobals", kBrindletGlobalsClsid, kBrindletGlobalsIid, "", true, GlobalsMembers(),
                       [] { return Ref<AutomationObject>(BrindletGlobals::Instance()); }});
  return info;
}

const ClassInfo& BrindletGlobals::GetClassInfo() const { return TypeInfo(); }

namespace {
// Registering at static initialisation builds the member table then, through TypeInfo.
const LibraryClassRegistrar registrar(&BrindletGlobals::TypeInfo());
}  // namespace

}  // namespace brindlet

/*
 * Opens and closes the thread's session with the package and exposes that session to automation
 * clients. Connect and ConnectForDB both run Open, which in order begins a session, reads the host
 * record and refuses a major version below 10, then loads the company and then the preferences.
 * Any failure becomes one AutomationError, thrown after the connection is closed and the processor
 * and ticket are dropped. Session data lives in the thread's state (processor, ticket, company,
 * qbXML version, enumeration tables), so every QBConnection on a thread shares it and holds only
 * its company path and host fields. ReleaseSession and the destructor end the session, and
 * CloseConnection ends it on request.
 */
#include "brindlet/core/qb_connection.h"

#include <exception>
#include <utility>

#include "brindlet/core/company.h"
#include "brindlet/core/debug_log.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/session_mark.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/ticket_refusal.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/connection_point.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/processor/request_processor.h"
#include "brindlet/platform/system/ini_reader.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
namespace {

// The library's file version as the platform reports it: major, minor and revision.
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 55;
constexpr int kVersionRevision = 133;

// Where the package keeps the name of the company file it opened last.
constexpr const char* kPackageIniFile = "c:\\Program Files\\Intuit\\QuickBooks Pro\\qbw.ini";
// Section and key that LastOpenCompanyFile reads from that file.
constexpr const char* kPackageIniSection = "PREFS";
constexpr const char* kPackageIniKey = "DataFile";

// Source of errors from Connect; ConnectForDB failures carry the DB source instead.
constexpr const char* kSource = "Brindlet";
constexpr const char* kSourceForDB = "BrindletDB";
// Object word used when the host record holds an element HostFromDom does not know.
constexpr const char* kHostWord = "HostQueryRS";
// Number given to a failure that arrives as a std::exception rather than an AutomationError.
constexpr int32_t kErrUnspecified = static_cast<int32_t>(0x80004005u);

// The first response of a message (document child 1 is QBXML, its child 0 QBXMLMsgsRs).
XmlNode FirstResponse(const XmlDocument& doc) {
  // Each step yields an empty node when the child is absent, so a short document gives an empty
  // node here, and HostFromDom or Preferences::FromDom then raises object-not-set.
  XmlNode qbxml = doc.ChildNodes().Item(1);
  XmlNode msgs = qbxml ? qbxml.ChildNodes().Item(0) : XmlNode();
  return msgs ? msgs.ChildNodes().Item(0) : XmlNode();
}

// The record of a one-record response (HostRet, PreferencesRet): child 0 of response 0.
XmlNode FirstRecord(const XmlDocument& doc) {
  // Same empty-node rule: a response with no children gives an empty node.
  XmlNode response = FirstResponse(doc);
  return response ? response.ChildNodes().Item(0) : XmlNode();
}

// Created on first use and kept in the thread's state; CloseConnection replaces it and a failed
// Open drops it.
RequestProcessor& Processor() {
  ThreadState& ts = TS();
  if (!ts.gRequestProcessor) ts.gRequestProcessor = CreateRequestProcessor();
  return *ts.gRequestProcessor;
}

// Ends the thread's session and closes its connection when there is a ticket; failures are
// ignored (the session may have ended already). The ticket is left as it is.
void EndHeldSession(ThreadState& ts) noexcept {
  // No ticket means no session was begun or it has been cleared, so there is nothing to end.
  if (ts.gTicket.empty()) return;
  try {
    // The two steps are guarded separately, so a failed end of session still lets the connection
    // close.
    Processor().EndSession(ts.gTicket);
  } catch (...) {
  }
  try {
    Processor().CloseConnection();
  } catch (...) {
  }
}

}  // namespace

void ReleaseSession(ThreadState& ts) noexcept {
  // The ticket stays: the session is over, so the thread's next request fails at the
  // package instead of going out on a session nobody holds.
  EndHeldSession(ts);
  // The debug log is closed only when a path was set, and dropping the company makes
  // KnownPreferences return null afterwards.
  if (!ts.gDebugLogPath.empty()) CloseDebugLog();
  ts.gCompany.reset();
}

// Counts the live connection objects on the thread; the destructor decrements the count before it
// releases the session.
QBConnection::QBConnection() { ++TS().liveConnections; }

QBConnection::~QBConnection() {
  // Released after its thread's state went, the state has already ended the session.
  ThreadState* ts = LiveTS();
  // LiveTS returns null once the thread's state is gone, and the destructor then touches nothing.
  if (!ts) return;
  --ts->liveConnections;
  ReleaseSession(*ts);
}

void QBConnection::DebugLogPath(const std::string& path) { SetDebugLogPath(path); }

// The thread's current company, shared by every connection on the thread, or null.
Ref<brindlet::Company> QBConnection::Company() const { return TS().gCompany; }

bool QBConnection::ErrorMode() const { return TS().gErrorMode; }
void QBConnection::ErrorMode(bool value) { TS().gErrorMode = value; }
int32_t QBConnection::DatabaseMode() const { return TS().gDatabaseMode; }
void QBConnection::DatabaseMode(int32_t value) { TS().gDatabaseMode = value; }

int32_t QBConnection::Connect(const std::string& AppID, const std::string& AppName, int32_t OpenMode,
                              const std::string& CompanyPath) {
  // Connect leaves the open mode to the package: Open passes qbOpenModeDontCare in place of
  // OpenMode.
  return Open(AppID, AppName, OpenMode, CompanyPath, false);
}

int32_t QBConnection::ConnectForDB(const std::string& AppID, const std::string& AppName, int32_t OpenMode,
                                   const std::string& CompanyPath) {
  // ConnectForDB passes OpenMode through, raises no ConnectionOpened event and reports failures
  // under its own source.
  return Open(AppID, AppName, OpenMode, CompanyPath, true);
}

int32_t QBConnection::Open(const std::string& appID, const std::string& appName, int32_t openMode,
                           const std::string& companyPath, bool forDB) {
  // Failure details are copied out, so the cleanup and the new throw run after the original
  // exception has been destroyed.
  int32_t number = 0;
  std::string description;
  try {
    // The order matters: CheckHost sets the qbXML version that LoadPreferences tests, and
    // LoadPreferences stores into the company that LoadCompany created.
    BeginSession(appID, appName, forDB ? openMode : qbOpenModeDontCare, companyPath);
    CheckHost();
    LoadCompany();
    LoadPreferences();
    // Fires only after every load has succeeded, so a handler sees the company and preferences in
    // place.
    if (!forDB) ConnectionOpened.Raise();
    // Success always returns 0; failures never return, they throw.
    return 0;
  } catch (const AutomationError& e) {
    number = e.Number();
    description = e.Description();
  } catch (const std::exception& e) {
    // A standard exception keeps its what() text but gets the unspecified number, because it
    // carries none.
    number = kErrUnspecified;
    description = e.what();
  }

  ThreadState& ts = TS();
  // For ConnectForDB, an exception from CloseConnection escapes here and replaces the error built
  // below; Connect swallows it and always reports the original failure.
  if (forDB) {
    // A failure to close reaches the caller as the processor raised it.
    Processor().CloseConnection();
  } else {
    try {
      Processor().CloseConnection();
    } catch (...) {
    }
  }
  // Dropped whatever happened, so the next Processor() call makes a fresh processor and no old
  // ticket is sent again.
  ts.gRequestProcessor.reset();
  ts.gTicket.clear();
  // Example: a host reporting major version 9 fails in CheckHost, and Connect rethrows
  // kErrHostVersion with source "Brindlet" and the host-version message.
  throw AutomationError(number, forDB ? kSourceForDB : kSource, description);
}

void QBConnection::BeginSession(const std::string& appID, const std::string& appName, int32_t openMode,
                                const std::string& companyPath) {
  ThreadState& ts = TS();
  // An explicit path is stored before the session starts; an empty one is filled in from the
  // processor once the session is open.
  if (!companyPath.empty()) companyPath_ = companyPath;
  // A connect on a connected thread ends the earlier session first: dropping its processor
  // alone would leave the package holding a session for a process that no longer uses it.
  EndHeldSession(ts);
  // The old ticket is cleared before the new processor exists, so if OpenConnection or
  // BeginSession throws, no ticket from the earlier session remains.
  ts.gTicket.clear();
  ts.gRequestProcessor = CreateRequestProcessor();
  ts.gRequestProcessor->OpenConnection(appID, appName);
  ts.gTicket = ts.gRequestProcessor->BeginSession(companyPath, openMode);
  // The flag and the session mark are set only after BeginSession has returned a ticket.
  ts.sessionBegun = true;
  SessionMark::Begin(ts);
  // Asked with the new ticket, so the path is the one the processor reports for this session.
  if (companyPath.empty()) companyPath_ = ts.gRequestProcessor->GetCurrentCompanyFileName(ts.gTicket);
}

void QBConnection::CheckHost() {
  // A builder of its own for this query; the first record of its response is the host record.
  auto builder = std::make_shared<XMLBLDR>();
  Ref<XmlDocument> doc = builder->QueryFullTableExecute("HostQueryRq", 0);
  HostFromDom(FirstRecord(*doc));
  // The host response's status is not looked at: a host record is all that is needed.
  if (Variant(majorVersion_).ToInt16() < 10) throw AutomationError(kErrHostVersion, kSource, kMsgHostVersion);
  // Stored on the thread only after the host check passes; LoadPreferences reads it there.
  TS().gQBXMLVersion = qbXMLVersion_;
}

// Each known element overwrites its field, so a repeated element keeps its last value, and the
// last SupportedQBXMLVersion becomes the version. Any other element raises an object error that
// ends the connect.
void QBConnection::HostFromDom(const XmlNode& node) {
  if (!node) RaiseRuntimeError(rtObjectNotSet);
  for (const XmlNode& child : node.ChildNodes()) {
    std::string_view name = child.BaseName();
    if (name == "ProductName")
      productName_ = child.Text();
    else if (name == "MajorVersion")
      majorVersion_ = child.Text();
    else if (name == "MinorVersion")
      minorVersion_ = child.Text();
    else if (name == "SupportedQBXMLVersion")
      qbXMLVersion_ = child.Text();  // the last one listed is the highest
    else
      RaiseObjectError(kHostWord, std::string(kMsgUnknownField) + std::string(name));
  }
}

void QBConnection::LoadCompany() {
  auto builder = std::make_shared<XMLBLDR>();
  Ref<XmlDocument> doc = builder->QueryFullTableExecute("CompanyQueryRq", 0);
  ThreadState& ts = TS();
  // Unlike a host failure, an error status here is not fatal: the thread is left without a
  // company, and the preferences fetched next are not stored.
  if (builder->ErrNumber() != 0) {
    ts.gCompany.reset();
    return;
  }
  ts.gCompany = std::make_shared<brindlet::Company>();
  // Company reads the whole first response, not just its first record as preferences do.
  ts.gCompany->FromDom(FirstResponse(*doc));
}

void QBConnection::LoadPreferences() {
  ThreadState& ts = TS();
  // Example: "1.0" converts to 1, which is not above 1, so nothing is queried and Known stays
  // false; "2.0" goes on to query.
  if (!(Variant(ts.gQBXMLVersion).ToDouble() > 1)) return;
  auto builder = std::make_shared<XMLBLDR>();
  Ref<XmlDocument> doc = builder->QueryFullTableExecute("PreferencesQueryRq", 0);
  // Preferences::FromDom raises object-not-set if the response holds no record.
  if (ts.gCompany) ts.gCompany->Preferences()->FromDom(FirstRecord(*doc));
}

void QBConnection::CloseConnection() {
  ThreadState& ts = TS();
  // Ending the session goes through TellingTicketRefusal with the thread state, and the connection
  // closes only after that.
  TellingTicketRefusal(ts, [&] { Processor().EndSession(ts.gTicket); });
  Processor().CloseConnection();
  // A new processor replaces the old one rather than leaving none, and the ticket and path are
  // cleared before clients hear ConnectionClosed.
  ts.gRequestProcessor = CreateRequestProcessor();
  ts.gTicket.clear();
  companyPath_.clear();
  ConnectionClosed.Raise();
}

std::string QBConnection::LastOpenCompanyFile() const { return ReadLastCompanyFile(); }

std::string QBConnection::ReadLastCompanyFile() const {
  // The path comes from the package's ini file, not from the session, so it answers without a
  // connection.
  return GetIniString(kPackageIniFile, kPackageIniSection, kPackageIniKey);
}

// Built from the three constants: 1, 55 and 133 give "1.55.133".
std::string QBConnection::Version() const {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRevision);
}

Ref<ado::Connection> QBConnection::adoConnection() {
  Ref<ado::Connection>& slot = TS().gAdoConnection;
  // Created on first read and kept per thread, so every QBConnection on the thread returns the
  // same object.
  if (!slot) slot = std::make_shared<ado::Connection>();
  return slot;
}

void QBConnection::adoConnection(Ref<ado::Connection> connection) { TS().gAdoConnection = std::move(connection); }

// Shared lazy creation for the enumeration tables; each getter passes its own thread-state slot.
Ref<QCEnum> QBConnection::Table(Ref<QCEnum>& slot) {
  if (!slot) slot = std::make_shared<QCEnum>();
  return slot;
}

Ref<QCEnum> QBConnection::MatchTypes() { return Table(TS().gEnumMatchType); }
Ref<QCEnum> QBConnection::Operators() { return Table(TS().gEnumOperator); }
Ref<QCEnum> QBConnection::FieldNames() { return Table(TS().gEnumField); }
Ref<QCEnum> QBConnection::ItemTypes() { return Table(TS().gEnumItemType); }
Ref<QCEnum> QBConnection::AccountTypes() { return Table(TS().gEnumAccountType); }
Ref<QCEnum> QBConnection::Months() { return Table(TS().gEnumMonth); }
Ref<QCEnum> QBConnection::ListTypes() { return Table(TS().gEnumListType); }
Ref<QCEnum> QBConnection::DateMacros() { return Table(TS().gEnumDateMacro); }
Ref<QCEnum> QBConnection::EmployeeTypes() { return Table(TS().gEnumEmployeeType); }
Ref<QCEnum> QBConnection::GenderTypes() { return Table(TS().gEnumGenderType); }

// --- Type information -----------------------------------------------------------------------

namespace {

using Args = std::vector<Variant>;

QBConnection& Self(AutomationObject& o) { return As<QBConnection>(o); }

// A missing optional argument becomes an empty text, which BeginSession treats as no company path.
std::string OptionalText(const Variant& v) { return v.IsMissing() ? std::string() : v.ToString(); }

MemberInfo TableGetter(const char* name, Ref<QCEnum> (QBConnection::*getter)()) {
  return GetMember(name, [getter](AutomationObject& o, Args&) -> Variant { return (Self(o).*getter)(); });
}

MemberInfo ConnectMember(const char* name, int32_t (QBConnection::*connect)(const std::string&, const std::string&,
                                                                             int32_t, const std::string&)) {
  return MethodMember(
      name,
      [connect](AutomationObject& o, Args& a) -> Variant {
        // Arguments arrive in their declared order: AppID, AppName, OpenMode, CompanyPath.
        return (Self(o).*connect)(a[0].ToString(), a[1].ToString(), a[2].ToInt32(), OptionalText(a[3]));
      },
      {Required("AppID"), Required("AppName"), Required("OpenMode"), Optional("CompanyPath", Variant(""))});
}

std::vector<MemberInfo> QBConnectionMembers() {
  return {
      PutMember("DebugLogPath",
                [](AutomationObject& o, Args& a) -> Variant {
                  Self(o).DebugLogPath(a[0].ToString());
                  return Variant();
                }),
      GetMember("CompanyPath", [](AutomationObject& o, Args&) -> Variant { return Self(o).CompanyPath(); }),
      GetMember("Company", [](AutomationObject& o, Args&) -> Variant { return Self(o).Company(); }),
      PutMember("ErrorMode",
                [](AutomationObject& o, Args& a) -> Variant {
                  Self(o).ErrorMode(a[0].ToBool());
                  return Variant();
                }),
      GetMember("ErrorMode", [](AutomationObject& o, Args&) -> Variant { return Self(o).ErrorMode(); }),
      ConnectMember("Connect", &QBConnection::Connect),
      TableGetter("MatchTypes", &QBConnection::MatchTypes),
      TableGetter("Operators", &QBConnection::Operators),
      TableGetter("FieldNames", &QBConnection::FieldNames),
      TableGetter("ItemTypes", &QBConnection::ItemTypes),
      TableGetter("AccountTypes", &QBConnection::AccountTypes),
      TableGetter("Months", &QBConnection::Months),
      TableGetter("ListTypes", &QBConnection::ListTypes),
      TableGetter("DateMacros", &QBConnection::DateMacros),
      TableGetter("EmployeeTypes", &QBConnection::EmployeeTypes),
      TableGetter("GenderTypes", &QBConnection::GenderTypes),
      MethodMember("CloseConnection",
                   [](AutomationObject& o, Args&) -> Variant {
                     Self(o).CloseConnection();
                     return Variant();
                   }),
      GetMember("LastOpenCompanyFile",
                [](AutomationObject& o, Args&) -> Variant { return Self(o).LastOpenCompanyFile(); }),
      ConnectMember("ConnectForDB", &QBConnection::ConnectForDB),
      GetMember("Version", [](AutomationObject& o, Args&) -> Variant { return Self(o).Version(); }),
      GetMember("qbXMLVersion", [](AutomationObject& o, Args&) -> Variant { return Self(o).qbXMLVersion(); }),
      PutMember("DatabaseMode",
                [](AutomationObject& o, Args& a) -> Variant {
                  Self(o).DatabaseMode(a[0].ToInt32());
                  return Variant();
                }),
      GetMember("DatabaseMode", [](AutomationObject& o, Args&) -> Variant { return Self(o).DatabaseMode(); }),
      GetMember("adoConnection", [](AutomationObject& o, Args&) -> Variant { return Self(o).adoConnection(); }),
      PutRefMember("adoConnection",
                   [](AutomationObject& o, Args& a) -> Variant {
                     // A null object is accepted and clears the stored connection; an object of
                     // any other class raises a type mismatch.
                     Ref<AutomationObject> object = a[0].ToObject();
                     auto connection = std::dynamic_pointer_cast<ado::Connection>(object);
                     if (object && !connection) RaiseRuntimeError(rtTypeMismatch);
                     Self(o).adoConnection(std::move(connection));
                     return Variant();
                   }),
  };
}

}  // namespace

const ClassInfo& QBConnection::TypeInfo() {
  // Unlike Preferences, this class gets a factory that makes a new QBConnection, plus the two
  // events that Open and CloseConnection raise.
  static const ClassInfo info = [] {
    ClassInfo c{"QBConnection", kQBConnectionClsid, kQBConnectionIid, kQBConnectionEventIid, true, QBConnectionMembers(),
                [] { return Ref<AutomationObject>(std::make_shared<QBConnection>()); }};
    c.events = {EventMember("ConnectionOpened", {}, &QBConnection::ConnectionOpened),
                EventMember("ConnectionClosed", {}, &QBConnection::ConnectionClosed)};
    return Finish(std::move(c));
  }();
  return info;
}

const ClassInfo& QBConnection::GetClassInfo() const { return TypeInfo(); }

namespace {
// Registers the class during static initialization.
const LibraryClassRegistrar registrar(&QBConnection::TypeInfo());
}  // namespace

}  // namespace brindlet

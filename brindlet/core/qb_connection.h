#pragma once
// QBConnection: the session with the accounting package. Connect opens a connection and a
// session through the package's request processor, asks the package for its version
// (which fixes the qbXML version of every later message), loads the company and, above
// qbXML 1.0, its preferences. The object also carries the thread's settings the rest of
// the library reads: error mode, debug log, database mode and the caller's database
// connection.
//
// All session state lives in the thread state and is shared by every object of the
// thread: a connect through one QBConnection replaces the session of all, ending the
// earlier session and closing its connection before it opens its own. An object
// holds only its company path and what its last host query reported. Releasing any
// QBConnection ends the thread's session (the ticket stays, so later requests fail at
// the package until the next connect), closes the debug log and drops the company.

#include <cstdint>
#include <string>

#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/event.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class Company;
class QCEnum;
class XmlNode;
struct ThreadState;

inline constexpr const char* kQBConnectionClsid = "{8B5E3C35-371F-42B2-9E98-D77DE02AED04}";
inline constexpr const char* kQBConnectionIid = "{8DCC3C25-7275-411D-97BA-FBA0A1FBF3BD}";
inline constexpr const char* kQBConnectionEventIid = "{F3025152-1697-4B84-8511-C3C6AED101CA}";

class QBConnection : public AutomationObject {
 public:
  QBConnection();
  ~QBConnection() override;
  QBConnection(const QBConnection&) = delete;
  QBConnection& operator=(const QBConnection&) = delete;

  // Starts the debug log at path, or moves it there (see debug_log.h). There is no getter.
  void DebugLogPath(const std::string& path);
  // The company file of the session this object opened.
  const std::string& CompanyPath() const { return companyPath_; }
  // The thread's company: null before the first successful company query and after one
  // that failed. No connection check.
  Ref<brindlet::Company> Company() const;
  bool ErrorMode() const;
  void ErrorMode(bool value);

  // Opens the session: on CompanyPath, or on the file the package has open when it is
  // empty. OpenMode has no effect: the session is always begun with qbOpenModeDontCare.
  // Raises ConnectionOpened and returns 0. On any failure the connection is closed, the
  // processor dropped, the ticket emptied and the error raised again with source "Brindlet".
  int32_t Connect(const std::string& AppID, const std::string& AppName, int32_t OpenMode,
                  const std::string& CompanyPath = "");

  // The thread's enumeration tables; an empty table is made for a slot found empty.
  Ref<QCEnum> MatchTypes();
  Ref<QCEnum> Operators();
  Ref<QCEnum> FieldNames();
  Ref<QCEnum> ItemTypes();
  Ref<QCEnum> AccountTypes();
  Ref<QCEnum> Months();
  Ref<QCEnum> ListTypes();
  Ref<QCEnum> DateMacros();
  Ref<QCEnum> EmployeeTypes();
  Ref<QCEnum> GenderTypes();

  // Ends the session and closes the connection (raising what the processor raises), puts
  // a fresh processor in place, empties the ticket and the company path, keeps the company
  // and raises ConnectionClosed.
  void CloseConnection();
  // The company file the package last opened, from its settings file; "" where there is none.
  std::string LastOpenCompanyFile() const;
  // Connect for the database export: the session is begun with the caller's OpenMode and
  // no event is raised; failures are raised again with source "BrindletDB".
  int32_t ConnectForDB(const std::string& AppID, const std::string& AppName, int32_t OpenMode,
                       const std::string& CompanyPath = "");
  // The library's own version: major.minor.revision, without leading zeros.
  std::string Version() const;
  // The last SupportedQBXMLVersion of this object's last host query.
  const std::string& qbXMLVersion() const { return qbXMLVersion_; }
  int32_t DatabaseMode() const;
  void DatabaseMode(int32_t value);
  // The caller's database connection for the export; a new, unopened one is made and kept
  // when none was set.
  Ref<ado::Connection> adoConnection();
  void adoConnection(Ref<ado::Connection> connection);

  Event<> ConnectionOpened;
  Event<> ConnectionClosed;

  // What this object's last host query reported.
  const std::string& ProductName() const { return productName_; }
  const std::string& MajorVersion() const { return majorVersion_; }
  const std::string& MinorVersion() const { return minorVersion_; }

  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

 private:
  int32_t Open(const std::string& appID, const std::string& appName, int32_t openMode,
               const std::string& companyPath, bool forDB);
  void BeginSession(const std::string& appID, const std::string& appName, int32_t openMode,
                    const std::string& companyPath);
  std::string ReadLastCompanyFile() const;
  void LoadCompany();
  void CheckHost();
  void LoadPreferences();
  void HostFromDom(const XmlNode& node);
  Ref<QCEnum> Table(Ref<QCEnum>& slot);

  std::string companyPath_;
  std::string productName_;
  std::string majorVersion_;
  std::string minorVersion_;
  std::string qbXMLVersion_;
};

// What the release of a QBConnection does to its thread: ends the session when there is a
// ticket (failures ignored), closes the debug log and drops the company. The thread state
// does it itself when it goes while connection objects are still held. Never raises.
void ReleaseSession(ThreadState& ts) noexcept;

}  // namespace brindlet

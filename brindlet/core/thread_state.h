#pragma once
// The per-thread state every object of a thread shares: the session with the package,
// the company, the debug log path, the qbXML version, the error mode, the database mode
// and the enumeration tables. No object ever sees another thread's state.

#include <cstdint>
#include <string>

#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class RequestProcessor;
class Company;
class QBConnection;
class Enumerations;
class QCEnum;
class ListLookupMemo;
namespace ado {
class Connection;
}

struct ThreadState {
  ThreadState() = default;
  ThreadState(const ThreadState&) = delete;
  ThreadState& operator=(const ThreadState&) = delete;
  ~ThreadState();

  Ref<RequestProcessor> gRequestProcessor;  // null until first needed
  std::string gTicket;
  Ref<Company> gCompany;
  Ref<QBConnection> gConnection;
  std::string gDebugLogPath;
  std::string gQBXMLVersion;
  bool gErrorMode = true;
  int32_t gDatabaseMode = 0;  // a qoEnumDatabaseMode; 0 is none of its members
  Ref<ado::Connection> gAdoConnection;  // the caller's database connection for the export
  ListLookupMemo* gListLookupMemo = nullptr;  // while a saved file is written (list_lookup_memo.h)

  Ref<Enumerations> gEnumerations;
  // One slot per table; the registered ones are also in gEnumerations at the position of their code.
  Ref<QCEnum> gEnumObjectState, gEnumObjectType, gEnumListType, gEnumJobStatus, gEnumDeliveryMethod,
      gEnumItemType, gEnumAccountType, gEnumActiveStatus, gEnumTaxForm, gEnumMonth, gEnumOperator, gEnumField,
      gEnumFileOpenMode, gEnumDateMacro, gEnumTxnPaymentType, gEnumTxnLineType, gEnumGenderType,
      gEnumEmployeeType, gEnumWageType, gEnumMatchType, gEnumPaidStatus, gEnumWarnings, gEnumTxnState,
      gEnumCalculateChargesFrom, gEnumAgingReportBasis, gEnumSummaryReportBasis, gEnumPaySalesTax,
      gEnumFirstDayOfWeek, gEnumTxnType;
  Ref<QCEnum> gEnumDoneStatus, gEnumTermsType;  // not registered

  // The thread's QBConnection objects still alive. Those the caller keeps past the thread's
  // end (in a static or a thread_local of its own) are released only after this state is
  // gone, so the state ends their session itself when it goes.
  int liveConnections = 0;
  // A session was begun on this thread (it may have ended since): a ticket the package refuses
  // then tells of a closed session rather than of an object made on another thread.
  bool sessionBegun = false;
  // Which of the thread's sessions is the current one (session_mark.h); 0 before the first connect.
  uint64_t sessionMark = 0;
};

// The calling thread's state; the start-up routine runs on a thread's first use.
ThreadState& TS();

// The calling thread's state, or null once it has gone with its thread (for the main thread:
// on the way out of the process). A release that may run after that reads the state only
// through this.
ThreadState* LiveTS();

// The start-up routine: sets the error mode and, when the registry is still empty, builds the tables.
void Main();

}  // namespace brindlet

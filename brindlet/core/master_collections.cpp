/*
 * The 32 master collections are kept as a fixed table, with two other name orders over it.
 * Factories sit in a mutex-guarded array indexed by each entry's position in that table. Names are
 * matched with FoldKey, ignoring letter case, and an unknown name raises 5. CreateCollection calls
 * the registered factory when there is one; otherwise it picks a placeholder by the entry's isList
 * flag. The placeholder list answers every lookup as empty and raises 445 for adding or querying.
 * Its validate, commit and request builders clear its Errors and report that nothing was done.
 */
#include "brindlet/core/master_collections.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

constexpr int32_t kErrNotSupported = 445;  // "Object doesn't support this action"

// An entry's position here is its index in the factory array. Transaction entries carry an empty
// key and list type 0, and their false isList makes CreateCollection give them a
// PlaceholderTransactions.
const std::array<MasterCollectionInfo, kMasterCollectionCount> kTable = {{
    {"Accounts", true, "Account", qoListAccounts},
    {"Customers", true, "Customer", qoListCustomers},
    {"Items", true, "Item", qoListItems},
    {"Vendors", true, "Vendor", qoListVendors},
    {"JournalEntries", false, "", static_cast<qoEnumListType>(0)},
    {"SalesTaxCodes", true, "SalesTaxCode", qoListSalesTaxCodes},
    {"PaymentMethods", true, "PaymentMethod", qoListPaymentMethods},
    {"Classes", true, "Class", qoListClasses},
    {"CustomerTypes", true, "CustomerType", qoListCustomerTypes},
    {"OtherNames", true, "OtherName", qoListOtherNames},
    {"Bills", false, "", static_cast<qoEnumListType>(0)},
    {"Terms", true, "Terms", qoListTerms},
    {"Employees", true, "Employee", qoListEmployees},
    {"Checks", false, "", static_cast<qoEnumListType>(0)},
    {"SalesReps", true, "SalesRep", qoListSalesRep},
    {"PurchaseOrders", false, "", static_cast<qoEnumListType>(0)},
    {"CustomerMessages", true, "CustomerMessage", qoListCustomerMessages},
    {"ToDoList", true, "ToDo", qoListToDo},
    {"VendorCredits", false, "", static_cast<qoEnumListType>(0)},
    {"CreditCardCharges", false, "", static_cast<qoEnumListType>(0)},
    {"CreditCardCredits", false, "", static_cast<qoEnumListType>(0)},
    {"Invoices", false, "", static_cast<qoEnumListType>(0)},
    {"TimeTrackings", false, "", static_cast<qoEnumListType>(0)},
    {"ShipMethods", true, "ShipMethod", qoListShipMethods},
    {"SalesReceipts", false, "", static_cast<qoEnumListType>(0)},
    {"CreditMemos", false, "", static_cast<qoEnumListType>(0)},
    {"Estimates", false, "", static_cast<qoEnumListType>(0)},
    {"Entities", true, "Entity", qoListEntity},
    {"JobTypes", true, "JobType", qoListJobTypes},
    {"VendorTypes", true, "VendorType", qoListVendorTypes},
    {"PayrollItemWages", true, "PayrollItemWage", qoListPayrollItemWages},
    {"ReceivePayments", false, "", static_cast<qoEnumListType>(0)},
}};

// The 19 entries whose isList is true, in the company's registry order rather than table order.
const std::array<const char*, kRegisteredListCount> kRegistryOrder = {
    "Accounts",  "Customers", "SalesTaxCodes",    "Items",          "Vendors",       "OtherNames", "Terms",
    "Employees", "SalesReps", "CustomerMessages", "ToDoList",       "Classes",       "PaymentMethods",
    "CustomerTypes", "JobTypes", "VendorTypes",   "ShipMethods",    "Entities",      "PayrollItemWages",
};

// Each of the 32 table names appears once, in an order that differs from both the table and the
// registry order.
const std::array<const char*, kMasterCollectionCount> kMarkingOrder = {
    "Accounts",       "Bills",           "Checks",          "Classes",          "CreditCardCharges",
    "CreditCardCredits", "CreditMemos",  "Customers",       "CustomerMessages", "CustomerTypes",
    "Employees",      "Entities",        "Estimates",       "Invoices",         "Items",
    "JobTypes",       "JournalEntries",  "OtherNames",      "PaymentMethods",   "PurchaseOrders",
    "SalesReceipts",  "SalesReps",       "SalesTaxCodes",   "ShipMethods",      "Terms",
    "TimeTrackings",  "ToDoList",        "Vendors",         "VendorCredits",    "VendorTypes",
    "PayrollItemWages", "ReceivePayments",
};

// An empty slot in factories means CreateCollection falls back to a placeholder.
struct FactoryRegistry {
  std::mutex mu;
  std::array<MasterFactory, kMasterCollectionCount> factories;
};

FactoryRegistry& Registry() {
  // The registry is never deleted, so it also stays usable during static destruction.
  static FactoryRegistry* registry = new FactoryRegistry;  // used by static registrars of any load order
  return *registry;
}

// A misspelled name raises 5 with the name as subject, at registration or at creation; it never
// yields a null entry.
const MasterCollectionInfo& InfoOrRaise(std::string_view name) {
  const MasterCollectionInfo* info = FindMasterCollection(name);
  if (!info) RaiseRuntimeErrorFor(rtInvalidCall, Subject("collection", name));
  return *info;
}

}  // namespace

const std::array<MasterCollectionInfo, kMasterCollectionCount>& MasterCollectionTable() { return kTable; }

const MasterCollectionInfo* FindMasterCollection(std::string_view name) {
  // This is a linear scan that folds both sides; for example, "customers" folds equal to
  // "Customers" and returns the entry at index 1.
  const std::string folded = FoldKey(name);
  for (const auto& info : kTable)
    if (FoldKey(info.name) == folded) return &info;
  return nullptr;
}

// The index comes from a pointer difference into kTable, so info must be an entry of the table
// itself; for example, the Items entry gives 2.
size_t MasterCollectionIndex(const MasterCollectionInfo& info) { return static_cast<size_t>(&info - kTable.data()); }

const std::array<const char*, kRegisteredListCount>& RegisteredListOrder() { return kRegistryOrder; }
const std::array<const char*, kMasterCollectionCount>& MasterMarkingOrder() { return kMarkingOrder; }

MasterFactory RegisterMasterFactory(std::string_view name, MasterFactory factory) {
  const MasterCollectionInfo& info = InfoOrRaise(name);
  FactoryRegistry& registry = Registry();
  std::lock_guard<std::mutex> g(registry.mu);
  // The old factory is swapped out under the lock and returned, so a caller can put it back later.
  return std::exchange(registry.factories[MasterCollectionIndex(info)], std::move(factory));
}

Ref<AutomationObject> CreateCollection(std::string_view name) {
  const MasterCollectionInfo& info = InfoOrRaise(name);
  MasterFactory factory;
  {
    // The factory is copied under the lock and called only after the lock is released. A factory
    // that itself registers or creates then cannot block on the non-recursive mutex.
    FactoryRegistry& registry = Registry();
    std::lock_guard<std::mutex> g(registry.mu);
    factory = registry.factories[MasterCollectionIndex(info)];
  }
  if (factory) return factory();
  // For example, "Bills" has no factory and isList false, so it falls through to
  // PlaceholderTransactions.
  if (info.isList) return std::make_shared<PlaceholderList>(info);
  return std::make_shared<PlaceholderTransactions>(info);
}

// --- PlaceholderList ----------------------------------------------------------------------

void PlaceholderList::RaiseNotAvailable() const {
  // The list key is used as the error source; for example, the Customers placeholder raises 445
  // from "Customer".
  throw AutomationError(kErrNotSupported, info_.listKey, "Object doesn't support this action");
}

Ref<AutomationObject> PlaceholderList::NewEnum() const { return Enumerator::Of(members_.Snapshot()); }

Ref<qcListObject> PlaceholderList::ItemObject(const Variant& vKey) const {
  // members_ never holds anything, so every key or index raises the keyed collection's not-found
  // error.
  return members_.Item(vKey);
}

Ref<qcErrors> PlaceholderList::Errors() const {
  // The error list is created on first use; errors_ is mutable so this const getter can fill it.
  if (!errors_) errors_ = std::make_shared<qcErrors>();
  return errors_;
}

// Always false, without consulting members_.
bool PlaceholderList::ItemExists(const Variant&) const { return false; }

void PlaceholderList::Remove(const Variant& vntIndexKey) { members_.Remove(vntIndexKey); }

void PlaceholderList::AddObject(const Ref<qcListObject>&) { RaiseNotAvailable(); }

int32_t PlaceholderList::Commit() {
  // Nothing is pending, so commit only clears Errors and returns 0.
  Errors()->Clear();
  return 0;
}

bool PlaceholderList::AddRequests(XMLBLDR&, bool) {
  // Returns false with Errors cleared: no request was written.
  Errors()->Clear();
  return false;
}

// Writes nothing for a single record and leaves Errors untouched.
bool PlaceholderList::AddRequest(const Ref<qcListObject>&, XMLBLDR&, bool, int32_t) { return false; }

bool PlaceholderList::Validate() {
  // There is nothing to check, so the list is always valid once Errors are cleared.
  Errors()->Clear();
  return true;
}

// Both queries raise 445 whatever their arguments; RaiseNotAvailable does not return, so no return
// value is needed.
int32_t PlaceholderList::GetActive(std::optional<int32_t>, const std::string&) { RaiseNotAvailable(); }
int32_t PlaceholderList::GetAll(std::optional<int32_t>, const std::string&) { RaiseNotAvailable(); }

// Null without sending a query, so a reference to this kind resolves to nothing instead of
// raising.
Ref<qcListObject> PlaceholderList::GetByFullName(const std::string&) { return nullptr; }
Ref<qcListObject> PlaceholderList::GetByListID(const std::string&) { return nullptr; }

// --- PlaceholderTransactions ----------------------------------------------------------------

const ClassInfo& PlaceholderTransactions::GetClassInfo() const {
  // Only Count is exposed, and it is always 0; the class has empty CLSID and IID strings.
  static const ClassInfo info = Finish(ClassInfo{
      "PlaceholderTransactions",
      "",
      "",
      "",
      false,
      {
          GetMember("Count", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<PlaceholderTransactions>(o).Count();
          }),
      },
      nullptr});
  return info;
}

}  // namespace brindlet

// Rules of the validation table that look other records up: references and parents.

#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/entities/customers.h"
#include "tests/lists/accounts/accounts_test_support.h"

namespace brindlet {
namespace {

using testing::El;
using testing::Entries;
using testing::FailedRs;
using testing::QueryRs;

// A block-like record with a required account and an optional vendor.
class Priced : public AutomationObject, public FieldRecord {
 public:
  // The values index the kind's fields in the order they are listed below, and the rules name
  // fields by these indexes.
  enum Field : uint16_t { kAccount, kVendor };
  Priced() : FieldRecord(Kind()) {}
  using FieldRecord::SetRefName;  // its typed setters, by field
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = testing::NamedClass("priced");
    return info;
  }
  // Every Priced shares this one kind, built and finished on the first call.
  static const RecordKind& Kind() {
    static const RecordKind kind = [] {
      RecordKind k;
      k.className = "priced";
      k.errorWord = "priced";
      k.fields = {{"Account", FieldType::Ref, SetRule::Free, qoListAccounts},
                  {"Vendor", FieldType::Ref, SetRule::Free, qoListVendors}};
      // RefExists refuses an empty account, while RefValid lets an empty vendor pass; both refuse
      // a name the package does not find.
      k.rules = {{RuleKind::RefExists, kAccount, 0, kErrInvalidAccount, kMsgInvalidAccount},
                 {RuleKind::RefValid, kVendor, 0, kErrInvalidVendor, kMsgInvalidVendor}};
      return std::move(k.Finish());
    }();
    return kind;
  }
};

class RecordRulesTest : public testing::ListTest {};

TEST_F(RecordRulesTest, ARequiredReferenceMustNameARecordAnOptionalOneMayBeEmpty) {
  // Each entry reads as code, field and message separated by '|'; several entries are joined by
  // ';'.
  const std::string noAccount = "800403F6|Account|Invalid account specified";
  const std::string noVendor = "800403F8|Vendor|Invalid vendor specified";
  struct Case {
    std::string account, vendor;
    std::vector<std::string> answers;
    std::string entries;
  };
  const std::vector<Case> cases = {
      {"Sales", "", {QueryRs("Account", testing::AccountRet("Sales", "A1", "Income"))}, ""},
      {"", "", {}, noAccount},
      // A name that finds nothing is named.
      {"Nowhere", "Nobody", {FailedRs("AccountQueryRs", 500, "no"), FailedRs("VendorQueryRs", 500, "no")},
       noAccount + " (name \"Nowhere\");" + noVendor + " (name \"Nobody\")"},
      {"Sales", "Acme", {QueryRs("Account", testing::AccountRet("Sales", "A1", "Income")),
                          QueryRs("Vendor", El("VendorRet", "<ListID>V1</ListID><Name>Acme</Name>"))}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account + "/" + c.vendor);
    // A fresh company keeps records loaded in an earlier case from answering a lookup without a
    // query.
    TS().gCompany = std::make_shared<Company>();  // nothing loaded from the case before
    Priced p;
    p.SetRefName(Priced::kAccount, c.account);
    p.SetRefName(Priced::kVendor, c.vendor);
    // The answers are queued in the order the rules send their queries: account first, then
    // vendor.
    for (const std::string& a : c.answers) Answers({a});
    // Validate returns true only when it records no entry.
    EXPECT_EQ(p.Validate(), c.entries.empty());
    EXPECT_EQ(Entries(*p.Errors()), c.entries);
  }
}

}  // namespace
}  // namespace brindlet

// The Field of an Errors entry, across the kinds: every entry a record's validation adds names the
// property it is about as a caller reads it, and inside a block or a line the path to it from the
// record ("SalesOrPurchase.Account", "Lines(2)", "GroupLines(1).Item"). Each path here is walked
// through the published members, so a label ("Company Name"), an element ("SalesRepEntityRef"), a
// bare position or an item's name in the field fails.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/brindlet.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;

// Whether `path` reaches a published member from `object`: properties separated by ".", a line
// as its list's property and position, "Lines(2)".
bool Reaches(Ref<AutomationObject> object, const std::string& path) {
  // The start of the segment being read. Each pass moves it past the next dot.
  size_t at = 0;
  // Ends with false only when a step yields no object while segments remain, as when a property
  // before a dot is not an object.
  while (object) {
    const size_t dot = path.find('.', at);
    std::string name = path.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    int32_t position = 0;
    // A "(n)" suffix gives a line's position. stoi reads the digits after the bracket and stops at
    // the closing one, so "Lines(2)" becomes the property Lines with position 2.
    if (const size_t open = name.find('('); open != std::string::npos) {
      position = std::stoi(name.substr(open + 1));
      name.resize(open);
    }
    Variant value;
    try {
      // Any AutomationError means the path does not reach, whether from a member the class does
      // not publish or from an Item call the list refuses. A label such as "Company Name" fails
      // here.
      value = Invoke(*object, name, InvokeKind::Get);
      if (position > 0) value = Invoke(*value.ToObject(), "Item", InvokeKind::Method, {Variant(position)});
    } catch (const AutomationError&) {
      return false;
    }
    // The last segment counts as reached once its get succeeds. Its value need not be an object.
    if (dot == std::string::npos) return true;
    object = value.ToObject();
    at = dot + 1;
  }
  return false;
}

// Keeps the entries in order, so each expected vector also fixes the order in which validation
// adds them.
std::vector<std::string> Fields(const qcErrors& errors) {
  std::vector<std::string> out;
  for (const Ref<qcError>& e : errors) out.push_back(e->Field());
  return out;
}

class ErrorFieldFormTest : public testing::SalesTest {};

TEST_F(ErrorFieldFormTest, EveryKindNamesTheFieldByItsPropertyAndALineByItsPath) {
  Connected([&](Company& company) {
    struct Case {
      const char* kind;
      // An object of the kind that fails validation, validated.
      std::function<Ref<AutomationObject>()> failing;
      std::vector<std::string> fields;
    };
    // Validates the record, then returns it as an AutomationObject so that every case's lambda has
    // the same return type.
    const auto validated = [](auto record) {
      record->Validate();
      return Ref<AutomationObject>(record);
    };
    const std::vector<Case> cases = {
        {"customer: lengths",
         [&] {
           auto c = company.Customers()->Add({.Name = "Field Form"});
           c->CompanyName(std::string(42, 'c'));
           c->AltContact(std::string(32, 'a'));
           return validated(c);
         },
         {"CompanyName", "AltContact"}},
        {"vendor: a last name as the first, 1099 without a tax id, references by length",
         [&] {
           auto v = company.Vendors()->Add({.Name = "Field Form"});
           v->FirstName("Al");
           v->LastName("Al");
           v->VendorType(std::string(160, 't'));
           v->Terms(std::string(32, 't'));
           v->EligibleFor1099(true);
           return validated(v);
         },
         {"LastName", "VendorType", "Terms", "EligibleFor1099"}},
        {"employee: print-as length",
         [&] {
           auto e = company.Employees()->Add({.Name = "Field Form"});
           e->PrintAs(std::string(42, 'p'));
           return validated(e);
         },
         {"PrintAs"}},
        {"sales rep: initials and an entity that cannot be found",
         [&] { return validated(company.SalesReps()->Add({.Initial = "ABCDEF", .EntityFullName = "Nobody"})); },
         {"Initial", "Entity"}},
        {"service item: the live block's account",
         [&] { return validated(company.Items()->AddServiceWithSalesOrPurchase({.Name = "Form Service"})); },
         {"SalesOrPurchase.Account"}},
        {"group item: a member that cannot be found",
         [&] {
           auto g = company.Items()->AddGroup({.Name = "Form Group"});
           // The member names an item that cannot be found. The entry points at that line's Item
           // property, not at the group.
           g->GroupLines()->Add(C(1), "Missing Thing");
           return validated(g);
         },
         {"GroupLines(1).Item"}},
        {"sales tax group: a member of two",
         [&] {
           auto g = company.Items()->AddSalesTaxGroup({.Name = "Form Tax Group"});
           g->GroupLines()->Add(C(2), "Ohio Sales Tax");
           return validated(g);
         },
         {"GroupLines(1).Quantity"}},
        {"invoice: a line with an amount and no item",
         [&] {
           auto i = company.Invoices()->Add({.Customer = "Carver, Jonah"});
           // A line that fails as a whole is named by its path alone, with no property after it.
           i->ItemLines()->Add()->Amount(C(5));
           return validated(i);
         },
         {"ItemLines(1)"}},
        {"journal entry: a line below zero, and the lines out of balance",
         [&] {
           auto j = company.JournalEntries()->Add();
           // A single line of -5 yields two entries: one for the line itself and one for Lines as
           // a whole, because one line cannot balance.
           j->Lines()->Add({.Account = "Checking", .Amount = C(-5)});
           return validated(j);
         },
         {"Lines(1)", "Lines"}},
        {"journal line: its own entry",
         [&] {
           auto j = company.JournalEntries()->Add();
           auto line = j->Lines()->Add({.Account = "Checking", .Amount = C(-5)});
           // Validating the line alone names Amount with no path, since the path is taken from the
           // object that was validated.
           return validated(line);
         },
         {"Amount"}},
        {"received payment: one transaction paid twice",
         [&] {
           auto p = company.ReceivePayments()->Add({.Customer = "Carver, Jonah"});
           p->AppliedToTxns()->Add({.TxnID = "A"});
           // The second application of the same TxnID is the one reported, under its position 2.
           p->AppliedToTxns()->Add({.TxnID = "A"});
           return validated(p);
         },
         {"AppliedToTxns(2)"}},
        {"check: an account of another type, and a number on a check to be printed",
         [&] {
           auto c = company.Checks()->Add({.Account = "Accounts Receivable", .RefNumber = "12", .IsToBePrinted = true});
           c->ExpenseLines()->Add({.Account = "Job Expenses:Equipment Rental", .Amount = C(1)});
           return validated(c);
         },
         {"RefNumber", "Account"}},
        {"time record: no duration and no entity",
         [&] { return validated(company.TimeTrackings()->Add()); }, {"Hours", "Entity"}},
        {"bill: no vendor, an expense line without an account",
         [&] {
           auto b = company.Bills()->Add();
           b->ExpenseLines()->Add({.Amount = C(1)});
           return validated(b);
         },
         {"Vendor", "ExpenseLines(1)"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.kind);
      Ref<AutomationObject> record = c.failing();
      // The Errors list is read late-bound and cast. ASSERT_TRUE ends the case when the object
      // publishes no qcErrors.
      Ref<qcErrors> errors = std::dynamic_pointer_cast<qcErrors>(Invoke(*record, "Errors", InvokeKind::Get).ToObject());
      ASSERT_TRUE(errors);
      EXPECT_EQ(Fields(*errors), c.fields);
      // Each field is walked from the validated record. A name that matches by text but reaches no
      // member still fails.
      for (const std::string& field : Fields(*errors)) EXPECT_TRUE(Reaches(record, field)) << field;
    }
  });
}

}  // namespace
}  // namespace brindlet

// The named parties of a company: customers (with their jobs), vendors, employees and
// other names, and the entity query that reads them together.
#include "simulator/list_handlers.h"
#include "simulator/list_kinds.h"

namespace brindlet::simulator {

namespace {

// Customers, vendors, employees and other names share one name space.
const std::vector<std::string> kEntityKinds = {"Customer", "Employee", "OtherName", "Vendor"};

std::vector<std::string> Others(const std::string& kind) {
  std::vector<std::string> out;
  for (const std::string& k : kEntityKinds)
    if (k != kind) out.push_back(k);
  return out;
}

const ListReference kTermsRef{"TermsRef", {"StandardTerms", "DateDrivenTerms"}, "Terms"};

ListKind& CustomerKind() {
  static ListKind k = [] {
    ListKind c;
    c.kind = "Customer";
    c.word = "Customer";
    c.queryRq = "CustomerQueryRq";
    c.addRq = "CustomerAddRq";
    c.add = "CustomerAdd";
    c.modRq = "CustomerModRq";
    c.mod = "CustomerMod";
    c.delType = "Customer";
    c.hierarchical = true;
    c.sharedNames = Others("Customer");
    c.balanceElement = "TotalBalance";
    c.totalElement = "TotalBalance";
    c.recordOrder = {
        "ListID", "TimeCreated", "TimeModified", "EditSequence", "Name", "FullName", "IsActive", "ParentRef",
        "Sublevel", "CompanyName", "Salutation", "FirstName", "MiddleName", "LastName", "Suffix", "BillAddress",
        "ShipAddress", "PrintAs", "Phone", "Mobile", "Pager", "AltPhone", "Fax", "Email", "Contact", "AltContact",
        "CustomerTypeRef", "TermsRef", "SalesRepRef", "Balance", "TotalBalance", "SalesTaxCodeRef",
        "ItemSalesTaxRef", "ResaleNumber", "AccountNumber", "CreditLimit", "JobStatus", "JobStartDate",
        "JobProjectedEndDate", "JobEndDate", "JobDesc", "JobTypeRef", "Notes", "IsStatementWithParent",
        "DeliveryMethod"};
    // The opening balance is what the customer owes from the start; its date is not kept.
    c.storedAs = {{"OpenBalance", {"Balance", "TotalBalance"}}, {"OpenBalanceDate", {}}};
    c.defaults = {{"IsActive", "true"}, {"Balance", "0.00"}, {"TotalBalance", "0.00"}};
    c.references = {
        {"CustomerTypeRef", {"CustomerType"}, "CustomerType"},
        kTermsRef,
        {"SalesRepRef", {"SalesRep"}, "SalesRep"},
        {"SalesTaxCodeRef", {"SalesTaxCode"}, "SalesTaxCode"},
        {"ItemSalesTaxRef", {"ItemSalesTax", "ItemSalesTaxGroup"}, "ItemSalesTax"},
        {"JobTypeRef", {"JobType"}, "JobType"},
    };
    return c;
  }();
  return k;
}

}  // namespace

void AddEntityKinds(RequestDispatcher& table) {
  RegisterListKind(table, CustomerKind());
}

}  // namespace brindlet::simulator

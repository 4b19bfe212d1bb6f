// The named parties of a company: customers (with their jobs), vendors, employees and
// other names, and the entity query that reads them together. The package answers each of
// the four lists in name order, a customer's jobs right after it, however they were filed.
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
    c.nameOrder = true;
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

ListKind& VendorKind() {
  static ListKind k = [] {
    ListKind v;
    v.kind = "Vendor";
    v.word = "Vendor";
    v.queryRq = "VendorQueryRq";
    v.addRq = "VendorAddRq";
    v.add = "VendorAdd";
    v.modRq = "VendorModRq";
    v.mod = "VendorMod";
    v.delType = "Vendor";
    v.nameOrder = true;
    v.sharedNames = Others("Vendor");
    v.balanceElement = "Balance";
    v.recordOrder = {"ListID", "TimeCreated", "TimeModified", "EditSequence", "Name", "IsActive", "CompanyName",
                     "Salutation", "FirstName", "MiddleName", "LastName", "Suffix", "VendorAddress", "Phone",
                     "Mobile", "Pager", "AltPhone", "Fax", "Email", "Contact", "AltContact", "NameOnCheck",
                     "AccountNumber", "Notes", "VendorTypeRef", "TermsRef", "CreditLimit", "VendorTaxIdent",
                     "IsVendorEligibleFor1099", "Balance"};
    v.storedAs = {{"OpenBalance", {"Balance"}}, {"OpenBalanceDate", {}}};
    v.defaults = {{"IsActive", "true"}, {"IsVendorEligibleFor1099", "false"}, {"Balance", "0.00"}};
    v.references = {{"VendorTypeRef", {"VendorType"}, "VendorType"}, kTermsRef};
    return v;
  }();
  return k;
}

// "Dana M. Whitfield": the parts of the person's name that are given.
std::string PersonName(pugi::xml_node add) {
  std::string name;
  for (const char* part : {"FirstName", "MiddleName", "LastName"}) {
    const std::string text = add.child_value(part);
    if (text.empty()) continue;
    if (!name.empty()) name += ' ';
    name += text;
  }
  return name;
}

ListKind& EmployeeKind() {
  static ListKind k = [] {
    ListKind e;
    e.kind = "Employee";
    e.word = "Employee";
    e.queryRq = "EmployeeQueryRq";
    e.addRq = "EmployeeAddRq";
    e.add = "EmployeeAdd";
    e.modRq = "EmployeeModRq";
    e.mod = "EmployeeMod";
    e.delType = "Employee";
    e.nameOrder = true;
    e.sharedNames = Others("Employee");
    e.recordOrder = {"ListID", "TimeCreated", "TimeModified", "EditSequence", "Name", "IsActive", "Salutation",
                     "FirstName", "MiddleName", "LastName", "Suffix", "EmployeeAddress", "PrintAs", "Phone",
                     "AltPhone", "Email", "EmployeeType", "Gender", "HiredDate", "ReleasedDate", "AccountNumber"};
    // The package keeps the social security number but never hands it out.
    e.hidden = {"SSN"};
    e.defaults = {{"IsActive", "true"}};
    e.nameWhenMissing = PersonName;
    return e;
  }();
  return k;
}

ListKind& OtherNameKind() {
  static ListKind k = [] {
    ListKind o;
    o.kind = "OtherName";
    o.word = "Other Name";
    o.queryRq = "OtherNameQueryRq";
    o.addRq = "OtherNameAddRq";
    o.add = "OtherNameAdd";
    o.modRq = "OtherNameModRq";
    o.mod = "OtherNameMod";
    o.delType = "OtherName";
    o.nameOrder = true;
    o.sharedNames = Others("OtherName");
    o.recordOrder = {"ListID", "TimeCreated", "TimeModified", "EditSequence", "Name", "IsActive", "CompanyName",
                     "Salutation", "FirstName", "MiddleName", "LastName", "Suffix", "OtherNameAddress", "Phone",
                     "Mobile", "Pager", "AltPhone", "Fax", "Email", "Contact", "AltContact", "AccountNumber"};
    // The package keeps an other name's notes; its answer carries none.
    o.hidden = {"Notes"};
    o.defaults = {{"IsActive", "true"}};
    return o;
  }();
  return k;
}

}  // namespace

void AddEntityKinds(RequestDispatcher& table) {
  RegisterListKind(table, CustomerKind());
  RegisterListKind(table, VendorKind());
  RegisterListKind(table, EmployeeKind());
  RegisterListKind(table, OtherNameKind());
  // One query over the four lists; a user who may not see employees and vendors gets the
  // customers and other names with status 3260.
  table.Add("EntityQueryRq", ListQueryHandler({&CustomerKind(), &EmployeeKind(), &OtherNameKind(), &VendorKind()},
                                              {&CustomerKind(), &OtherNameKind()}));
}

}  // namespace brindlet::simulator

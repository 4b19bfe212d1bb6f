// The classification lists: classes, customer, job and vendor types (hierarchical), customer
// messages, sales representatives, to-do notes and payroll wage items (read only: the
// package takes no wage item from outside).
#include "simulator/list_kinds.h"

namespace brindlet::simulator {

namespace {

const std::vector<std::string> kHead = {"ListID", "TimeCreated", "TimeModified", "EditSequence"};

std::vector<std::string> Order(std::vector<std::string> own) {
  std::vector<std::string> out = kHead;
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

ListKind Basic(const std::string& kind, const std::string& word) {
  ListKind k;
  k.kind = kind;
  k.word = word;
  k.queryRq = kind + "QueryRq";
  k.addRq = kind + "AddRq";
  k.add = kind + "Add";
  k.delType = kind;
  k.defaults = {{"IsActive", "true"}};
  return k;
}

ListKind Hierarchical(const std::string& kind, const std::string& word) {
  ListKind k = Basic(kind, word);
  k.hierarchical = true;
  k.recordOrder = Order({"Name", "FullName", "IsActive", "ParentRef", "Sublevel"});
  return k;
}

ListKind& ClassKind() {
  static ListKind k = Hierarchical("Class", "Class");
  return k;
}
ListKind& CustomerTypeKind() {
  static ListKind k = Hierarchical("CustomerType", "Customer Type");
  return k;
}
ListKind& JobTypeKind() {
  static ListKind k = Hierarchical("JobType", "Job Type");
  return k;
}
ListKind& VendorTypeKind() {
  static ListKind k = Hierarchical("VendorType", "Vendor Type");
  return k;
}

ListKind& CustomerMsgKind() {
  static ListKind k = [] {
    ListKind c = Basic("CustomerMsg", "Customer Message");
    c.recordOrder = Order({"Name", "IsActive"});
    return c;
  }();
  return k;
}

// A representative has no name of its own: the package knows it by its initials, which a
// SalesRepRef names (FullName) and a query's FullName and name filters match; it keeps them as
// the record's name beside the record and never answers that.
ListKind& SalesRepKind() {
  static ListKind k = [] {
    ListKind c = Basic("SalesRep", "Sales Rep");
    c.recordOrder = Order({"Initial", "IsActive", "SalesRepEntityRef"});
    c.hidden = {"Name"};
    c.references = {{"SalesRepEntityRef", {"Employee", "OtherName", "Vendor"}, "Entity"}};
    c.nameWhenMissing = [](pugi::xml_node add) { return std::string(add.child_value("Initial")); };
    return c;
  }();
  return k;
}

// Notes have no name; DoneStatus picks them by their done flag.
ListKind& ToDoKind() {
  static ListKind k = [] {
    ListKind c = Basic("ToDo", "To Do");
    c.recordOrder = Order({"Notes", "IsActive", "IsDone", "ReminderDate"});
    c.hidden = {"Name"};
    c.defaults = {{"IsActive", "true"}, {"IsDone", "false"}};
    c.extraFilter = [](pugi::xml_node request, pugi::xml_node record) {
      const std::string_view wanted = request.child_value("DoneStatus");
      const bool done = std::string_view(record.child_value("IsDone")) == "true";
      if (wanted == "DoneOnly") return done;
      if (wanted == "NotDoneOnly") return !done;
      return true;
    };
    return c;
  }();
  return k;
}

ListKind& PayrollItemWageKind() {
  static ListKind k = [] {
    ListKind c;
    c.kind = "PayrollItemWage";
    c.word = "Payroll Item";
    c.queryRq = "PayrollItemWageQueryRq";
    c.recordOrder = Order({"Name", "IsActive", "WageType"});
    return c;
  }();
  return k;
}

}  // namespace

void AddClassificationKinds(RequestDispatcher& table) {
  for (ListKind* kind : {&ClassKind(), &CustomerTypeKind(), &JobTypeKind(), &VendorTypeKind(), &CustomerMsgKind(),
                         &SalesRepKind(), &ToDoKind(), &PayrollItemWageKind()})
    RegisterListKind(table, *kind);
}

}  // namespace brindlet::simulator

// The write lists of the list kinds on the wire. For each kind, a new record with every
// settable field given a value is saved to a file and added, and a record the package holds
// with every modifiable field changed is modified; the add request and the modify request the
// stand-in package received, and the record image in the saved file, must each carry the
// element of every such field, but where the deliberate gaps (field_places.cpp) say that place
// leaves the field out. The tables alone are checked by field_consumers_test.cpp; this holds
// what the package receives and a file keeps to the same gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/company.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/platform/automation/type_info.h"
#include "brindlet/platform/xml/xml_document.h"
#include "brindlet/platform/xml/xml_node.h"
#include "tests/core/session_test_support.h"
#include "tests/engine/field_places.h"

namespace brindlet {
namespace {

using testing::DeliberateGaps;
using testing::Gap;
using testing::Place;

struct WireRow {
  std::string_view kind;        // its row of Kinds()
  std::string_view collection;  // the company's master collection of its records
  std::string_view add;         // the collection's Add
  std::vector<Variant> addArgs;  // its arguments: the new record's name (an account's type first)
  // The record a reference names where the kind or the package wants one of a kind of its own;
  // any record of the reference's list otherwise.
  std::map<std::string_view, std::string> names = {};
};

void PrintTo(const WireRow& row, std::ostream* os) { *os << row.kind; }

// Every list kind a caller adds records of (no wage item is ever added).
const std::vector<WireRow> kWireRows = {
    // A customer's tax item is a sales tax item.
    {"Customer", "Customers", "Add", {"Wire Customer"}, {{"SalesTaxItem", "Ohio Sales Tax"}}},
    {"Vendor", "Vendors", "Add", {"Wire Vendor"}},
    {"Employee", "Employees", "Add", {"Wire Employee"}},
    {"OtherName", "OtherNames", "Add", {"Wire Other Name"}},
    {"Account", "Accounts", "Add", {int32_t{qbBank}, "Wire Account"}},
    {"StandardTerm", "Terms", "AddStandard", {"Wire Standard"}},
    {"DateDrivenTerm", "Terms", "AddDateDriven", {"Wire Date"}},
    {"SalesTaxCode", "SalesTaxCodes", "Add", {"WIR"}},
    {"ShipMethod", "ShipMethods", "Add", {"Wire Ship"}},
    {"PaymentMethod", "PaymentMethods", "Add", {"Wire Payment"}},
    {"Class", "Classes", "Add", {"Wire Class"}},
    {"CustomerType", "CustomerTypes", "Add", {"Wire Type"}},
    {"JobType", "JobTypes", "Add", {"Wire Job Type"}},
    {"VendorType", "VendorTypes", "Add", {"Wire Type"}},
    {"CustomerMessage", "CustomerMessages", "Add", {"Wire Message"}},
    // A representative is an employee, a vendor or an other name, never a customer.
    {"SalesRep", "SalesReps", "Add", {"WR"}, {{"Entity", "Marcy Tran"}}},
    {"ToDo", "ToDoList", "Add", {"Wire note"}},
};

// A value of the field's type that the kind's rules take, different in each round ('a' for
// the add, 'm' for the modify): texts short and told apart by the field (a last name never
// equals the first), amounts above 0, flags set, codes the first of their table, references
// to a record the company holds.
Variant ValueOf(const FieldDef& def, uint16_t field, char round, const std::map<uint16_t, std::string>& names) {
  const int step = round == 'a' ? 0 : 1;
  switch (def.type) {
    case FieldType::Text: return Variant(std::string(1, round) + std::to_string(field));
    case FieldType::Currency: return Variant(Currency::FromRaw(125000 + 10000 * step));
    case FieldType::Date: return Variant(Date::FromYmd(2002, 5, 6 + step));
    case FieldType::Double: return Variant(1.5 + step);
    case FieldType::Boolean: return Variant(true);
    case FieldType::Int16: return Variant(static_cast<int16_t>(5 + step));
    case FieldType::Int32:
    case FieldType::Enum: return Variant(int32_t{1});
    case FieldType::Ref: return Variant(names.at(field));
    default: return Variant();
  }
}

// The fields a round gives values and looks for: every settable one for the add and the image,
// the modifiable ones for the modify.
using Which = bool (*)(const FieldDef& def, const ClassInfo& info);
const Which kSettable = testing::Settable;
const Which kModifiable = [](const FieldDef& def, const ClassInfo& info) {
  return testing::Settable(def, info) && testing::Modifiable(def);
};

// Gives each field the test reaches a value through the record's published members: a put of
// the field, or a line of the address it holds. A settable field without a put (a name the Add
// gave) keeps its value.
void GiveValues(AutomationObject& record, const RecordKind& kind, const ClassInfo& info, char round,
                const std::map<uint16_t, std::string>& names, Which which) {
  for (uint16_t f = 0; f < kind.fields.size(); ++f) {
    const FieldDef& def = kind.fields[f];
    if (!which(def, info)) continue;
    const std::string name(def.name);
    SCOPED_TRACE(name);
    if (def.type == FieldType::Address) {
      Ref<AutomationObject> address = Invoke(record, name, InvokeKind::Get).ToObject();
      Invoke(*address, "Line1", InvokeKind::Put, {Variant(std::string(1, round) + " Street")});
    } else if (testing::Publishes(info, name, {InvokeKind::Put})) {
      Invoke(record, name, InvokeKind::Put, {ValueOf(def, f, round, names)});
    } else if (testing::Publishes(info, name, {InvokeKind::PutRef})) {
      Invoke(record, name, InvokeKind::PutRef, {ValueOf(def, f, round, names)});
    }
  }
}

// The element below a parent whose name ends in `parentEnd` (the last such one): the add or
// modify element of a request, a record image of a saved file.
XmlNode BodyBelow(const XmlNode& node, std::string_view parentEnd) {
  const std::string_view name = node.NodeName();
  const bool parent = name.size() >= parentEnd.size() && name.substr(name.size() - parentEnd.size()) == parentEnd;
  XmlNode found;
  for (const XmlNode& child : node.ChildNodes()) {
    if (child.NodeType() != XmlNodeType::Element) continue;
    if (parent) found = child;
    if (XmlNode below = BodyBelow(child, parentEnd)) found = below;
  }
  return found;
}

// The names of the body's children in the last of these texts that holds one.
std::vector<std::string> ChildrenOfBody(const std::vector<std::string>& texts, std::string_view parentEnd) {
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    XmlDocument doc;
    if (!doc.LoadXml(*it)) continue;
    XmlNode body = BodyBelow(doc.Node(), parentEnd);
    if (!body) continue;
    std::vector<std::string> names;
    for (const XmlNode& child : body.ChildNodes())
      if (child.NodeType() == XmlNodeType::Element) names.emplace_back(child.NodeName());
    return names;
  }
  return {};
}

// The elements a field is read from or written in.
std::vector<std::string_view> NamesOf(const RecordKind& kind, uint16_t field) {
  std::vector<std::string_view> names = testing::ElementsOf(kind, field);
  for (const auto* steps : {&kind.addBody, &kind.modifyBody, &kind.image})
    for (const WriteStep& s : *steps)
      if (s.field == field) names.push_back(s.tag);
  return names;
}

// A failure for each field `which` picks whose element the body lacks, unless a deliberate
// gap excuses it.
void ExpectCarried(const WireRow& row, const RecordKind& kind, const ClassInfo& info, Place place,
                   const std::vector<std::string>& body, Which which, std::string_view what) {
  if (body.empty()) {
    ADD_FAILURE() << row.kind << ": no " << what << " to look at";
    return;
  }
  for (uint16_t f = 0; f < kind.fields.size(); ++f) {
    const FieldDef& def = kind.fields[f];
    if (!which(def, info)) continue;
    const std::vector<std::string_view> names = NamesOf(kind, f);
    if (std::any_of(names.begin(), names.end(),
                    [&](std::string_view n) { return std::find(body.begin(), body.end(), n) != body.end(); }))
      continue;
    const Gap gap{std::string(row.kind), def.name, place, {}};
    if (std::none_of(DeliberateGaps().begin(), DeliberateGaps().end(),
                     [&](const testing::Deliberate& d) { return testing::Excuses(d, gap); }))
      ADD_FAILURE() << row.kind << "." << def.name << ": given a value, but the " << what << " carries no "
                    << (names.empty() ? std::string_view("element of it") : names.front());
  }
}

// The full name of a record of that list in the company, for a reference to name.
std::string NameInList(qoEnumListType list) {
  Ref<qcList> records = LookUpList(ListKeyOf(list));
  records->GetAll();
  Ref<qcListObject> first = records->ItemObject(Variant(int32_t{1}));
  return first ? first->FullName() : std::string();
}

class FieldWritesOnTheWireTest : public testing::SimulatorTest, public ::testing::WithParamInterface<WireRow> {};

TEST_P(FieldWritesOnTheWireTest, AddModifyAndImageCarryEverySettableField) {
  const WireRow& row = GetParam();
  const testing::KindRow* kindRow = testing::KindRowNamed(row.kind);
  ASSERT_TRUE(kindRow);
  const RecordKind& kind = kindRow->kind();
  const ClassInfo* info = testing::ClassOf(*kindRow);
  ASSERT_TRUE(info);
  testing::TempFile saved(std::string(row.kind) + "_wire.xml", "", false);
  testing::OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Field writes on the wire", qbOpenModeDontCare), 0);
    testing::ShowingMembersErrors([&] {
    Ref<AutomationObject> collection = TS().gCompany->Collection(row.collection);
    auto& list = dynamic_cast<qcList&>(*collection);
    // Each reference names a record of its list, looked up before the kind's own list is
    // queried (a query of it would drop the new record).
    std::map<uint16_t, std::string> names;
    for (uint16_t f = 0; f < kind.fields.size(); ++f) {
      const FieldDef& def = kind.fields[f];
      if (def.type != FieldType::Ref || !testing::Settable(def, *info)) continue;
      const auto given = row.names.find(def.name);
      names[f] = given != row.names.end() ? given->second : NameInList(static_cast<qoEnumListType>(def.aux));
    }

    Ref<AutomationObject> added =
        Invoke(*collection, std::string(row.add), InvokeKind::Method, row.addArgs).ToObject();
    GiveValues(*added, kind, *info, 'a', names, kSettable);
    Invoke(*collection, "SaveToXml", InvokeKind::Method, {Variant(saved.Path())});
    ExpectCarried(row, kind, *info, Place::Image, ChildrenOfBody({saved.Read()}, "QueryRs"), kSettable,
                  "saved record image");
    EXPECT_EQ(list.Commit(), 0);
    ExpectCarried(row, kind, *info, Place::Add, ChildrenOfBody(Package().Requests(), "AddRq"), kSettable,
                  "add request");

    if (kind.modifyBody.empty()) return;  // the kind is never modified
    ASSERT_GT(list.GetAll(), 0);
    Ref<qcListObject> held = list.ItemObject(Variant(int32_t{1}));
    GiveValues(*held, kind, *info, 'm', names, kModifiable);
    EXPECT_EQ(list.Commit(), 0);
    ExpectCarried(row, kind, *info, Place::Modify, ChildrenOfBody(Package().Requests(), "ModRq"),
                  kModifiable, "modify request");
    });
  });
}

INSTANTIATE_TEST_SUITE_P(ListKinds, FieldWritesOnTheWireTest, ::testing::ValuesIn(kWireRows),
                         [](const ::testing::TestParamInfo<WireRow>& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace brindlet

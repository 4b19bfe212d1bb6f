// The write lists of the list kinds on the wire. For each kind, a new record with every
// settable field given a value (by the Add's arguments, the record's puts and its addresses'
// lines) is saved to a file and added, and a record the package holds with every modifiable
// field changed is modified; the add request and the modify request the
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
  std::string_view kind;  // its row of Kinds(), whose first Add makes its records
  // The record a reference names where the kind or the package wants one of a kind of its own;
  // any record of the reference's list otherwise.
  std::map<std::string_view, std::string> names = {};
};

void PrintTo(const WireRow& row, std::ostream* os) { *os << row.kind; }

// Every list kind a caller adds records of (no wage item is ever added).
const std::vector<WireRow> kWireRows = {
    // A customer's tax item is a sales tax item.
    {"Customer", {{"SalesTaxItem", "Ohio Sales Tax"}}},
    {"Vendor"},
    {"Employee"},
    {"OtherName"},
    {"Account"},
    {"StandardTerm"},
    {"DateDrivenTerm"},
    {"SalesTaxCode"},
    {"ShipMethod"},
    {"PaymentMethod"},
    {"Class"},
    {"CustomerType"},
    {"JobType"},
    {"VendorType"},
    {"CustomerMessage"},
    // A representative is an employee, a vendor or an other name, never a customer.
    {"SalesRep", {{"Entity", "Marcy Tran"}}},
    {"ToDo"},
};

// The kind under test: its description, its class, the maker of its records and the
// arguments it takes, and the record each settable reference names.
struct Subject {
  const testing::KindRow& row;
  const RecordKind& kind;
  const ClassInfo& info;
  std::string collection, add;  // the company's master collection of its records and its Add
  std::vector<std::string> addArguments;
  std::map<uint16_t, std::string> names = {};

  bool Settable(uint16_t f) const { return testing::Settable(kind.fields[f], info, addArguments); }
  bool Modifiable(uint16_t f) const { return Settable(f) && testing::Modifiable(kind.fields[f]); }
};
// The fields a round gives values and looks for: every settable one for the add and the image,
// the modifiable ones for the modify.
using Which = bool (Subject::*)(uint16_t field) const;

// A value of the field's type that the kind's rules take, different in each round ('a' for
// the add, 'm' for the modify): texts short and told apart by the field (a last name never
// equals the first), amounts above 0, flags set, codes the first of their table, references
// to a record the company holds.
Variant ValueOf(const Subject& s, uint16_t field, char round) {
  const int step = round == 'a' ? 0 : 1;
  switch (s.kind.fields[field].type) {
    case FieldType::Text: return Variant(std::string(1, round) + std::to_string(field));
    case FieldType::Currency: return Variant(Currency::FromRaw(125000 + 10000 * step));
    case FieldType::Date: return Variant(Date::FromYmd(2002, 5, 6 + step));
    case FieldType::Double: return Variant(1.5 + step);
    case FieldType::Boolean: return Variant(true);
    case FieldType::Int16: return Variant(static_cast<int16_t>(5 + step));
    case FieldType::Int32:
    case FieldType::Enum: return Variant(int32_t{1});
    case FieldType::Ref: return Variant(s.names.at(field));
    default: return Variant();
  }
}

// The Add's arguments: a value for each that gives a field, the rest left out.
std::vector<Variant> AddArgumentsFor(const Subject& s) {
  std::vector<Variant> args;
  for (const std::string& name : s.addArguments) {
    args.push_back(Variant::Missing());
    for (uint16_t f = 0; f < s.kind.fields.size(); ++f)
      if (s.kind.fields[f].name == name && s.Settable(f)) args.back() = ValueOf(s, f, 'a');
  }
  return args;
}

// Gives each field `which` picks a value through the record's published members: a put of the
// field, or a line of the address it holds. A field an argument of the Add gave keeps the Add's
// value, so that an argument the Add does not hand to its record leaves the add request and the
// saved image without the field's element.
void GiveValues(const Subject& s, AutomationObject& record, char round, Which which) {
  for (uint16_t f = 0; f < s.kind.fields.size(); ++f) {
    if (!(s.*which)(f)) continue;
    const FieldDef& def = s.kind.fields[f];
    const std::string name(def.name);
    if (round == 'a' && std::find(s.addArguments.begin(), s.addArguments.end(), name) != s.addArguments.end()) continue;
    SCOPED_TRACE(name);
    if (def.type == FieldType::Address) {
      Ref<AutomationObject> address = Invoke(record, name, InvokeKind::Get).ToObject();
      Invoke(*address, "Line1", InvokeKind::Put, {Variant(std::string(1, round) + " Street")});
    } else if (testing::Publishes(s.info, name, {InvokeKind::Put})) {
      Invoke(record, name, InvokeKind::Put, {ValueOf(s, f, round)});
    } else if (testing::Publishes(s.info, name, {InvokeKind::PutRef})) {
      Invoke(record, name, InvokeKind::PutRef, {ValueOf(s, f, round)});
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
    for (const WriteStep& step : *steps)
      if (step.field == field) names.push_back(step.tag);
  return names;
}

// A failure for each field `which` picks whose element the body lacks, unless a deliberate
// gap excuses it.
void ExpectCarried(const Subject& s, Place place, const std::vector<std::string>& body, Which which,
                   std::string_view what) {
  if (body.empty()) {
    ADD_FAILURE() << s.row.name << ": no " << what << " to look at";
    return;
  }
  for (uint16_t f = 0; f < s.kind.fields.size(); ++f) {
    if (!(s.*which)(f)) continue;
    const std::vector<std::string_view> names = NamesOf(s.kind, f);
    if (std::any_of(names.begin(), names.end(),
                    [&](std::string_view n) { return std::find(body.begin(), body.end(), n) != body.end(); }))
      continue;
    const FieldDef& def = s.kind.fields[f];
    const Gap gap{std::string(s.row.name), def.name, place, {}};
    if (std::none_of(DeliberateGaps().begin(), DeliberateGaps().end(),
                     [&](const testing::Deliberate& d) { return testing::Excuses(d, gap); }))
      ADD_FAILURE() << s.row.name << "." << def.name << ": given a value, but the " << what << " carries no "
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
  const WireRow& param = GetParam();
  const testing::KindRow* row = testing::KindRowNamed(param.kind);
  ASSERT_TRUE(row);
  const ClassInfo* info = testing::ClassOf(*row);
  ASSERT_TRUE(info);
  const std::vector<std::string_view> adds = testing::Words(row->adds);
  ASSERT_FALSE(adds.empty()) << param.kind << " names no Add";
  const size_t dot = adds.front().find('.');
  Subject s{*row, row->kind(), *info, std::string(adds.front().substr(0, dot)),
            std::string(adds.front().substr(dot + 1)), testing::AddArguments(*row)};
  testing::TempFile saved(std::string(param.kind) + "_wire.xml", "", false);
  testing::OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Field writes on the wire", qbOpenModeDontCare), 0);
    testing::ShowingMembersErrors([&] {
      Ref<AutomationObject> collection = TS().gCompany->Collection(s.collection);
      auto& list = dynamic_cast<qcList&>(*collection);
      // Each reference names a record of its list, looked up before the kind's own list is
      // queried (a query of it would drop the new record).
      for (uint16_t f = 0; f < s.kind.fields.size(); ++f) {
        const FieldDef& def = s.kind.fields[f];
        if (def.type != FieldType::Ref || !s.Settable(f)) continue;
        const auto given = param.names.find(def.name);
        s.names[f] = given != param.names.end() ? given->second : NameInList(static_cast<qoEnumListType>(def.aux));
      }

      Ref<AutomationObject> added = Invoke(*collection, s.add, InvokeKind::Method, AddArgumentsFor(s)).ToObject();
      GiveValues(s, *added, 'a', &Subject::Settable);
      Invoke(*collection, "SaveToXml", InvokeKind::Method, {Variant(saved.Path())});
      ExpectCarried(s, Place::Image, ChildrenOfBody({saved.Read()}, "QueryRs"), &Subject::Settable,
                    "saved record image");
      EXPECT_EQ(list.Commit(), 0);
      ExpectCarried(s, Place::Add, ChildrenOfBody(Package().Requests(), "AddRq"), &Subject::Settable, "add request");

      if (s.kind.modifyBody.empty()) return;  // the kind is never modified
      ASSERT_GT(list.GetAll(), 0);
      Ref<qcListObject> held = list.ItemObject(Variant(int32_t{1}));
      GiveValues(s, *held, 'm', &Subject::Modifiable);
      EXPECT_EQ(list.Commit(), 0);
      ExpectCarried(s, Place::Modify, ChildrenOfBody(Package().Requests(), "ModRq"), &Subject::Modifiable,
                    "modify request");
    });
  });
}

INSTANTIATE_TEST_SUITE_P(ListKinds, FieldWritesOnTheWireTest, ::testing::ValuesIn(kWireRows),
                         [](const ::testing::TestParamInfo<WireRow>& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace brindlet

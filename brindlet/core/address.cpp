/*
 * Implements the Address automation class. Each line setter goes through SetLine, which checks
 * that the text can be carried in XML, then applies the state rule, then stores it. FromDom and
 * ReadLines read the lines from a response element, and XMLInsert and XMLModify write them in the
 * same element order. A member table, registered at static initialisation, maps the automation
 * names onto these accessors.
 */
#include "brindlet/core/address.h"

#include <string_view>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/not_modifiable.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/detail/xml_walk.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

// The qbXML elements of the lines, in the order they are read, written and copied.
constexpr std::array<std::string_view, 7> kElements = {"Addr1", "Addr2", "Addr3", "City",
                                                       "State", "PostalCode", "Country"};

// The lines' properties, in the same order.
constexpr std::array<std::string_view, 7> kProperties = {"Line1", "Line2",      "Line3",  "City",
                                                         "State", "PostalCode", "Country"};

// The object word that the errors raised by an address name.
constexpr const char* kAddressWord = "Address";

}  // namespace

// errors_ is mutable, so that a const address can still create its list on first use.
Ref<qcErrors> Address::Errors() const {
  if (!errors_) errors_ = std::make_shared<qcErrors>();
  return errors_;
}

bool Address::IsEmpty() const {
  for (const auto& line : lines_)
    if (!line.empty()) return false;
  return true;
}

// The check comes before the state change, so a refused set leaves the state as it was; a New
// address stays New, and a Clean or Dirty one becomes Dirty.
void Address::MarkDirty(Line line) {
  // Only a transaction's address is not modifiable, and only once the package holds it.
  if (state_ == qoObjectStateClean && !isModifiable_)
    RaiseNotModifiable(kAddressWord, Subject("field", kProperties[line]), kFiledTxnNotModifiable);
  if (state_ != qoObjectStateNew) state_ = qoObjectStateDirty;
}

void Address::SetLine(Line line, std::string value) {
  // This is checked first, so that a text that cannot be carried changes neither the state nor the
  // line.
  CheckXmlCarries(value, kAddressWord, "field", kProperties[line]);
  MarkDirty(line);
  lines_[line] = std::move(value);
}

bool Address::Validate() {
  Errors()->Clear();
  return true;
}

// A raise from one of ToAddress's setters goes straight out to the caller.
void Address::CopyAddress(Address& ToAddress) const { CopyAddressFields(*this, ToAddress); }

void CopyAddressFields(const Address& source, Address& target) {
  target.Line1(source.Line1());
  target.Line2(source.Line2());
  target.Line3(source.Line3());
  target.City(source.City());
  target.State(source.State());
  target.PostalCode(source.PostalCode());
  target.Country(source.Country());
}

void Address::ReadLines(XmlNodeHandle element, const XmlTree& tree, void* context,
                        void (*put)(void*, size_t, std::string_view)) {
  static_assert(kElements.size() == kLines && kCountry + 1 == kLines);
  // For example, with children Addr1 then City: Addr1 matches index 0 at once, City misses Addr2
  // and is found by a scan at index 3, and next becomes 4.
  size_t next = 0;  // the package writes the lines in order, so the next one is tried first
  // An address as the package writes it, read by the parser's nodes.
  const bool plain = ForEachPlainChild(element, [&](const char* name, std::string_view text) {
    size_t line = next;
    if (line >= kElements.size() || !XmlNode::SameName(name, kElements[line])) {
      line = 0;
      while (line < kElements.size() && !XmlNode::SameName(name, kElements[line])) ++line;
      // Returning false for a name that is not an address element ends the plain walk without
      // success.
      if (line == kElements.size()) return false;
    }
    put(context, line, text);
    next = line + 1;
    return true;
  });
  // Otherwise the children are read again from the first one through XmlNode, where an unknown
  // name raises instead.
  if (plain) return;
  // A buffer that TextView may use for a child's text, reused for every child.
  std::string scratch;
  next = 0;
  for (const XmlNode& child : XmlNode(element, tree).ChildNodes()) {
    size_t line = next;
    if (line >= kElements.size() || !child.NameIs(kElements[line])) {
      std::string_view name = child.BaseName();
      line = 0;
      while (line < kElements.size() && kElements[line] != name) ++line;
      // The scan compares the base name exactly, and it raises on the first name that is not an
      // element of the list.
      if (line == kElements.size()) RaiseObjectError(kAddressWord, kMsgUnknownAddressField + std::string(name));
    }
    put(context, line, child.TextView(scratch));
    next = line + 1;
  }
}

// Only the lines present in the element are overwritten; the others keep their earlier text.
int32_t Address::FromDom(const XmlNode& obj) {
  ReadLines(obj.Raw(), obj.Tree(), this, [](void* self, size_t line, std::string_view text) {
    static_cast<Address*>(self)->lines_[line].assign(text);
  });
  state_ = qoObjectStateClean;
  return 0;
}

// With only Line1 and City set, just Addr1 and City are written.
int32_t Address::XMLInsert(XMLBLDR& cXMLBldr) const {
  for (size_t line = 0; line < kElements.size(); ++line)
    if (!lines_[line].empty()) cXMLBldr.CreateElement(kElements[line], lines_[line]);
  return 0;
}

int32_t Address::XMLModify(XMLBLDR& cXMLBldr) const {
  for (size_t line = 0; line < kElements.size(); ++line) cXMLBldr.CreateElement(kElements[line], lines_[line]);
  return 0;
}

namespace {

using Args = std::vector<Variant>;
Address& Self(AutomationObject& o) { return As<Address>(o); }

// Setters take their value as input only.
MemberInfo ByValPut(std::string name, MemberFn fn) {
  return MemberInfo{std::move(name), InvokeKind::Put, {ByVal("value")}, std::move(fn)};
}

// Registers the getter and the setter under the same name with different invoke kinds; the
// template arguments select which overload of the accessor is taken.
template <const std::string& (Address::*Get)() const, void (Address::*Set)(std::string)>
void AddLine(std::vector<MemberInfo>& members, const char* name) {
  members.push_back(GetMember(name, [](AutomationObject& o, Args&) -> Variant { return (Self(o).*Get)(); }));
  members.push_back(ByValPut(name, [](AutomationObject& o, Args& a) -> Variant {
    (Self(o).*Set)(a[0].ToString());
    return {};
  }));
}

std::vector<MemberInfo> AddressMembers() {
  std::vector<MemberInfo> m;
  m.push_back(GetMember("ObjectState", [](AutomationObject& o, Args&) -> Variant {
    return static_cast<int32_t>(Self(o).ObjectState());
  }));
  m.push_back(GetMember("Errors", [](AutomationObject& o, Args&) -> Variant { return Self(o).Errors(); }));
  m.push_back(ByValPut("UserData", [](AutomationObject& o, Args& a) -> Variant {
    Self(o).UserData(a[0]);
    return {};
  }));
  m.push_back(GetMember("UserData", [](AutomationObject& o, Args&) -> Variant { return Self(o).UserData(); }));
  m.push_back(MethodMember("IsEmpty", [](AutomationObject& o, Args&) -> Variant { return Self(o).IsEmpty(); }));
  AddLine<&Address::Line1, &Address::Line1>(m, "Line1");
  AddLine<&Address::Line2, &Address::Line2>(m, "Line2");
  AddLine<&Address::Line3, &Address::Line3>(m, "Line3");
  AddLine<&Address::City, &Address::City>(m, "City");
  AddLine<&Address::State, &Address::State>(m, "State");
  AddLine<&Address::PostalCode, &Address::PostalCode>(m, "PostalCode");
  AddLine<&Address::Country, &Address::Country>(m, "Country");
  m.push_back(MethodMember("Validate", [](AutomationObject& o, Args&) -> Variant { return Self(o).Validate(); }));
  m.push_back(MethodMember(
      "CopyAddress",
      [](AutomationObject& o, Args& a) -> Variant {
        // An argument that is an object but not an Address raises a type mismatch; an empty one
        // raises object-not-set.
        auto to = a[0].ToObjectAs<Address>();
        if (!to) RaiseRuntimeError(a[0].ToObject() ? rtTypeMismatch : rtObjectNotSet);
        Self(o).CopyAddress(*to);
        return {};
      },
      {Required("ToAddress")}));
  return m;
}

const ClassInfo& AddressClassInfo() {
  // Built once, on first use, and shared by TypeInfo and GetClassInfo.
  static const ClassInfo info =
      Finish(ClassInfo{"Address", kAddressClsid, kAddressIid, "", false, AddressMembers(), nullptr});
  return info;
}

// Runs at static initialisation, so the class is registered before any call can reach it.
const LibraryClassRegistrar registrar(&AddressClassInfo());

}  // namespace

const ClassInfo& Address::TypeInfo() { return AddressClassInfo(); }
const ClassInfo& Address::GetClassInfo() const { return AddressClassInfo(); }

}  // namespace brindlet

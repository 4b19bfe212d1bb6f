#pragma once
// Address: the postal address value that customers, vendors, employees, other names, the
// company and several transactions carry. Seven text lines with their own record state
// and error list; the owner reads it from a response, writes its lines into its add,
// modify or image block, and decides through IsModifiable whether a clean address may
// still be changed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

class Company;
class qcErrors;
class XMLBLDR;
namespace detail {
struct AddressAccess;
class FieldStore;
}

inline constexpr const char* kAddressClsid = "{48DB9A9C-C84D-40C3-A927-5E27A71F39F5}";
inline constexpr const char* kAddressIid = "{09956754-BB1B-4541-B00F-20DB4BE9F5BA}";

class Address : public AutomationObject {
 public:
  Address() = default;
  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

  qoEnumObjectState ObjectState() const { return state_; }
  // Created on first use; the same list for the address's whole life.
  Ref<qcErrors> Errors() const;
  // A caller's value; never written anywhere and no part of the state.
  const Variant& UserData() const { return userData_; }
  void UserData(Variant value) { userData_ = std::move(value); }
  // True when all seven lines are empty.
  bool IsEmpty() const;

  // Each setter marks a Clean address Dirty (also for an unchanged text) and refuses
  // with "Field cannot be modified" while the address is Clean and not modifiable.
  const std::string& Line1() const { return lines_[kLine1]; }
  void Line1(std::string value) { SetLine(kLine1, std::move(value)); }
  const std::string& Line2() const { return lines_[kLine2]; }
  void Line2(std::string value) { SetLine(kLine2, std::move(value)); }
  const std::string& Line3() const { return lines_[kLine3]; }
  void Line3(std::string value) { SetLine(kLine3, std::move(value)); }
  const std::string& City() const { return lines_[kCity]; }
  void City(std::string value) { SetLine(kCity, std::move(value)); }
  const std::string& State() const { return lines_[kState]; }
  void State(std::string value) { SetLine(kState, std::move(value)); }
  const std::string& PostalCode() const { return lines_[kPostalCode]; }
  void PostalCode(std::string value) { SetLine(kPostalCode, std::move(value)); }
  const std::string& Country() const { return lines_[kCountry]; }
  void Country(std::string value) { SetLine(kCountry, std::move(value)); }

  // Empties Errors; an address has no rules of its own.
  bool Validate();
  // Writes the seven lines into ToAddress through its public setters, so its own state
  // rules apply; a refused line stops the copy with the lines before it copied.
  void CopyAddress(Address& ToAddress) const;

  // The seven lines, Line1 to Country.
  static constexpr size_t kLines = 7;

 private:
  // --- Internal to the library: the records (their field stores) and the company that hold
  // addresses read, write and fill them; the tests reach them through detail::AddressAccess.
  friend class Company;
  friend class detail::FieldStore;
  friend struct detail::AddressAccess;
  // Transactions clear it on their addresses: a clean address then refuses every change.
  void IsModifiable(bool value) { isModifiable_ = value; }
  // Reads the lines from an address element (Addr1..Country); any other child raises
  // "Unknown field: " + its name and leaves the state alone. Leaves the address Clean.
  int32_t FromDom(const XmlNode& obj);
  // The reading of FromDom for holders that keep the lines as texts until the object is
  // asked for: hands each line of the address element, read by the parser's node (a handle
  // on the tree is made only for an address written in another form), by its index
  // (0..kLines-1) to put(context, ...), and raises as FromDom does. Touches no state.
  static void ReadLines(XmlNodeHandle element, const XmlTree& tree, void* context,
                        void (*put)(void*, size_t, std::string_view));
  // Stores a line (0..kLines-1) without any state rule.
  void SetLineInternal(size_t line, std::string_view value) { lines_.at(line).assign(value); }
  // Writes the non-empty lines, for add bodies and record images. Returns 0.
  int32_t XMLInsert(XMLBLDR& cXMLBldr) const;
  // Writes every line, an empty one as an empty element, for modify bodies: the package
  // keeps a line the request leaves out, so a cleared line must be sent to clear it there.
  int32_t XMLModify(XMLBLDR& cXMLBldr) const;

  enum Line { kLine1, kLine2, kLine3, kCity, kState, kPostalCode, kCountry };

  void SetLine(Line line, std::string value);
  // The state rule of the line setters (a line of an address is never new-only): refuses a
  // clean address that is not modifiable, naming `line`, the one being set, and marks a Clean
  // address Dirty.
  void MarkDirty(Line line);
  // Stores the state as given, without any check: only the engine, which holds the address
  // for its record, may stand it where a load or an answer left it.
  void SetObjectStateInternal(qoEnumObjectState state) { state_ = state; }

  std::array<std::string, kLines> lines_;
  mutable Ref<qcErrors> errors_;
  Variant userData_;
  qoEnumObjectState state_ = qoObjectStateNew;
  bool isModifiable_ = true;
};

// The same copy as CopyAddress, from outside: source's getters to target's setters.
void CopyAddressFields(const Address& source, Address& target);

}  // namespace brindlet

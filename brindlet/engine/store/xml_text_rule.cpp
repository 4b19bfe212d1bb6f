/*
 * Tests each text of a record that would go into a request for a character that XML cannot carry.
 * The texts are Text fields, reference names, each part of an address, and a hierarchical list
 * record's parent name. Each text that holds one adds one error, named by its field, or by
 * field.part for an address part.
 */
#include "brindlet/engine/store/xml_text_rule.h"

#include <string>
#include <string_view>
#include <utility>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/store/field_view.h"

namespace brindlet {
namespace {

using AddressPart = const std::string& (Address::*)() const;
// Each address part, keyed by the name it takes after the field's name, is read through a
// member-function pointer so that one loop covers all seven.
constexpr std::pair<std::string_view, AddressPart> kAddressParts[] = {
    {"Line1", &Address::Line1}, {"Line2", &Address::Line2},           {"Line3", &Address::Line3},
    {"City", &Address::City},   {"State", &Address::State},           {"PostalCode", &Address::PostalCode},
    {"Country", &Address::Country},
};

}  // namespace

void CheckXmlText(detail::FieldView record) {
  qcErrors& errors = *record.Errors();
  // The name is taken by value because address parts pass a freshly built one; the message is the
  // field name followed by the fixed text.
  auto check = [&errors](std::string field, std::string_view text) {
    if (FindNonXmlChar(text) != std::string_view::npos) errors.Add(kErrTextNotXml, field, field + kMsgTextNotXml);
  };
  const RecordKind& kind = record.Kind();
  for (uint16_t f = 0; f < kind.fields.size(); ++f) {
    const FieldDef& def = kind.fields[f];
    const std::string name(record.FieldName(f));
    if (def.type == FieldType::Text) check(name, record.Text(f));
    if (def.type == FieldType::Ref) check(name, record.RefName(f));
    if (def.type == FieldType::Address) {
      Ref<const Address> address = record.AddressField(f);
      for (const auto& [part, get] : kAddressParts) check(name + "." + std::string(part), ((*address).*get)());
    }
  }
  // A list record's parent goes into its requests by full name.
  if (const auto* listObject = dynamic_cast<const qcListObject*>(&record.Record()); listObject && kind.hierarchical)
    check("Parent", listObject->Parent());
}

}  // namespace brindlet

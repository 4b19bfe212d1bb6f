// The record engine's writers: the add body, modify body and record image from the kind's write lists.
#include "brindlet/engine/store/field_store_inline.h"

#include <cstdint>
#include <string>

#include "brindlet/core/address.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/value_write_error.h"

namespace brindlet {
namespace {

// The text forms of an amount, and when each writes its element.
void WriteCurrency(WriteForm form, std::string_view tag, Currency value, XMLBLDR& bldr) {
  // The amount form and writing always are the defaults; each case changes the formatter, the
  // condition, or both. For example, AmountIfPositive with a raw value of -5 writes nothing, while
  // Amount and any form not listed fall to the default.
  std::string (*text)(Currency) = AmountToXml;
  bool write = true;
  switch (form) {
    case WriteForm::AmountIfNonZero: write = value.Raw() != 0; break;
    case WriteForm::AmountIfPositive: write = value.Raw() > 0; break;
    case WriteForm::Quantity: text = QuantityToXml; break;
    case WriteForm::QuantityIfNonZero:
      text = QuantityToXml;
      write = value.Raw() != 0;
      break;
    case WriteForm::Price: text = PriceToXml; break;
    case WriteForm::Decimal: text = DecimalToXml; break;
    case WriteForm::DecimalIfNonZero:
      text = DecimalToXml;
      write = value.Raw() != 0;
      break;
    default: break;
  }
  if (write) bldr.CreateElement(tag, text(value));
}

}  // namespace

namespace detail {

void FieldStore::WriteSubRecords(const WriteStep& step, XMLBLDR& bldr) const {
  const FieldDef& f = kind_->fields[step.field];
  // An image writes each sub-record with its kind's image steps and its read element; otherwise it
  // uses the add body and the alternative's add element, or the read element when that is empty.
  const bool image = step.form == WriteForm::SubRecordsImage;
  auto writeOne = [&](const FieldRecord& r) {
    const FieldStore& store = StoreOf(r);
    const SubRecordDef* sub = &f.subs.at(0);
    // The alternative is the one whose kind is the very kind of the record's store; when none
    // matches, the first one stands.
    for (const SubRecordDef& s : f.subs)
      if (&s.kind() == &store.Kind()) sub = &s;
    const std::string_view tag = image || sub->addElement.empty() ? sub->element : sub->addElement;
    // A custom writer produces the whole element itself, the aggregate included.
    if (sub->write) {
      sub->write(FieldView(store), bldr, tag);
      return;
    }
    bldr.OpenAggregateOnly(tag);
    store.Write(image ? store.Kind().image : store.Kind().addBody, bldr, image);
    bldr.EndAggregate(tag);
  };
  if (f.type == FieldType::Block) {
    writeOne(BlockRecord(step.field));
    return;
  }
  const AutomationObject* list = ObjectAt(step.field);
  // A lines field whose list was never made writes nothing.
  if (!list) return;
  const auto& lines = static_cast<const RecordList*>(list)->Lines();
  for (int32_t i = 1; i <= lines.Count(); ++i) {
    try {
      writeOne(*AsFieldRecord(*lines.At(i)));
    } catch (const ValueWriteError& e) {
      // A write error from a line is given its 1-based position before it leaves.
      throw e.AtLine(i);
    }
  }
}

std::pair<std::string_view, std::string_view> FieldStore::RefTexts(uint16_t field) const {
  // A reference not yet made as an object answers the two texts read for it, list ID at first and
  // full name at first + 1, without making the object; otherwise the object's own values, or an
  // empty pair when there is none.
  if (Stored(field, FieldArea::Object) && kind_->fields[field].type == FieldType::Ref &&
      !HeldObject(Layout().slot[field])) {
    const uint16_t first = Layout().refTexts[field];
    return {TextAt(first), TextAt(first + 1)};
  }
  const auto* ref = static_cast<const qcListObjectRef*>(ObjectAt(field));
  if (!ref) return {};
  return {ref->ListID(), ref->FullName()};
}

void FieldStore::WriteWholeRef(const struct WriteStep& step, std::string_view tag, XMLBLDR& bldr) const {
  const bool force = step.form == WriteForm::RefFullName;
  const auto [listID, fullName] = RefTexts(step.field);
  // Nothing is written when both texts are empty, unless the form is RefFullName.
  if (listID.empty() && fullName.empty() && !force) return;
  // Making the reference object to ask its element leaves the texts read where they are.
  std::string named;
  // `named` owns the element name that `tag` views, so the view stays valid until
  // InsertWholeListRef is done.
  if (tag.empty()) tag = named = RefField(step.field)->ElementName();
  InsertWholeListRef(listID, fullName, bldr, tag, force);
}

void FieldStore::WriteOne(const struct WriteStep& step, XMLBLDR& bldr, bool image) const {
  const uint16_t f = step.field;
  // A step with a choice field uses its other tag when that boolean field is true.
  const std::string_view tag = step.choice != kNoField && Bool(step.choice) ? step.choiceTag : step.tag;
  // A saved record keeps what it was read with: the package answers a reference whole.
  if (image && IsRefForm(step.form)) {
    WriteWholeRef(step, tag, bldr);
    return;
  }
  switch (step.form) {
    case WriteForm::Text:
      bldr.CreateElement(tag, Text(f));
      break;
    case WriteForm::TextIfSet: {
      // An empty text writes no element.
      std::string v = Text(f);
      if (!v.empty()) bldr.CreateElement(tag, v);
      break;
    }
    case WriteForm::Amount:
    case WriteForm::AmountIfNonZero:
    case WriteForm::AmountIfPositive:
    case WriteForm::Quantity:
    case WriteForm::QuantityIfNonZero:
    case WriteForm::Price:
    case WriteForm::Decimal:
    case WriteForm::DecimalIfNonZero:
      WriteCurrency(step.form, tag, CurrencyValue(f), bldr);
      break;
    case WriteForm::Date:
      bldr.CreateElement(tag, DateToXml(DateValue(f)));
      break;
    case WriteForm::DateIfSet:
      // A zero date writes no element.
      if (!DateValue(f).IsZero()) bldr.CreateElement(tag, DateToXml(DateValue(f)));
      break;
    case WriteForm::DateTime:
      bldr.CreateElement(tag, DateTimeToXml(DateValue(f)));
      break;
    case WriteForm::Bool:
      bldr.CreateElement(tag, Bool(f) ? "true" : "false");
      break;
    case WriteForm::BoolIfTrue:
      if (Bool(f)) bldr.CreateElement(tag, "true");
      break;
    case WriteForm::Int:
      bldr.CreateElement(tag, std::to_string(Int(f)));
      break;
    case WriteForm::IntIfPositive:
      // Zero and negative values write no element.
      if (Int(f) > 0) bldr.CreateElement(tag, std::to_string(Int(f)));
      break;
    case WriteForm::EnumKeyIfSet:
      // Only code 0 is left out here, so a negative code is written, whereas EnumDescIfSet below
      // writes only codes above 0.
      if (Int(f) != 0)
        bldr.CreateElement(tag, EnumXmlValue(Int(f), static_cast<qoEnumerationType>(kind_->fields[f].aux)));
      break;
    case WriteForm::EnumKey:
      bldr.CreateElement(tag, EnumXmlValue(Int(f), static_cast<qoEnumerationType>(kind_->fields[f].aux)));
      break;
    case WriteForm::EnumDescription:
      bldr.CreateElement(tag, EnumDescription(Int(f), static_cast<qoEnumerationType>(kind_->fields[f].aux)));
      break;
    case WriteForm::EnumDescIfSet:
      if (Int(f) > 0)
        bldr.CreateElement(tag, EnumDescription(Int(f), static_cast<qoEnumerationType>(kind_->fields[f].aux)));
      break;
    case WriteForm::RefByName: {
      // A reference never made as an object writes no element.
      if (const AutomationObject* ref = ObjectAt(f))
        InsertListRef(*static_cast<const qcListObjectRef*>(ref), bldr, std::string(tag), false);
      break;
    }
    case WriteForm::RefOwn: {
      if (ObjectAt(f)) std::static_pointer_cast<qcListObjectRef>(ObjectSlot(f))->XMLInsert(bldr, std::string(tag));
      break;
    }
    case WriteForm::AddressAlways:
    case WriteForm::AddressIfChanged:
    case WriteForm::AddressAllLines:
    case WriteForm::AddressAllLinesIfChanged: {
      Ref<Address> a = AddressField(f);
      bool onlyChanged = step.form == WriteForm::AddressIfChanged || step.form == WriteForm::AddressAllLinesIfChanged;
      // The IfChanged forms skip an address still in the clean state; the AllLines forms write its
      // modify body, and the others its insert body, inside the tag.
      if (onlyChanged && a->ObjectState() == qoObjectStateClean) break;
      bool allLines = step.form == WriteForm::AddressAllLines || step.form == WriteForm::AddressAllLinesIfChanged;
      bldr.OpenAggregateOnly(tag);
      if (allLines)
        a->XMLModify(bldr);
      else
        a->XMLInsert(bldr);
      bldr.EndAggregate(tag);
      break;
    }
    case WriteForm::UserData:
      // Only a plain value is written: an empty, object, null or missing user datum writes no
      // element.
      if (const Variant& userData = UserData();
          !userData.IsEmpty() && !userData.IsObject() && !userData.IsNull() && !userData.IsMissing())
        bldr.CreateElement(tag, userData.ToString());
      break;
    case WriteForm::Custom:
      owner_->WriteStepCustom(step, bldr);
      break;
    case WriteForm::RefFullName:
    case WriteForm::RefFullNameIfSet: {
      std::string name = RefName(f);
      // RefFullName writes the aggregate even with an empty name; RefFullNameIfSet leaves it out.
      if (name.empty() && step.form == WriteForm::RefFullNameIfSet) break;
      bldr.OpenAggregateOnly(tag);
      bldr.CreateElement("FullName", name);
      bldr.EndAggregate(tag);
      break;
    }
    case WriteForm::SubRecords:
    case WriteForm::SubRecordsImage:
      WriteSubRecords(step, bldr);
      break;
  }
}

void FieldStore::Write(const std::vector<struct WriteStep>& steps, XMLBLDR& bldr, bool image) const {
  for (const auto& step : steps) {
    // A step with a condition that answers false is skipped.
    if (step.when && !step.when(FieldView(*this))) continue;
    try {
      WriteOne(step, bldr, image);
    } catch (const AutomationError& e) {
      // Told with the field, so that a commit or a save that leaves the record out can say where.
      std::string_view field = FieldName(step.field);
      // An error names the field by its property name, or by the step's tag when the field has
      // none.
      if (field.empty()) field = step.tag;
      // An error already raised from a line keeps its line and gains the field; any other error is
      // wrapped anew.
      if (const auto* inner = dynamic_cast<const ValueWriteError*>(&e)) throw inner->Within(field);  // in a line
      throw ValueWriteError(e, std::string(field));
    }
  }
}

}  // namespace detail

}  // namespace brindlet

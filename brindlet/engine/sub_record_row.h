#pragma once
// The row of a Block or Lines field's sub-record class T (record_kind.h): made by MakeRecord, in
// one allocation with its values, and its field record reached without a cast. Every item block
// and group line is made so as its record is read, so the row, not each class, says how.

#include <string_view>

#include "brindlet/engine/field_record.h"
#include "brindlet/engine/make_record.h"
#include "brindlet/engine/record_kind.h"

namespace brindlet {

template <class T>
SubRecordDef SubRecordRow(std::string_view element, std::string_view addElement = {},
                          void (*read)(detail::FieldWriter, const XmlNode&) = nullptr,
                          void (*write)(detail::FieldView, XMLBLDR&, std::string_view) = nullptr) {
  SubRecordDef row;
  row.element = element;
  row.addElement = addElement;
  row.kind = []() -> const RecordKind& { return detail::KindOfClass<T>(); };
  row.make = []() -> Ref<AutomationObject> { return MakeRecord<T>(); };
  row.read = read;
  row.write = write;
  row.record = [](AutomationObject& made) -> FieldRecord& { return static_cast<T&>(made); };
  return row;
}

}  // namespace brindlet

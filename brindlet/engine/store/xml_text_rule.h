#pragma once
// The rule every record's validation ends with: no text that would go into a request holds a
// character XML 1.0 cannot carry. Such a request would not be well-formed, and the package
// answers it only with a parse error that names no record and no field.

namespace brindlet {

namespace detail {
class FieldView;
}

// Records one error (kErrTextNotXml) in the record's Errors for each text field, reference
// name, parent name and address line holding such a character.
void CheckXmlText(detail::FieldView record);

}  // namespace brindlet

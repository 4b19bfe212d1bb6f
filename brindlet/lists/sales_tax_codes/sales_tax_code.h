#pragma once
// SalesTaxCode: a code of at most three characters that marks a customer, an item or a
// line as taxable or not. Its fields are given only when it is created, by its collection;
// nothing changes a code afterwards.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_code_fields.def"

namespace brindlet {

class qcListObjectRef;

class SalesTaxCode : public ListRecord {
 public:
  // The code's own fields, after the common ones (sales_tax_code_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_SALES_TAX_CODE_FIELDS, kCommonFieldCount) };

  SalesTaxCode();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  std::string Description() const { return Text(kDescription); }
  bool IsTaxable() const { return Bool(kIsTaxable); }

  // A flat record all the same, but callers walking any list's children get an empty
  // set rather than nothing.
  Ref<qcListObjectRefs> Children() const override;

 private:
  mutable Ref<qcListObjectRefs> noChildren_;
};

// Whether the code a reference names taxes a sale, as the package counts it: a reference without
// a name, or one naming no code, does not. Looks the code up (a loaded member, else one query);
// the lookup's errors reach the caller.
bool TaxesSales(qcListObjectRef& code);

}  // namespace brindlet

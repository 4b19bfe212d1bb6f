// Temporary: the SalesTaxCode kind as written out by hand, against the one from its field table.
#include "brindlet/lists/accounts/sales_tax_code.h"

#include <gtest/gtest.h>

#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "tests/lists/kind_table_compare.h"

namespace brindlet {
namespace {

struct OldSalesTaxCode {
  // The two fields are numbered straight after the common fields, Description first and then
  // IsTaxable.
  enum Field : uint16_t { kDescription = kCommonFieldCount, kIsTaxable };
};
using C = OldSalesTaxCode;
using F = FieldType;
using S = SetRule;
using W = WriteForm;


using Args = std::vector<Variant>;

// Error numbers raised by the two length rules below.
constexpr int32_t kErrTaxCodeNameTooLong = ObjectError(0x80040578);
constexpr int32_t kErrTaxCodeDescriptionTooLong = ObjectError(0x80040579);

// Builds the SalesTaxCode kind row by row, so ExpectSameKind can compare every table with the kind
// that SalesTaxCode::Kind() returns.
RecordKind OldKind() {
  RecordKind k;
  k.className = "SalesTaxCode";
  k.errorWord = "SalesTaxCode";
  k.objectType = qoObjectTypeSalesTaxCode;
  k.ownListType = qoListSalesTaxCodes;
  k.fields = CommonFields();
  k.fields.push_back({"Description", FieldType::Text});
  k.fields.push_back({"IsTaxable", FieldType::Boolean});
  k.elements = FrameElements();
  k.elements.insert(k.elements.end(), {{"Desc", C::kDescription}, {"IsTaxable", C::kIsTaxable}});
  // The add body writes IsTaxable before Desc, although the fields are declared the other way
  // round. The comparison therefore also checks this order.
  k.addBody = {
      {kFieldName, "Name", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
      {C::kIsTaxable, "IsTaxable", W::Bool},
      {C::kDescription, "Desc", W::Text},
  };
  // The image starts from the shared list head, then adds the code's own two fields and ends with
  // UserData.
  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
                                    {C::kIsTaxable, "IsTaxable", W::Bool},
                                    {C::kDescription, "Desc", W::Text},
                                    {kFieldUserData, "UserData", W::UserData},
                                });
  // Names are limited to 3 characters and descriptions to 31, each rule with its own error number.
  k.rules = {
      FrameNameRule("Sales tax code name cannot exceed 3 characters", 3, kErrTaxCodeNameTooLong),
      {RuleKind::MaxLength, C::kDescription, 31, kErrTaxCodeDescriptionTooLong, "Description",
       "Sales tax code description cannot exceed 31 characters"},
  };
  k.modifyRefusal = "XMLModify not supported";
  // Finish is called only after every table is filled.
  k.Finish();
  return k;
}

TEST(SalesTaxCodeTableMove, SameRowsAsTheHandWrittenTable) { testing::ExpectSameKind(OldKind(), SalesTaxCode::Kind()); }

}  // namespace
}  // namespace brindlet

#pragma once
// The type information of the accounts, terms, sales tax codes, payment and ship methods and
// their collections: interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& AccountTypeInfo();
const ClassInfo& AccountsTypeInfo();
const ClassInfo& DateDrivenTermTypeInfo();
const ClassInfo& PaymentMethodTypeInfo();
const ClassInfo& PaymentMethodsTypeInfo();
const ClassInfo& SalesTaxCodeTypeInfo();
const ClassInfo& SalesTaxCodesTypeInfo();
const ClassInfo& ShipMethodTypeInfo();
const ClassInfo& ShipMethodsTypeInfo();
const ClassInfo& StandardTermTypeInfo();
const ClassInfo& TermsTypeInfo();

}  // namespace brindlet

#pragma once
// The type information of the sales records and their collections: interfaces in slot order
// with the dispatch ids their type library fixes.

#include <string_view>
#include <vector>

#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

struct InvoicesAddArgs;
template <class A>
class AddArgTable;

const ClassInfo& InvoiceTypeInfo();
const ClassInfo& InvoicesTypeInfo();
const ClassInfo& EstimateTypeInfo();
const ClassInfo& EstimatesTypeInfo();

// What the sales records' type information shares: the setters that look their names up and
// the item lines getter.
std::vector<MemberInfo> SalesOwnMembers();
// The Add arguments of invoices and credit memos.
const AddArgTable<InvoicesAddArgs>& InvoiceAddArgTable();
// The slots of the invoice and credit memo collections.
std::vector<LineMemberSpec> InvoiceCollectionSpecs();

}  // namespace brindlet

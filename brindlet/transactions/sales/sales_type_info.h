#pragma once
// The type information of the sales records and their collections: interfaces in slot order
// with the dispatch ids their type library fixes.

#include <string_view>
#include <vector>

#include "brindlet/engine/add_args.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

struct InvoicesAddArgs;

const ClassInfo& InvoiceTypeInfo();
const ClassInfo& InvoicesTypeInfo();
const ClassInfo& EstimateTypeInfo();
const ClassInfo& EstimatesTypeInfo();

// What the sales records' and collections' type information shares: the setters that look
// their names up and the item lines getter; the event interface; the collection members every
// sales collection has in the same slots, then `tail`, then XMLSaveStart and XMLSaveEnd.
std::vector<MemberInfo> SalesOwnMembers();
std::vector<LineMemberSpec> SalesCollectionSpecs(std::vector<LineMemberSpec> tail);
// The Add arguments of invoices and credit memos.
const AddArgTable<InvoicesAddArgs>& InvoiceAddArgTable();

}  // namespace brindlet

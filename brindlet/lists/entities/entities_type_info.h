#pragma once
// The type information of the customers, vendors, employees and other names, the Entities
// list and their collections: interfaces in slot order with the dispatch ids their type
// library fixes.

#include "brindlet/lists/entities/customers.h"
#include "brindlet/lists/entities/employees.h"
#include "brindlet/lists/entities/other_names.h"
#include "brindlet/lists/entities/vendors.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

template <class A>
class AddArgTable;

const ClassInfo& CustomerTypeInfo();
const ClassInfo& CustomersTypeInfo();
const ClassInfo& EmployeeTypeInfo();
const ClassInfo& EmployeesTypeInfo();
const ClassInfo& EntitiesTypeInfo();
const ClassInfo& OtherNameTypeInfo();
const ClassInfo& OtherNamesTypeInfo();
const ClassInfo& VendorTypeInfo();
const ClassInfo& VendorsTypeInfo();

// Each collection's Add arguments: one table serves the early-bound Add and its late-bound member.
const AddArgTable<CustomersAddArgs>& CustomersAddArgTable();
const AddArgTable<EmployeesAddArgs>& EmployeesAddArgTable();
const AddArgTable<OtherNamesAddArgs>& OtherNamesAddArgTable();
const AddArgTable<VendorsAddArgs>& VendorsAddArgTable();

}  // namespace brindlet

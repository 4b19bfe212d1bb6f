#pragma once
// The type information of the classes, customer and vendor types, job types, customer messages,
// sales reps, to-dos, payroll wage items and their collections: interfaces in slot order with
// the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& ClassTypeInfo();
const ClassInfo& ClassesTypeInfo();
const ClassInfo& CustomerMessageTypeInfo();
const ClassInfo& CustomerMessagesTypeInfo();
const ClassInfo& CustomerTypeTypeInfo();
const ClassInfo& CustomerTypesTypeInfo();
const ClassInfo& JobTypeTypeInfo();
const ClassInfo& JobTypesTypeInfo();
const ClassInfo& PayrollItemWageTypeInfo();
const ClassInfo& PayrollItemWagesTypeInfo();
const ClassInfo& SalesRepTypeInfo();
const ClassInfo& SalesRepsTypeInfo();
const ClassInfo& ToDoTypeInfo();
const ClassInfo& ToDoListTypeInfo();
const ClassInfo& VendorTypeTypeInfo();
const ClassInfo& VendorTypesTypeInfo();

}  // namespace brindlet

/*
 * Builds the MemberInfo and ParamInfo entries of a class's type-information table, with each
 * member helper fixing one invoke kind. Ids default to kDispIdUnassigned, and Finish numbers those
 * left so once every member is in the table.
 */
#pragma once
// Small helpers for writing a class's type-information table.

#include <string>
#include <utility>
#include <vector>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

template <class T>
T& As(AutomationObject& o) {
  // static_cast makes no runtime check, so o must really be a T; TextPutMember uses dynamic_cast
  // instead.
  return static_cast<T&>(o);
}

inline MemberInfo GetMember(std::string name, MemberFn fn, std::vector<ParamInfo> params = {},
                            DispId id = kDispIdUnassigned) {
  return MemberInfo{std::move(name), InvokeKind::Get, std::move(params), std::move(fn), id};
}
inline MemberInfo PutMember(std::string name, MemberFn fn, std::vector<ParamInfo> params = {},
                            DispId id = kDispIdUnassigned) {
  // The assigned value becomes the last parameter, after any given in params, so a call binds it
  // last.
  params.push_back(ParamInfo{"value"});
  return MemberInfo{std::move(name), InvokeKind::Put, std::move(params), std::move(fn), id};
}
// A put member that hands its value, as text, to a setter of C: TextPutMember<C>("Terms", &C::Terms).
template <class C>
MemberInfo TextPutMember(std::string name, void (C::*set)(const std::string&)) {
  // params is empty here, so a[0] is the appended value parameter; a dynamic_cast to a reference
  // throws std::bad_cast when o is not a C.
  return PutMember(std::move(name), [set](AutomationObject& o, std::vector<Variant>& a) {
    (dynamic_cast<C&>(o).*set)(a[0].ToString());
    return Variant();
  });
}
inline MemberInfo PutRefMember(std::string name, MemberFn fn, DispId id = kDispIdUnassigned) {
  return MemberInfo{std::move(name), InvokeKind::PutRef, {ParamInfo{"value"}}, std::move(fn), id};
}
inline MemberInfo MethodMember(std::string name, MemberFn fn, std::vector<ParamInfo> params = {},
                               DispId id = kDispIdUnassigned) {
  return MemberInfo{std::move(name), InvokeKind::Method, std::move(params), std::move(fn), id};
}
inline ParamInfo Optional(std::string name, Variant def = Variant::Missing()) {
  return ParamInfo{std::move(name), true, true, std::move(def)};
}
inline ParamInfo Required(std::string name) { return ParamInfo{std::move(name), false, true, Variant::Missing()}; }
inline ParamInfo ByVal(std::string name) { return ParamInfo{std::move(name), false, false, Variant::Missing()}; }

// Finishes a table: assigns the dispatch ids that were not fixed.
inline ClassInfo Finish(ClassInfo info) {
  // Fixed ids are kept; the rest follow table order.
  info.AssignDispIds();
  return info;
}

}  // namespace brindlet

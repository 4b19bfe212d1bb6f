// The request builder's type information: its members in interface order for late-bound callers.

#include "brindlet/core/qc_base.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

// Every member below receives only the AutomationObject it was called on, so each reaches the
// builder's own methods through this.
XMLBLDR& B(AutomationObject& self) { return As<XMLBLDR>(self); }

// Turns a record argument into the qcBase the block members write: an empty object raises "object
// not set" and an object of another class raises a type mismatch, both before the block is called,
// so no piece is appended for a bad argument.
qcBase& Record(const Variant& v) {
  Ref<AutomationObject> obj = v.ToObject();
  if (!obj) RaiseRuntimeError(rtObjectNotSet);
  auto* record = dynamic_cast<qcBase*>(obj.get());
  if (!record) RaiseRuntimeError(rtTypeMismatch);
  return *record;
}

// The empty Variant returned by members that give no value.
Variant Nothing() { return Variant(); }

// Members are pushed in the interface order late-bound callers see, so moving or inserting one
// shifts the members after it.
ClassInfo BuildTable() {
  ClassInfo info;
  info.name = "XMLBLDR";
  info.clsid = kXMLBLDRClsid;
  info.iid = kXMLBLDRIid;
  info.creatable = true;
  // Each created builder starts with no pieces and an empty status.
  info.create = [] { return Ref<AutomationObject>(std::make_shared<XMLBLDR>()); };
  auto& m = info.members;
  // ErrNumber and ErrMsg are read as properties; GetXML and all the rest are methods.
  m.push_back(GetMember("ErrNumber", [](AutomationObject& s, Args&) { return Variant(B(s).ErrNumber()); }));
  m.push_back(GetMember("ErrMsg", [](AutomationObject& s, Args&) { return Variant(B(s).ErrMsg()); }));
  m.push_back(MethodMember("GetXML", [](AutomationObject& s, Args&) { return Variant(B(s).GetXML()); }));
  m.push_back(MethodMember("Clear", [](AutomationObject& s, Args&) { B(s).Clear(); return Nothing(); }));
  m.push_back(MethodMember("CreateRptTop", [](AutomationObject& s, Args&) { B(s).CreateRptTop(); return Nothing(); }));
  m.push_back(MethodMember("CreateTop", [](AutomationObject& s, Args&) { B(s).CreateTop(); return Nothing(); }));
  m.push_back(MethodMember(
      "CreateElement",
      [](AutomationObject& s, Args& a) {
        B(s).CreateElement(a[0].ToString(), a[1].ToString());
        return Nothing();
      },
      {Required("TagName"), Required("Value")}));
  m.push_back(MethodMember(
      "CreateBlankTag", [](AutomationObject& s, Args& a) { B(s).CreateBlankTag(a[0].ToString()); return Nothing(); },
      {Required("TagName")}));
  m.push_back(MethodMember(
      "OpenAggregate",
      [](AutomationObject& s, Args& a) {
        B(s).OpenAggregate(a[0].ToString(), a[1].ToString(), a[2].ToString());
        return Nothing();
      },
      {Required("TagName"), Required("Attrib"), Required("Value")}));
  m.push_back(MethodMember(
      "OpenAggregateOnly",
      [](AutomationObject& s, Args& a) { B(s).OpenAggregateOnly(a[0].ToString()); return Nothing(); },
      {Required("TagName")}));
  m.push_back(MethodMember(
      "EndAggregate", [](AutomationObject& s, Args& a) { B(s).EndAggregate(a[0].ToString()); return Nothing(); },
      {Required("TagName")}));
  m.push_back(MethodMember(
      "EnterValueOnly", [](AutomationObject& s, Args& a) { B(s).EnterValueOnly(a[0].ToString()); return Nothing(); },
      {Required("TagName")}));
  // MaxRows is still converted and passed, though the builder gives it no effect.
  m.push_back(MethodMember(
      "QueryFullTableExecute",
      [](AutomationObject& s, Args& a) { return Variant(B(s).QueryFullTableExecute(a[0].ToString(), a[1].ToInt32())); },
      {Required("QueryName"), Required("MaxRows")}));
  // sFilterType is optional and defaults to an empty text, the same as the C++ default.
  m.push_back(MethodMember(
      "QuerySingleExecute",
      [](AutomationObject& s, Args& a) {
        return Variant(B(s).QuerySingleExecute(a[0].ToString(), a[1].ToString(), a[2].ToString(), a[3].ToInt32(),
                                               a[4].ToString()));
      },
      {Required("QueryType"), Required("sValue"), Required("sIdentifier"), Required("MaxRows"),
       Optional("sFilterType", Variant(""))}));
  // The filter's own Variant is returned as is; the string array is converted first, so an empty
  // array reaches the builder and raises there after the opening tag.
  m.push_back(MethodMember(
      "InsertAccountFilter",
      [](AutomationObject& s, Args& a) { return B(s).InsertAccountFilter(a[0].ToStringArray(), a[1].ToBool()); },
      {Required("Accounts"), Required("WithChildren")}));
  m.push_back(MethodMember(
      "InsertEntityFilter",
      [](AutomationObject& s, Args& a) { return B(s).InsertEntityFilter(a[0].ToStringArray(), a[1].ToBool()); },
      {Required("Entities"), Required("WithChildren")}));
  // Left out, FromDate and ToDate are zero dates and DateMacro is 0: a call with only FilterType,
  // traced through these defaults, writes neither date element nor a macro element.
  m.push_back(MethodMember(
      "InsertDateFilter",
      [](AutomationObject& s, Args& a) {
        return Variant(B(s).InsertDateFilter(a[0].ToString(), a[1].ToDate(), a[2].ToDate(), a[3].ToInt32()));
      },
      {Required("FilterType"), Optional("FromDate", Variant(Date())), Optional("ToDate", Variant(Date())),
       Optional("DateMacro", Variant(int32_t{0}))}));
  // Record checks the argument before the builder opens the block, so a wrong object leaves the
  // message as it was.
  m.push_back(MethodMember(
      "InsertQueryRs",
      [](AutomationObject& s, Args& a) { B(s).InsertQueryRs(Record(a[0]), a[1].ToInt32()); return Nothing(); },
      {Required("o"), Required("iRequestId")}));
  m.push_back(MethodMember(
      "InsertAddRq",
      [](AutomationObject& s, Args& a) { B(s).InsertAddRq(Record(a[0]), a[1].ToInt32()); return Nothing(); },
      {Required("o"), Required("iRequestId")}));
  m.push_back(MethodMember(
      "InsertModRq",
      [](AutomationObject& s, Args& a) { B(s).InsertModRq(Record(a[0]), a[1].ToInt32()); return Nothing(); },
      {Required("o"), Required("iRequestId")}));
  // NewClear starts a message that NewSendRequest closes; IOClear starts a file that SaveToFile
  // closes.
  m.push_back(MethodMember("NewClear", [](AutomationObject& s, Args&) { B(s).NewClear(); return Nothing(); }));
  m.push_back(MethodMember("IOClear", [](AutomationObject& s, Args&) { B(s).IOClear(); return Nothing(); }));
  m.push_back(MethodMember(
      "ReadXml", [](AutomationObject& s, Args& a) { return Variant(B(s).ReadXml(a[0].ToString())); },
      {Required("sFile")}));
  m.push_back(MethodMember(
      "SaveToFile", [](AutomationObject& s, Args& a) { return Variant(B(s).SaveToFile(a[0].ToString())); },
      {Required("Path")}));
  m.push_back(MethodMember(
      "XMLInsertBegin",
      [](AutomationObject& s, Args& a) { return Variant(B(s).XMLInsertBegin(a[0].ToString(), a[1].ToString())); },
      {Required("QueryType"), Required("InsertCmd")}));
  // XMLInsertFinish gives an empty document reference when it caught an error, which reaches the
  // caller as that Variant.
  m.push_back(MethodMember(
      "XMLInsertFinish",
      [](AutomationObject& s, Args& a) { return Variant(B(s).XMLInsertFinish(a[0].ToString(), a[1].ToString())); },
      {Required("QueryType"), Required("InsertCmd")}));
  // Both send members clear the pieces and return the response document; ErrNumber and ErrMsg then
  // read its first status.
  m.push_back(MethodMember("SendToQB", [](AutomationObject& s, Args&) { return Variant(B(s).SendToQB()); }));
  m.push_back(MethodMember("NewSendRequest", [](AutomationObject& s, Args&) { return Variant(B(s).NewSendRequest()); }));
  return Finish(std::move(info));
}

// The registrar is built during static initialisation and calls TypeInfo then, so the table exists
// before any caller looks the class up.
const LibraryClassRegistrar kRegistrar(&XMLBLDR::TypeInfo());

}  // namespace

// A function-local static is built once, on the first call, whichever of the registrar or a caller
// comes first.
const ClassInfo& XMLBLDR::TypeInfo() {
  static const ClassInfo info = BuildTable();
  return info;
}

// Every instance returns the one shared table.
const ClassInfo& XMLBLDR::GetClassInfo() const { return TypeInfo(); }

}  // namespace brindlet

#pragma once
// The qcBase class of the type library: its type information, through which a late-bound
// caller reaches the request-builder side of any record, and the bare instance a caller may
// create. A bare instance holds nothing and does nothing: it writes no element and answers
// record kind 0, which the request builder's kind lookup then refuses.

#include "brindlet/core/qc_base.h"
#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {

inline constexpr const char* kQcBaseClsid = "{770D56B9-C604-49EE-89CD-646E0D3F14ED}";
inline constexpr const char* kQcBaseIid = "{06785720-CF5F-4C3F-8E2D-00D927D4D037}";

class qcBaseObject : public AutomationObject, public qcBase {
 public:
  int32_t XMLInsert(XMLBLDR&) override { return 0; }
  int32_t XMLQueryRs(XMLBLDR&) override { return 0; }
  int32_t XMLModify(XMLBLDR&) override { return 0; }
  qoEnumListObjectType ObjectType() const override { return static_cast<qoEnumListObjectType>(0); }
  int32_t FromDom(const XmlNode&) override { return 0; }

  const ClassInfo& GetClassInfo() const override { return TypeInfo(); }
  // The interface's table: its members work on any object that implements qcBase.
  static const ClassInfo& TypeInfo();
};

}  // namespace brindlet

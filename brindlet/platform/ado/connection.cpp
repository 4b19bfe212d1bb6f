#include "brindlet/platform/ado/connection.h"

#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet::ado {

const ClassInfo& Connection::TypeInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "Connection",
      kConnectionClsid,
      kConnectionIid,
      "",
      true,
      {
          GetMember("ConnectionString",
                    [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                      return As<Connection>(o).ConnectionString();
                    }),
          PutMember("ConnectionString",
                    [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                      As<Connection>(o).ConnectionString(a[0].ToString());
                      return Variant();
                    }),
          GetMember("State", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<Connection>(o).State();
          }),
      },
      [] { return Ref<AutomationObject>(std::make_shared<Connection>()); }});
  return info;
}

const ClassInfo& Connection::GetClassInfo() const { return TypeInfo(); }

}  // namespace brindlet::ado

#pragma once
// Entities: the read-only list of every named party at once (customers and jobs, employees,
// other names, vendors), each member a record of its own class. Its commit refuses new and
// changed members, its delete names the kind of record, and its queries keep the records
// of an answer that withholds some kinds for lack of permission.

#include <string>

#include "brindlet/engine/list_collection.h"

namespace brindlet {

inline constexpr const char* kEntitiesClsid = "{33587278-23FD-4F0B-946D-2F2982628239}";
inline constexpr const char* kEntitiesIid = "{967358FA-746B-425F-93E9-1DFA78DC650F}";

// The package's status for an answer that holds only the kinds the user may see.
inline constexpr int32_t kStatusPartialPermissions = 3260;

class Entities : public ListCollection {
 public:
  Entities();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // Internal: the qbEnumEntityType of the record last built from a response; 0 before any.
  int32_t EntityType() const { return entityType_; }

  using ListCollection::Commit;
  using ListCollection::GetByFullName;
  using ListCollection::GetByListID;
  // Deletes the record of that kind (qbEnumEntityType) in the package.
  int32_t Delete(const std::string& ListID, int32_t EntityType, bool bRemove = true);

 protected:
  // Members are made by RecordFromElement, by the element's name.
  Ref<ListRecord> NewObject() const override { return nullptr; }
  Ref<qcListObject> RecordFromElement(const XmlNode& element, bool asNew) override;
  bool OwnsElement(std::string_view element) const override;
  bool AcceptStatus(int32_t status, const XmlNode& response) override;
  void AcceptedStatusUsed(int32_t status) override;

 private:
  int32_t entityType_ = 0;
};

}  // namespace brindlet

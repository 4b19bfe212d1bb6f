#pragma once
// CollectionMember: what a collection needs of every record it holds, list records and
// transactions alike: the request builder's side (qcBase), the key the collection gives it,
// its state, its errors and its own check. The collection engine's shared core works on it.

#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/core/qc_base.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class qcErrors;
namespace detail {
struct ListAccess;
}

class CollectionMember : public AutomationObject, public qcBase {
 public:
  // The key the collection holds (or last numbered) the record under.
  virtual std::string CollectionKey() const = 0;
  virtual Ref<qcErrors> Errors() const = 0;
  virtual qoEnumObjectState ObjectState() const = 0;
  // Checks the fields, filling Errors; true when no rule failed.
  virtual bool Validate() = 0;

 protected:
  // Internal: CollectionKey as a view, of the record's own texts where it keeps them, else of
  // `scratch`; good until the record or scratch changes. The collections key their members by
  // it through detail::ListAccess.
  virtual std::string_view CollectionKeyView(std::string& scratch) const { return scratch = CollectionKey(); }

 private:
  friend struct detail::ListAccess;
};

}  // namespace brindlet

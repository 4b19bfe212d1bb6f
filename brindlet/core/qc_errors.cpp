/*
 * Keeps an error list in a keyed collection and gives its late-bound table. Entries come in three
 * ways: Add stores a keyless entry reachable only by position, and AddObject stores a caller's
 * entry under its own key. AddForMember keys an entry when it can and otherwise stores it by
 * position.
 */
#include "brindlet/core/qc_errors.h"

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

Ref<qcError> qcErrors::Add(int32_t Code, const std::string& sField, const std::string& sMsg) {
  auto entry = std::make_shared<qcError>();
  entry->NumberInternal(Code);
  entry->FieldInternal(sField);
  entry->DescriptionInternal(sMsg);
  // Added without a key, so the entry's Key stays empty and Item finds it only by position.
  entries_.Add(entry);
  return entry;
}

Ref<qcError> qcErrors::Item(const Variant& vntIndexKey) const {
  // The cast only lets this const member call the collection's non-const Item.
  return const_cast<KeyedCollection<Ref<qcError>>&>(entries_).Item(vntIndexKey);
}

Ref<AutomationObject> qcErrors::NewEnum() const { return Enumerator::Of(entries_.Snapshot()); }

int32_t qcErrors::AddObject(Ref<qcError> oNew) {
  if (!oNew) RaiseRuntimeError(rtObjectNotSet);
  // The key is read before oNew is moved into the collection, since a moved-from reference is
  // empty.
  std::string key = oNew->CollectionKey();
  entries_.Add(std::move(oNew), std::move(key));
  return entries_.Count();
}

Ref<qcError> qcErrors::AddForMember(const std::string& key, int32_t Code, const std::string& sMsg) {
  auto entry = std::make_shared<qcError>();
  entry->KeyInternal(key);
  entry->NumberInternal(Code);
  entry->DescriptionInternal(sMsg);
  // An empty or already used key never raises. The entry goes in by position only while still
  // reporting the key, so the earlier entry keeps the key and Item never finds this one by it.
  if (key.empty() || entries_.ContainsKey(key))
    entries_.Add(entry);
  else
    entries_.Add(entry, key);
  return entry;
}

namespace {

const ClassInfo& QcErrorsClassInfo() {
  // AddForMember has no entry in this table, so only C++ code reaches it.
  static const ClassInfo info = Finish(ClassInfo{
      "qcErrors",
      kQcErrorsClsid,
      kQcErrorsIid,
      "",
      false,
      {
          MethodMember("Clear",
                       [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                         As<qcErrors>(o).Clear();
                         return Variant();
                       }),
          MethodMember("Add",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         return As<qcErrors>(o).Add(a[0].ToInt32(), a[1].ToString(), a[2].ToString());
                       },
                       {Required("Code"), Required("sField"), Required("sMsg")}),
          MethodMember("Item",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         return As<qcErrors>(o).Item(a[0]);
                       },
                       {Required("vntIndexKey")}, kDispIdValue),
          GetMember("Count", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcErrors>(o).Count();
          }),
          GetMember("NewEnum",
                    [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                      // NewEnum is a property here, unlike QCEnum's method, and carries the
                      // enumeration id for For Each.
                      return As<qcErrors>(o).NewEnum();
                    },
                    {}, kDispIdNewEnum),
          MethodMember("AddObject",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         // Rejects a missing object, and any class other than qcError, before the
                         // list is touched.
                         auto object = a[0].ToObject();
                         if (!object) RaiseRuntimeError(rtObjectNotSet);
                         auto entry = std::dynamic_pointer_cast<qcError>(object);
                         if (!entry) RaiseRuntimeError(rtTypeMismatch);
                         return As<qcErrors>(o).AddObject(entry);
                       },
                       {Required("oNew")}),
          MethodMember("Remove",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         As<qcErrors>(o).Remove(a[0]);
                         return Variant();
                       },
                       {Required("vntIndexKey")}),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcErrorsClassInfo());

}  // namespace

const ClassInfo& qcErrors::GetClassInfo() const { return QcErrorsClassInfo(); }

}  // namespace brindlet

#pragma once
// The library's way to the internal members of the list interfaces and of the master
// collections: the company marks its masters and commits all its lists through here, the
// linking of children walks a list's members by position and key, the collections key their
// members by the views of their keys, and a collection's Add calls the setters of its kind's own. The header is not installed, so a caller of the
// library cannot make a collection of its own a master or write a list's requests into a
// builder of its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/core/collection_member.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet::detail {

struct ListAccess {
  static void IsMaster(MasterCollection& c, bool value) { c.IsMaster(value); }
  static bool IsMaster(const MasterCollection& c) { return c.IsMaster(); }

  static void AddObject(qcList& list, const Ref<qcListObject>& oObject) { list.AddObject(oObject); }
  static bool AddRequests(qcList& list, XMLBLDR& oXmlBldr, bool bAsQueryRs) {
    return list.AddRequests(oXmlBldr, bAsQueryRs);
  }
  static bool AddRequest(qcList& list, const Ref<qcListObject>& o, XMLBLDR& oXmlBldr, bool bAsQueryRs,
                         int32_t iRequestId) {
    return list.AddRequest(o, oXmlBldr, bAsQueryRs, iRequestId);
  }
  static size_t TakeCommitResponses(qcList& list, const std::vector<XmlNode>& responses, std::vector<bool>& taken) {
    return list.TakeCommitResponses(responses, taken);
  }
  static qcListObject* MemberAtInternal(const qcList& list, int32_t position) { return list.MemberAtInternal(position); }
  static qcListObject* MemberUnderInternal(const qcList& list, std::string_view key) {
    return list.MemberUnderInternal(key);
  }
  static bool KeyedAsInternal(const qcList& list, int32_t position, std::string_view key) {
    return list.KeyedAsInternal(position, key);
  }

  // A list record's own name as its class stores it (a class-family record refuses it once it is
  // not New), and the setters of a kind's own its collection calls (the kinds befriend this
  // struct): templates, so that core names none of the kinds. (The rest a collection stores in
  // a record it makes goes through the record's field store: detail::StoreOf.)
  static void SetNameInternal(qcListObject& r, std::string name) { r.SetNameInternal(std::move(name)); }
  template <class R>
  static void SetIsActive(R& r, bool active) {
    r.SetIsActive(active);
  }
  template <class R>
  static void SetParent(R& r, std::string parentFullName) {
    r.SetParent(std::move(parentFullName));
  }
  template <class R>
  static void SetCollectionKeyInternal(R& r, std::string key) {
    r.SetCollectionKeyInternal(std::move(key));
  }

  static std::string_view ParentView(const qcListObject& o, std::string& scratch) { return o.ParentView(scratch); }
  static std::string_view FullNameView(const qcListObject& o, std::string& scratch) { return o.FullNameView(scratch); }
  static std::string_view CollectionKeyView(const CollectionMember& m, std::string& scratch) {
    return m.CollectionKeyView(scratch);
  }
};

}  // namespace brindlet::detail

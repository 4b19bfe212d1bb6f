/*
 * Builds the late-bound member tables of transaction records and collections from lists of (name,
 * invoke kind, dispatch id) specs. TxnRecordMembers and TxnCollectionMembers hand each spec to
 * MembersInOrder. Per the header, MembersInOrder tries the class's `own` members first and
 * otherwise asks a builder here: CollectionKey, the TxnDate put or RecordMembers for records, and
 * SharedCollectionMember for collections. Each built member casts its target to TxnRecord or
 * TxnCollection and converts the Variant arguments before calling the early-bound method. Query
 * methods of every tail are put into one full argument layout, so a single reader, ArgsFrom,
 * serves all of them.
 */
#include "brindlet/transactions/detail/txn_members.h"

#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_collection.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/connection_point.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

// These are reference casts, so an object of another type makes dynamic_cast throw std::bad_cast
// rather than yield null.
TxnRecord& Txn(AutomationObject& o) { return dynamic_cast<TxnRecord&>(o); }
TxnCollection& Col(AutomationObject& o) { return dynamic_cast<TxnCollection&>(o); }

// A missing argument takes the given default (BoolOr) or the empty string (TextOr); any other
// value is converted, an Empty variant included.
bool BoolOr(const Variant& v, bool value) { return v.IsMissing() ? value : v.ToBool(); }
std::string TextOr(const Variant& v) { return v.IsMissing() ? std::string() : v.ToString(); }
// For an entity or account list, missing or Empty gives no names and a string array is taken as
// is. Any other value becomes a one-name list, so "X" and {"X"} query alike.
std::vector<std::string> Names(const Variant& v) {
  if (v.IsMissing() || v.IsEmpty()) return {};
  if (v.Type() == VariantType::StringArray) return v.ToStringArray();
  return {v.ToString()};
}

// IncludeLineItems, MaxReturned, PaidStatus, sMDBPath from position `first`.
TxnQueryArgs ArgsFrom(const std::vector<Variant>& a, size_t first) {
  // Expects `a` to hold at least first + 4 elements, which Query guarantees by padding shorter
  // tails. A left-out IncludeLineItems or sMDBPath keeps TxnQueryArgs' own default.
  TxnQueryArgs q;
  if (!a[first].IsMissing()) q.IncludeLineItems = a[first].ToBool();
  q.MaxReturned = OptionalNumber(a[first + 1]);
  q.PaidStatus = OptionalNumber(a[first + 2]);
  if (!a[first + 3].IsMissing()) q.sMDBPath = a[first + 3].ToString();
  return q;
}
// Appends the tail's optional parameters after `lead`. Full gives IncludeLineItems (true),
// MaxReturned, PaidStatus (1) and sMDBPath; NoPaidStatus drops PaidStatus; MaxReturnedOnly keeps
// just MaxReturned and sMDBPath.
std::vector<ParamInfo> QueryParams(std::vector<ParamInfo> lead, TxnQueryTail tail) {
  if (tail != TxnQueryTail::MaxReturnedOnly) lead.push_back(Optional("IncludeLineItems", Variant(true)));
  lead.push_back(Optional("MaxReturned"));
  if (tail == TxnQueryTail::Full) lead.push_back(Optional("PaidStatus", Variant(1)));
  lead.push_back(Optional("sMDBPath"));
  return lead;
}

// A query method; the arguments a shorter tail lacks are given to `run` as missing, so that
// every query reads its tail in the full layout.
MemberInfo Query(std::string name, TxnQueryTail tail, std::vector<ParamInfo> lead,
                 int32_t (*run)(TxnCollection&, std::vector<Variant>&)) {
  // Taken before `lead` is moved into QueryParams in the return expression, because the lambda
  // needs the lead count to know where the tail starts.
  const size_t first = lead.size();
  return MethodMember(std::move(name), [run, tail, first](AutomationObject& o, std::vector<Variant>& a) {
    if (tail == TxnQueryTail::Full) return Variant(run(Col(o), a));
    // Rebuilds the full layout from a shorter one. For example, GetByDateMacro with NoPaidStatus
    // receives [DateMacro, IncludeLineItems, MaxReturned, sMDBPath] and passes on [DateMacro,
    // IncludeLineItems, MaxReturned, Missing, sMDBPath]. With MaxReturnedOnly, [DateMacro,
    // MaxReturned, sMDBPath] becomes [DateMacro, Missing, MaxReturned, Missing, sMDBPath].
    std::vector<Variant> full(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(first));
    const bool lineItems = tail != TxnQueryTail::MaxReturnedOnly;
    size_t next = first;
    full.push_back(lineItems ? a[next++] : Variant::Missing());  // IncludeLineItems
    full.push_back(a[next++]);                                    // MaxReturned
    full.push_back(Variant::Missing());                           // PaidStatus
    full.push_back(a[next]);                                      // sMDBPath
    return Variant(run(Col(o), full));
  }, QueryParams(std::move(lead), tail));
}

// Builds one collection slot, chosen by its name; `tail` only shapes the query methods. Add is not
// built here, so a class supplies it in `own`.
MemberInfo SharedCollectionMember(const LineMemberSpec& s, TxnQueryTail tail) {
  std::string name(s.name);
  using A = std::vector<Variant>;
  if (name == "Errors")
    return GetMember(name, [](AutomationObject& o, A&) { return Variant(Ref<AutomationObject>(Col(o).Errors())); });
  // ItemExists is a property get that still takes an index argument.
  if (name == "ItemExists")
    return GetMember(name, [](AutomationObject& o, A& a) { return Variant(Col(o).ItemExists(a[0])); },
                     {Required("vntIndexKey")});
  if (name == "Item")
    return MethodMember(name, [](AutomationObject& o, A& a) { return Variant(Ref<AutomationObject>(Col(o).ItemRecord(a[0]))); },
                        {Required("vntIndexKey")});
  if (name == "Count") return GetMember(name, [](AutomationObject& o, A&) { return Variant(Col(o).Count()); });
  if (name == "NewEnum") return GetMember(name, [](AutomationObject& o, A&) { return Variant(Col(o).NewEnum()); });
  if (name == "Remove")
    return MethodMember(name, [](AutomationObject& o, A& a) { Col(o).Remove(a[0]); return Variant(); },
                        {Required("vntIndexKey")});
  if (name == "Clear") return MethodMember(name, [](AutomationObject& o, A&) { Col(o).Clear(); return Variant(); });
  // Each query converts its lead arguments itself and reads the rest through ArgsFrom, starting at
  // the lead count (1 here, 3 for GetByDateSpan, 0 for GetAll).
  if (name == "GetByDateMacro")
    return Query(name, tail, {Required("DateMacro")}, [](TxnCollection& c, A& a) { return c.GetByDateMacro(a[0].ToInt32(), ArgsFrom(a, 1)); });
  if (name == "GetByDateSpan")
    return Query(name, tail, {Required("FromDate"), Required("ToDate"), Optional("UseModifiedDate", Variant(false))},
                 [](TxnCollection& c, A& a) {
                   return c.GetByDateSpan(a[0].ToDate(), a[1].ToDate(), BoolOr(a[2], false), ArgsFrom(a, 3));
                 });
  if (name == "GetByEntity")
    return Query(name, tail, {Required("EntityList"), Required("WithChildren")},
                 [](TxnCollection& c, A& a) { return c.GetByEntity(Names(a[0]), a[1].ToBool(), ArgsFrom(a, 2)); });
  if (name == "GetByAccount")
    return Query(name, tail, {Required("AccountList"), Required("WithChildren")},
                 [](TxnCollection& c, A& a) { return c.GetByAccount(Names(a[0]), a[1].ToBool(), ArgsFrom(a, 2)); });
  if (name == "GetByRefNumber")
    return Query(name, tail, {Required("FromRefNumber"), Required("ToRefNumber")}, [](TxnCollection& c, A& a) {
      return c.GetByRefNumber(a[0].ToString(), a[1].ToString(), ArgsFrom(a, 2));
    });
  if (name == "GetByRefNumberMatch")
    return Query(name, tail, {Required("MatchString"), Required("MatchType")}, [](TxnCollection& c, A& a) {
      return c.GetByRefNumberMatch(a[0].ToString(), a[1].ToInt32(), ArgsFrom(a, 2));
    });
  if (name == "GetAll") return Query(name, tail, {}, [](TxnCollection& c, A& a) { return c.GetAll(ArgsFrom(a, 0)); });
  // GetByTxnID is not built through Query. Its IncludeLineItems defaults to true through BoolOr
  // and its sMDBPath to empty, whatever the class's tail.
  if (name == "GetByTxnID")
    return MethodMember(name, [](AutomationObject& o, A& a) {
      return Variant(Ref<AutomationObject>(Col(o).GetRecordByTxnID(a[0].ToString(), BoolOr(a[1], true), TextOr(a[2]))));
    }, {Required("TxnID"), Optional("IncludeLineItems", Variant(true)), Optional("sMDBPath")});
  // One lambda serves both members. `entity` is fixed when the member is built; it picks the call
  // and names the first parameter.
  if (name == "GetBySingleEntity" || name == "GetBySingleAccount") {
    const bool entity = name == "GetBySingleEntity";
    return MethodMember(name, [entity](AutomationObject& o, A& a) {
      TxnCollection& c = Col(o);
      return Variant(entity ? c.GetBySingleEntity(a[0].ToString(), a[1].ToBool(), BoolOr(a[2], true), TextOr(a[3]))
                            : c.GetBySingleAccount(a[0].ToString(), a[1].ToBool(), BoolOr(a[2], true), TextOr(a[3])));
    }, {Required(entity ? "Entity" : "Account"), Required("WithChildren"), Optional("IncludeLineItems", Variant(true)),
        Optional("sMDBPath")});
  }
  // A missing or Empty Member passes a null record to Commit. Any other object must be a
  // TxnRecord, or the call raises a type mismatch.
  if (name == "Commit")
    return MethodMember(name, [](AutomationObject& o, A& a) {
      Ref<TxnRecord> member;
      if (!a[0].IsMissing() && !a[0].IsEmpty()) {
        member = std::dynamic_pointer_cast<TxnRecord>(a[0].ToObjectAs<AutomationObject>());
        if (!member) RaiseRuntimeError(rtTypeMismatch);
      }
      return Variant(Col(o).Commit(member));
    }, {Optional("Member")});
  if (name == "SaveToXml")
    return MethodMember(name, [](AutomationObject& o, A& a) { return Variant(Col(o).SaveToXml(a[0].ToString())); },
                        {Required("FilePath")});
  if (name == "LoadFromXml")
    return MethodMember(name, [](AutomationObject& o, A& a) {
      Col(o).LoadFromXml(a[0].ToString());
      // The call returns an empty object reference, not a result of LoadFromXml.
      return Variant(Ref<AutomationObject>());
    }, {Required("FilePath")});
  if (name == "Validate") return MethodMember(name, [](AutomationObject& o, A&) { return Variant(Col(o).Validate()); });
  // Delete and Void share one lambda, and bRemove defaults to true when left out.
  if (name == "Delete" || name == "Void") {
    const bool isVoid = name == "Void";
    return MethodMember(name, [isVoid](AutomationObject& o, A& a) {
      TxnCollection& c = Col(o);
      const bool remove = BoolOr(a[1], true);
      return Variant(isVoid ? c.Void(a[0].ToString(), remove) : c.Delete(a[0].ToString(), remove));
    }, {ByVal("TxnID"), Optional("bRemove", Variant(true))});
  }
  if (name == "IncludeLinkedTxns") {
    if (s.kind == InvokeKind::Get)
      return GetMember(name, [](AutomationObject& o, A&) { return Variant(Col(o).IncludeLinkedTxns()); });
    // The non-get accessor keeps the spec's own invoke kind rather than going through PutMember.
    return MemberInfo{name, s.kind, {ByVal("value")}, [](AutomationObject& o, A& a) {
                        Col(o).IncludeLinkedTxns(a[0].ToBool());
                        return Variant();
                      }};
  }
  // The get and put of each property share a dispatch id, so the spec's invoke kind selects the
  // accessor and `start` selects the property.
  if (name == "XMLSaveStart" || name == "XMLSaveEnd") {
    const bool start = name == "XMLSaveStart";
    if (s.kind == InvokeKind::Get)
      return GetMember(name, [start](AutomationObject& o, A&) {
        return Variant(start ? Col(o).XMLSaveStart() : Col(o).XMLSaveEnd());
      });
    return PutMember(name, [start](AutomationObject& o, A& a) {
      if (start)
        Col(o).XMLSaveStart(a[0].ToInt32());
      else
        Col(o).XMLSaveEnd(a[0].ToInt32());
      return Variant();
    });
  }
  // An unknown spec name throws while the class's member table is being built, not when the member
  // is later called.
  throw AutomationError(rtInvalidCall, "Brindlet", "No shared transaction collection member " + name);
}

}  // namespace

// Only CollectionKey and the TxnDate put are handled here. Every other spec, the TxnDate get
// included, is built by RecordMembers from a one-entry spec list, and its sole member is taken.
std::vector<MemberInfo> TxnRecordMembers(const TxnKind& kind, const std::vector<LineMemberSpec>& specs,
                                         std::vector<MemberInfo> own) {
  return MembersInOrder(specs, own, [&kind](const LineMemberSpec& s) {
    std::string name(s.name);
    using A = std::vector<Variant>;
    if (name == "CollectionKey") {
      if (s.kind == InvokeKind::Get)
        return GetMember(name, [](AutomationObject& o, A&) { return Variant(Txn(o).CollectionKey()); });
      return PutMember(name, [](AutomationObject& o, A& a) {
        Txn(o).CollectionKey(a[0].ToString());
        return Variant();
      });
    }
    // The TxnDate put calls TxnRecord::TxnDate with the converted date, while its get falls
    // through to RecordMembers.
    if (name == "TxnDate" && s.kind != InvokeKind::Get)
      return PutMember(name, [](AutomationObject& o, A& a) {
        Txn(o).TxnDate(a[0].ToDate());
        return Variant();
      });
    // The shared record members and the kind's fields.
    std::vector<MemberInfo> one = RecordMembers(kind, {{s.name, s.kind}});
    return one.front();
  });
}

std::vector<MemberInfo> TxnCollectionMembers(const std::vector<LineMemberSpec>& specs, std::vector<MemberInfo> own,
                                             TxnQueryTail tail) {
  // `tail` is captured by value, so every collection slot's builder sees the class's query layout.
  return MembersInOrder(specs, own, [tail](const LineMemberSpec& s) { return SharedCollectionMember(s, tail); });
}

// Lists Errors through Commit in slot order; Item has id 0 and NewEnum the enumerator id. A
// collection whose ids differ from these, such as JournalEntries, lists its slots itself.
std::vector<LineMemberSpec> TxnCollectionHeadSpecs() {
  using I = InvokeKind;
  return {{"Errors", I::Get, 0x68030002},           {"ItemExists", I::Get, 0x68030001},
          {"Item", I::Method, 0},                   {"Count", I::Get, 0x68030000},
          {"NewEnum", I::Get, kDispIdNewEnum},      {"Remove", I::Method, 0x60030005},
          {"Clear", I::Method, 0x60030006},         {"Add", I::Method, 0x60030007},
          {"GetByDateMacro", I::Method, 0x60030008}, {"GetByDateSpan", I::Method, 0x60030009},
          {"GetByEntity", I::Method, 0x6003000A},   {"GetByAccount", I::Method, 0x6003000B},
          {"GetByRefNumber", I::Method, 0x6003000C}, {"GetByRefNumberMatch", I::Method, 0x6003000D},
          {"GetAll", I::Method, 0x6003000E},        {"Commit", I::Method, 0x60030011}};
}

// Slot order is interface order: the head, SaveToXml through GetBySingleAccount, the class's
// `tail`, and the XMLSave properties last.
std::vector<LineMemberSpec> TxnCollectionSpecs(std::vector<LineMemberSpec> tail) {
  using I = InvokeKind;
  std::vector<LineMemberSpec> specs = TxnCollectionHeadSpecs();
  specs.insert(specs.end(), {{"SaveToXml", I::Method, 0x60030014},     {"LoadFromXml", I::Method, 0x60030015},
                             {"Validate", I::Method, 0x60030018},      {"GetByTxnID", I::Method, 0x6003001C},
                             {"GetBySingleEntity", I::Method, 0x6003001D},
                             {"GetBySingleAccount", I::Method, 0x6003001E}});
  specs.insert(specs.end(), tail.begin(), tail.end());
  // Each XMLSave property takes two slots, get then put, at one dispatch id.
  specs.insert(specs.end(), {{"XMLSaveStart", I::Get, 0x68030020},
                             {"XMLSaveStart", I::Put, 0x68030020},
                             {"XMLSaveEnd", I::Get, 0x6803001F},
                             {"XMLSaveEnd", I::Put, 0x6803001F}});
  return specs;
}

// Replaces whatever events `c` had with the single Warning event, raised through
// TxnRecord::Warning at id 1.
ClassInfo WithEvents(ClassInfo c, std::string_view eventIid) {
  c.eventIid = eventIid;
  c.events = {EventMember("Warning", {Required("Code"), Required("Message")}, &TxnRecord::Warning, 1)};
  return c;
}

}  // namespace brindlet

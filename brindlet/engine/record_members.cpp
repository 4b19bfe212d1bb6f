/*
 * Builds the late-bound member tables of field records and list collections from lists of member
 * names and kinds. RecordMembers first matches each name against the shared record members. Any
 * other name is a field of the record kind: its get converts the stored value by the field's type,
 * and its put writes through the field store. CollectionMembers takes a class's own members first,
 * supplies a shared collection member otherwise, and throws for a name that neither covers. Each
 * lambda casts its target with a reference dynamic_cast when it is called, so calling a member on
 * an object of the wrong class throws std::bad_cast.
 */
#include "brindlet/engine/record_members.h"

#include "brindlet/core/address.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

// Converts a stored field to a Variant by the type the record kind gives that field. Int16 narrows
// the stored int, Enum reads like Int32, a reference yields its name, and address and line-list
// fields hand out their object.
Variant FieldValue(const FieldRecord& record, uint16_t f) {
  const detail::FieldStore& r = detail::StoreOf(record);
  switch (r.Kind().fields[f].type) {
    case FieldType::Text: return Variant(r.Text(f));
    case FieldType::Currency: return Variant(r.CurrencyValue(f));
    case FieldType::Date: return Variant(r.DateValue(f));
    case FieldType::Boolean: return Variant(r.Bool(f));
    case FieldType::Int16: return Variant(static_cast<int16_t>(r.Int(f)));
    case FieldType::Int32:
    case FieldType::Enum: return Variant(r.Int(f));
    case FieldType::Double: return Variant(r.DoubleValue(f));
    case FieldType::Ref: return Variant(r.RefName(f));
    case FieldType::Address: return Variant(Ref<AutomationObject>(r.AddressField(f)));
    case FieldType::Block: return Variant(r.Block(f));
    case FieldType::Lines: return Variant(Ref<AutomationObject>(r.LineList(f)));
  }
  return Variant();
}


// These are reference dynamic_casts, so an object of the wrong class throws std::bad_cast instead
// of giving null.
FieldRecord& Rec(AutomationObject& o) { return dynamic_cast<FieldRecord&>(o); }
ListRecord& ListRec(AutomationObject& o) { return dynamic_cast<ListRecord&>(o); }
ListCollection& Col(AutomationObject& o) { return dynamic_cast<ListCollection&>(o); }

std::optional<std::string> OptText(const Variant& v) { return OptionalText(v); }

// Reads the trailing query arguments from index first, in the order QueryParams declares them.
// With first 2 and balance set, MaxReturned is a[2], BalanceFilter a[3], Balance a[4] and sMDBPath
// a[5]. Without balance, sMDBPath is a[3].
QueryArgs ArgsFrom(std::vector<Variant>& a, size_t first, bool balance) {
  QueryArgs q;
  q.MaxReturned = OptionalNumber(a[first]);
  size_t next = first + 1;
  if (balance) {
    q.BalanceFilter = OptionalNumber(a[next]);
    // Balance stays unset when the argument is missing; otherwise it is converted to currency.
    if (!a[next + 1].IsMissing()) q.Balance = a[next + 1].ToCurrency();
    next += 2;
  }
  q.sMDBPath = OptText(a[next]);
  return q;
}

// Appends the shared optional query parameters after the method's own leading ones, so the
// argument indexes match what ArgsFrom reads.
std::vector<ParamInfo> QueryParams(std::vector<ParamInfo> lead, bool balance) {
  lead.push_back(Optional("MaxReturned"));
  if (balance) {
    lead.push_back(Optional("BalanceFilter"));
    lead.push_back(Optional("Balance"));
  }
  lead.push_back(Optional("sMDBPath", Variant("")));
  return lead;
}

// A null reference becomes an empty Variant rather than a Variant holding a null object.
Variant ObjectOrNothing(const Ref<AutomationObject>& o) { return o ? Variant(o) : Variant(); }

}  // namespace

std::vector<MemberInfo> RecordMembers(const RecordKind& kind, const std::vector<MemberSpec>& specs,
                                      std::string_view childrenName) {
  std::vector<MemberInfo> out;
  // Each spec yields exactly one member, in spec order.
  for (const MemberSpec& s : specs) {
    std::string name(s.name);
    // Validate and XMLQueryRs are matched only as methods; a spec of another kind with either name
    // falls through to the checks below.
    if (s.kind == InvokeKind::Method && name == "Validate") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>&) { return Variant(Rec(o).Validate()); }));
      continue;
    }
    // UserData matches any kind: a Get reads it, and any other kind stores its single by-value
    // argument.
    if (name == "UserData") {
      if (s.kind == InvokeKind::Get)
        out.push_back(GetMember(name, [](AutomationObject& o, std::vector<Variant>&) { return Rec(o).UserData(); }));
      else
        out.push_back(MemberInfo{name, s.kind, {ByVal("value")}, [](AutomationObject& o, std::vector<Variant>& a) {
                                   Rec(o).UserData(a[0]);
                                   return Variant();
                                 }});
      continue;
    }
    if (s.kind == InvokeKind::Method && name == "XMLQueryRs") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        // An argument that is not an XMLBLDR object raises a type mismatch.
        auto bldr = a[0].ToObjectAs<XMLBLDR>();
        if (!bldr) RaiseRuntimeError(rtTypeMismatch);
        return Variant(Rec(o).XMLQueryRs(*bldr));
      }, {Required("cXMLBldr")}));
      continue;
    }
    // The shared read-only members; get stays empty unless the name is one of these. The children
    // list answers to the name passed as childrenName.
    MemberFn get;
    if (name == "ObjectType")
      get = [](AutomationObject& o, std::vector<Variant>&) { return Variant(static_cast<int32_t>(Rec(o).ObjectType())); };
    else if (name == "ObjectState")
      get = [](AutomationObject& o, std::vector<Variant>&) { return Variant(static_cast<int32_t>(Rec(o).ObjectState())); };
    else if (name == "CollectionKey")
      get = [](AutomationObject& o, std::vector<Variant>&) { return Variant(ListRec(o).CollectionKey()); };
    else if (name == "Errors")
      get = [](AutomationObject& o, std::vector<Variant>&) { return Variant(Ref<AutomationObject>(Rec(o).Errors())); };
    else if (name == "Parent")
      get = [](AutomationObject& o, std::vector<Variant>&) { return Variant(ListRec(o).Parent()); };
    else if (name == "FullName")
      get = [](AutomationObject& o, std::vector<Variant>&) { return Variant(ListRec(o).FullName()); };
    else if (name == "Sublevel")
      get = [](AutomationObject& o, std::vector<Variant>&) { return Variant(ListRec(o).Sublevel()); };
    else if (name == childrenName)
      get = [](AutomationObject& o, std::vector<Variant>&) {
        // A record without children yields Nothing.
        return ObjectOrNothing(Ref<AutomationObject>(ListRec(o).Children()));
      };
    if (get) {
      // Some interfaces declare a shared read-only member as a function.
      out.push_back(MemberInfo{name, s.kind == InvokeKind::Method ? InvokeKind::Method : InvokeKind::Get, {}, std::move(get)});
      continue;
    }
    // Any other name is a field of the record kind. Its index is looked up once here and captured,
    // so each call indexes the store directly.
    uint16_t f = kind.FieldIndex(s.name);
    if (s.kind == InvokeKind::Get)
      out.push_back(GetMember(name, [f](AutomationObject& o, std::vector<Variant>&) { return FieldValue(Rec(o), f); }));
    else
      out.push_back(MemberInfo{name, s.kind, {Required("value")}, [f](AutomationObject& o, std::vector<Variant>& a) {
                                 // The raw argument Variant goes to the store's Put unconverted.
                                 detail::StoreOf(Rec(o)).Put(f, a[0]);
                                 return Variant();
                               }});
  }
  return out;
}

std::vector<MemberInfo> CollectionMembers(const std::vector<MemberSpec>& specs, std::vector<MemberInfo> own,
                                          bool balance) {
  // Each spec yields one member in spec order, or the loop throws.
  std::vector<MemberInfo> out;
  for (const MemberSpec& s : specs) {
    std::string name(s.name);
    bool found = false;
    // An own member overrides a shared one only when both its name and its invoke kind match; the
    // first match wins.
    for (auto& m : own)
      if (m.name == name && m.kind == s.kind) {
        out.push_back(m);
        found = true;
        break;
      }
    if (found) continue;
    if (name == "Errors") {
      out.push_back(GetMember(name, [](AutomationObject& o, std::vector<Variant>&) {
        return Variant(Ref<AutomationObject>(Col(o).Errors()));
      }));
    } else if (name == "ItemExists") {
      // ItemExists is published as a property get that takes the key.
      out.push_back(GetMember(name, [](AutomationObject& o, std::vector<Variant>& a) { return Variant(Col(o).ItemExists(a[0])); },
                              {ByVal("vntIndexKey")}));
    } else if (name == "Item") {
      // Item gets the value dispatch id, so a default-member call on the collection resolves to
      // Item.
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        return Variant(Ref<AutomationObject>(Col(o).Item(a[0])));
      }, {ByVal("vntIndexKey")}, kDispIdValue));
    } else if (name == "Count") {
      out.push_back(GetMember(name, [](AutomationObject& o, std::vector<Variant>&) { return Variant(Col(o).Count()); }));
    } else if (name == "NewEnum") {
      // NewEnum keeps the spec's kind and takes the new-enum dispatch id that enumeration uses.
      out.push_back(MemberInfo{name, s.kind, {}, [](AutomationObject& o, std::vector<Variant>&) {
                                 return Variant(Col(o).NewEnum());
                               }, kDispIdNewEnum});
    } else if (name == "Remove") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        Col(o).Remove(a[0]);
        return Variant();
      }, {ByVal("vntIndexKey")}));
    } else if (name == "Clear") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>&) {
        Col(o).Clear();
        return Variant();
      }));
    } else if (name == "GetAll" || name == "GetActive") {
      // GetAll passes status 3 and GetActive passes status 1 to Query; the lambda captures the
      // status and the class's balance flag.
      int32_t status = name == "GetAll" ? 3 : 1;
      out.push_back(MethodMember(name, [status, balance](AutomationObject& o, std::vector<Variant>& a) {
        // The query arguments start at index 0 because these methods have no leading parameters.
        return Variant(Col(o).Query(status, ArgsFrom(a, 0, balance)));
      }, QueryParams({}, balance)));
    } else if (name == "GetByFullName" || name == "GetByListID") {
      bool byName = name == "GetByFullName";
      out.push_back(MethodMember(name, [byName](AutomationObject& o, std::vector<Variant>& a) {
        // Both lookups take the key and the path as strings; an omitted path takes its declared
        // default.
        std::string key = a[0].ToString(), path = a[1].ToString();
        auto r = byName ? Col(o).LookupByFullName(key, path) : Col(o).LookupByListID(key, path);
        return ObjectOrNothing(r);
      }, {Required(byName ? "sFullName" : "sListID"), Optional("sMDBPath", Variant(""))}));
    } else if (name == "GetByNameRange") {
      out.push_back(MethodMember(name, [balance](AutomationObject& o, std::vector<Variant>& a) {
        // Index 2 begins the shared query arguments, after the two range parameters.
        return Variant(Col(o).GetByNameRange(a[0].ToString(), a[1].ToString(), ArgsFrom(a, 2, balance)));
      }, QueryParams({Required("FromName"), Required("ToName")}, balance)));
    } else if (name == "GetByNameMatch") {
      out.push_back(MethodMember(name, [balance](AutomationObject& o, std::vector<Variant>& a) {
        return Variant(Col(o).GetByNameMatch(a[0].ToString(), a[1].ToInt32(), ArgsFrom(a, 2, balance)));
      }, QueryParams({Required("MatchString"), Required("MatchType")}, balance)));
    } else if (name == "GetByDateSpan") {
      out.push_back(MethodMember(name, [balance](AutomationObject& o, std::vector<Variant>& a) {
        return Variant(Col(o).GetByDateSpan(a[0].ToDate(), a[1].ToDate(), ArgsFrom(a, 2, balance)));
      }, QueryParams({Required("FromDate"), Required("ToDate")}, balance)));
    } else if (name == "Commit") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        // Nothing, like a missing argument, commits every member.
        Ref<qcListObject> member;
        // A non-object or a null object leaves member null. An object that is not a qcListObject
        // raises a type mismatch.
        if (a[0].IsObject() && a[0].ToObject()) {
          member = a[0].ToObjectAs<qcListObject>();
          if (!member) RaiseRuntimeError(rtTypeMismatch);
        }
        return Variant(Col(o).CommitMember(member));
      }, {Optional("Member")}));
    } else if (name == "Validate") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>&) { return Variant(Col(o).Validate()); }));
    } else if (name == "SaveToXml") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        return Variant(Col(o).SaveToXml(a[0].ToString()));
      }, {Required("FilePath")}));
    } else if (name == "LoadFromXml") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        Col(o).LoadFromXml(a[0].ToString());
        return Variant();
      }, {Required("FilePath")}));
    } else if (name == "AddExisting") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        auto rec = a[0].ToObjectAs<qcListObject>();
        if (!rec) RaiseRuntimeError(rtTypeMismatch);
        return Variant(Col(o).AddExisting(rec));
      }, {Required("oNew")}));
    } else if (name == "Delete") {
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        // bRemove defaults to true when it is left out.
        return Variant(Col(o).Delete(a[0].ToString(), a[1].ToBool()));
      }, {ByVal("ListID"), Optional("bRemove", Variant(true))}));
    } else if (name == "Rename") {
      // Rename accepts its two arguments but always answers false without touching the collection.
      out.push_back(MethodMember(name, [](AutomationObject& o, std::vector<Variant>&) { return Variant(false); },
                                 {Required("Cust"), Required("NewName")}));
    } else if (name == "XMLSaveStart" || name == "XMLSaveEnd") {
      bool start = name == "XMLSaveStart";
      // The XML save markers are properties: a Get spec reads the marker, and any other kind
      // writes it from an Int32 argument.
      if (s.kind == InvokeKind::Get)
        out.push_back(GetMember(name, [start](AutomationObject& o, std::vector<Variant>&) {
          return Variant(start ? Col(o).XMLSaveStart() : Col(o).XMLSaveEnd());
        }));
      else
        out.push_back(PutMember(name, [start](AutomationObject& o, std::vector<Variant>& a) {
          if (start)
            Col(o).XMLSaveStart(a[0].ToInt32());
          else
            Col(o).XMLSaveEnd(a[0].ToInt32());
          return Variant();
        }));
    } else {
      // A name that is neither own nor shared fails while the table is built, not when the member
      // is called.
      throw AutomationError(rtInvalidCall, "Brindlet", "No shared collection member " + name);
    }
  }
  return out;
}

std::optional<std::string> OptionalText(const Variant& v) {
  // Only a missing argument counts as absent; Empty goes on to ToString, unlike in OptionalNumber.
  if (v.IsMissing()) return std::nullopt;
  return v.ToString();
}

std::optional<int32_t> OptionalNumber(const Variant& v) {
  // Missing and Empty both count as absent; any other value goes through ToInt32.
  if (v.IsMissing() || v.IsEmpty()) return std::nullopt;
  return v.ToInt32();
}

}  // namespace brindlet

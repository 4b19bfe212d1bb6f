// What a kind's rules, write conditions and writers are handed reads the record and adds to its
// Errors: were a mutator of the store reachable through it, a write condition could put a field
// in the middle of writing a body, or a rule could clean a record it found at fault. A reader's
// and a follow-up's writer stores values, and no more. (What a rule cannot write at all, the
// programs of tests/compile_fail/field_view_write.cpp show.)

#include "brindlet/engine/store/field_view.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

template <class V>
concept StoresValues = requires(V& v) { v.StoreText(uint16_t{0}, std::string_view()); }
                       || requires(V& v) { v.StoreInt(uint16_t{0}, int64_t{0}); }
                       || requires(V& v) { v.StoreRefName(uint16_t{0}, std::string_view()); };
template <class V>
concept PutsValues = requires(V& v) { v.SetText(uint16_t{0}, std::string()); }
                     || requires(V& v) { v.SetLineList(uint16_t{0}, Ref<RecordList>()); }
                     || requires(V& v) { v.SwitchBlock(uint16_t{0}, size_t{0}); };
template <class V>
concept SetsTheState = requires(V& v) { v.SetState(qoObjectStateClean); }
                       || requires(V& v) { v.MarkDirty(false); }
                       || requires(V& v) { v.SetAddressStates(qoObjectStateClean); };
template <class V>
concept ReadsWritesOrValidates = requires(V& v, const XmlNode& node) { v.Read(node); }
                                 || requires(V& v, XMLBLDR& b) { v.Write(std::vector<WriteStep>(), b, false); }
                                 || requires(V& v) { v.ApplyRules(); } || requires(V& v) { v.Validate(); };
// What it hands out of the record is const: the record as its class, its references and the
// records they name, its addresses and its lines.
template <class V>
concept HandsOutOnlyConst = requires(V& v) {
  requires std::is_const_v<std::remove_reference_t<decltype(v.Record())>>;
  requires std::is_const_v<std::remove_reference_t<decltype(v.template As<Vendor>())>>;
  requires std::is_const_v<typename decltype(v.RefField(uint16_t{0}))::element_type>;
  requires std::is_const_v<typename decltype(v.Resolve(uint16_t{0}))::element_type>;
  requires std::is_const_v<typename decltype(v.AddressField(uint16_t{0}))::element_type>;
  requires std::is_const_v<std::remove_reference_t<decltype(v.Lines(size_t{0}))>>;
  requires std::is_const_v<std::remove_reference_t<decltype(v.LineAt(size_t{0}, int32_t{1}))>>;
};

// The checks see what the engine's own store offers.
static_assert(StoresValues<detail::FieldStore> && PutsValues<detail::FieldStore> && SetsTheState<detail::FieldStore> &&
              ReadsWritesOrValidates<detail::FieldStore> && !HandsOutOnlyConst<detail::FieldStore>);
// A const store hands out a const record and const lists.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<const detail::FieldStore&>().Record())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<const detail::FieldStore&>().Lines(0))>>);

static_assert(!StoresValues<detail::FieldView> && !PutsValues<detail::FieldView> && !SetsTheState<detail::FieldView> &&
              !ReadsWritesOrValidates<detail::FieldView> && HandsOutOnlyConst<detail::FieldView>);
static_assert(StoresValues<detail::FieldWriter> && !PutsValues<detail::FieldWriter> &&
              !SetsTheState<detail::FieldWriter> && !ReadsWritesOrValidates<detail::FieldWriter>);

}  // namespace
}  // namespace brindlet

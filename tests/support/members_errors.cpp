#include "tests/support/members_errors.h"

#include <cstdio>

#include "brindlet/core/collection_member.h"
#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/type_info.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet::testing {
namespace {

void AddEntries(std::string& out, const std::string& who, const Ref<qcErrors>& errors) {
  if (!errors) return;
  for (int32_t i = 1; i <= errors->Count(); ++i) {
    Ref<qcError> e = errors->Item(Variant(i));
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<uint32_t>(e->Number()));
    out += "\n  " + who + ": " + number + " field " + e->Field() + ": " + e->Description();
  }
}

// Every collection, lists and transactions alike, is walked through its published Count, Item
// and Errors: this file then needs none of the engine's headers.
Variant Call(AutomationObject& o, const char* member, std::vector<Variant> args = {}) {
  return Invoke(o, member, InvokeKind::Method, std::move(args));
}

// The lines ShowingMembersErrors adds, empty when no collection or member holds an entry.
std::string MembersErrors() {
  Ref<Company> company = TS().gCompany;
  if (!company) return {};
  std::string out;
  for (const MasterCollectionInfo& info : MasterCollectionTable()) {
    Ref<AutomationObject> collection = company->Collection(info.name);
    if (!collection) continue;
    AddEntries(out, info.name, Call(*collection, "Errors").ToObjectAs<qcErrors>());
    const int32_t count = Call(*collection, "Count").ToInt32();
    for (int32_t i = 1; i <= count; ++i) {
      auto member = Call(*collection, "Item", {Variant(i)}).ToObjectAs<CollectionMember>();
      if (!member) continue;
      const std::string who = std::string(info.name) + " member " + std::to_string(i);
      AddEntries(out, who + " \"" + member->CollectionKey() + "\"", member->Errors());
    }
  }
  return out.empty() ? out : "\nWhat the company's collections and their members hold in Errors:" + out;
}

}  // namespace

void ShowingMembersErrors(const std::function<void()>& body) {
  try {
    body();
  } catch (const AutomationError& e) {
    if (e.Number() != kErrCommitErrors) throw;
    std::string held;
    try {
      held = MembersErrors();
    } catch (const AutomationError&) {
      // The walk must not hide the commit's error behind one of its own.
    }
    if (held.empty()) throw;
    throw AutomationError(e.Number(), e.Source(), e.Description() + held);
  }
}

}  // namespace brindlet::testing

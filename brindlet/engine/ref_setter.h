#pragma once
// Resolving reference setters described by rows. A setter builds a fresh reference of the
// field's list type holding the given name and resolves it (a loaded member of the master list,
// else one single-record query). A row says whether the record's guard comes before the lookup
// or only once a record was found, what an empty name does, the error of a name that resolves
// to nothing, the interface the found record must offer (another record fails with the type
// mismatch, 13, naming the field and the name, before anything is stored), a further check, and the follow-up once the
// reference is stored (copying terms, addresses, tax code ...); the field's own follow-up, which
// every put of the field runs, comes last.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class FieldRecord;
class TxnRecord;
class qcListObject;
class qcListObjectRef;

enum class EmptyName : uint8_t {
  DoesNothing,  // nothing at all: no guard, the reference stays (terms, customer)
  Clears,       // the reference is emptied and the follow-up runs without a record
  NotFound,     // as a name that resolves to nothing (an account must be given)
};

struct RefSetterRow {
  uint16_t field;
  bool guardFirst = true;  // the guard before the lookup; else only once a record is found
  EmptyName empty = EmptyName::Clears;
  int32_t notFound = 0;
  std::string_view notFoundText;
  // The interface the setter needs of the found record; null takes any record.
  bool (*offers)(const qcListObject& found) = nullptr;
  // Checks before the found record is stored; raises to refuse it.
  void (*check)(TxnRecord& record, const qcListObject& found) = nullptr;
  // After the reference is stored; `found` is null for a cleared reference.
  void (*followUp)(TxnRecord& record, const Ref<qcListObject>& found) = nullptr;
};

// The row of a reference that is looked up first and guarded only once found, that takes an
// empty name for nothing given, and that refuses a name found nowhere with that error.
constexpr RefSetterRow FoundFirstRow(uint16_t field, int32_t notFound, std::string_view text,
                                     bool (*offers)(const qcListObject&) = nullptr) {
  return RefSetterRow{.field = field,
                      .guardFirst = false,
                      .empty = EmptyName::DoesNothing,
                      .notFound = notFound,
                      .notFoundText = text,
                      .offers = offers};
}

// A kind's resolving setter runs its row by TxnRecord::PutRef.

// A new reference of the field's list type holding the name, and the record it names: null for
// an empty name (without a lookup) and when none is found. A name that is not UTF-8 is refused
// as it enters (detail::FieldStore::CheckEntering).
std::pair<Ref<qcListObjectRef>, Ref<qcListObject>> LookUpRef(const FieldRecord& record, uint16_t field,
                                                            const std::string& name);
// What a refused reference put names: the field and, when one was given, the name
// (`field "Customer", name "Nobody"`).
std::string RefSubject(const FieldRecord& record, uint16_t field, std::string_view name);
// The type mismatch of a name that resolves to a record of a class the field does not take,
// naming the field, the name and the class found.
[[noreturn]] void RaiseRefTypeMismatch(const FieldRecord& record, uint16_t field, std::string_view name,
                                       const qcListObject& found);

// The field's reference takes over identifier and full name of another one; the reference
// object itself stays, so whoever shares it (a line list) sees the change.
void ReplaceRef(FieldRecord& record, uint16_t field, const qcListObjectRef& from);

}  // namespace brindlet

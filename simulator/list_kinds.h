#pragma once
// The package's list records (customers, vendors, accounts, terms …) answered by one set
// of handlers: a list kind is a table entry saying what its requests are called, which
// elements its record carries and in which order, how an add element becomes a record,
// which of its elements refer to other lists and which query filters it takes. The
// handlers (list_handlers.cpp, query_filters.cpp) do the rest for every kind alike.
//
// A group of kinds lives in a file of its own (kinds_entities.cpp …) with one function
// that registers them into the request table; Standard() calls it.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "simulator/company_store.h"
#include "simulator/request_dispatcher.h"

namespace brindlet::simulator {

// An element of a record that names a record of another list, `<XRef><ListID/><FullName/></XRef>`.
struct ListReference {
  // "TermsRef"; inside an aggregate of the record, its path: "SalesOrPurchase/AccountRef".
  // An element that repeats ("ItemGroupLine/ItemRef") is resolved in each place.
  std::string element;
  std::vector<std::string> kinds;  // the lists it may name, e.g. "StandardTerms", "DateDrivenTerms"
  std::string word;                // the list as the package names it in a bad-reference message: "Terms"
};

// An element of an add request stored under other names (a customer's OpenBalance is its
// Balance and its TotalBalance); with no names the element is not kept.
struct StoredAs {
  std::string element;
  std::vector<std::string> recordElements;
};

struct ListKind {
  std::string kind;  // "Customer": record element "CustomerRet", stored under this kind
  std::string word;  // the record as messages name it: "Customer", "Other Name"
  std::string queryRq, addRq, add, modRq, mod;  // "CustomerQueryRq", "CustomerAddRq", "CustomerAdd" …
  std::string delType;    // ListDelType naming the kind; empty: the kind cannot be deleted
  bool hierarchical = false;  // FullName, ParentRef and Sublevel; names unique under one parent
  // The package answers the kind's queries in name order, a job right after its parent
  // (query_filters.cpp); the other kinds are answered in the order their records were filed.
  bool nameOrder = false;
  // Kinds whose top-level names this kind's names must differ from as well (the package keeps
  // one name space for customers, vendors, employees and other names).
  std::vector<std::string> sharedNames;
  // The package finds a clash with a name of another kind in sharedNames only when it saves
  // the record, and then answers 3180 naming this list ("Items"); empty: 3100, as for a
  // name of the kind's own.
  std::string sharedNamesList;
  // The element TotalBalanceFilter compares, when the query takes that filter.
  std::string balanceElement;
  // The total a hierarchical record carries for itself and everything below it; a new
  // record's Balance is added to this element of each of its parents.
  std::string totalElement;

  // The elements the record carries, in the package's response order.
  std::vector<std::string> recordOrder;
  // Elements stored with the record that the package never answers (an employee's SSN).
  std::vector<std::string> hidden;
  std::vector<StoredAs> storedAs;
  // What a new record carries when its add request leaves it out.
  std::vector<std::pair<std::string, std::string>> defaults;
  std::vector<ListReference> references;
  // Elements (paths, as for references) holding a quantity, which the package answers in its
  // own form whatever the request's: "0000100.0000" is kept as "100".
  std::vector<std::string> quantities;
  // Values the package works out for a new record from its add element (an inventory
  // part's average cost); the record holds everything else by then.
  std::function<void(pugi::xml_node add, pugi::xml_node record)> derive;
  // The name of a record whose add request gives none (an employee is named after the
  // person); without it the name is empty.
  std::function<std::string(pugi::xml_node add)> nameWhenMissing;
  // A kind's own query filter, for filter elements the shared ones do not cover; answers
  // whether the record passes.
  std::function<bool(pugi::xml_node request, pugi::xml_node record)> extraFilter;

  // Position of an element in recordOrder (hidden ones after the rest); -1 for others.
  int OrderOf(const std::string& element) const;
  const ListReference* ReferenceOf(const std::string& element) const;
  std::string RecordElement() const { return kind + "Ret"; }

  // Builds the lookups; done by RegisterListKind.
  void Finish();

 private:
  std::unordered_map<std::string, int> order_;
};

// Adds the kind's query, add and modify requests to the table, and the kind to the kinds
// ListDelRq and references find. The kind must outlive the table (a static).
void RegisterListKind(RequestDispatcher& table, ListKind& kind);
// A registered kind by its name ("Customer"), or null.
const ListKind* FindListKind(const std::string& kind);
// A registered kind by the ListDelType that names it, or null.
const ListKind* FindListKindByDelType(const std::string& delType);

// The ten kinds of item, in the order the query over all kinds answers them.
const std::vector<std::string>& ItemKindNames();

// Writes a stored record as the package answers it: `<KindRet>` and the record's elements
// without the hidden ones.
void WriteListRecord(WireWriter& w, const ListKind& kind, pugi::xml_node record);

// ---- the shared pieces the handlers are built of ----

// Package statuses of the list requests.
namespace status {
// A ListID or FullName named by a query or a modify that is not on file.
Status NotFound(const std::string& identifier);
// A ListID named by a delete that is not on file.
Status ObjectNotFound(const std::string& identifier);
Status NameInUse(const std::string& name);
Status EditSequenceOutOfDate(const std::string& editSequence);
Status InvalidReference(const std::string& listWord, const std::string& name, const std::string& recordWord);
Status HasChildren(const std::string& fullName, const std::string& recordWord);
// A record that another record refers to (a transaction's item, a group's member, a
// customer's tax item …) is not deleted either: the reference would name nothing.
Status InUse(const std::string& fullName, const std::string& recordWord);
// A save refused by the list as a whole: "There was an error when saving a Items list …".
Status SaveFailed(const std::string& listWord, const std::string& name, const std::string& reason);
Status PartialPermission();
// An element an add or a modify gives that the schema allows there but the stand-in does not
// model for the kind: the package would take it, so the request is refused rather than the
// element dropped, and a test that relies on it shows where the stand-in falls short instead of
// passing on a record without it. `field` is its path below the add or modify element
// ("InvoiceLineAdd/Other1").
Status UnsupportedField(const std::string& field);
// An amount the package does not take as given (`value` as the request gives it, in the element
// `field`): a line's amount that its quantity and rate, sent beside it, do not come to.
Status InvalidAmount(const std::string& value, const std::string& field);
inline constexpr int kNotFound = 500;
inline constexpr int kUnsupportedField = 530;
inline constexpr int kInvalidAmount = 3040;
inline constexpr int kNameInUse = 3100;
inline constexpr int kObjectNotFound = 3120;
inline constexpr int kInvalidReference = 3140;
inline constexpr int kHasChildren = 3171;
inline constexpr int kSaveFailed = 3180;
inline constexpr int kEditSequenceOutOfDate = 3200;
inline constexpr int kPartialPermission = 3260;
}  // namespace status

// The package's time stamp of a moment: "2002-10-01T09:30:00+00:00".
std::string TimeText(std::time_t t);
// A new identifier "8000002B-1033412761": the company's next sequence number, then the time.
std::string NewListID(CompanyStore& company, std::time_t now);

// An amount as ten-thousandths ("-12.5" gives -125000) and back as the package writes it ("-12.50").
int64_t AmountOf(std::string_view text);
// A whole number element's value (leading blanks skipped), `fallback` when it holds none.
int64_t WholeNumberOf(std::string_view text, int64_t fallback = 0);
std::string AmountText(int64_t tenThousandths);
// a × b of two ten-thousandths values, in ten-thousandths.
int64_t Times(int64_t a, int64_t b);
// Cents, half away from zero, in ten-thousandths.
int64_t ToCents(int64_t v);
// `percent` percent of `value`, both in ten-thousandths, in whole cents (halves away from zero),
// as the package books a tax, a discount or a price that is a percentage.
int64_t PercentOf(int64_t value, int64_t percent);
// All four decimals of a value in ten-thousandths ("-12.3456"), for QuantityText and PriceText.
std::string FixedText(int64_t tenThousandths);
// A quantity as the package writes it: no leading or trailing zeros ("0000001.5000" gives "1.5").
std::string QuantityText(std::string_view text);
// A price or rate as the package writes it: at least two decimals, no zeros beyond them.
std::string PriceText(std::string_view text);

// The name a record is filed and filtered under: FullName, or Name for a flat list.
std::string NameOf(pugi::xml_node record);

// The records of one query request, in answer order, judged by its filters; the status
// says whether anything matched (0, 1 no match, 500 a named record missing). A query over
// several kinds answers them in turn, each kind in its own order; MaxReturned keeps the
// first records of that order.
struct QueryResult {
  Status status;
  std::vector<std::pair<const ListKind*, pugi::xml_node>> records;
};
QueryResult RunListQuery(pugi::xml_node request, CompanyStore& company, const std::vector<const ListKind*>& kinds);

}  // namespace brindlet::simulator

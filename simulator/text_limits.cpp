#include "simulator/text_limits.h"

#include <string_view>

#include "brindlet/engine/record_kind.h"
#include "simulator/record_edit.h"

namespace brindlet::simulator {

namespace {

struct TextLimit {
  std::string_view element;
  size_t length;
  // The kinds ("Bill", as the add or modify element names them) that take this length, blank
  // separated; empty: every kind without a row of its own for the element. Rows of one element
  // stand together, the kinds' own first.
  std::string_view kinds = {};
};

// The package's lengths, as its published schema gives them.
constexpr TextLimit kLimits[] = {
    // A list's names.
    {"Name", 41, "Customer Vendor OtherName"},
    {"Name", 3, "SalesTaxCode"},
    {"Name", 15, "ShipMethod"},
    {"Name", 101, "CustomerMsg"},
    {"Name", 31},
    {"Initial", 5},
    // Numbers of forms and accounts.
    {"RefNumber", 20, "Bill VendorCredit ReceivePayment"},
    {"RefNumber", 11},
    {"AccountNumber", 7, "Account"},
    {"AccountNumber", 99},
    {"PONumber", 25},
    {"CheckNumber", 25},
    {"BankNumber", 25},
    {"ResaleNumber", 15},
    {"VendorTaxIdent", 15},
    {"SSN", 15},
    {"FOB", 13},
    // Address lines.
    {"Addr1", 41},
    {"Addr2", 41},
    {"Addr3", 41},
    {"Addr4", 41},
    {"Addr5", 41},
    {"City", 31},
    {"State", 21},
    {"PostalCode", 13},
    {"Country", 31},
    {"Note", 41},
    // People and how to reach them.
    {"CompanyName", 41},
    {"Salutation", 15},
    {"FirstName", 25},
    {"MiddleName", 5},
    {"LastName", 25},
    {"PrintAs", 41},
    {"NameOnCheck", 41},
    {"Contact", 41},
    {"AltContact", 41},
    {"Phone", 21},
    {"AltPhone", 21},
    {"Mobile", 21},
    {"Pager", 21},
    {"Fax", 21},
    {"Email", 1023},
    // Descriptions, memos and notes.
    {"Desc", 200, "Account"},
    {"Desc", 31, "SalesTaxCode"},
    {"Desc", 4095},
    {"ItemDesc", 4095},
    {"SalesDesc", 4095},
    {"PurchaseDesc", 4095},
    {"JobDesc", 99},
    {"VendorMsg", 99},
    {"Memo", 4095},
    {"Notes", 4095},
};

bool Names(std::string_view kinds, std::string_view kind) {
  while (!kinds.empty()) {
    const size_t blank = kinds.find(' ');
    if (kinds.substr(0, blank) == kind) return true;
    kinds.remove_prefix(blank == std::string_view::npos ? kinds.size() : blank + 1);
  }
  return false;
}

// The length the kind takes in the element; 0: no limit.
size_t LimitOf(std::string_view element, std::string_view kind) {
  for (const TextLimit& limit : kLimits)
    if (limit.element == element && (limit.kinds.empty() || Names(limit.kinds, kind))) return limit.length;
  return 0;
}

// The first text below `parent` longer than the kind takes, leaves of aggregates (addresses,
// lines, blocks) included.
std::optional<Status> Judge(pugi::xml_node parent, std::string_view kind) {
  for (pugi::xml_node e : parent.children()) {
    if (e.type() != pugi::node_element || std::string_view(e.name()).ends_with("Ref")) continue;
    if (HasElementChildren(e)) {
      if (auto refused = Judge(e, kind)) return refused;
      continue;
    }
    const size_t limit = LimitOf(e.name(), kind);
    const std::string_view text = e.text().get();
    if (limit != 0 && CharCount(text) > limit) return status::TooLong(std::string(text), e.name());
  }
  return std::nullopt;
}

}  // namespace

std::optional<Status> TooLongText(pugi::xml_node request) {
  const std::string_view name = request.name();
  if (!name.ends_with("AddRq") && !name.ends_with("ModRq")) return std::nullopt;
  for (pugi::xml_node body : request.children()) {
    if (body.type() != pugi::node_element) continue;
    std::string_view kind = body.name();
    if (kind.ends_with("Add") || kind.ends_with("Mod")) kind.remove_suffix(3);
    if (auto refused = Judge(body, kind)) return refused;
  }
  return std::nullopt;
}

namespace status {
Status TooLong(const std::string& text, const std::string& element) {
  return Status{kTooLong, "The string \"" + text + "\" in the field \"" + element + "\" is too long."};
}
}  // namespace status

}  // namespace brindlet::simulator

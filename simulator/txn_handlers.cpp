// Query, add, delete and void of transactions, the same for every transaction kind.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "brindlet/platform/automation/keyed_collection.h"
#include "simulator/record_edit.h"
#include "simulator/txn_kinds.h"

namespace brindlet::simulator {

namespace {

std::map<std::string, const TxnKind*>& KindsByDelType() {
  static std::map<std::string, const TxnKind*> kinds;
  return kinds;
}

std::map<std::string, const TxnKind*>& KindsByVoidType() {
  static std::map<std::string, const TxnKind*> kinds;
  return kinds;
}

std::map<std::string, const TxnKind*>& KindsByWord() {
  static std::map<std::string, const TxnKind*> kinds;
  return kinds;
}

// ---- what the package knows of an item ----

std::string ItemKindOf(pugi::xml_node item) {
  std::string kind = item.name();
  return kind.size() > 3 ? kind.substr(0, kind.size() - 3) : std::string();
}

// The price an item is sold at (or bought at, for purchases), a sum or a percentage; none for a
// subtotal, a payment or a group.
struct Price {
  bool known = false;
  bool percent = false;
  std::string text;
};

Price PriceOf(pugi::xml_node item, bool purchase) {
  static const std::pair<const char*, bool> kPurchasePaths[] = {
      {"SalesOrPurchase/Price", false},         {"SalesOrPurchase/PricePercent", true},
      {"SalesAndPurchase/PurchaseCost", false}, {"PurchaseCost", false}};
  if (purchase) {
    for (const auto& [path, percent] : kPurchasePaths)
      if (pugi::xml_node e = item.first_element_by_path(path)) return Price{true, percent, e.text().get()};
    return Price{};
  }
  static const std::pair<const char*, bool> kPaths[] = {
      {"SalesOrPurchase/Price", false},      {"SalesOrPurchase/PricePercent", true},
      {"SalesAndPurchase/SalesPrice", false}, {"SalesPrice", false},
      {"DiscountRate", false},                {"DiscountRatePercent", true},
      {"TaxRate", true}};
  for (const auto& [path, percent] : kPaths)
    if (pugi::xml_node e = item.first_element_by_path(path)) return Price{true, percent, e.text().get()};
  return Price{};
}

// Items whose lines the package prices by the unit: their quantity times their rate.
bool PricedByUnit(pugi::xml_node item) {
  const std::string kind = ItemKindOf(item);
  return kind == "ItemService" || kind == "ItemInventory" || kind == "ItemNonInventory" || kind == "ItemOtherCharge";
}

// The units a line is priced for: its quantity, one when it gives none.
int64_t UnitsOf(pugi::xml_node line) {
  return line.child("Quantity") ? AmountOf(line.child_value("Quantity")) : 10000;
}

// An estimate line's markup: a percentage of the line's price (`MarkupRatePercent`) or an amount
// added to it (`MarkupRate`), in ten-thousandths; none is a markup of 0.
struct Markup {
  bool percent = false;
  int64_t value = 0;
};

Markup MarkupOf(pugi::xml_node line) {
  if (pugi::xml_node percent = line.child("MarkupRatePercent")) return Markup{true, AmountOf(Text(percent))};
  return Markup{false, AmountOf(line.child_value("MarkupRate"))};
}

// What a line priced by the unit comes to at `rate`, in cents: its units times the rate, on an
// estimate marked up by a percentage of that product or by an amount added to it. Unmarked, the
// product goes to cents exactly. Marked up, the package holds the product to four decimals
// first (halves to the even neighbour) and works the percentage in double precision back to
// four decimals before it books the cents, so a line comes to the cent the library shows for it.
int64_t UnitAmount(pugi::xml_node line, int64_t rate) {
  const int64_t units = UnitsOf(line);
  const Markup markup = MarkupOf(line);
  if (markup.value == 0) return ToCents(Times(units, rate));
  const __int128 exact = static_cast<__int128>(units) * rate;  // eight decimals
  int64_t product = static_cast<int64_t>(exact / 10000);
  const __int128 rest = exact % 10000, twice = rest < 0 ? -2 * rest : 2 * rest;
  if (twice > 10000 || (twice == 10000 && product % 2 != 0)) product += exact < 0 ? -1 : 1;
  if (!markup.percent) return ToCents(product + markup.value);
  const double marked =
      (static_cast<double>(product) / 10000) * (static_cast<double>(markup.value) / 10000 / 100 + 1);
  return ToCents(static_cast<int64_t>(std::nearbyint(marked * 10000)));
}

// numerator ÷ denominator as the package writes a rate it works out: at most five decimals,
// halves away from zero ("0.00333" for 1.00 over 300 units).
std::string RateText(__int128 numerator, __int128 denominator) {
  if (denominator < 0) numerator = -numerator, denominator = -denominator;
  const bool negative = numerator < 0;
  const __int128 magnitude = negative ? -numerator : numerator;
  const __int128 rate = (magnitude * 100000 * 2 + denominator) / (2 * denominator);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%lld.%05lld", negative ? "-" : "", static_cast<long long>(rate / 100000),
                static_cast<long long>(rate % 100000));
  return PriceText(buf);
}

std::string DescriptionOf(pugi::xml_node item, bool purchase) {
  static const char* const kSales[] = {"SalesOrPurchase/Desc", "SalesAndPurchase/SalesDesc", "SalesDesc", "ItemDesc"};
  static const char* const kPurchase[] = {"SalesOrPurchase/Desc", "SalesAndPurchase/PurchaseDesc", "PurchaseDesc",
                                          "ItemDesc"};
  for (const char* path : purchase ? kPurchase : kSales)
    if (pugi::xml_node e = item.first_element_by_path(path)) return e.text().get();
  return "";
}

// ---- building a transaction ----

class TxnBuilder {
 public:
  TxnBuilder(const TxnKind& kind, CompanyStore& company, std::time_t now) : kind_(kind), company_(company), now_(now) {}

  // A line given in the request (`InvoiceLineAdd`), answered as `InvoiceLineRet` in `parent`.
  std::optional<Status> AddLine(pugi::xml_node given, pugi::xml_node parent) {
    pugi::xml_node line;
    if (auto failed = Draft(kind_.line, kind_.line.kind + "Ret", given, parent, line)) return failed;
    if (pugi::xml_node quantity = line.child("Quantity")) quantity.text().set(QuantityText(Text(quantity)).c_str());
    for (const char* rate : {"Rate", "RatePercent", "Cost", "MarkupRate", "MarkupRatePercent"})
      if (pugi::xml_node e = line.child(rate)) e.text().set(PriceText(Text(e)).c_str());
    if (pugi::xml_node amount = line.child("Amount")) amount.text().set(AmountText(AmountOf(Text(amount))).c_str());
    if (pugi::xml_node item = ItemOf(line.child("ItemRef"))) {
      if (auto refused = PriceByAmount(line, item, given.child_value("Amount"))) return refused;
      TakeFromItem(line, item);
    }
    return std::nullopt;
  }

  // A group line: the package expands the group item into a line for each of its members,
  // each member's quantity times the group's.
  std::optional<Status> AddGroup(pugi::xml_node given, pugi::xml_node parent) {
    pugi::xml_node group;
    if (auto failed = Draft(kind_.group, kind_.group.kind + "Ret", given, parent, group)) return failed;
    pugi::xml_node item = ItemOf(group.child("ItemGroupRef"));
    if (!item) return std::nullopt;
    const std::string quantityText = group.child("Quantity") ? QuantityText(group.child_value("Quantity")) : "1";
    SetText(group, kind_.group, "Quantity", quantityText);
    if (std::string(group.child_value("Desc")).empty()) SetText(group, kind_.group, "Desc", item.child_value("ItemDesc"));
    if (kind_.group.OrderOf("IsPrintItemsInGroup") >= 0)
      SetText(group, kind_.group, "IsPrintItemsInGroup", item.child_value("IsPrintItemsInGroup"));
    const int64_t quantity = AmountOf(quantityText);
    int64_t total = 0;
    for (pugi::xml_node member : item.children("ItemGroupLine")) {
      pugi::xml_node line = NewLine(group, kind_.line.kind + "Ret");
      SetText(line, kind_.line, "TxnLineID", NewListID(company_, now_));
      CopyFrom(line, kind_.line, "ItemRef", member.child("ItemRef"));
      const int64_t each = member.child("Quantity") ? AmountOf(member.child_value("Quantity")) : 10000;
      const int64_t count = Times(each, quantity);
      SetText(line, kind_.line, "Quantity", QuantityText(FixedText(count)));
      pugi::xml_node memberItem = ItemOf(line.child("ItemRef"));
      if (memberItem) TakeFromItem(line, memberItem);
      // A subtotal among the members holds the members above it and adds nothing itself.
      if (memberItem && ItemKindOf(memberItem) == "ItemSubtotal") {
        SetText(line, kind_.line, "Amount", AmountText(total));
        continue;
      }
      pugi::xml_node rate = line.child(kind_.rateElement.c_str());
      const int64_t amount = rate ? UnitAmount(line, AmountOf(Text(rate))) : 0;
      SetText(line, kind_.line, "Amount", AmountText(amount));
      total += AmountOf(line.child_value("Amount"));
    }
    SetText(group, kind_.group, "TotalAmount", AmountText(total));
    return std::nullopt;
  }

  // A line kept as given (an expense or journal line), its amount in the package's form.
  std::optional<Status> AddPlain(const PlainLine& plain, pugi::xml_node given, pugi::xml_node parent) {
    pugi::xml_node line;
    if (auto failed = Draft(plain.shape, plain.answered, given, parent, line)) return failed;
    SetText(line, plain.shape, "Amount", AmountText(AmountOf(line.child_value("Amount"))));
    return std::nullopt;
  }

  pugi::xml_node ItemOf(pugi::xml_node ref) {
    const ListReference* items = kind_.line.ReferenceOf("ItemRef");
    const std::string listID = ref.child_value("ListID");
    if (!items || listID.empty()) return {};
    for (const std::string& k : items->kinds)
      if (pugi::xml_node item = company_.FindByListID(k, listID)) return item;
    return {};
  }

 private:
  // The answer's element of a line or group given in the request, with its own TxnLineID,
  // every element given and its references resolved; refused when it gives an element the
  // stand-in does not model for it (one the package would take).
  std::optional<Status> Draft(const ListKind& shape, const std::string& answered, pugi::xml_node given,
                              pugi::xml_node parent, pugi::xml_node& out) {
    for (pugi::xml_node c : given.children())
      if (shape.OrderOf(c.name()) < 0) return status::UnsupportedField(std::string(given.name()) + "/" + c.name());
    out = NewLine(parent, answered);
    SetText(out, shape, "TxnLineID", NewListID(company_, now_));
    for (pugi::xml_node c : given.children()) CopyFrom(out, shape, c.name(), c);
    return Settle(company_, shape, out);
  }

  // A line of an item priced by the unit that is given its amount. Given a rate as well, the
  // figures must agree (the markup beside them on an estimate): the package refuses the line
  // rather than book the amount against a rate and markup that do not come to it, or their price
  // against the amount it was sent. Given none, the rate is the amount over the units (on an
  // estimate, over their marked-up price); over no units there is none, and the amount stands
  // alone. A refusal quotes the amount as the request wrote it (`given`), not as the line holds it.
  std::optional<Status> PriceByAmount(pugi::xml_node line, pugi::xml_node item, const std::string& given) {
    pugi::xml_node amount = line.child("Amount");
    if (!amount || !PricedByUnit(item) || line.child("RatePercent")) return std::nullopt;
    const int64_t units = UnitsOf(line), cents = AmountOf(Text(amount));
    if (pugi::xml_node rate = line.child(kind_.rateElement.c_str())) {
      if (UnitAmount(line, AmountOf(Text(rate))) != cents) return status::InvalidAmount(given, "Amount");
      return std::nullopt;
    }
    // A markup in ten-thousandths of a percent: 50 % marks a price up by (1000000 + 500000) / 1000000.
    const auto [percent, markup] = MarkupOf(line);
    const __int128 numerator = percent ? __int128(cents) * 1000000 : __int128(cents) - markup;
    const __int128 denominator = percent ? __int128(units) * (1000000 + markup) : units;
    if (denominator != 0) SetText(line, kind_.line, kind_.rateElement, RateText(numerator, denominator));
    return std::nullopt;
  }

  // Lines follow each other in the order given, ahead of what the package keeps unanswered.
  pugi::xml_node NewLine(pugi::xml_node parent, const std::string& name) {
    const int hidden = static_cast<int>(kind_.head.recordOrder.size());
    for (pugi::xml_node c : parent.children())
      if (kind_.head.OrderOf(c.name()) >= hidden) return parent.insert_child_before(name.c_str(), c);
    return parent.append_child(name.c_str());
  }

  // What a line leaves out, the package takes from its item: the description, the sales tax
  // code and the price (a sum or a percentage; a sales tax item's rate is no line price, and a
  // line priced by the unit that is given its amount has its price from that amount).
  void TakeFromItem(pugi::xml_node line, pugi::xml_node item) {
    if (std::string(line.child_value("Desc")).empty())
      SetText(line, kind_.line, "Desc", DescriptionOf(item, kind_.purchase));
    if (!line.child("SalesTaxCodeRef") && item.child("SalesTaxCodeRef") && kind_.line.OrderOf("SalesTaxCodeRef") >= 0)
      CopyFrom(line, kind_.line, "SalesTaxCodeRef", item.child("SalesTaxCodeRef"));
    const Price price = PriceOf(item, kind_.purchase);
    if (!price.known || line.child(kind_.rateElement.c_str()) || line.child("RatePercent") ||
        ItemKindOf(item) == "ItemSalesTax" || (line.child("Amount") && PricedByUnit(item)))
      return;
    if (price.percent && kind_.line.OrderOf("RatePercent") < 0) return;
    SetText(line, kind_.line, price.percent ? "RatePercent" : kind_.rateElement, PriceText(price.text));
  }

  const TxnKind& kind_;
  CompanyStore& company_;
  std::time_t now_;
};

bool IsTaxable(CompanyStore& company, pugi::xml_node codeRef) {
  pugi::xml_node code = company.FindByListID("SalesTaxCode", codeRef.child_value("ListID"));
  return code && std::string_view(code.child_value("IsTaxable")) == "true";
}

// The rate of the head's sales tax item: its own, or the sum of its members' for a group.
int64_t TaxRateOf(CompanyStore& company, pugi::xml_node itemRef) {
  const std::string id = itemRef.child_value("ListID");
  if (id.empty()) return 0;
  if (pugi::xml_node item = company.FindByListID("ItemSalesTax", id)) return AmountOf(item.child_value("TaxRate"));
  int64_t rate = 0;
  if (pugi::xml_node group = company.FindByListID("ItemSalesTaxGroup", id))
    for (pugi::xml_node member : group.children("ItemSalesTaxRef")) rate += TaxRateOf(company, member);
  return rate;
}

// Prices every line that carries no amount, as the package does: quantity × rate (marked up on
// an estimate), or a percentage of the line above it (a discount takes off); a subtotal line
// always holds the lines above it back to the previous subtotal. Then adds up the transaction, a
// payment line taking its amount off.
TxnTotals SettleLines(const TxnKind& kind, CompanyStore& company, TxnBuilder& builder, pugi::xml_node record) {
  TxnTotals totals;
  const std::string lineRet = kind.line.kind + "Ret";
  const std::string groupRet = kind.group.kind + "Ret";
  const bool customerTaxable = SaleIsTaxable(company, record);
  auto countTax = [&](pugi::xml_node line, int64_t amount) {
    if (customerTaxable && IsTaxable(company, line.child("SalesTaxCodeRef"))) totals.taxable += amount;
  };
  int64_t sinceSubtotal = 0, above = 0;
  for (pugi::xml_node line : record.children()) {
    int64_t amount = 0;
    if (groupRet == line.name()) {
      amount = AmountOf(line.child_value("TotalAmount"));
      for (pugi::xml_node member : line.children(lineRet.c_str())) countTax(member, AmountOf(member.child_value("Amount")));
    } else if (lineRet == line.name()) {
      pugi::xml_node item = builder.ItemOf(line.child("ItemRef"));
      const std::string itemKind = item ? ItemKindOf(item) : "";
      if (itemKind == "ItemSubtotal") {
        amount = sinceSubtotal;
        SetText(line, kind.line, "Amount", AmountText(amount));
        above = amount;
        sinceSubtotal = 0;
        continue;
      }
      if (line.child("Amount")) {
        amount = AmountOf(line.child_value("Amount"));
      } else if (item) {
        const int64_t sign = itemKind == "ItemDiscount" ? -1 : 1;
        if (pugi::xml_node percent = line.child("RatePercent")) {
          amount = sign * PercentOf(above, AmountOf(Text(percent)));
        } else if (pugi::xml_node rate = line.child(kind.rateElement.c_str())) {
          amount = sign * UnitAmount(line, AmountOf(Text(rate)));
        }
        SetText(line, kind.line, "Amount", AmountText(amount));
      }
      // A payment taken on the form is money in: its line keeps the amount as given, and it
      // comes off what the form adds up to (a percentage below it takes its share, negative);
      // no tax is charged on it.
      if (itemKind == "ItemPayment")
        amount = -amount;
      else
        countTax(line, amount);
    } else {
      for (const PlainLine& plain : kind.plainLines)
        if (plain.answered == line.name()) totals.plain += AmountOf(line.child_value("Amount"));
      continue;
    }
    totals.subtotal += amount;
    sinceSubtotal += amount;
    above = amount;
  }
  totals.taxRate = TaxRateOf(company, record.child("ItemSalesTaxRef"));
  totals.salesTax = PercentOf(totals.taxable, totals.taxRate);
  return totals;
}

// The due date a new transaction's terms give, from its date; terms the company does not hold,
// the date itself. Without terms, the days the company's preference gives the kind.
void DueDateFromTerms(const TxnKind& kind, CompanyStore& company, pugi::xml_node record) {
  if (record.child("DueDate") || kind.head.OrderOf("DueDate") < 0) return;
  const int64_t date = DayOf(record.child_value("TxnDate"));
  int64_t due = date;
  if (record.child("TermsRef")) {
    if (pugi::xml_node terms = TermsOf(company, record)) due = TermsDueDate(terms, date);
  } else if (!kind.dueDaysPreference.empty()) {
    due += WholeNumberOf(
        company.First("Preferences").first_element_by_path(kind.dueDaysPreference.c_str()).text().get());
  }
  SetText(record, kind.head, "DueDate", DayText(due));
}

// The name a transaction's entries on receivables and payables stand for: the one its head names.
pugi::xml_node PartyOf(const TxnKind& kind, pugi::xml_node record) {
  for (const std::string& element : kind.entityElements)
    if (element.find('/') == std::string::npos) return record.child(element.c_str());
  return {};
}

// The transaction's double entry, read from its record (a draft's too).
Ledger Journal(const TxnKind& kind, pugi::xml_node record, CompanyStore& company) {
  Ledger ledger(company, PartyOf(kind, record));
  if (kind.journal) kind.journal(kind, record, ledger);
  return ledger;
}

// What a transaction does to the rest of the company: its own effects and its double entry,
// done with sign 1 and undone with -1.
void Post(const TxnKind& kind, pugi::xml_node record, CompanyStore& company, int sign) {
  if (kind.post) kind.post(kind, record, company, sign);
  Journal(kind, record, company).Post(sign);
}

// The type word as the package writes it in messages: "CreditMemo" is a "Credit Memo".
std::string TypeWords(const std::string& type) {
  std::string words;
  for (char c : type) {
    if (c >= 'A' && c <= 'Z' && !words.empty()) words += ' ';
    words += c;
  }
  return words;
}

Reply RecordReply(const TxnKind& kind, pugi::xml_node record, bool lines, bool linked);

// An element of an add that `build` reads (`path`, below the add element), with what it holds;
// refused when the stand-in does not model it for the kind (the package would take it).
std::optional<Status> Taken(const TxnKind& kind, pugi::xml_node element, const std::string& path) {
  if (std::find(kind.takes.begin(), kind.takes.end(), path) == kind.takes.end()) return status::UnsupportedField(path);
  const std::string below = path + "/";
  const bool judged = std::any_of(kind.takes.begin(), kind.takes.end(),
                                  [&below](const std::string& p) { return p.rfind(below, 0) == 0; });
  if (!judged) return std::nullopt;
  for (pugi::xml_node c : element.children())
    if (auto refused = Taken(kind, c, below + c.name())) return refused;
  return std::nullopt;
}

Reply AddTxn(const TxnKind& kind, const RequestContext& ctx) {
  CompanyStore& company = ctx.company;
  const std::time_t now = ctx.settings.Now();
  pugi::xml_node add = ctx.request.child(kind.head.add.c_str());
  const std::string lineAdd = kind.line.kind + "Add";
  const std::string groupAdd = kind.group.kind + "Add";

  // The transaction is drafted apart and filed only once nothing in it is refused.
  pugi::xml_document scratch;
  pugi::xml_node draft = scratch.append_child("Draft");
  auto plainOf = [&kind](std::string_view element) -> const PlainLine* {
    for (const PlainLine& plain : kind.plainLines)
      if (!plain.given.empty() && plain.given == element) return &plain;
    return nullptr;
  };
  for (pugi::xml_node c : add.children()) {
    if (lineAdd == c.name() || groupAdd == c.name() || plainOf(c.name())) continue;
    if (kind.head.OrderOf(c.name()) >= 0) {
      CopyFrom(draft, kind.head, c.name(), c);
    } else if (auto refused = Taken(kind, c, c.name())) {
      return Reply{*refused, {}};
    }
  }
  if (auto failed = Settle(company, kind.head, draft)) return Reply{*failed, {}};
  if (pugi::xml_node customer = company.FindByListID("Customer", draft.child("CustomerRef").child_value("ListID")))
    for (const auto& [element, from] : kind.fromCustomer)
      if (!draft.child(element.c_str()) && customer.child(from.c_str()))
        CopyFrom(draft, kind.head, element, customer.child(from.c_str()));
  for (const auto& [element, value] : kind.head.defaults)
    if (!draft.child(element.c_str())) SetText(draft, kind.head, element, value);
  if (!draft.child("TxnDate")) SetText(draft, kind.head, "TxnDate", DayText(Today(now)));
  DueDateFromTerms(kind, company, draft);
  if (kind.complete) kind.complete(kind, draft, company);

  TxnBuilder builder(kind, company, now);
  for (pugi::xml_node c : add.children()) {
    std::optional<Status> failed;
    if (lineAdd == c.name()) failed = builder.AddLine(c, draft);
    if (groupAdd == c.name()) failed = builder.AddGroup(c, draft);
    if (const PlainLine* plain = plainOf(c.name())) failed = builder.AddPlain(*plain, c, draft);
    if (failed) return Reply{*failed, {}};
  }
  if (kind.writeTotals) kind.writeTotals(SettleLines(kind, company, builder, draft), draft, company);
  if (kind.build)
    if (auto failed = kind.build(add, draft, company)) return Reply{*failed, {}};
  if (auto unnamed = Journal(kind, draft, company).Unnamed())
    return Reply{TxnSaveFailed(kind.head.kind, *unnamed), {}};

  pugi::xml_node record = company.Append(kind.head.kind);
  SetText(record, kind.head, "TxnID", NewListID(company, now));
  SetText(record, kind.head, "TimeCreated", TimeText(now));
  SetText(record, kind.head, "TimeModified", TimeText(now));
  SetText(record, kind.head, "EditSequence", std::to_string(now));
  SetText(record, kind.head, "TxnNumber", std::to_string(company.NextTxnNumber()));
  for (pugi::xml_node c : draft.children()) record.append_copy(c);
  company.Reindex(kind.head.kind, record);
  Post(kind, record, company, 1);
  return RecordReply(kind, record, true, false);
}

// Whether an element of a transaction is one of its lines.
bool IsLine(const TxnKind& kind, std::string_view element) {
  if (element == kind.line.kind + "Ret" || element == kind.group.kind + "Ret") return true;
  for (const PlainLine& plain : kind.plainLines)
    if (element == plain.answered) return true;
  return false;
}

void WriteTxnRecord(WireWriter& w, const TxnKind& kind, pugi::xml_node record, bool lines, bool linked) {
  const std::string name = kind.head.RecordElement();
  const int hidden = static_cast<int>(kind.head.recordOrder.size());
  w.Open(name);
  for (pugi::xml_node child : record.children()) {
    const std::string_view element = child.name();
    if (kind.head.OrderOf(child.name()) >= hidden) continue;
    if (!lines && IsLine(kind, element)) continue;
    if (!linked && element == "LinkedTxn") continue;
    w.Record(child);
  }
  w.Close(name);
}

Reply RecordReply(const TxnKind& kind, pugi::xml_node record, bool lines, bool linked) {
  return Reply{Status::Ok(),
               [&kind, record, lines, linked](WireWriter& w) { WriteTxnRecord(w, kind, record, lines, linked); }};
}

Reply QueryTxn(const TxnKind& kind, const RequestContext& ctx) {
  TxnQueryResult result = RunTxnQuery(ctx.request, ctx.company, kind, Today(ctx.settings.Now()));
  const bool lines = std::string_view(ctx.request.child_value("IncludeLineItems")) == "true";
  const bool linked = std::string_view(ctx.request.child_value("IncludeLinkedTxns")) == "true";
  return Reply{result.status, [&kind, records = std::move(result.records), lines, linked](WireWriter& w) {
                 for (pugi::xml_node record : records) WriteTxnRecord(w, kind, record, lines, linked);
               }};
}

// Whether a transaction of that TxnID is on file.
bool OnFile(CompanyStore& company, std::string_view txnID) {
  for (const auto& [word, kind] : KindsByWord())
    if (company.FindByTxnID(word, txnID)) return true;
  return false;
}

// Whether other transactions stand on this one: what was applied to it (its LinkedTxn: the
// payments and credits on an invoice, the payments that took a credit memo), or a payment on file
// that a bill or vendor credit reports. Taking it away or zeroing it would leave them naming what
// is gone, and receivables and payables no longer equal to what customers and vendors owe. A
// received payment's own applications do not hold it, nor do the payment lines that name it on a
// bill: its delete or void takes them back. A payment line naming a transaction the company does
// not hold holds nothing: no delete could ever take it off.
bool InUse(CompanyStore& company, pugi::xml_node record) {
  if (record.child("LinkedTxn")) return true;
  for (pugi::xml_node payment : record.children("PaymentLineRet"))
    if (OnFile(company, payment.child_value("TxnID"))) return true;
  return false;
}

// The transaction's totals worked out again from its lines (what is still open of a bill among
// them).
void Resettle(const TxnKind& kind, CompanyStore& company, pugi::xml_node record, std::time_t now) {
  TxnBuilder builder(kind, company, now);
  if (kind.writeTotals) kind.writeTotals(SettleLines(kind, company, builder, record), record, company);
}

// A change to a transaction that Resettle follows, with what the transaction does to the rest of
// the company taken back before and done again after.
void Repost(const TxnKind& kind, CompanyStore& company, pugi::xml_node record, std::time_t now,
            const std::function<void()>& change) {
  Post(kind, record, company, -1);
  change();
  Resettle(kind, company, record, now);
  Post(kind, record, company, 1);
}

// Takes the payment lines off a bill or vendor credit: every one naming `txnID`, or with none
// given those naming a transaction the company does not hold. What such a line took stands open
// again; the caller posts the record around it.
void DropPaymentLines(pugi::xml_node record, std::optional<std::string_view> txnID, CompanyStore& company) {
  for (pugi::xml_node line = record.child("PaymentLineRet"), next; line; line = next) {
    next = line.next_sibling("PaymentLineRet");
    const std::string_view named = line.child_value("TxnID");
    if (txnID ? named == *txnID : !OnFile(company, named)) record.remove_child(line);
  }
}

// A paying transaction goes (deleted, or voided to nothing): the bills and vendor credits that
// report it take its payment lines off and stand open again by what it paid, as a received
// payment's delete takes its applications back.
void TakeBackPayment(CompanyStore& company, std::string_view txnID, std::time_t now) {
  for (const auto& [word, kind] : KindsByWord())
    for (pugi::xml_node other = company.First(word); other; other = other.next_sibling()) {
      bool names = false;
      for (pugi::xml_node payment : other.children("PaymentLineRet"))
        names = names || txnID == payment.child_value("TxnID");
      if (names) Repost(*kind, company, other, now, [&] { DropPaymentLines(other, txnID, company); });
    }
}

// A bill or vendor credit that goes keeps no payment line naming a transaction not on file: the
// payment it stood for is money the vendor took, which no longer pays anything here. The record's
// postings take its whole amount back from the vendor as from payables, and the payment stays on
// both, as the books hold it.
void DropUnheldPayments(const TxnKind& kind, CompanyStore& company, pugi::xml_node record, std::time_t now) {
  if (!record.child("PaymentLineRet")) return;
  DropPaymentLines(record, std::nullopt, company);
  Resettle(kind, company, record, now);
}

// The package's refusal to delete (3171) or void (3170) a transaction that others stand on, naming
// it by its type and TxnID: "An error occurred when deleting the Credit Memo "…". QuickBooks …".
constexpr int kTxnVoidFailed = 3170;
constexpr int kTxnDeleteFailed = 3171;
Status TxnInUse(const std::string& type, const std::string& txnID, bool voiding) {
  return Status{voiding ? kTxnVoidFailed : kTxnDeleteFailed,
                std::string("An error occurred when ") + (voiding ? "voiding" : "deleting") + " the " +
                    TypeWords(type) + " \"" + txnID + "\". QuickBooks error message: This transaction is in use."};
}

// TxnDelRq and TxnVoidRq name the kind by its type and the transaction by its TxnID; neither
// touches a transaction others stand on.
pugi::xml_node Target(const RequestContext& ctx, bool voiding, const TxnKind*& kind, Status& refused) {
  const std::map<std::string, const TxnKind*>& kinds = voiding ? KindsByVoidType() : KindsByDelType();
  const std::string type = ctx.request.child_value(voiding ? "TxnVoidType" : "TxnDelType");
  auto it = kinds.find(type);
  if (it == kinds.end()) {
    refused = status::UnsupportedRequest();
    return {};
  }
  kind = it->second;
  const std::string txnID = ctx.request.child_value("TxnID");
  pugi::xml_node record = ctx.company.FindByTxnID(kind->head.kind, txnID);
  if (!record) {
    refused = status::ObjectNotFound(txnID);
  } else if (InUse(ctx.company, record)) {
    refused = TxnInUse(type, txnID, voiding);
    return {};
  }
  return record;
}

Reply DeleteTxn(const RequestContext& ctx) {
  const TxnKind* kind = nullptr;
  Status refused;
  pugi::xml_node record = Target(ctx, false, kind, refused);
  if (!record) return Reply{refused, {}};
  const std::string type = ctx.request.child_value("TxnDelType");
  const std::string txnID = record.child_value("TxnID");
  const std::string refNumber = record.child_value("RefNumber");
  DropUnheldPayments(*kind, ctx.company, record, ctx.settings.Now());
  TakeBackPayment(ctx.company, txnID, ctx.settings.Now());
  Post(*kind, record, ctx.company, -1);
  ctx.company.Remove(kind->head.kind, record);
  const std::string deleted = TimeText(ctx.settings.Now());
  return Reply{Status::Ok(), [type, txnID, deleted, refNumber](WireWriter& w) {
                 w.Element("TxnDelType", type);
                 w.Element("TxnID", txnID);
                 w.Element("TimeDeleted", deleted);
                 w.Element("RefNumber", refNumber);
               }};
}

// A voided transaction stays on file with every amount at zero and "VOID:" before its memo.
Reply VoidTxn(const RequestContext& ctx) {
  const TxnKind* kind = nullptr;
  Status refused;
  pugi::xml_node record = Target(ctx, true, kind, refused);
  if (!record) return Reply{refused, {}};
  const std::time_t now = ctx.settings.Now();
  DropUnheldPayments(*kind, ctx.company, record, now);
  TakeBackPayment(ctx.company, record.child_value("TxnID"), now);
  Repost(*kind, ctx.company, record, now, [&] {
    for (pugi::xml_node line : record.children()) {
      if (!IsLine(*kind, line.name())) continue;
      EachElement(line, "", [](pugi::xml_node e, const std::string&) -> std::optional<Status> {
        const std::string_view name = e.name();
        if (name == "Amount" || name == "TotalAmount") e.text().set("0.00");
        return std::nullopt;
      });
    }
    SetText(record, kind->head, "Memo", "VOID: " + std::string(record.child_value("Memo")));
  });
  const long long previous = std::atoll(record.child_value("EditSequence"));
  SetText(record, kind->head, "EditSequence", std::to_string(std::max<long long>(now, previous + 1)));
  SetText(record, kind->head, "TimeModified", TimeText(now));
  const std::string type = ctx.request.child_value("TxnVoidType");
  return Reply{Status::Ok(), [type, record](WireWriter& w) {
                 w.Element("TxnVoidType", type);
                 w.Element("TxnID", record.child_value("TxnID"));
                 w.Element("TimeCreated", record.child_value("TimeCreated"));
                 w.Element("TimeModified", record.child_value("TimeModified"));
                 w.Element("RefNumber", record.child_value("RefNumber"));
               }};
}

}  // namespace

const std::vector<std::string>& TxnHeadOrder() {
  static const std::vector<std::string> head = {"TxnID", "TimeCreated", "TimeModified", "EditSequence", "TxnNumber"};
  return head;
}

std::vector<std::string> Order(const std::vector<std::string>& head, std::vector<std::string> own) {
  std::vector<std::string> out = head;
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

TxnKind NewTxnKind(const std::string& word, std::vector<std::string> head) {
  TxnKind k;
  k.head.kind = word;
  k.head.word = word;
  k.head.queryRq = word + "QueryRq";
  k.head.addRq = word + "AddRq";
  k.head.add = word + "Add";
  k.head.delType = word;
  k.head.recordOrder = Order(TxnHeadOrder(), std::move(head));
  return k;
}

void DefaultAccount(const ListKind& head, pugi::xml_node record, CompanyStore& company, const std::string& element,
                    std::string_view accountType) {
  if (record.child(element.c_str())) return;
  for (pugi::xml_node a = company.First("Account"); a; a = a.next_sibling()) {
    if (std::string_view(a.child_value("AccountType")) != accountType) continue;
    SetReference(record, head, element, a.child_value("ListID"), NameOf(a));
    return;
  }
}

bool SaleIsTaxable(CompanyStore& company, pugi::xml_node record) {
  pugi::xml_node code = record.child("CustomerSalesTaxCodeRef");
  return !code || IsTaxable(company, code);
}

const TxnKind* FindTxnKind(const std::string& word) {
  auto it = KindsByWord().find(word);
  return it == KindsByWord().end() ? nullptr : it->second;
}

Status TxnSaveFailed(const std::string& type, const std::string& reason) {
  return Status{kTxnSaveFailed,
                "There was an error when saving a " + TypeWords(type) + ". QuickBooks error message: " + reason};
}

void RegisterTxnKind(RequestDispatcher& table, TxnKind& kind) {
  kind.head.Finish();
  kind.line.Finish();
  kind.group.Finish();
  for (PlainLine& plain : kind.plainLines) plain.shape.Finish();
  KindsByDelType()[kind.head.delType] = &kind;
  KindsByWord()[kind.head.kind] = &kind;
  table.Add("TxnDelRq", DeleteTxn);
  if (!kind.voidType.empty()) {
    KindsByVoidType()[kind.voidType] = &kind;
    table.Add("TxnVoidRq", VoidTxn);
  }
  table.Add(kind.head.queryRq, [&kind](const RequestContext& ctx) { return QueryTxn(kind, ctx); });
  table.Add(kind.head.addRq, [&kind](const RequestContext& ctx) { return AddTxn(kind, ctx); });
}

}  // namespace brindlet::simulator

#pragma once
// Bill: what the company owes a vendor. Beside what it shares with vendor credits it carries
// payment terms and the due date they give: a vendor put brings the vendor's terms (terms named to
// Bills.Add go in after its vendor and stay), and new terms or, while the due date is not one the
// caller put, a new transaction date move the due date by the terms' own rule; without terms such
// a due date is the transaction date plus the company's DaysBillsAreDue, or, while the preferences
// are unknown (qbXML 1.0), none: the add leaves it out and the bill reads the package's from the
// answer.

#include <string>

#include "brindlet/platform/automation/date.h"
#include "brindlet/transactions/purchases/bill_fields.def"
#include "brindlet/transactions/purchases/vendor_txn.h"

namespace brindlet {

class Bill : public VendorTxn {
 public:
  // The bill's own fields, after the shared ones (bill_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_BILL_FIELDS, kVendorFields) };

  Bill();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Currency AmountDue() const { return CurrencyValue(kAmount); }
  // Stored as given, and kept when the transaction date changes; terms that resolve, put later,
  // replace it.
  Date DueDate() const { return DateValue(kDueDate); }
  void DueDate(Date value) { SetDate(kDueDate, value); }
  std::string Terms() const { return RefName(kTerms); }
  // Looks the terms up and recomputes the due date; the empty name does nothing at all, so
  // terms once set cannot be cleared.
  void Terms(const std::string& name);

 protected:
  // The vendor's terms, through the terms setter.
  void TakeVendor(const qcListObject& vendor) override;
};

}  // namespace brindlet

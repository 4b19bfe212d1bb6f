#pragma once
// Preferences: the company file's preferences as the package reports them to a
// preferences query (accounting, finance charge, jobs and estimates, purchases and
// vendors, reports, sales and customers, sales tax, time tracking). Read-only for
// callers; the session fills it once per connect, above qbXML 1.0 only: at 1.0 the
// package answers no preferences query, and the values are unknown, not the zeros and
// empty texts the getters then give (Known tells a program which). New invoices and accounts read a few of them as
// defaults; a default or a figure worked out from one goes through KnownPreferences.

#include <cstdint>
#include <string>

#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class qcListObjectRef;
class XmlNode;

inline constexpr const char* kPreferencesClsid = "{90584583-CFD7-4C4E-8B1E-8CF03F3BE6E9}";
inline constexpr const char* kPreferencesIid = "{EDFFDB96-F466-408B-B30D-BCDF4786400C}";

class Preferences : public AutomationObject {
 public:
  Preferences();
  ~Preferences() override;

  // Always New: the object is never sent, saved or validated.
  qoEnumObjectState ObjectState() const { return qoObjectStateNew; }
  const Variant& UserData() const { return userData_; }
  void UserData(Variant value) { userData_ = std::move(value); }

  bool IsUsingAccountNumbers() const { return isUsingAccountNumbers_; }
  bool IsRequiringAccounts() const { return isRequiringAccounts_; }
  bool IsUsingClassTracking() const { return isUsingClassTracking_; }
  bool IsUsingAuditTrail() const { return isUsingAuditTrail_; }
  bool IsAssigningJournalNumbers() const { return isAssigningJournalNumbers_; }
  Date ClosingDate() const { return closingDate_; }
  Currency AnnualInterestRate() const { return annualInterestRate_; }
  Currency MinimumFinanceCharge() const { return minimumFinanceCharge_; }
  int16_t GracePeriod() const { return gracePeriod_; }
  std::string FinanceChargeAccount() const;
  bool IsAssessingForOverdueCharges() const { return isAssessingForOverdueCharges_; }
  qoEnumCalculateChargesFrom CalculateChargesFrom() const { return calculateChargesFrom_; }
  bool IsMarkedToBePrinted() const { return isMarkedToBePrinted_; }
  bool IsUsingEstimates() const { return isUsingEstimates_; }
  bool IsUsingProgressInvoicing() const { return isUsingProgressInvoicing_; }
  bool IsPrintingItemsWithZeroAmounts() const { return isPrintingItemsWithZeroAmounts_; }
  bool IsUsingInventory() const { return isUsingInventory_; }
  int16_t DaysBillsAreDue() const { return daysBillsAreDue_; }
  bool IsAutomaticallyUsingDiscounts() const { return isAutomaticallyUsingDiscounts_; }
  std::string DefaultDiscountAccount() const;
  qoEnumAgingReportBasis AgingReportBasis() const { return agingReportBasis_; }
  qoEnumSummaryReportBasis SummaryReportBasis() const { return summaryReportBasis_; }
  std::string DefaultShipMethod() const;
  const std::string& DefaultFOB() const { return defaultFOB_; }
  Currency DefaultMarkup() const { return defaultMarkup_; }
  bool IsTrackingReimbursedExpensesAsIncome() const { return isTrackingReimbursedExpensesAsIncome_; }
  bool IsAutoApplyingPayments() const { return isAutoApplyingPayments_; }
  std::string DefaultItemSalesTax() const;
  qoEnumPaySalesTax PaySalesTax() const { return paySalesTax_; }
  std::string DefaultTaxableSalesTaxCode() const;
  std::string DefaultNonTaxableSalesTaxCode() const;
  qoEnumDayOfWeek FirstDayOfWeek() const { return firstDayOfWeek_; }
  // Whether the package reported the company's preferences: false until a connect read them
  // whole, and at qbXML 1.0, where the package answers no preferences query. While false, the
  // getters above give zeros and empty texts that stand for nothing the package said.
  bool Known() const { return known_; }

  // --- Internal to the library -----------------------------------------------------
  // Reads a PreferencesRet element: each of the eight section elements, and in each every
  // preference, whichever section it stands in. An element of any other name is shown in
  // a message box ("Preferences: Unknown Field:  " + name) and skipped. A text its
  // conversion cannot take raises that conversion's error, keeping what was read before.
  Variant FromDom(const XmlNode& obj);

  // The six references, for the library's own defaults.
  const Ref<qcListObjectRef>& FinanceChargeAccountRef() const { return financeChargeAccount_; }
  const Ref<qcListObjectRef>& DefaultDiscountAccountRef() const { return defaultDiscountAccount_; }
  const Ref<qcListObjectRef>& DefaultShipMethodRef() const { return defaultShipMethod_; }
  const Ref<qcListObjectRef>& DefaultItemSalesTaxRef() const { return defaultItemSalesTax_; }
  const Ref<qcListObjectRef>& DefaultTaxableSalesTaxCodeRef() const { return defaultTaxableSalesTaxCode_; }
  const Ref<qcListObjectRef>& DefaultNonTaxableSalesTaxCodeRef() const { return defaultNonTaxableSalesTaxCode_; }

  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

 private:
  friend struct PreferenceFields;
  void ParseSection(const XmlNode& section);

  Variant userData_;
  bool known_ = false;
  bool isUsingAccountNumbers_ = false, isRequiringAccounts_ = false, isUsingClassTracking_ = false,
       isUsingAuditTrail_ = false, isAssigningJournalNumbers_ = false, isAssessingForOverdueCharges_ = false,
       isMarkedToBePrinted_ = false, isUsingEstimates_ = false, isUsingProgressInvoicing_ = false,
       isPrintingItemsWithZeroAmounts_ = false, isUsingInventory_ = false, isAutomaticallyUsingDiscounts_ = false,
       isTrackingReimbursedExpensesAsIncome_ = false, isAutoApplyingPayments_ = false;
  Date closingDate_;
  Currency annualInterestRate_, minimumFinanceCharge_, defaultMarkup_;
  int16_t gracePeriod_ = 0, daysBillsAreDue_ = 0;
  qoEnumCalculateChargesFrom calculateChargesFrom_ = static_cast<qoEnumCalculateChargesFrom>(0);
  qoEnumAgingReportBasis agingReportBasis_ = static_cast<qoEnumAgingReportBasis>(0);
  qoEnumSummaryReportBasis summaryReportBasis_ = static_cast<qoEnumSummaryReportBasis>(0);
  qoEnumPaySalesTax paySalesTax_ = static_cast<qoEnumPaySalesTax>(0);
  qoEnumDayOfWeek firstDayOfWeek_ = static_cast<qoEnumDayOfWeek>(0);
  std::string defaultFOB_;
  Ref<qcListObjectRef> financeChargeAccount_, defaultDiscountAccount_, defaultShipMethod_, defaultItemSalesTax_,
      defaultTaxableSalesTaxCode_, defaultNonTaxableSalesTaxCode_;
};

// The preferences of the thread's company as the package reported them, or null while they are
// unknown: no company, or a session at qbXML 1.0. A record leaves what would come from an
// unknown preference to the package, which applies its own when the request names none.
Ref<Preferences> KnownPreferences();

}  // namespace brindlet

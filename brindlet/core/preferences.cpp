/*
 * Fills a Preferences object from the package's preferences response and publishes its read-only
 * getters to automation clients. FromDom walks the response's children and hands each known
 * section to ParseSection. ParseSection looks up every leaf by element name in the
 * PreferenceFields table, whose rows pair a name with a setter template bound to one member and
 * one converter. Known is false while a read runs and turns true only once every child has
 * converted without throwing, and KnownPreferences hands the values out only in that state. The
 * constructor builds the six reference members, so the reference setters always have an object to
 * fill.
 */
#include "brindlet/core/preferences.h"

#include <string_view>

#include "brindlet/core/company.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/system/message_box.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// How each preference element becomes a value. The package sends every preference inside
// one of eight sections, but any preference is taken in whichever section it stands.
struct PreferenceFields {
  using Apply = void (*)(Preferences&, const XmlNode&);
  // One table row: the element name as the package sends it, and the function that converts that
  // element's text into its member.
  struct Field {
    std::string_view element;
    Apply apply;
  };

  // Each template is instantiated once per member pointer, so a row names both the converter and
  // the field it writes; Boolean converts the text through Variant's bool conversion.
  template <bool Preferences::*M>
  static void Boolean(Preferences& p, const XmlNode& n) {
    p.*M = Variant(n.Text()).ToBool();
  }
  // Money parses the text with XmlToCurrency, and is used for the three currency members.
  template <Currency Preferences::*M>
  static void Money(Preferences& p, const XmlNode& n) {
    p.*M = XmlToCurrency(n.Text());
  }
  // Integer narrows through Variant to a 16-bit value; a text that this conversion refuses throws
  // out of the whole read.
  template <int16_t Preferences::*M>
  static void Integer(Preferences& p, const XmlNode& n) {
    p.*M = Variant(n.Text()).ToInt16();
  }
  // Code maps the text to a number through EnumCodeOf and the lookup table named in the row, then
  // casts it to the member's enum type, so each row must pair E with its own table.
  template <class E, E Preferences::*M, qoEnumerationType Table>
  static void Code(Preferences& p, const XmlNode& n) {
    p.*M = static_cast<E>(EnumCodeOf(n.Text(), Table));
  }
  // Reference lets the reference object read the element itself; the object already exists because
  // the constructor creates all six.
  template <Ref<qcListObjectRef> Preferences::*M>
  static void Reference(Preferences& p, const XmlNode& n) {
    (p.*M)->FromDom(n);
  }
  // The two fields with a type of their own get plain functions: a date parsed by XmlToDate, and
  // FOB kept as raw text.
  static void ClosingDate(Preferences& p, const XmlNode& n) { p.closingDate_ = XmlToDate(n.Text()); }
  static void DefaultFOB(Preferences& p, const XmlNode& n) { p.defaultFOB_ = n.Text(); }

  // Returns the row for an element name, or nullptr when the name is not in the table.
  static const Field* Find(std::string_view element) {
    using P = Preferences;
    // A function-local static, built on first use and only scanned after that.
    static const Field kFields[] = {
        {"IsUsingAccountNumbers", Boolean<&P::isUsingAccountNumbers_>},
        {"IsRequiringAccounts", Boolean<&P::isRequiringAccounts_>},
        {"IsUsingClassTracking", Boolean<&P::isUsingClassTracking_>},
        {"IsUsingAuditTrail", Boolean<&P::isUsingAuditTrail_>},
        {"IsAssigningJournalEntryNumbers", Boolean<&P::isAssigningJournalNumbers_>},
        {"ClosingDate", ClosingDate},
        {"AnnualInterestRate", Money<&P::annualInterestRate_>},
        {"MinFinanceCharge", Money<&P::minimumFinanceCharge_>},
        {"GracePeriod", Integer<&P::gracePeriod_>},
        {"FinanceChargeAccountRef", Reference<&P::financeChargeAccount_>},
        {"IsAssessingForOverdueCharges", Boolean<&P::isAssessingForOverdueCharges_>},
        {"CalculateChargesFrom",
         Code<qoEnumCalculateChargesFrom, &P::calculateChargesFrom_, qoeCalculateChargesFrom>},
        {"IsMarkedToBePrinted", Boolean<&P::isMarkedToBePrinted_>},
        {"IsUsingEstimates", Boolean<&P::isUsingEstimates_>},
        {"IsUsingProgressInvoicing", Boolean<&P::isUsingProgressInvoicing_>},
        {"IsPrintingItemsWithZeroAmounts", Boolean<&P::isPrintingItemsWithZeroAmounts_>},
        {"IsUsingInventory", Boolean<&P::isUsingInventory_>},
        {"DaysBillsAreDue", Integer<&P::daysBillsAreDue_>},
        {"IsAutomaticallyUsingDiscounts", Boolean<&P::isAutomaticallyUsingDiscounts_>},
        {"DefaultDiscountAccountRef", Reference<&P::defaultDiscountAccount_>},
        {"AgingReportBasis", Code<qoEnumAgingReportBasis, &P::agingReportBasis_, qoeAgingReportBasis>},
        {"SummaryReportBasis", Code<qoEnumSummaryReportBasis, &P::summaryReportBasis_, qoeSummaryReportBasis>},
        {"DefaultShipMethodRef", Reference<&P::defaultShipMethod_>},
        {"DefaultFOB", DefaultFOB},
        {"DefaultMarkup", Money<&P::defaultMarkup_>},
        {"IsTrackingReimbursedExpensesAsIncome", Boolean<&P::isTrackingReimbursedExpensesAsIncome_>},
        {"IsAutoApplyingPayments", Boolean<&P::isAutoApplyingPayments_>},
        {"DefaultItemSalesTaxRef", Reference<&P::defaultItemSalesTax_>},
        {"PaySalesTax", Code<qoEnumPaySalesTax, &P::paySalesTax_, qoePaySalesTax>},
        {"DefaultTaxableSalesTaxCodeRef", Reference<&P::defaultTaxableSalesTaxCode_>},
        {"DefaultNonTaxableSalesTaxCodeRef", Reference<&P::defaultNonTaxableSalesTaxCode_>},
        {"FirstDayOfWeek", Code<qoEnumDayOfWeek, &P::firstDayOfWeek_, qoeDayOfWeek>},
    };
    // Linear scan in table order over the 32 rows, comparing names exactly, so case matters.
    for (const Field& f : kFields)
      if (f.element == element) return &f;
    return nullptr;
  }
};

namespace {

// Only these eight names are read as sections; any other child of the record is reported as an
// unknown field.
constexpr std::string_view kSections[] = {
    "AccountingPreferences",         "FinanceChargePreferences",   "JobsAndEstimatesPreferences",
    "PurchasesAndVendorsPreferences", "ReportsPreferences",        "SalesAndCustomersPreferences",
    "SalesTaxPreferences",           "TimeTrackingPreferences",
};

// Exact comparison, so a section name written in another case counts as unknown.
bool IsSection(std::string_view name) {
  for (std::string_view s : kSections)
    if (s == name) return true;
  return false;
}

// Two blanks after the colon, as the package's users have always seen it.
void ReportUnknownField(std::string_view name) { MsgBox("Preferences: Unknown Field:  " + std::string(name)); }

}  // namespace

// Each reference is bound to the list it names: accounts for two, then ship methods, items, and
// sales tax codes for the last two. The getters and the Reference setters rely on none of them
// being null.
Preferences::Preferences()
    : financeChargeAccount_(std::make_shared<qcListObjectRef>(qoListAccounts)),
      defaultDiscountAccount_(std::make_shared<qcListObjectRef>(qoListAccounts)),
      defaultShipMethod_(std::make_shared<qcListObjectRef>(qoListShipMethods)),
      defaultItemSalesTax_(std::make_shared<qcListObjectRef>(qoListItems)),
      defaultTaxableSalesTaxCode_(std::make_shared<qcListObjectRef>(qoListSalesTaxCodes)),
      defaultNonTaxableSalesTaxCode_(std::make_shared<qcListObjectRef>(qoListSalesTaxCodes)) {}

Preferences::~Preferences() = default;

// Each name getter forwards to the reference's FullName, so it reflects whatever the last read
// stored in that reference.
std::string Preferences::FinanceChargeAccount() const { return financeChargeAccount_->FullName(); }
std::string Preferences::DefaultDiscountAccount() const { return defaultDiscountAccount_->FullName(); }
std::string Preferences::DefaultShipMethod() const { return defaultShipMethod_->FullName(); }
std::string Preferences::DefaultItemSalesTax() const { return defaultItemSalesTax_->FullName(); }
std::string Preferences::DefaultTaxableSalesTaxCode() const { return defaultTaxableSalesTaxCode_->FullName(); }
std::string Preferences::DefaultNonTaxableSalesTaxCode() const {
  return defaultNonTaxableSalesTaxCode_->FullName();
}

// Reads the thread's state, so each thread sees only the company that its own connection loaded.
Ref<Preferences> KnownPreferences() {
  const Ref<Company>& company = TS().gCompany;
  // No company, for example after the company query reported an error or after the session was
  // released.
  if (!company) return nullptr;
  Ref<Preferences> prefs = company->Preferences();
  // The company's Preferences object is dereferenced unchecked, and it is returned only after a
  // read has finished with Known true.
  return prefs->Known() ? prefs : nullptr;
}

// Returns an empty Variant; the result carries nothing, and errors leave by exception.
Variant Preferences::FromDom(const XmlNode& obj) {
  if (!obj) RaiseRuntimeError(rtObjectNotSet);
  // Known once the whole record is read: a text a conversion refuses stops the read half way,
  // and the values before it are not the company's preferences, only some of them.
  known_ = false;
  // Children are taken in document order, so a scalar preference that appears twice keeps the
  // later value.
  for (const XmlNode& child : obj.ChildNodes()) {
    std::string_view name = child.BaseName();
    // A child that is not one of the eight sections only raises a message box, and the read goes
    // on with the next child.
    if (IsSection(name))
      ParseSection(child);
    else
      ReportUnknownField(name);
  }
  // Reached only when no conversion threw; an exception above leaves known_ false while the values
  // read before it stay in the members.
  known_ = true;
  return Variant();
}

// Every leaf of every section goes through the same table, so a preference is accepted in any
// section, not only its usual one.
void Preferences::ParseSection(const XmlNode& section) {
  for (const XmlNode& leaf : section.ChildNodes()) {
    std::string_view name = leaf.BaseName();
    // Unknown leaf names are shown and skipped, just like unknown sections.
    if (const PreferenceFields::Field* field = PreferenceFields::Find(name))
      field->apply(*this, leaf);
    else
      ReportUnknownField(name);
  }
}

// --- Type information -----------------------------------------------------------------------

namespace {

using Args = std::vector<Variant>;

// Builds a get member from a getter pointer given as a non-type template argument, so each
// property gets its own lambda with no captured state.
template <auto Getter>
MemberInfo Getter_(const char* name) {
  return GetMember(name, [](AutomationObject& o, Args&) -> Variant {
    auto value = (As<Preferences>(o).*Getter)();
    // Enum getters go out as their 32-bit integer code, e.g. FirstDayOfWeek as the int32 value of
    // its qoEnumDayOfWeek; every other type goes through a Variant constructor.
    if constexpr (std::is_enum_v<decltype(value)>)
      return static_cast<int32_t>(value);
    else
      return Variant(value);
  });
}

// All getters except UserData, which has both a get and a put under one name; no member lets a
// client change a preference.
std::vector<MemberInfo> PreferencesMembers() {
  using P = Preferences;
  return {
      Getter_<&P::ObjectState>("ObjectState"),
      GetMember("UserData", [](AutomationObject& o, Args&) -> Variant { return As<P>(o).UserData(); }),
      MemberInfo{"UserData", InvokeKind::Put, {ByVal("value")},
                 [](AutomationObject& o, Args& a) -> Variant {
                   // The put half of UserData; any Variant is stored as given.
                   As<P>(o).UserData(a[0]);
                   return Variant();
                 }},
      Getter_<&P::IsUsingAccountNumbers>("IsUsingAccountNumbers"),
      Getter_<&P::IsRequiringAccounts>("IsRequiringAccounts"),
      Getter_<&P::IsUsingClassTracking>("IsUsingClassTracking"),
      Getter_<&P::IsUsingAuditTrail>("IsUsingAuditTrail"),
      Getter_<&P::IsAssigningJournalNumbers>("IsAssigningJournalNumbers"),
      Getter_<&P::ClosingDate>("ClosingDate"),
      Getter_<&P::AnnualInterestRate>("AnnualInterestRate"),
      Getter_<&P::MinimumFinanceCharge>("MinimumFinanceCharge"),
      Getter_<&P::GracePeriod>("GracePeriod"),
      Getter_<&P::FinanceChargeAccount>("FinanceChargeAccount"),
      Getter_<&P::IsAssessingForOverdueCharges>("IsAssessingForOverdueCharges"),
      Getter_<&P::CalculateChargesFrom>("CalculateChargesFrom"),
      Getter_<&P::IsMarkedToBePrinted>("IsMarkedToBePrinted"),
      Getter_<&P::IsUsingEstimates>("IsUsingEstimates"),
      Getter_<&P::IsUsingProgressInvoicing>("IsUsingProgressInvoicing"),
      Getter_<&P::IsPrintingItemsWithZeroAmounts>("IsPrintingItemsWithZeroAmounts"),
      Getter_<&P::IsUsingInventory>("IsUsingInventory"),
      Getter_<&P::DaysBillsAreDue>("DaysBillsAreDue"),
      Getter_<&P::IsAutomaticallyUsingDiscounts>("IsAutomaticallyUsingDiscounts"),
      Getter_<&P::DefaultDiscountAccount>("DefaultDiscountAccount"),
      Getter_<&P::AgingReportBasis>("AgingReportBasis"),
      Getter_<&P::SummaryReportBasis>("SummaryReportBasis"),
      Getter_<&P::DefaultShipMethod>("DefaultShipMethod"),
      Getter_<&P::DefaultFOB>("DefaultFOB"),
      Getter_<&P::DefaultMarkup>("DefaultMarkup"),
      Getter_<&P::IsTrackingReimbursedExpensesAsIncome>("IsTrackingReimbursedExpensesAsIncome"),
      Getter_<&P::IsAutoApplyingPayments>("IsAutoApplyingPayments"),
      Getter_<&P::DefaultItemSalesTax>("DefaultItemSalesTax"),
      Getter_<&P::PaySalesTax>("PaySalesTax"),
      Getter_<&P::DefaultTaxableSalesTaxCode>("DefaultTaxableSalesTaxCode"),
      Getter_<&P::DefaultNonTaxableSalesTaxCode>("DefaultNonTaxableSalesTaxCode"),
      Getter_<&P::FirstDayOfWeek>("FirstDayOfWeek"),
      Getter_<&P::Known>("Known"),
  };
}

}  // namespace

// Built once, on the first call, from the member list above and passed through Finish; unlike
// QBConnection, Preferences gets no factory function.
const ClassInfo& Preferences::TypeInfo() {
  static const ClassInfo info =
      Finish(ClassInfo{"Preferences", kPreferencesClsid, kPreferencesIid, "", false, PreferencesMembers(), nullptr});
  return info;
}

const ClassInfo& Preferences::GetClassInfo() const { return TypeInfo(); }

namespace {
// The registrar is constructed during static initialization and calls TypeInfo then, so the class
// info exists from load time.
const LibraryClassRegistrar registrar(&Preferences::TypeInfo());
}  // namespace

}  // namespace brindlet

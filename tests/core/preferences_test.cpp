/*
 * Checks how Preferences fills itself from a PreferencesRet element. One table of getters, each
 * with a before and an after value, is read on a new object and again after FromDom has taken a
 * document that holds every section. Further tests give FromDom partial documents. They show that
 * a leaf is matched wherever it sits and the last duplicate wins, that unknown names are shown in
 * a message box and skipped along with their content, and that a refused conversion raises while
 * keeping the leaves read before it. Each test runs inside OnFreshThread. The last test reaches
 * the object by name through its registered type information.
 */
#include "brindlet/core/preferences.h"

#include <gtest/gtest.h>

#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

using testing::ErrorOf;
using testing::MessageBoxRecorder;
using testing::OnFreshThread;

// A PreferencesRet element made of `sections`.
Ref<XmlDocument> PreferencesRet(const std::string& sections) {
  // Wraps the sections in a root element and parses them. Callers pass DocumentElement() of the
  // result to FromDom, so FromDom walks the sections as children of that element.
  auto doc = std::make_shared<XmlDocument>();
  doc->LoadXml("<PreferencesRet>" + sections + "</PreferencesRet>");
  return doc;
}

// Holds a leaf for each preference in Expectations, spread over eight sections. Each value differs
// from a new object's default, so each after value proves its leaf was read. The FOB text carries
// an escaped ampersand, which comes back as a plain one.
const char* const kAllSections =
    "<AccountingPreferences><IsUsingAccountNumbers>true</IsUsingAccountNumbers>"
    "<IsRequiringAccounts>true</IsRequiringAccounts><IsUsingClassTracking>true</IsUsingClassTracking>"
    "<IsUsingAuditTrail>true</IsUsingAuditTrail><IsAssigningJournalEntryNumbers>true</IsAssigningJournalEntryNumbers>"
    "<ClosingDate>2002-09-30</ClosingDate></AccountingPreferences>"
    "<FinanceChargePreferences><AnnualInterestRate>18.50%</AnnualInterestRate><MinFinanceCharge>5.25</MinFinanceCharge>"
    "<GracePeriod>15</GracePeriod><FinanceChargeAccountRef><ListID>80000024-1</ListID>"
    "<FullName>Finance Charge Income</FullName></FinanceChargeAccountRef>"
    "<IsAssessingForOverdueCharges>true</IsAssessingForOverdueCharges>"
    "<CalculateChargesFrom>InvoiceOrBilledDate</CalculateChargesFrom>"
    "<IsMarkedToBePrinted>true</IsMarkedToBePrinted></FinanceChargePreferences>"
    "<JobsAndEstimatesPreferences><IsUsingEstimates>true</IsUsingEstimates>"
    "<IsUsingProgressInvoicing>true</IsUsingProgressInvoicing>"
    "<IsPrintingItemsWithZeroAmounts>true</IsPrintingItemsWithZeroAmounts></JobsAndEstimatesPreferences>"
    "<PurchasesAndVendorsPreferences><IsUsingInventory>true</IsUsingInventory><DaysBillsAreDue>10</DaysBillsAreDue>"
    "<IsAutomaticallyUsingDiscounts>true</IsAutomaticallyUsingDiscounts><DefaultDiscountAccountRef>"
    "<FullName>Purchase Discounts</FullName></DefaultDiscountAccountRef></PurchasesAndVendorsPreferences>"
    "<ReportsPreferences><AgingReportBasis>AgeFromTransactionDate</AgingReportBasis>"
    "<SummaryReportBasis>Cash</SummaryReportBasis></ReportsPreferences>"
    "<SalesAndCustomersPreferences><DefaultShipMethodRef><FullName>UPS</FullName></DefaultShipMethodRef>"
    "<DefaultFOB>Middlefield &amp; Co</DefaultFOB><DefaultMarkup>12.5%</DefaultMarkup>"
    "<IsTrackingReimbursedExpensesAsIncome>true</IsTrackingReimbursedExpensesAsIncome>"
    "<IsAutoApplyingPayments>true</IsAutoApplyingPayments></SalesAndCustomersPreferences>"
    "<SalesTaxPreferences><DefaultItemSalesTaxRef><FullName>Ohio Sales Tax</FullName></DefaultItemSalesTaxRef>"
    "<PaySalesTax>Quarterly</PaySalesTax><DefaultTaxableSalesTaxCodeRef><FullName>Tax</FullName>"
    "</DefaultTaxableSalesTaxCodeRef><DefaultNonTaxableSalesTaxCodeRef><FullName>Non</FullName>"
    "</DefaultNonTaxableSalesTaxCodeRef></SalesTaxPreferences>"
    "<TimeTrackingPreferences><FirstDayOfWeek>Sunday</FirstDayOfWeek></TimeTrackingPreferences>";

using Getter = std::function<Variant(const Preferences&)>;

// Every preference: its name, its value before any response, and after kAllSections.
struct Expectation {
  const char* name;
  // Wraps each getter's result in a Variant, so flags, texts, amounts, dates and enumerations all
  // compare through one EXPECT_EQ.
  Getter get;
  Variant before;
  Variant after;
};

// Builds the table afresh on each call. The getters hold only member pointers, so the same table
// serves the before check and the after check on one object.
std::vector<Expectation> Expectations() {
  using P = Preferences;
  auto flag = [](bool (P::*g)() const) { return [g](const P& p) { return Variant((p.*g)()); }; };
  auto text = [](std::string (P::*g)() const) { return [g](const P& p) { return Variant((p.*g)()); }; };
  auto money = [](Currency (P::*g)() const) { return [g](const P& p) { return Variant((p.*g)().ToDouble()); }; };
  // These are a new object's defaults: false flags, empty texts and zero amounts. Dates compare by
  // Serial, so an unset closing date is expected as 0.0.
  const Variant no(false), yes(true), none(""), zero(0.0);
  // Enumerated leaves compare as int32 numbers. InvoiceOrBilledDate, AgeFromTransactionDate, Cash
  // and Quarterly each read as 2, and Sunday reads as 7. A new object holds 0 for each.
  return {
      {"IsUsingAccountNumbers", flag(&P::IsUsingAccountNumbers), no, yes},
      {"IsRequiringAccounts", flag(&P::IsRequiringAccounts), no, yes},
      {"IsUsingClassTracking", flag(&P::IsUsingClassTracking), no, yes},
      {"IsUsingAuditTrail", flag(&P::IsUsingAuditTrail), no, yes},
      {"IsAssigningJournalNumbers", flag(&P::IsAssigningJournalNumbers), no, yes},
      {"ClosingDate", [](const P& p) { return Variant(p.ClosingDate().Serial()); }, zero,
       Variant(Date::FromYmd(2002, 9, 30).Serial())},
      {"AnnualInterestRate", money(&P::AnnualInterestRate), zero, Variant(18.5)},
      {"MinimumFinanceCharge", money(&P::MinimumFinanceCharge), zero, Variant(5.25)},
      {"GracePeriod", [](const P& p) { return Variant(p.GracePeriod()); }, Variant(int16_t{0}), Variant(int16_t{15})},
      {"FinanceChargeAccount", text(&P::FinanceChargeAccount), none, Variant("Finance Charge Income")},
      {"IsAssessingForOverdueCharges", flag(&P::IsAssessingForOverdueCharges), no, yes},
      {"CalculateChargesFrom", [](const P& p) { return Variant(int32_t{p.CalculateChargesFrom()}); },
       Variant(int32_t{0}), Variant(int32_t{2})},
      {"IsMarkedToBePrinted", flag(&P::IsMarkedToBePrinted), no, yes},
      {"IsUsingEstimates", flag(&P::IsUsingEstimates), no, yes},
      {"IsUsingProgressInvoicing", flag(&P::IsUsingProgressInvoicing), no, yes},
      {"IsPrintingItemsWithZeroAmounts", flag(&P::IsPrintingItemsWithZeroAmounts), no, yes},
      {"IsUsingInventory", flag(&P::IsUsingInventory), no, yes},
      {"DaysBillsAreDue", [](const P& p) { return Variant(p.DaysBillsAreDue()); }, Variant(int16_t{0}),
       Variant(int16_t{10})},
      {"IsAutomaticallyUsingDiscounts", flag(&P::IsAutomaticallyUsingDiscounts), no, yes},
      {"DefaultDiscountAccount", text(&P::DefaultDiscountAccount), none, Variant("Purchase Discounts")},
      {"AgingReportBasis", [](const P& p) { return Variant(int32_t{p.AgingReportBasis()}); }, Variant(int32_t{0}),
       Variant(int32_t{2})},
      {"SummaryReportBasis", [](const P& p) { return Variant(int32_t{p.SummaryReportBasis()}); },
       Variant(int32_t{0}), Variant(int32_t{2})},
      {"DefaultShipMethod", text(&P::DefaultShipMethod), none, Variant("UPS")},
      {"DefaultFOB", [](const P& p) { return Variant(p.DefaultFOB()); }, none, Variant("Middlefield & Co")},
      {"DefaultMarkup", money(&P::DefaultMarkup), zero, Variant(12.5)},
      {"IsTrackingReimbursedExpensesAsIncome", flag(&P::IsTrackingReimbursedExpensesAsIncome), no, yes},
      {"IsAutoApplyingPayments", flag(&P::IsAutoApplyingPayments), no, yes},
      {"DefaultItemSalesTax", text(&P::DefaultItemSalesTax), none, Variant("Ohio Sales Tax")},
      {"PaySalesTax", [](const P& p) { return Variant(int32_t{p.PaySalesTax()}); }, Variant(int32_t{0}),
       Variant(int32_t{2})},
      {"DefaultTaxableSalesTaxCode", text(&P::DefaultTaxableSalesTaxCode), none, Variant("Tax")},
      {"DefaultNonTaxableSalesTaxCode", text(&P::DefaultNonTaxableSalesTaxCode), none, Variant("Non")},
      {"FirstDayOfWeek", [](const P& p) { return Variant(int32_t{p.FirstDayOfWeek()}); }, Variant(int32_t{0}),
       Variant(int32_t{7})},
  };
}

TEST(PreferencesTest, EveryPreferenceBeforeAndAfterAResponse) {
  OnFreshThread([] {
    auto p = std::make_shared<Preferences>();
    for (const Expectation& e : Expectations()) EXPECT_EQ(e.get(*p), e.before) << e.name;
    EXPECT_EQ(p->ObjectState(), qoObjectStateNew);
    EXPECT_FALSE(p->Known());  // those values stand for nothing the package said

    // The recorder catches message boxes, so the check further down proves that a response with
    // only known names shows none.
    MessageBoxRecorder boxes;
    // FromDom returns an empty result when it got through the whole element without raising.
    EXPECT_TRUE(p->FromDom(PreferencesRet(kAllSections)->DocumentElement()).IsEmpty());
    for (const Expectation& e : Expectations()) EXPECT_EQ(e.get(*p), e.after) << e.name;
    // Known turns true after a complete read. The refused-conversion test below shows that a read
    // stopped part way leaves it false.
    EXPECT_TRUE(p->Known());
    EXPECT_TRUE(boxes.texts.empty());
    // Reading a response leaves ObjectState at New, as it was before FromDom.
    EXPECT_EQ(p->ObjectState(), qoObjectStateNew);
    // The references keep the identifier too, and their list kinds.
    EXPECT_EQ(p->FinanceChargeAccountRef()->ListID(), "80000024-1");
    // Each reference keeps the list kind it points into. The default item sales tax reference
    // points into Items, while the two tax code references point into sales tax codes.
    EXPECT_EQ(p->FinanceChargeAccountRef()->List(), qoListAccounts);
    EXPECT_EQ(p->DefaultShipMethodRef()->List(), qoListShipMethods);
    EXPECT_EQ(p->DefaultItemSalesTaxRef()->List(), qoListItems);
    EXPECT_EQ(p->DefaultNonTaxableSalesTaxCodeRef()->List(), qoListSalesTaxCodes);
  });
}

// GracePeriod and IsUsingInventory are read inside ReportsPreferences and TimeTrackingPreferences,
// which are not the sections kAllSections puts them in. FromDom matches leaves by name and ignores
// which known section holds them.
TEST(PreferencesTest, LeavesAreTakenInAnySectionAndTheLastOneWins) {
  OnFreshThread([] {
    auto p = std::make_shared<Preferences>();
    // The text None for ClosingDate reads as a zero date instead of raising a conversion error.
    p->FromDom(PreferencesRet("<ReportsPreferences><IsUsingInventory>true</IsUsingInventory>"
                              "<ClosingDate>None</ClosingDate><GracePeriod>3</GracePeriod></ReportsPreferences>"
                              "<TimeTrackingPreferences><GracePeriod>4</GracePeriod></TimeTrackingPreferences>")
                   ->DocumentElement());
    EXPECT_TRUE(p->IsUsingInventory());
    EXPECT_TRUE(p->ClosingDate().IsZero());
    // GracePeriod comes twice, first 3 and then 4. The later leaf overwrites the earlier one.
    EXPECT_EQ(p->GracePeriod(), 4);
  });
}

// An unknown name raises no error here. FromDom shows one message box for it and goes on with the
// next sibling.
TEST(PreferencesTest, UnknownNamesAreShownAndSkipped) {
  OnFreshThread([] {
    auto p = std::make_shared<Preferences>();
    MessageBoxRecorder boxes;
    p->FromDom(PreferencesRet("<AccountingPreferences><IsUsingAccountNumbers>true</IsUsingAccountNumbers>"
                              "<IsUsingMultiCurrency>true</IsUsingMultiCurrency>"
                              "<IsUsingClassTracking>true</IsUsingClassTracking></AccountingPreferences>"
                              "<MultiCurrencyPreferences><IsUsingInventory>true</IsUsingInventory>"
                              "</MultiCurrencyPreferences>"
                              "<TimeTrackingPreferences><FirstDayOfWeek>Monday</FirstDayOfWeek>"
                              "</TimeTrackingPreferences>")
                   ->DocumentElement());
    // The two spaces after the colon are part of the text. The unknown section is reported once,
    // by its own name, and its children are never visited.
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Preferences: Unknown Field:  IsUsingMultiCurrency",
                                                     "Preferences: Unknown Field:  MultiCurrencyPreferences"}));
    EXPECT_TRUE(p->IsUsingClassTracking());
    EXPECT_FALSE(p->IsUsingInventory());  // inside the unknown section: not read
    // FirstDayOfWeek is read after both unknown names, so reading went on past them. Monday maps
    // to qoMonday.
    EXPECT_EQ(p->FirstDayOfWeek(), qoMonday);
  });
}

// Each bad leaf sits between two good ones. The leaf before it is kept, the conversion error
// leaves FromDom, and the leaf after it is never reached.
TEST(PreferencesTest, TextsTheConversionsRefuseRaiseAndKeepWhatWasRead) {
  struct Case {
    const char* leaf;
    int32_t number;
  } cases[] = {
      {"<IsUsingInventory>maybe</IsUsingInventory>", rtTypeMismatch},
      {"<GracePeriod>40000</GracePeriod>", rtOverflow},
      {"<ClosingDate>soon</ClosingDate>", rtTypeMismatch},
      {"<AnnualInterestRate>%</AnnualInterestRate>", rtTypeMismatch},
      {"<PaySalesTax>Weekly</PaySalesTax>", rtInvalidCall},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.leaf);
    OnFreshThread([&] {
      auto p = std::make_shared<Preferences>();
      // ErrorOf captures what FromDom raises, so the assertions can inspect the error and the
      // object afterwards.
      auto error = ErrorOf([&] {
        p->FromDom(PreferencesRet("<AccountingPreferences><IsUsingAuditTrail>true</IsUsingAuditTrail>" +
                                  std::string(k.leaf) + "<IsUsingClassTracking>true</IsUsingClassTracking>"
                                  "</AccountingPreferences>")
                       ->DocumentElement());
      });
      ASSERT_TRUE(error);
      // A bad flag, date or percentage gives a type mismatch. 40000 gives an overflow rather than
      // a mismatch, since it is a number but too large for GracePeriod's int16. An unknown
      // PaySalesTax word gives an invalid call.
      EXPECT_EQ(error->Number(), k.number);
      EXPECT_TRUE(p->IsUsingAuditTrail());
      EXPECT_FALSE(p->IsUsingClassTracking());
      // IsUsingAuditTrail came before the bad leaf and IsUsingClassTracking after it, so the first
      // reads true and the second still false.
      EXPECT_FALSE(p->Known()) << "what was read is not the whole of the company's preferences";
    });
  }
}

// Checks the registration that late-bound callers go through. The class is found by its program
// name and carries its class and interface identifiers, but it is not creatable.
TEST(PreferencesTest, LateBoundCallersReadAndKeepTheirUserData) {
  const ClassInfo& info = Preferences::TypeInfo();
  EXPECT_EQ(info.clsid, kPreferencesClsid);
  EXPECT_EQ(info.iid, kPreferencesIid);
  EXPECT_FALSE(info.creatable);
  EXPECT_EQ(ClassRegistry::Instance().FindLibraryClass("Brindlet.Preferences"), &info);
  OnFreshThread([] {
    auto p = std::make_shared<Preferences>();
    p->FromDom(PreferencesRet(kAllSections)->DocumentElement());
    // Invoke reaches the getters by name. Enumerations come back as their numbers, texts as
    // strings and AnnualInterestRate as Currency equal to the 18.5 read from the percentage.
    EXPECT_EQ(Invoke(*p, "ObjectState", InvokeKind::Get).ToInt32(), qoObjectStateNew);
    EXPECT_EQ(Invoke(*p, "FirstDayOfWeek", InvokeKind::Get).ToInt32(), 7);
    EXPECT_EQ(Invoke(*p, "DefaultShipMethod", InvokeKind::Get).ToString(), "UPS");
    EXPECT_EQ(Invoke(*p, "AnnualInterestRate", InvokeKind::Get).ToCurrency(), Currency::FromDouble(18.5));
    // UserData put by name is seen both by the direct getter and by a later Invoke get on the same
    // object.
    Invoke(*p, "UserData", InvokeKind::Put, {"note"});
    EXPECT_EQ(p->UserData().ToString(), "note");
    EXPECT_EQ(Invoke(*p, "UserData", InvokeKind::Get).ToString(), "note");
  });
}

}  // namespace
}  // namespace brindlet

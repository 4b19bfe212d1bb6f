#pragma once
// The item line tests run against a small company of their own, whose prices make the
// totals easy to follow: a taxable and an exempt sales tax code, a customer, an expense
// account, and items of every kind.

#include <functional>
#include <memory>
#include <string>

#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/transactions/lines/item_line.h"
#include "tests/core/session_test_support.h"
#include "tests/transactions/lines/lines_test_support.h"

namespace brindlet::testing {

// An item record; the flat kinds (subtotal, group, payment, taxes) carry no full name.
inline std::string ItemRecordText(const std::string& element, const std::string& id, const std::string& name,
                                  const std::string& body) {
  // Every record gets its ListID from id, an edit sequence of 1 and IsActive true, and the body
  // goes just before the closing tag; only the kinds not listed here repeat the name as FullName.
  const bool flat = element == "ItemSubtotalRet" || element == "ItemGroupRet" || element == "ItemPaymentRet" ||
                    element == "ItemSalesTaxRet" || element == "ItemSalesTaxGroupRet";
  return "<" + element + "><ListID>" + id + "</ListID><EditSequence>1</EditSequence><Name>" + name + "</Name>" +
         (flat ? "" : "<FullName>" + name + "</FullName>") + "<IsActive>true</IsActive>" + body + "</" + element + ">";
}

// Item bodies put this reference inside their records, and the codes it names must be "Tax" or
// "Non" to resolve in this company.
inline std::string TaxCodeRef(const std::string& code) {
  return "<SalesTaxCodeRef><FullName>" + code + "</FullName></SalesTaxCodeRef>";
}

// Worked prices: Kit is Install 2 × 30 + Widget 1 × 15 = 75, and only Widget's 15 carries the
// taxable code. Bundle is Widget 2 × 15 = 30, a subtotal of those 30, and Install 30, so 60 in all
// and 30 taxable. Combined Tax charges State 8 + City 2.5 = 10.5 percent. Gloves has no tax code,
// and Broken Kit names "Gone", which has no record here.
inline const std::string kItemLineCompany = CompanyFile(
    "<CompanyName>Lines Co</CompanyName>",
    "<SalesTaxCodeRet><ListID>T1</ListID><Name>Tax</Name><IsActive>true</IsActive><IsTaxable>true</IsTaxable>"
    "</SalesTaxCodeRet>"
    "<SalesTaxCodeRet><ListID>T2</ListID><Name>Non</Name><IsActive>true</IsActive><IsTaxable>false</IsTaxable>"
    "</SalesTaxCodeRet>"
    "<CustomerRet><ListID>C1</ListID><Name>Acme</Name><FullName>Acme</FullName><IsActive>true</IsActive>"
    "</CustomerRet>"
    "<AccountRet><ListID>A1</ListID><Name>Supplies</Name><FullName>Supplies</FullName><IsActive>true</IsActive>"
    "<AccountType>Expense</AccountType></AccountRet>"
    "<AccountRet><ListID>A2</ListID><Name>Sales</Name><FullName>Sales</FullName><IsActive>true</IsActive>"
    "<AccountType>Income</AccountType></AccountRet>" +
        // A service sold at one price; a service bought and sold; a percentage charge.
        ItemRecordText("ItemServiceRet", "I1", "Consulting",
                       TaxCodeRef("Tax") + "<SalesOrPurchase><Desc>Consulting hour</Desc><Price>50.00</Price>"
                                           "<AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>") +
        ItemRecordText("ItemServiceRet", "I2", "Install",
                       TaxCodeRef("Non") +
                           "<SalesAndPurchase><SalesDesc>Installation</SalesDesc><SalesPrice>30.00</SalesPrice>"
                           "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>"
                           "<PurchaseDesc>Installer</PurchaseDesc><PurchaseCost>20.00</PurchaseCost>"
                           "<ExpenseAccountRef><FullName>Supplies</FullName></ExpenseAccountRef>"
                           "</SalesAndPurchase>") +
        ItemRecordText("ItemOtherChargeRet", "I3", "Handling",
                       TaxCodeRef("Non") + "<SalesOrPurchase><Desc>Handling</Desc><PricePercent>10.00</PricePercent>"
                                           "<AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>") +
        // Sold without separate purchase data, booked to an expense account.
        ItemRecordText("ItemNonInventoryRet", "I4", "Gloves",
                       "<SalesOrPurchase><Desc>Work gloves</Desc><Price>4.00</Price>"
                       "<AccountRef><FullName>Supplies</FullName></AccountRef></SalesOrPurchase>") +
        ItemRecordText("ItemInventoryRet", "I5", "Widget",
                       TaxCodeRef("Tax") +
                           "<SalesDesc>Widget</SalesDesc><SalesPrice>15.00</SalesPrice>"
                           "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>"
                           "<PurchaseDesc>Widget stock</PurchaseDesc><PurchaseCost>9.00</PurchaseCost>"
                           "<COGSAccountRef><FullName>Supplies</FullName></COGSAccountRef>"
                           "<AssetAccountRef><FullName>Sales</FullName></AssetAccountRef>") +
        ItemRecordText("ItemSubtotalRet", "I6", "Subtotal", "<ItemDesc>Subtotal</ItemDesc>") +
        ItemRecordText("ItemGroupRet", "I7", "Kit",
                       "<ItemDesc>Install kit</ItemDesc><IsPrintItemsInGroup>true</IsPrintItemsInGroup>"
                       "<ItemGroupLine><ItemRef><FullName>Install</FullName></ItemRef><Quantity>2</Quantity>"
                       "</ItemGroupLine><ItemGroupLine><ItemRef><FullName>Widget</FullName></ItemRef>"
                       "<Quantity>1</Quantity></ItemGroupLine>") +
        ItemRecordText("ItemGroupRet", "I15", "Bundle",
                       "<ItemDesc>Two widgets, their subtotal, an installation</ItemDesc>"
                       "<ItemGroupLine><ItemRef><FullName>Widget</FullName></ItemRef><Quantity>2</Quantity>"
                       "</ItemGroupLine><ItemGroupLine><ItemRef><FullName>Subtotal</FullName></ItemRef>"
                       "<Quantity>1</Quantity></ItemGroupLine><ItemGroupLine><ItemRef><FullName>Install</FullName>"
                       "</ItemRef><Quantity>1</Quantity></ItemGroupLine>") +
        ItemRecordText("ItemGroupRet", "I8", "Broken Kit",
                       "<ItemDesc>Names a missing item</ItemDesc><ItemGroupLine><ItemRef><FullName>Install"
                       "</FullName></ItemRef><Quantity>1</Quantity></ItemGroupLine><ItemGroupLine><ItemRef>"
                       "<FullName>Gone</FullName></ItemRef><Quantity>1</Quantity></ItemGroupLine>") +
        ItemRecordText("ItemDiscountRet", "I9", "Ten Off",
                       "<ItemDesc>Ten percent off</ItemDesc>" + TaxCodeRef("Tax") +
                           "<DiscountRatePercent>10.00</DiscountRatePercent>"
                           "<AccountRef><FullName>Sales</FullName></AccountRef>") +
        ItemRecordText("ItemDiscountRet", "I10", "Fifteen Off",
                       "<ItemDesc>Fifteen off</ItemDesc>" + TaxCodeRef("Non") +
                           "<DiscountRate>15.00</DiscountRate><AccountRef><FullName>Sales</FullName></AccountRef>") +
        ItemRecordText("ItemPaymentRet", "I11", "Deposit", "<ItemDesc>Deposit received</ItemDesc>") +
        ItemRecordText("ItemSalesTaxRet", "I12", "State Tax", "<ItemDesc>State</ItemDesc><TaxRate>8.00</TaxRate>") +
        ItemRecordText("ItemSalesTaxRet", "I13", "City Tax", "<ItemDesc>City</ItemDesc><TaxRate>2.50</TaxRate>") +
        ItemRecordText("ItemSalesTaxGroupRet", "I14", "Combined Tax",
                       "<ItemDesc>State and city</ItemDesc><ItemSalesTaxRef><FullName>State Tax</FullName>"
                       "</ItemSalesTaxRef><ItemSalesTaxRef><FullName>City Tax</FullName></ItemSalesTaxRef>"));

// A fresh connected thread per test, on the company above.
class ItemLinesTest : public SimulatorTest {
 protected:
  // The base SetUp runs first. The temporary file is held in a member, so it lives as long as the
  // fixture and the registered path stays valid while the test connects.
  void SetUp() override {
    SimulatorTest::SetUp();
    company_ = std::make_unique<TempFile>("item_lines_company.xml", kItemLineCompany);
    Package().SetOpenCompanyFile(company_->Path());
  }
  // The connection is made on the new thread before the body runs. A failed Connect (nonzero) ends
  // that thread's lambda through ASSERT_EQ, so the body is not run. The shared connection stays
  // referenced until the lambda returns.
  void InSession(const std::function<void()>& body) {
    OnFreshThread([&] {
      auto connection = std::make_shared<QBConnection>();
      ASSERT_EQ(connection->Connect("", "Item lines", qbOpenModeDontCare), 0);
      ShowingMembersErrors(body);
    });
  }

 private:
  std::unique_ptr<TempFile> company_;
};

// A list wired as its owner wires it, with the owner's customer sales tax code when given.
struct OwnedLines {
  // The list is handed to the owner before any code is set. An empty customerCode leaves the list
  // without a customer code and leaves code null.
  OwnedLines(qoEnumListObjectType type, const std::string& customerCode = "") {
    owner.Own(lines, type);
    if (!customerCode.empty()) {
      code = std::make_shared<qcListObjectRef>(qoListSalesTaxCodes);
      code->SetFullNameInternal(customerCode);
      RecordTestAccess::CustomerSalesTaxCode(lines, code);
    }
  }
  // Declared before lines, so the owner is constructed before the list and destroyed after it.
  OwnerStandIn owner;
  txnItemLines lines;
  // Keeps the customer code object that was handed to the list; it is null when no code was given.
  Ref<qcListObjectRef> code;
};

// The tests write amounts as doubles, for example Cur(12.5), and compare them as Currency.
inline Currency Cur(double value) { return Currency::FromDouble(value); }

}  // namespace brindlet::testing

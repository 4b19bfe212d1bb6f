// Every collection's Add, and every line list's, called as a user calls them: designated
// initializers naming a few arguments and leaving the rest out. Built with -Wall -Wextra
// -Werror against the installed package, so an argument struct whose member has no default
// (a missing-field-initializers warning at every such call) fails the build. Run against the
// stand-in package, it adds one record of every kind and one line of every line list, and
// sends nothing.
#include <iostream>

#include <brindlet/brindlet.h>
#include <simulator/simulator.h>

using namespace brindlet;

int main() {
  try {
    simulator::Install();
    auto globals = BrindletGlobals::Instance();
    globals->QBConnect("", "Every Add", qbOpenModeDontCare);
    const Date day = Date::FromYmd(2002, 3, 14);
    const Currency ten = Currency::FromDouble(10), five = Currency::FromDouble(5);

    // Lists.
    globals->Accounts()->Add({.AccountType = qbExpense, .Name = "Postage"});
    globals->Customers()->Add({.Name = "Carver, Jonah", .Phone = "555-0101"});
    globals->Vendors()->Add({.Name = "Paper Mill", .Terms = "Net 30"});
    globals->Employees()->Add({.Name = "Ada Stone", .FirstName = "Ada"});
    globals->OtherNames()->Add({.Name = "Petty cash"});
    globals->SalesTaxCodes()->Add({.Name = "Ex", .IsTaxable = false});
    globals->PaymentMethods()->Add({.Name = "Voucher"});
    globals->ShipMethods()->Add({.Name = "Barge"});
    globals->Classes()->Add({.Name = "North"});
    globals->CustomerTypes()->Add({.Name = "Trade"});
    globals->VendorTypes()->Add({.Name = "Printers"});
    globals->JobTypes()->Add({.Name = "Survey"});
    globals->CustomerMessages()->Add({.Name = "Thank you."});
    globals->SalesReps()->Add({.Initial = "AS", .EntityFullName = "Ada Stone"});
    globals->ToDoList()->Add({.Notes = "Call the mill", .ReminderDate = day});
    Ref<Terms> terms = globals->Terms();
    terms->AddStandard({.Name = "Net 45", .DueDays = 45});
    terms->AddDateDriven({.Name = "10th", .DayOfMonthDue = 10});

    // Items, every factory.
    Ref<Items> items = globals->Items();
    items->AddDiscount({.Name = "Loyalty", .Amount = five});
    auto kit = items->AddGroup({.Name = "Kit", .PrintItemsInGroup = true});
    kit->GroupLines()->Add(ten, "Ream");  // the group's lines and a payment's credits take plain arguments
    items->AddInventory({.Name = "Ream", .SalesPrice = ten});
    items->AddNonInventoryWithSalesOrPurchase({.Name = "Stamp", .Price = five});
    items->AddNonInventoryWithSalesAndPurchase({.Name = "Envelope", .SalesPrice = five});
    items->AddOtherChargeWithSalesOrPurchase({.Name = "Freight", .AmountIsPercent = false});
    items->AddOtherChargeWithSalesAndPurchase({.Name = "Handling", .PurchaseCost = five});
    items->AddServiceWithSalesOrPurchase({.Name = "Binding", .Amount = ten});
    items->AddServiceWithSalesAndPurchase({.Name = "Design", .SalesDescription = "Layout"});
    items->AddPayment({.Name = "Deposit", .PaymentMethod = "Voucher"});
    items->AddSalesTax({.Name = "City tax", .TaxRate = five});
    items->AddSalesTaxGroup({.Name = "All taxes"});
    items->AddSubTotal({.Name = "Sum", .Description = "Subtotal"});

    // Transactions, with a line of every line list.
    auto invoice = globals->Invoices()->Add({.Customer = "Carver, Jonah", .TxnDate = day});
    invoice->ItemLines()->Add({.Item = "Binding", .Quantity = ten});
    globals->Estimates()->Add({.Customer = "Carver, Jonah", .Memo = "Quote"});
    globals->SalesReceipts()->Add({.Customer = "Carver, Jonah", .PaymentMethod = "Voucher"});
    globals->CreditMemos()->Add({.Customer = "Carver, Jonah", .RefNumber = "CM-1"});
    auto payment = globals->ReceivePayments()->Add({.Customer = "Carver, Jonah", .Total = ten});
    auto applied = payment->AppliedToTxns()->Add({.TxnID = "1-1", .PaymentAmount = ten});
    applied->Credits()->AddCredit("1-2", five);
    auto bill = globals->Bills()->Add({.Vendor = "Paper Mill", .DueDate = day});
    bill->ExpenseLines()->Add({.Account = "Postage", .Amount = ten});
    bill->ItemLines()->Add({.Item = "Ream", .Description = "A4"});
    globals->VendorCredits()->Add({.Vendor = "Paper Mill", .Memo = "Returned"});
    globals->PurchaseOrders()->Add({.Vendor = "Paper Mill", .ExpectedDate = day});
    auto check = globals->Checks()->Add({.Account = "Checking", .PayeeEntity = "Paper Mill"});
    check->ExpenseLines()->Add({.Account = "Postage", .Amount = five, .Memo = "Stamps"});
    check->ItemLines()->Add({.Item = "Stamp", .Quantity = five});
    globals->CreditCardCharges()->Add({.Account = "Card", .PayeeEntity = "Paper Mill"});
    globals->CreditCardCredits()->Add({.Account = "Card", .Memo = "Refund"});
    auto entry = globals->JournalEntries()->Add({.TxnDate = day});
    entry->Lines()->Add({.Account = "Postage", .Amount = ten, .IsDebit = true});
    entry->Lines()->Add({.Account = "Checking", .Amount = ten, .IsDebit = false});
    globals->TimeTrackings()->Add({.DurationHours = 2, .Entity = "Luis Ortega"});  // a name the company holds

    std::cout << "one of every kind added; the check has " << check->ExpenseLines()->Count() << " expense line and "
              << check->ItemLines()->Count() << " item line\n";
  } catch (const AutomationError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

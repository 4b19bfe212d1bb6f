// Linked transactions and bill payment lines: read from the package's answers, written
// back only into saved images.
#include <gtest/gtest.h>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/platform/xml/xml_node.h"
#include "brindlet/transactions/lines/txn_linked_transaction.h"
#include "brindlet/transactions/lines/txn_payment_line.h"
#include "tests/transactions/lines/lines_test_support.h"

namespace brindlet {
namespace {

using testing::Element;
using testing::WrittenLines;

// Reads every child of that name of an owner's record element, as the owners do.
template <class List>
void LoadChildren(List& list, const std::string& ownerRecord, const std::string& name) {
  // Element parses the owner's record text, and its children are then filtered so that only the
  // named line elements reach the list.
  XmlNode record = Element(ownerRecord);
  // Non-element nodes and the owner's other children, such as its TxnID and RefNumber, are
  // skipped.
  for (const XmlNode& child : record.ChildNodes())
    if (child.NodeType() == XmlNodeType::Element && child.BaseName() == name) RecordTestAccess::AddFromDom(list, child);
}

// An invoice as the package answers a query that asked for its links.
constexpr const char* kInvoiceRet =
    "<InvoiceRet><TxnID>1F4-1071503372</TxnID><RefNumber>1046</RefNumber>"
    "<LinkedTxn><TxnID>21C-1071504431</TxnID><TxnType>ReceivePayment</TxnType><TxnDate>2026-03-02</TxnDate>"
    "<RefNumber>5521</RefNumber><Amount>-800.00</Amount></LinkedTxn>"
    "<LinkedTxn><TxnID>230-1071504990</TxnID><TxnType>Deposit</TxnType><TxnDate>2026-03-04</TxnDate>"
    "<RefNumber></RefNumber><Amount>-100.00</Amount></LinkedTxn>"
    "<LinkedTxn><TxnID>240-1071505000</TxnID><TxnType>Charge</TxnType><TxnDate>2026-03-05</TxnDate>"
    "<Amount>12.50</Amount></LinkedTxn>"
    "<LinkedTxn><TxnID>250-1071505100</TxnID><TxnType>DiscountTaken</TxnType><TxnDate>2026-03-06</TxnDate>"
    "<RefNumber>7</RefNumber><Amount>-5.00</Amount></LinkedTxn></InvoiceRet>";

// Four links are read in document order. The empty list writes nothing and is New, and reading
// turns it Clean. Each link takes the parent type set on the list, here Invoice.
TEST(LinkedTransactionTest, ReadsTheLinksOfAnInvoiceInDocumentOrder) {
  txnLinkedTransactions links;
  RecordTestAccess::ParentTxnType(links, qoObjectTypeInvoice);
  EXPECT_EQ(links.ObjectState(), qoObjectStateNew);
  EXPECT_EQ(WrittenLines(links, true), "");
  // LoadChildren passes each LinkedTxn child separately, so the list sees four reads that each
  // append one link.
  LoadChildren(links, kInvoiceRet, "LinkedTxn");
  ASSERT_EQ(links.Count(), 4);
  EXPECT_EQ(links.ObjectState(), qoObjectStateClean);
  struct Expected {
    const char* id;
    int32_t type;
    const char* ref;
    int64_t amount;
  } expected[] = {{"21C-1071504431", qbLinkedPayment, "5521", -8000000},
                  {"230-1071504990", qbLinkedDeposit, "", -1000000},
                  {"240-1071505000", qbLinkedCharge, "", 125000},
                  // a kind the table lacks reads as 0 and keeps the rest of the link
                  {"250-1071505100", 0, "7", -50000}};
  // Items are 1-based, so position i checks expected[i - 1]. A missing or empty RefNumber reads as
  // an empty string.
  for (int32_t i = 1; i <= 4; ++i) {
    const Expected& e = expected[i - 1];
    SCOPED_TRACE(e.id);
    Ref<txnLinkedTransaction> link = links.Item(i);
    EXPECT_EQ(link->TxnID(), e.id);
    EXPECT_EQ(link->TxnType(), e.type);
    EXPECT_EQ(link->RefNumber(), e.ref);
    // Amounts are raw four-decimal currency, so -800.00 reads as -8000000.
    EXPECT_EQ(link->Amount(), Currency::FromRaw(e.amount));
    EXPECT_EQ(RecordTestAccess::ParentTxnType(*link), qoObjectTypeInvoice);
  }
  EXPECT_EQ(links.Item(1)->TxnDate(), XmlToDate("2026-03-02"));
}

// A link whose kind read as 0 cannot be written, so the image raises from the type table. Once
// that link is removed, the rest are written in a fixed order, and the charge gains an empty
// RefNumber it did not have.
TEST(LinkedTransactionTest, RoundTripAndTheWriterOfAnUnknownKind) {
  txnLinkedTransactions links;
  LoadChildren(links, kInvoiceRet, "LinkedTxn");
  // A list read Clean refuses Remove, as the next test shows; SetStates makes the list and its
  // links New so that link 4 can be removed.
  RecordTestAccess::SetStates(links, qoObjectStateNew);
  AutomationError unknown = testing::RaisedBy([&] { WrittenLines(links, true); });
  EXPECT_EQ(unknown.Number(), kErrObject);
  EXPECT_EQ(unknown.Source(), "Brindlet: TypeCodes");
  EXPECT_EQ(unknown.Description(), kMsgUnknownCode);
  links.Remove(Variant(4));

  links.Item(1)->TxnID("21C-CHANGED");
  const std::string image = WrittenLines(links, true);
  EXPECT_EQ(image,
            "<LinkedTxn><TxnID>21C-CHANGED</TxnID><TxnType>ReceivePayment</TxnType><TxnDate>2026-03-02</TxnDate>"
            "<RefNumber>5521</RefNumber><Amount>-800.00</Amount></LinkedTxn>"
            "<LinkedTxn><TxnID>230-1071504990</TxnID><TxnType>Deposit</TxnType><TxnDate>2026-03-04</TxnDate>"
            "<RefNumber></RefNumber><Amount>-100.00</Amount></LinkedTxn>"
            "<LinkedTxn><TxnID>240-1071505000</TxnID><TxnType>Charge</TxnType><TxnDate>2026-03-05</TxnDate>"
            "<RefNumber></RefNumber><Amount>12.50</Amount></LinkedTxn>");
  // Reading the image back and writing it again gives the same text.
  txnLinkedTransactions back;
  LoadChildren(back, "<InvoiceRet>" + image + "</InvoiceRet>", "LinkedTxn");
  EXPECT_EQ(WrittenLines(back, true), image);
  EXPECT_EQ(WrittenLines(back, false), "") << "links are never part of an add request";
}

// A parsed link takes a put of the amount it already holds without raising, while a different
// amount is refused and the old one kept. The Clean list refuses Remove, and an element with a
// field that links do not read adds no line.
TEST(LinkedTransactionTest, AParsedLinkKeepsItsAmountAndTheListItsLinks) {
  txnLinkedTransactions links;
  LoadChildren(links, kInvoiceRet, "LinkedTxn");
  Ref<txnLinkedTransaction> link = links.Item(1);
  link->Amount(Currency::FromRaw(-8000000));
  EXPECT_AUTOMATION_ERROR(link->Amount(Currency()), kErrFieldNotModifiable, "txnLinkedTransaction",
                          testing::FiledRefusal("field \"Amount\""));
  EXPECT_EQ(link->Amount(), Currency::FromRaw(-8000000));
  EXPECT_AUTOMATION_ERROR(links.Remove(Variant(1)), kErrFieldNotModifiable, "txnLinkedTransactions",
                          testing::FiledRefusal("member \"Remove\""));
  EXPECT_EQ(links.Count(), 4);

  AutomationError memo = testing::RaisedBy([&] {
    RecordTestAccess::AddFromDom(links, Element("<LinkedTxn><TxnID>9</TxnID><Memo>x</Memo></LinkedTxn>"));
  });
  EXPECT_EQ(memo.Source(), "Brindlet: txnLinkedTransaction");
  EXPECT_EQ(memo.Description(), "Unknown field: Memo");
  EXPECT_EQ(links.Count(), 4);
}

// A bill as the package answers it, with the payments made on it.
constexpr const char* kBillRet =
    "<BillRet><TxnID>3A0-1071509000</TxnID><OpenAmount>0.00</OpenAmount>"
    "<PaymentLineRet><TxnID>3B0-1071509100</TxnID><TxnType>CreditMemo</TxnType><TxnDate>2026-04-01</TxnDate>"
    "<RefNumber>CM-12</RefNumber><TotalAmount>150.00</TotalAmount><AppliedAmount>150.00</AppliedAmount>"
    "</PaymentLineRet>"
    "<PaymentLineRet><AppliedAmount>75.25</AppliedAmount><TotalAmount>300.00</TotalAmount>"
    "<TxnDate>2026-04-03</TxnDate><TxnType>JournalEntry</TxnType><TxnID>3B1-1071509200</TxnID></PaymentLineRet>"
    "<PaymentLineRet><TxnID>3B2-1071509300</TxnID><TxnType>Check</TxnType><TxnDate>2026-04-05</TxnDate>"
    "<RefNumber>1107</RefNumber><TotalAmount>40.00</TotalAmount><AppliedAmount>40.00</AppliedAmount>"
    "</PaymentLineRet></BillRet>";

// The second payment line lists its children in reverse order and has no RefNumber, yet it reads
// fully. The image writes every line in one fixed order, with an empty RefNumber where none was
// read.
TEST(PaymentLineTest, ReadsThePaymentsOfABillInAnyElementOrder) {
  testing::OwnerStandIn owner;
  txnPaymentLines lines;
  owner.Own(lines, qoObjectTypeBill);
  LoadChildren(lines, kBillRet, "PaymentLineRet");
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.ObjectState(), qoObjectStateClean);
  // Known kinds read as their codes, and 75.25 reads as raw 752500.
  EXPECT_EQ(lines.Item(1)->TxnType(), qbTxnPaymentCreditMemo);
  EXPECT_EQ(lines.Item(2)->TxnType(), qbTxnPaymentJournalEntry);
  EXPECT_EQ(lines.Item(2)->AppliedAmount(), Currency::FromRaw(752500));
  EXPECT_EQ(lines.Item(2)->TxnID(), "3B1-1071509200");
  // A kind the table lacks reads as 0; the other values stay.
  EXPECT_EQ(lines.Item(3)->TxnType(), 0);
  EXPECT_EQ(lines.Item(3)->RefNumber(), "1107");
  EXPECT_EQ(lines.Item(3)->AppliedAmount(), Currency::FromRaw(400000));

  lines.Remove(Variant(3));  // in any state, without an event
  EXPECT_EQ(lines.Count(), 2);
  EXPECT_TRUE(owner.events.empty());

  const std::string image = WrittenLines(lines, true);
  EXPECT_EQ(image,
            "<PaymentLineRet><TxnID>3B0-1071509100</TxnID><TxnType>CreditMemo</TxnType><TxnDate>2026-04-01</TxnDate>"
            "<RefNumber>CM-12</RefNumber><TotalAmount>150.00</TotalAmount><AppliedAmount>150.00</AppliedAmount>"
            "</PaymentLineRet>"
            "<PaymentLineRet><TxnID>3B1-1071509200</TxnID><TxnType>JournalEntry</TxnType><TxnDate>2026-04-03"
            "</TxnDate><RefNumber></RefNumber><TotalAmount>300.00</TotalAmount><AppliedAmount>75.25</AppliedAmount>"
            "</PaymentLineRet>");
  // Reloading the image reproduces it, so what is written can be read again unchanged.
  txnPaymentLines back;
  LoadChildren(back, "<BillRet>" + image + "</BillRet>", "PaymentLineRet");
  EXPECT_EQ(WrittenLines(back, true), image);
}

// Date and total puts leave the parsed line Clean. An empty Date is written as None and reads back
// as a zero date.
TEST(PaymentLineTest, PutsStoreAnyKnownValueAndTheWriterRefusesAnUnknownKind) {
  txnPaymentLines lines;
  LoadChildren(lines, kBillRet, "PaymentLineRet");
  Ref<txnPaymentLine> line = lines.Item(1);
  line->TxnDate(Date());
  line->TotalAmount(Currency::FromRaw(1));
  EXPECT_EQ(line->ObjectState(), qoObjectStateClean);
  txnPaymentLines one;
  // The single line's image is wrapped in a bill element so that LoadChildren finds it.
  LoadChildren(one, "<BillRet>" + WrittenLines(*line, true) + "</BillRet>", "PaymentLineRet");
  EXPECT_TRUE(one.Item(1)->TxnDate().IsZero());
  EXPECT_NE(WrittenLines(one, true).find("<TxnDate>None</TxnDate>"), std::string::npos);

  // A kind the table lacks is refused as it is put; one the package reported (read as 0) cannot be
  // written.
  AutomationError e = testing::RaisedBy([&] { line->TxnType(5); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: txnPaymentLine");
  EXPECT_EQ(e.Description(), std::string(kMsgUnknownCode) + " (field \"TxnType\", value 5)");
  // The refused put leaves the credit memo kind in place.
  EXPECT_EQ(line->TxnType(), qbTxnPaymentCreditMemo);
  e = testing::RaisedBy([&] { WrittenLines(*lines.Item(3), true); });  // a check, read as 0
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: TypeCodes");
  EXPECT_EQ(e.Description(), kMsgUnknownCode);
}

// An empty or non-numeric TotalAmount raises a type mismatch while the line is read. No line is
// added and the list stays New.
TEST(PaymentLineTest, AnAmountThatIsNoNumberFailsTheLine) {
  txnPaymentLines lines;
  for (const char* amount : {"", "abc"}) {
    SCOPED_TRACE(amount);
    AutomationError e = testing::RaisedBy([&] {
      RecordTestAccess::AddFromDom(lines, Element(std::string("<PaymentLineRet><TxnID>1</TxnID><TotalAmount>") +
                                                  amount + "</TotalAmount></PaymentLineRet>"));
    });
    EXPECT_EQ(e.Number(), rtTypeMismatch);
  }
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_EQ(lines.ObjectState(), qoObjectStateNew);
}

}  // namespace
}  // namespace brindlet

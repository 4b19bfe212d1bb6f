/*
 * Builds the text of one invoice record for the benchmarks, appending it to a caller's buffer so
 * that many records can be written into one query response without copies. Every invoice is the
 * same apart from its index, which makes its transaction id, transaction number, reference number,
 * memo and line ids differ; the caller writes the enclosing response element around the records.
 */
#pragma once
// The invoice record the benchmarks feed the library: as the package returns it, with its
// references, bill address, amounts and five item lines.

#include <string>

namespace brindlet::bench {

// Appends one InvoiceRet element to `text`; nothing already in it is changed.
inline void AppendInvoice(std::string& text, int i) {
  // The index as text, as it is used in the ids: for i = 7 the transaction id is "7-1032185700"
  // and the reference number is "7".
  const std::string n = std::to_string(i);
  // The fixed Subtotal of 1250.00 agrees with the five item lines below, each 8 × 31.25 = 250.00.
  text += "<InvoiceRet><TxnID>" + n + "-1032185700</TxnID><TimeCreated>2002-09-16T10:15:00-05:00</TimeCreated>"
          "<TimeModified>2002-09-16T10:15:00-05:00</TimeModified><EditSequence>1032185700</EditSequence><TxnNumber>" +
          n + "</TxnNumber><CustomerRef><ListID>80000106-1033413420</ListID><FullName>Carver, Jonah:Kitchen Remodel"
          "</FullName></CustomerRef><ARAccountRef><ListID>80000025-1033412760</ListID><FullName>Accounts Receivable"
          "</FullName></ARAccountRef><TxnDate>2002-09-16</TxnDate><RefNumber>" + n + "</RefNumber><BillAddress>"
          "<Addr1>Jonah Carver</Addr1><Addr2>741 Burton Pike</Addr2><City>Middlefield</City><State>OH</State>"
          "<PostalCode>44062</PostalCode></BillAddress><IsPending>false</IsPending><IsFinanceCharge>false"
          "</IsFinanceCharge><PONumber>KR-7</PONumber><TermsRef><FullName>Net 30</FullName></TermsRef><DueDate>"
          "2002-10-16</DueDate><FOB>Middlefield</FOB><ShipDate>2002-09-16</ShipDate><Subtotal>1250.00</Subtotal>"
          "<ItemSalesTaxRef><FullName>Ohio Sales Tax</FullName></ItemSalesTaxRef><SalesTaxPercentage>5.75"
          "</SalesTaxPercentage><SalesTaxTotal>40.25</SalesTaxTotal><AppliedAmount>0.00</AppliedAmount>"
          "<BalanceRemaining>1290.25</BalanceRemaining><Memo>Kitchen, phase " + n + "</Memo><IsToBePrinted>true"
          "</IsToBePrinted><CustomerSalesTaxCodeRef><FullName>Tax</FullName></CustomerSalesTaxCodeRef>";
  // Five item lines per invoice, with line ids "7-1" to "7-5" for i = 7, so every line id is
  // unique across the response.
  for (int line = 1; line <= 5; ++line)
    text += "<InvoiceLineRet><TxnLineID>" + n + "-" + std::to_string(line) + "</TxnLineID><ItemRef><ListID>"
            "80000062-1033416060</ListID><FullName>Labor:Framing</FullName></ItemRef><Desc>Framing labor, day " +
            std::to_string(line) + "</Desc><Quantity>8</Quantity><Rate>31.25</Rate><Amount>250.00</Amount>"
            "<SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef></InvoiceLineRet>";
  // The closing tag comes after the lines, so that they are children of the invoice.
  text += "</InvoiceRet>";
}

}  // namespace brindlet::bench

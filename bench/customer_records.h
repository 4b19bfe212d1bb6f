#pragma once
// The customer record the benchmarks feed the library: as the package returns it, with names,
// both addresses, contacts, references, amounts and codes.

#include <string>

namespace brindlet::bench {

// A customer as the package returns it: names, both addresses, contacts, references,
// amounts and codes. Every fourth record is a job of the customer before it.
inline void AppendCustomer(std::string& out, int i) {
  const std::string n = std::to_string(i);
  const bool job = i % 4 == 3;
  const std::string parent = "Customer " + std::to_string(i - 1);
  const std::string name = job ? "Job " + n : "Customer " + n;
  out += "<CustomerRet><ListID>" + std::to_string(80000000 + i) + "-1680715230</ListID>";
  out += "<TimeCreated>2023-04-05T10:20:30-07:00</TimeCreated><TimeModified>2023-05-06T11:00:00-07:00</TimeModified>";
  out += "<EditSequence>1680715230</EditSequence><Name>" + name + "</Name><FullName>" +
         (job ? parent + ":" + name : name) + "</FullName><IsActive>true</IsActive>";
  if (job) out += "<ParentRef><ListID>" + std::to_string(80000000 + i - 1) + "-1680715230</ListID><FullName>" +
                  parent + "</FullName></ParentRef>";
  out += std::string("<Sublevel>") + (job ? "1" : "0") + "</Sublevel>";
  out += "<CompanyName>Company " + n + " Inc</CompanyName><Salutation>Ms.</Salutation><FirstName>Ann</FirstName>";
  out += "<LastName>Cole</LastName><BillAddress><Addr1>" + n + " Main St</Addr1><City>Springfield</City>";
  out += "<State>IL</State><PostalCode>62701</PostalCode></BillAddress><ShipAddress><Addr1>" + n +
         " Dock Rd</Addr1><City>Springfield</City><State>IL</State><PostalCode>62702</PostalCode></ShipAddress>";
  out += "<Phone>555-0100</Phone><Fax>555-0101</Fax><Email>c" + n + "@example.test</Email>";
  out += "<Contact>Ann Cole</Contact><CustomerTypeRef><ListID>CT-1</ListID><FullName>Retail</FullName>"
         "</CustomerTypeRef><TermsRef><ListID>T-1</ListID><FullName>Net 30</FullName></TermsRef>";
  out += "<Balance>1234.50</Balance><TotalBalance>1234.50</TotalBalance><SalesTaxCodeRef><ListID>STC-1</ListID>"
         "<FullName>Tax</FullName></SalesTaxCodeRef><AccountNumber>A-" + n + "</AccountNumber>";
  out += "<CreditLimit>5000.00</CreditLimit><JobStatus>None</JobStatus><Notes>Call before delivery</Notes>";
  out += "<DeliveryMethod>Print</DeliveryMethod></CustomerRet>";
}

}  // namespace brindlet::bench

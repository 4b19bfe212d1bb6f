#include "brindlet/core/company.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/detail/list_access.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/lists.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
namespace {

// The object word of the company's parse errors.
constexpr const char* kCompanyWord = "Companies";
// The source of the errors the company's commit and its own queries raise.
constexpr const char* kCommitSource = "Company";

// The text fields of the company record, by element name.
struct TextField {
  std::string_view element;
  std::string Company::*field;
};

Ref<AutomationObject> NewMaster(std::string_view name) {
  Ref<AutomationObject> collection = CreateCollection(name);
  if (!collection) RaiseRuntimeError(rtObjectNotSet);
  return collection;
}

// The responses of a message in request order: the children of QBXMLMsgsRs.
std::vector<XmlNode> ResponsesOf(const XmlDocument& doc) {
  std::vector<XmlNode> responses;
  XmlNode qbxml = doc.ChildNodes().Item(1);
  XmlNode msgs = qbxml ? qbxml.ChildNodes().Item(0) : XmlNode();
  if (!msgs) return responses;
  for (const XmlNode& response : msgs.ChildNodes())
    if (response.NodeType() == XmlNodeType::Element) responses.push_back(response);
  return responses;
}

// A response's status code; 1 (nothing matched) counts as success, as for a message's status.
int32_t StatusOf(const XmlNode& response) {
  std::string code(response.Attribute("statusCode"));
  if (code.empty()) return 0;
  try {
    int32_t status = Variant(code).ToInt32();
    return status == 1 ? 0 : status;
  } catch (const AutomationError&) {
    return 0;
  }
}

// What the package's answer to a company commit comes to: the first failure in it (0: none) and
// its text.
struct CommitAnswer {
  int32_t number = 0;
  std::string message;
  bool unreadable = false;  // the answer held no responses
};

// Sends the message the lists wrote; each list takes the responses of its own record words.
CommitAnswer SendCommit(XMLBLDR& builder, const std::vector<Ref<qcList>>& writers) {
  Ref<XmlDocument> doc = builder.NewSendRequest();
  std::vector<XmlNode> responses = ResponsesOf(*doc);
  // Request ids repeat across the lists: each list takes the responses of its own record words
  // and matches them by id and kind, so no list takes another list's record. Every list
  // records its requests left unanswered, also when the answer could not be read at all.
  std::vector<bool> taken(responses.size(), false);
  for (const Ref<qcList>& list : writers) detail::ListAccess::TakeCommitResponses(*list, responses, taken);
  // An answer without responses (it did not parse) has only the message's own status.
  if (responses.empty()) return {builder.ErrNumber(), builder.ErrMsg(), true};
  for (size_t i = 0; i < responses.size(); ++i) {
    if (!taken[i]) return {kErrResponseNotSent, kMsgResponseNotSent};  // no list sent a request of its kind
    if (int32_t status = StatusOf(responses[i]))
      return {status, std::string(responses[i].Attribute("statusMessage"))};
  }
  return {};
}

}  // namespace

Company::Company()
    : addressForCustomers_(std::make_shared<brindlet::Address>()),
      legalAddress_(std::make_shared<brindlet::Address>()),
      address_(std::make_shared<brindlet::Address>()),
      lists_(std::make_shared<brindlet::Lists>()) {
  for (const char* name : RegisteredListOrder()) {
    const MasterCollectionInfo& info = *FindMasterCollection(name);
    Ref<AutomationObject> list = NewMaster(name);
    if (!std::dynamic_pointer_cast<qcList>(list)) RaiseRuntimeError(rtTypeMismatch);
    lists_->AddObject(list, info.listKey);
    masters_[MasterCollectionIndex(info)] = std::move(list);
  }
  for (const char* name : MasterMarkingOrder()) {
    Ref<AutomationObject>& master = masters_[MasterCollectionIndex(*FindMasterCollection(name))];
    if (!master) master = NewMaster(name);
    auto* flag = dynamic_cast<MasterCollection*>(master.get());
    if (!flag) RaiseRuntimeError(rtTypeMismatch);
    detail::ListAccess::IsMaster(*flag, true);
  }
}

Company::~Company() = default;

Ref<qcErrors> Company::Errors() const {
  if (!errors_) errors_ = std::make_shared<qcErrors>();
  return errors_;
}

Ref<AutomationObject> Company::Collection(std::string_view name) const {
  const MasterCollectionInfo* info = FindMasterCollection(name);
  if (!info) RaiseRuntimeErrorFor(rtInvalidCall, Subject("collection", name));
  return masters_[MasterCollectionIndex(*info)];
}

Ref<brindlet::Preferences> Company::Preferences() {
  if (!preferences_) preferences_ = std::make_shared<brindlet::Preferences>();
  return preferences_;
}

int32_t Company::FromDom(const XmlNode& obj) {
  if (!obj) RaiseRuntimeError(rtObjectNotSet);
  for (const XmlNode& record : obj.ChildNodes())
    if (record.NodeType() == XmlNodeType::Element) ReadCompanyRecord(record);
  return 0;
}

void Company::ReadCompanyRecord(const XmlNode& record) {
  static const TextField kTextFields[] = {
      {"CompanyName", &Company::name_},
      {"LegalCompanyName", &Company::legalName_},
      {"Phone", &Company::phone_},
      {"Fax", &Company::fax_},
      {"Email", &Company::email_},
      {"CompanyEmailForCustomer", &Company::emailForCustomers_},
      {"CompanyWebSite", &Company::webSite_},
      {"CompanyType", &Company::companyType_},
      {"qbEnumTaxForm", &Company::taxForm_},
  };
  for (const XmlNode& child : record.ChildNodes()) {
    std::string_view name = child.BaseName();
    const TextField* text = nullptr;
    for (const TextField& f : kTextFields)
      if (f.element == name) text = &f;
    if (text) {
      this->*(text->field) = child.Text();
    } else if (name == "FirstMonthFiscalYear") {
      firstMonthFiscalYear_ = EnumCodeOf(child.Text(), qoeMonth);
    } else if (name == "FirstMonthIncomeTaxYear") {
      firstMonthIncomeTaxYear_ = EnumCodeOf(child.Text(), qoeMonth);
    } else if (name == "Address") {
      address_->FromDom(child);
    } else if (name == "LegalAddress") {
      legalAddress_->FromDom(child);
    } else if (name == "CompanyAddressForCustomer") {
      addressForCustomers_->FromDom(child);
    } else {
      RaiseObjectError(kCompanyWord, std::string(kMsgUnknownField) + std::string(name));
    }
  }
}

bool Company::ValidateAll() {
  Ref<qcErrors> errors = Errors();
  errors->Clear();
  bool allPassed = true;
  for (int32_t i = 1, n = lists_->Count(); i <= n; ++i) {
    Ref<qcList> list = lists_->Item(Variant(i));
    if (list->Validate()) continue;
    allPassed = false;
    std::string key = TS().gEnumListType->ItemByCode(static_cast<int16_t>(list->ListType()))->CollectionKey();
    errors->AddForMember(key, kErrValidateFailed, kMsgValidateFailed);
  }
  return allPassed;
}

int32_t Company::Commit() {
  session_.Check(kCommitSource);
  if (!builder_) builder_ = std::make_shared<XMLBLDR>();
  builder_->NewClear();
  std::vector<Ref<qcList>> lists, writers;
  for (int32_t i = 1, n = lists_->Count(); i <= n; ++i) {
    Ref<qcList> list = lists_->Item(Variant(i));
    if (detail::ListAccess::AddRequests(*list, *builder_, false)) writers.push_back(list);
    lists.push_back(std::move(list));
  }
  CommitAnswer answer = writers.empty() ? CommitAnswer{} : SendCommit(*builder_, writers);
  // Every list names its members left unfiled, those its own validation kept from the message
  // as well as those the answer did not settle: any of them makes the commit no success.
  const bool unfiled =
      std::any_of(lists.begin(), lists.end(), [](const Ref<qcList>& list) { return list->Errors()->Count() > 0; });
  if (answer.number == 0 && unfiled) answer.number = kErrCommitFailed;
  if (answer.number != 0 && TS().gErrorMode) {
    // As a list's commit raises.
    if (answer.unreadable) throw AutomationError(kErrUnreadableResponse, kCommitSource, kMsgUnreadableResponse);
    if (unfiled) throw AutomationError(kErrCommitErrors, kCommitSource, kMsgCommitErrors);
    throw AutomationError(answer.number, kCommitSource, answer.message);
  }
  return answer.number;
}

std::string Company::DefaultARAccount() {
  if (!defaultARAccount_.empty()) return defaultARAccount_;
  session_.Check(kCommitSource);
  // A collection of its own, so that the master's members stay as the caller loaded them.
  Ref<AutomationObject> accounts = CreateCollection("Accounts");
  Invoke(*accounts, "GetByAccountType", InvokeKind::Method,
         {Variant(static_cast<int32_t>(qbAccountsReceivable)), Variant(int32_t{0}), Variant(std::string())});
  auto list = std::dynamic_pointer_cast<qcList>(accounts);
  if (list && list->Count() != 0) defaultARAccount_ = list->Item(Variant(int32_t{1}))->FullName();
  return defaultARAccount_;
}

// The calling thread's company holds the registry every list reference looks lists up in.
Ref<qcList> FindRegisteredList(const std::string& listKey) {
  const Ref<Company>& company = TS().gCompany;
  if (!company) RaiseNoCompanyObject();
  return company->Lists()->Item(Variant(listKey));
}

// --- Type information -----------------------------------------------------------------------

namespace {

using Args = std::vector<Variant>;

Company& Self(AutomationObject& o) { return As<Company>(o); }

template <const std::string& (Company::*Getter)() const>
MemberInfo TextGetter(const char* name) {
  return GetMember(name, [](AutomationObject& o, Args&) -> Variant { return (Self(o).*Getter)(); });
}

MemberInfo CollectionGetter(const char* name) {
  return GetMember(name, [name](AutomationObject& o, Args&) -> Variant { return Self(o).Collection(name); });
}

std::vector<MemberInfo> CompanyMembers() {
  std::vector<MemberInfo> m = {
      GetMember("FirstMonthIncomeTaxYear",
                [](AutomationObject& o, Args&) -> Variant { return Self(o).FirstMonthIncomeTaxYear(); }),
      GetMember("FirstMonthFiscalYear",
                [](AutomationObject& o, Args&) -> Variant { return Self(o).FirstMonthFiscalYear(); }),
      TextGetter<&Company::Name>("Name"),
      TextGetter<&Company::LegalName>("LegalName"),
      GetMember("Address", [](AutomationObject& o, Args&) -> Variant { return Self(o).Address(); }),
      GetMember("AddressForCustomers",
                [](AutomationObject& o, Args&) -> Variant { return Self(o).AddressForCustomers(); }),
      GetMember("LegalAddress", [](AutomationObject& o, Args&) -> Variant { return Self(o).LegalAddress(); }),
      TextGetter<&Company::Phone>("Phone"),
      TextGetter<&Company::Fax>("Fax"),
      TextGetter<&Company::Email>("Email"),
      TextGetter<&Company::EmailForCustomers>("EmailForCustomers"),
      TextGetter<&Company::WebSite>("WebSite"),
      TextGetter<&Company::qbEnumTaxForm>("qbEnumTaxForm"),
      TextGetter<&Company::CompanyType>("CompanyType"),
      GetMember("Lists", [](AutomationObject& o, Args&) -> Variant { return Self(o).Lists(); }),
      GetMember("Errors", [](AutomationObject& o, Args&) -> Variant { return Self(o).Errors(); }),
  };
  for (const char* name :
       {"Customers", "Accounts", "Classes", "SalesTaxCodes", "Items", "PaymentMethods", "CustomerTypes",
        "JournalEntries", "Vendors", "OtherNames", "Bills", "Terms", "Employees", "Checks", "SalesReps",
        "PurchaseOrders", "CustomerMessages", "ToDoList", "VendorCredits", "CreditCardCharges",
        "CreditCardCredits", "Invoices", "TimeTrackings", "ShipMethods", "JobTypes", "VendorTypes",
        "SalesReceipts", "CreditMemos", "Estimates", "Entities", "PayrollItemWages"})
    m.push_back(CollectionGetter(name));
  m.push_back(MethodMember("Commit", [](AutomationObject& o, Args&) -> Variant { return Self(o).Commit(); }));
  m.push_back(
      MethodMember("ValidateAll", [](AutomationObject& o, Args&) -> Variant { return Self(o).ValidateAll(); }));
  m.push_back(GetMember("DefaultARAccount",
                        [](AutomationObject& o, Args&) -> Variant { return Self(o).DefaultARAccount(); }));
  m.push_back(GetMember("Preferences", [](AutomationObject& o, Args&) -> Variant { return Self(o).Preferences(); }));
  m.push_back(CollectionGetter("ReceivePayments"));
  return m;
}

}  // namespace

const ClassInfo& Company::TypeInfo() {
  static const ClassInfo info = Finish(ClassInfo{"Company", kCompanyClsid, kCompanyIid, "", false, CompanyMembers(), nullptr});
  return info;
}

const ClassInfo& Company::GetClassInfo() const { return TypeInfo(); }

namespace {
const LibraryClassRegistrar registrar(&Company::TypeInfo());
}  // namespace

}  // namespace brindlet

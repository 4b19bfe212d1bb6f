/*
 * Keeps two tables of classes: the library's own, filled at load by AddLibraryClass, and the
 * registrations made through RegisterClass. Each is keyed by NormaliseGuid's form of the class id,
 * with a side map from folded ProgID to that id. A lookup taking either form treats the text as a
 * ProgID only when LooksLikeGuid rejects it, translates it through the side map, then normalises.
 * DllRegisterServer copies creatable library classes into the registrations, DllGetClassObject
 * hands out counted factories, and DllCanUnloadNow answers from live objects and server locks.
 */
#include "brindlet/platform/automation/class_registry.h"

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/keyed_collection.h"

namespace brindlet {

// Every brace is stripped wherever it stands, the rest folded, and one pair put back, so "{ab-1}",
// "ab-1" and "{AB-1}" give one key; only this form is stored in or looked up from library_ and
// registered_.
std::string NormaliseGuid(const std::string& guid) {
  std::string g;
  for (char c : guid)
    if (c != '{' && c != '}') g += c;
  // Appended rather than `"{" + ...`, which g++ 12's optimiser misreads as an overlapping copy.
  std::string braced = "{";
  braced.append(FoldKey(g)).append("}");
  return braced;
}

namespace {
// A text starting with '{' or holding no dot is taken as a class id, so "Brindlet.Foo" goes
// through the ProgID maps while a dotless name is looked up directly as a class id.
bool LooksLikeGuid(const std::string& s) { return !s.empty() && (s[0] == '{' || s.find('.') == std::string::npos); }
}  // namespace

// Each live factory holds one server lock, so DllCanUnloadNow answers S_FALSE until the factory's
// last Release destroys it.
ClassFactory::ClassFactory(const ClassInfo* info) : info_(info) { ClassRegistry::Instance().Lock(true); }
ClassFactory::~ClassFactory() { ClassRegistry::Instance().Lock(false); }

Ref<AutomationObject> ClassFactory::CreateInstance() const { return info_->create(); }
void ClassFactory::LockServer(bool lock) { ClassRegistry::Instance().Lock(lock); }
unsigned long ClassFactory::AddRef() { return ++refs_; }
// refs_ starts at 1 for the pointer DllGetClassObject hands out; only Release deletes, which is
// why the destructor is private.
unsigned long ClassFactory::Release() {
  unsigned long n = --refs_;
  if (n == 0) delete this;
  return n;
}

ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry* registry = new ClassRegistry;  // never destroyed: used during static teardown
  return *registry;
}

void ClassRegistry::AddLibraryClass(const ClassInfo* info) {
  std::lock_guard<std::mutex> g(mu_);
  std::string id = NormaliseGuid(info->clsid);
  library_[id] = info;
  libraryProgIDs_[FoldKey(info->ProgID())] = id;
}

const ClassInfo* ClassRegistry::FindLibraryClass(const std::string& clsidOrProgID) const {
  std::lock_guard<std::mutex> g(mu_);
  std::string id = clsidOrProgID;
  if (!LooksLikeGuid(id)) {
    auto p = libraryProgIDs_.find(FoldKey(id));
    if (p == libraryProgIDs_.end()) return nullptr;
    id = p->second;
  }
  auto it = library_.find(NormaliseGuid(id));
  return it == library_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::LibraryClasses() const {
  std::lock_guard<std::mutex> g(mu_);
  std::vector<const ClassInfo*> out;
  for (auto& [id, info] : library_) out.push_back(info);
  return out;
}

void ClassRegistry::RegisterClass(const std::string& clsid, const std::string& progID, Factory factory) {
  std::lock_guard<std::mutex> g(mu_);
  std::string id = NormaliseGuid(clsid);
  registered_[id] = Registration{progID, std::move(factory)};
  if (!progID.empty()) registeredProgIDs_[FoldKey(progID)] = id;
}

void ClassRegistry::UnregisterClass(const std::string& clsid) {
  std::lock_guard<std::mutex> g(mu_);
  std::string id = NormaliseGuid(clsid);
  auto it = registered_.find(id);
  if (it == registered_.end()) return;
  registeredProgIDs_.erase(FoldKey(it->second.progID));
  registered_.erase(it);
}

bool ClassRegistry::IsRegistered(const std::string& clsidOrProgID) const {
  std::lock_guard<std::mutex> g(mu_);
  std::string id = clsidOrProgID;
  if (!LooksLikeGuid(id)) {
    auto p = registeredProgIDs_.find(FoldKey(id));
    if (p == registeredProgIDs_.end()) return false;
    id = p->second;
  }
  return registered_.count(NormaliseGuid(id)) != 0;
}

Ref<AutomationObject> ClassRegistry::CreateObject(const std::string& clsidOrProgID) const {
  Factory factory;
  {
    std::lock_guard<std::mutex> g(mu_);
    std::string id = clsidOrProgID;
    if (!LooksLikeGuid(id)) {
      auto p = registeredProgIDs_.find(FoldKey(id));
      if (p != registeredProgIDs_.end()) id = p->second;
    }
    auto it = registered_.find(NormaliseGuid(id));
    // The factory is copied out under mu_ and called after the lock is released, so a factory that
    // itself uses the registry does not deadlock.
    if (it != registered_.end()) factory = it->second.factory;
  }
  if (!factory) RaiseRuntimeErrorFor(kClassNotRegistered, Subject("class", clsidOrProgID));
  return factory();
}

}  // namespace brindlet

using namespace brindlet;

extern "C" HRESULT DllGetClassObject(const char* clsid, const char* iid, void** ppv) {
  if (!ppv) return E_POINTER_;
  *ppv = nullptr;
  if (!clsid) return CLASS_E_CLASSNOTAVAILABLE_;
  const ClassInfo* info = ClassRegistry::Instance().FindLibraryClass(NormaliseGuid(clsid));
  if (!info || !info->creatable || !info->create) return CLASS_E_CLASSNOTAVAILABLE_;
  if (iid && NormaliseGuid(iid) != NormaliseGuid(IID_IClassFactory) &&
      NormaliseGuid(iid) != NormaliseGuid(IID_IUnknown))
    return E_NOINTERFACE_;
  *ppv = new ClassFactory(info);
  return S_OK_;
}

extern "C" HRESULT DllCanUnloadNow(void) {
  return AutomationObject::LiveObjects() == 0 && ClassRegistry::Instance().Locks() == 0 ? S_OK_ : S_FALSE_;
}

extern "C" HRESULT DllRegisterServer(void) {
  auto& reg = ClassRegistry::Instance();
  for (const ClassInfo* info : reg.LibraryClasses())
    if (info->creatable && info->create) reg.RegisterClass(info->clsid, info->ProgID(), info->create);
  return S_OK_;
}

extern "C" HRESULT DllUnregisterServer(void) {
  auto& reg = ClassRegistry::Instance();
  for (const ClassInfo* info : reg.LibraryClasses())
    if (info->creatable) reg.UnregisterClass(info->clsid);
  return S_OK_;
}

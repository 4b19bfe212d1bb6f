#pragma once
// The class registry: the library's classes by class id and by ProgID "Brindlet.<Class>",
// and the machine's registrations (what DllRegisterServer writes), through which outside
// classes such as the package's request processor are created.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {

using HRESULT = int32_t;
constexpr HRESULT S_OK_ = 0;
constexpr HRESULT S_FALSE_ = 1;
constexpr HRESULT E_NOINTERFACE_ = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER_ = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE_ = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG_ = static_cast<HRESULT>(0x80040154u);
// The interface id a caller asks a class factory for.
inline constexpr const char* IID_IClassFactory = "{00000001-0000-0000-C000-000000000046}";
inline constexpr const char* IID_IUnknown = "{00000000-0000-0000-C000-000000000046}";

// A class factory handed out by DllGetClassObject; counted by AddRef/Release as the
// platform's was, since it crosses the C entry point.
class ClassFactory {
 public:
  explicit ClassFactory(const ClassInfo* info);
  Ref<AutomationObject> CreateInstance() const;
  void LockServer(bool lock);
  unsigned long AddRef();
  unsigned long Release();
  const ClassInfo& Info() const { return *info_; }

 private:
  ~ClassFactory();
  const ClassInfo* info_;
  std::atomic<unsigned long> refs_{1};
};

class ClassRegistry {
 public:
  using Factory = std::function<Ref<AutomationObject>()>;

  static ClassRegistry& Instance();

  // The library's own classes; each class adds its table once at load time.
  void AddLibraryClass(const ClassInfo* info);
  const ClassInfo* FindLibraryClass(const std::string& clsidOrProgID) const;
  std::vector<const ClassInfo*> LibraryClasses() const;

  // The machine's registrations: ProgID <-> class id, and how to create the class.
  void RegisterClass(const std::string& clsid, const std::string& progID, Factory factory);
  void UnregisterClass(const std::string& clsid);
  bool IsRegistered(const std::string& clsidOrProgID) const;
  // Creates a registered class; "Class not registered" (0x80040154) when nothing is registered.
  Ref<AutomationObject> CreateObject(const std::string& clsidOrProgID) const;

  // Server locks taken through ClassFactory::LockServer.
  void Lock(bool lock) { locks_ += lock ? 1 : -1; }
  long Locks() const { return locks_.load(); }

 private:
  struct Registration {
    std::string progID;
    Factory factory;
  };
  mutable std::mutex mu_;
  std::map<std::string, const ClassInfo*> library_;      // by upper-case class id
  std::map<std::string, std::string> libraryProgIDs_;     // folded ProgID -> class id
  std::map<std::string, Registration> registered_;      // by upper-case class id
  std::map<std::string, std::string> registeredProgIDs_; // folded ProgID -> class id
  std::atomic<long> locks_{0};
};

// Adds a class table to the registry when the library loads.
struct LibraryClassRegistrar {
  explicit LibraryClassRegistrar(const ClassInfo* info) { ClassRegistry::Instance().AddLibraryClass(info); }
};

// Canonical form of a class id for comparisons: braces, letters case-folded.
std::string NormaliseGuid(const std::string& guid);

// The type library's identity.
inline constexpr const char* kTypeLibraryId = "{5DDECC77-C4AA-42AF-B875-9BCCFBE47534}";
inline constexpr int kTypeLibraryMajor = 1;
inline constexpr int kTypeLibraryMinor = 3;

}  // namespace brindlet

// The four in-process server entry points. Class and interface ids are "{...}" texts.
extern "C" {
brindlet::HRESULT DllGetClassObject(const char* clsid, const char* iid, void** ppv);
brindlet::HRESULT DllCanUnloadNow(void);
brindlet::HRESULT DllRegisterServer(void);
brindlet::HRESULT DllUnregisterServer(void);
}

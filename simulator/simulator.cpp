/*
 * Implements the package's request processor by forwarding. Each SimulatedProcessor takes an id
 * from the process's one Package when built and hands it back when destroyed; every call passes
 * that id to the Package, which holds the state. Install registers a factory under the processor's
 * class id; Uninstall removes it.
 */
#include "simulator/simulator.h"

#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet::simulator {

namespace {

// Built on first call and kept in a function-local static, so every processor returns the same
// ClassInfo.
const ClassInfo& ProcessorClassInfo() {
  // The processor is reached early-bound only; its table names it and nothing more.
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "RequestProcessor";
    c.clsid = kRequestProcessorClsid;
    c.iid = kRequestProcessorIid;
    return Finish(std::move(c));
  }();
  return info;
}

}  // namespace

// The id ties later calls to this processor's attachment; copying is deleted, so one id is
// detached only once.
SimulatedProcessor::SimulatedProcessor() : id_(Package::Instance().AttachProcessor()) {}
SimulatedProcessor::~SimulatedProcessor() { Package::Instance().DetachProcessor(id_); }

std::string SimulatedProcessor::ProcessRequest(const std::string& ticket, const std::string& request) {
  return Package::Instance().ProcessRequest(id_, ticket, request);
}

void SimulatedProcessor::OpenConnection(const std::string& appID, const std::string& appName) {
  Package::Instance().OpenConnection(id_, appID, appName);
}

void SimulatedProcessor::CloseConnection() { Package::Instance().CloseConnection(id_); }

std::string SimulatedProcessor::BeginSession(const std::string& companyPath, int openMode) {
  return Package::Instance().BeginSession(id_, companyPath, openMode);
}

void SimulatedProcessor::EndSession(const std::string& ticket) { Package::Instance().EndSession(id_, ticket); }

std::string SimulatedProcessor::GetCurrentCompanyFileName(const std::string& ticket) {
  return Package::Instance().GetCurrentCompanyFileName(id_, ticket);
}

const ClassInfo& SimulatedProcessor::GetClassInfo() const { return ProcessorClassInfo(); }

void Install() {
  // Each creation through the registry makes a new processor, which attaches its own id.
  ClassRegistry::Instance().RegisterClass(kRequestProcessorClsid, kRequestProcessorProgID,
                                          [] { return std::make_shared<SimulatedProcessor>(); });
}

void Uninstall() { ClassRegistry::Instance().UnregisterClass(kRequestProcessorClsid); }

}  // namespace brindlet::simulator

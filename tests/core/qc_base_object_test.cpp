// The qcBase class: a caller creates a bare one through the class registry or a class factory,
// and its late-bound members reach the request-builder side of whatever record implements it.
#include "brindlet/core/qc_base_object.h"

#include <gtest/gtest.h>

#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/transactions/banking/bank_txn.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

using testing::ErrorOf;

TEST(QcBaseTest, CallersCreateABareOneThatWritesNothingAndAnswersKindZero) {
  const ClassInfo* info = ClassRegistry::Instance().FindLibraryClass("Brindlet.qcBase");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->clsid, kQcBaseClsid);
  EXPECT_EQ(info->iid, kQcBaseIid);
  EXPECT_TRUE(info->eventIid.empty());
  const char* order[] = {"XMLInsert", "XMLQueryRs", "XMLModify", "ObjectType", "FromDom"};
  ASSERT_EQ(info->members.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(info->members[i].name, order[i]);

  void* pv = nullptr;
  ASSERT_EQ(DllGetClassObject(kQcBaseClsid, IID_IClassFactory, &pv), S_OK_);
  auto* factory = static_cast<ClassFactory*>(pv);
  Ref<AutomationObject> bare = factory->CreateInstance();
  factory->Release();
  ASSERT_NE(std::dynamic_pointer_cast<qcBaseObject>(bare), nullptr);

  auto builder = std::make_shared<XMLBLDR>();
  for (const char* writer : {"XMLInsert", "XMLQueryRs", "XMLModify"}) {
    SCOPED_TRACE(writer);
    EXPECT_EQ(Invoke(*bare, writer, InvokeKind::Method, {Variant(builder)}).ToInt32(), 0);
    EXPECT_EQ(builder->GetXML(), "");
  }
  EXPECT_EQ(Invoke(*bare, "ObjectType", InvokeKind::Get).ToInt32(), 0);
  EXPECT_EQ(ErrorOf([&] { Invoke(*bare, "XMLInsert", InvokeKind::Method, {Variant(bare)}); })->Number(),
            rtTypeMismatch);
  // Handed to the request builder, kind 0 names no record kind.
  EXPECT_TRUE(ErrorOf([&] { builder->InsertAddRq(dynamic_cast<qcBase&>(*bare), 1); }));
}

TEST(QcBaseTest, ItsMembersForwardToTheRecordThatImplementsIt) {
  auto check = std::make_shared<Check>();
  const MemberInfo* objectType = qcBaseObject::TypeInfo().Find("ObjectType", InvokeKind::Get);
  ASSERT_NE(objectType, nullptr);
  std::vector<Variant> none;
  EXPECT_EQ(objectType->fn(*check, none).ToInt32(), 27);
}

}  // namespace
}  // namespace brindlet

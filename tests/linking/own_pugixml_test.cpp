// A user's program that uses a pugixml of its own next to the library, built once against the
// shared pugixml and once against the static one (see CMakeLists.txt), with the library linked
// ahead of it. The library's copy of the parser must stay its own: none of its symbols exported,
// so the program's calls reach the program's pugixml, and the settings the program gives its
// pugixml never reach the library's.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <pugixml.hpp>

#include "brindlet/platform/xml/xml_document.h"

namespace {

std::string LoadedLibraryPath() {
  std::string path;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (!std::strstr(info->dlpi_name, "libbrindlet.so")) return 0;
        *static_cast<std::string*>(out) = info->dlpi_name;
        return 1;
      },
      &path);
  return path;
}

TEST(OwnPugixmlTest, TheLibraryExportsNoneOfItsParser) {
  const std::string path = LoadedLibraryPath();
  ASSERT_FALSE(path.empty());
  void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  for (const char* symbol : {"_ZN4pugi12xml_documentC1Ev", "_ZNK4pugi8xml_node11first_childEv",
                             "_ZN4pugi31set_memory_management_functionsEPFPvmEPFvS0_E"})
    EXPECT_EQ(dlsym(library, symbol), nullptr) << symbol;
  dlclose(library);
}

size_t g_ownBlocks = 0;
void* OwnAllocate(size_t size) {
  ++g_ownBlocks;
  return std::malloc(size);
}

TEST(OwnPugixmlTest, TheProgramsParserAndItsHooksStayApartFromTheLibrarys) {
  pugi::set_memory_management_functions(OwnAllocate, std::free);
  pugi::xml_document own;
  ASSERT_TRUE(own.load_string("<a><b>mine</b></a>"));
  EXPECT_STREQ(own.child("a").child_value("b"), "mine");
  const size_t ownBlocks = g_ownBlocks;
  EXPECT_GT(ownBlocks, 0u);

  brindlet::XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<a><b>the library's</b><c x=\"1\"/></a>"));
  EXPECT_EQ(doc.DocumentElement().FirstChild().Text(), "the library's");
  EXPECT_EQ(doc.DocumentElement().Xml(), "<a><b>the library's</b><c x=\"1\"/></a>");
  EXPECT_EQ(g_ownBlocks, ownBlocks);  // the library's parser took nothing through the program's hooks
  EXPECT_STREQ(own.child("a").child_value("b"), "mine");
}

}  // namespace

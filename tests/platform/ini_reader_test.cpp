/*
 * Reads single values from settings files with GetIniString, following the profile rules, and
 * checks what comes back for missing files, sections and keys, for blanks, quotes and lines
 * without '=', and for values cut to fit a buffer. Each test writes its file to a path built in
 * SetUp, and TearDown removes it. Tests that never call Write leave the path unused, so
 * GetIniString meets a file that does not exist.
 */
#include "brindlet/platform/system/ini_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace brindlet {
namespace {

class IniReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test runs working at the same time from sharing one file.
    path_ = (std::filesystem::temp_directory_path() / ("brindlet_ini_" + std::to_string(::getpid()) + ".ini")).string();
  }
  void TearDown() override { std::filesystem::remove(path_); }
  // Binary mode keeps the "\r\n" line ends exactly as the text gives them.
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

  std::string path_;
};

TEST_F(IniReaderTest, ReadsAValueWithTheProfileRules) {
  // The file has a comment, a first section that also has DataFile, a section name padded with
  // blanks, a quoted value, an empty value, a line without '=', and a later section.
  Write("; the package's settings\r\n"
        "[General]\r\n"
        "DataFile=C:\\wrong.qbw\r\n"
        "[ Prefs ]\r\n"
        "  DataFile  =  C:\\Company Files\\harrow.qbw  \r\n"
        "Quoted=\"  kept blanks  \"\r\n"
        "Empty=\r\n"
        "NoEquals\r\n"
        "[Other]\r\n"
        "Later=1\r\n");
  // Each case gives a section and key, and the exact text GetIniString must return for them.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"PREFS", "DataFile", "C:\\Company Files\\harrow.qbw"},  // section and key ignore letter case and blanks
      {"prefs", "datafile", "C:\\Company Files\\harrow.qbw"},
      {"PREFS", "Quoted", "  kept blanks  "},
      {"PREFS", "Empty", ""},
      {"PREFS", "NoEquals", ""},
      {"PREFS", "Later", ""},  // belongs to the next section
      {"PREFS", "Missing", ""},
      {"Missing", "DataFile", ""},
      {"Other", "Later", "1"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(GetIniString(path_, k.section, k.key), k.value) << k.section << "/" << k.key;
}

TEST_F(IniReaderTest, AMissingFileGivesTheEmptyText) {
  EXPECT_EQ(GetIniString(path_, "PREFS", "DataFile"), "");
  EXPECT_EQ(GetIniString("c:\\Program Files\\Intuit\\QuickBooks Pro\\qbw.ini", "PREFS", "DataFile"), "");
  // A directory passed as the file also gives the empty text.
  EXPECT_EQ(GetIniString(std::filesystem::temp_directory_path().string(), "PREFS", "DataFile"), "");
}

TEST_F(IniReaderTest, AValueLongerThanTheBufferIsCut) {
  std::string longValue(300, 'x');
  Write("[PREFS]\nDataFile=" + longValue + "\nExact=" + std::string(254, 'y') + "\nAccents=" +
        std::string(253, 'z') + "\xC3\xA9\xC3\xA9\n");
  // Values are cut to 254 characters, so the 300 x's come back as 254.
  EXPECT_EQ(GetIniString(path_, "PREFS", "DataFile"), std::string(254, 'x'));
  EXPECT_EQ(GetIniString(path_, "PREFS", "Exact"), std::string(254, 'y'));
  // Characters are counted, and none is cut in half.
  EXPECT_EQ(GetIniString(path_, "PREFS", "Accents"), std::string(253, 'z') + "\xC3\xA9");
}

}  // namespace
}  // namespace brindlet

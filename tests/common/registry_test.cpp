/*
 * Exercises an in-memory list of registry values and its transfer to and from one device section.
 * Load and Save fix the path, so the tests differ only in the list and in what the registry holds.
 * TestKey acts as the other side: it prepares values before a load and reads them back after a
 * save.
 */
#include "support/registry.h"

#include <gtest/gtest.h>

#include "common/settings.h"

using namespace std::literals;

namespace {

int Load(RegistryValueList& list) { return list.Load(kMakerKey, kDevicesKey, "Lumetra", HKEY_LOCAL_MACHINE); }
int Save(const RegistryValueList& list) { return list.Save(kMakerKey, kDevicesKey, "Lumetra", HKEY_LOCAL_MACHINE); }

TEST(Registry, OnlyGetAddsAMissingValue) {
  RegistryValueList list;
  EXPECT_EQ(list.GetString("Mode"), nullptr);
  EXPECT_EQ(list.GetLength("Mode"), -1);
  // Get creates the missing entry with the text "empty". Its first four bytes, read as a
  // little-endian number, are 0x74706D65.
  EXPECT_EQ(list.Get("Mode")->AsDword(), 0x74706D65u);
  EXPECT_EQ(list.GetLength("Mode"), 5);
  EXPECT_EQ(list.Find("mode"), nullptr);

  // The text must stay readable through this pointer after its entry has been removed.
  const char* data = list.GetString("Mode");
  EXPECT_EQ(list.RemoveAt(1), -1);
  EXPECT_EQ(list.Remove("Mode"), 0);
  EXPECT_EQ(list.Remove("Mode"), -1);
  EXPECT_STREQ(data, "empty");
}

TEST(Registry, LoadTellsWhichKeyIsMissing) {
  RegistryValueList list;
  // A failed load also empties the list, so no earlier value can pass for a loaded one. The code
  // rises from -5 to -3 as more of the path exists.
  list.SetDword("Stale", 1);
  EXPECT_EQ(Load(list), -5);
  EXPECT_EQ(list.GetCount(), 0);
  TestKey::Product("Preference").Set("TextEnhance", 1);
  EXPECT_EQ(Load(list), -4);
  TestKey::Device("Other").Set("Mode", 1);
  EXPECT_EQ(Load(list), -3);
}

TEST(Registry, LoadMapsTypesAndNeverReadsPastAShortValue) {
  const TestKey key = TestKey::Device();
  key.Set("Text", "abc");
  // The bytes are taken in memory order without swapping, hence 0x04030201.
  key.SetRaw("Big", REG_DWORD_BIG_ENDIAN, "\1\2\3\4");
  key.SetRaw("List", REG_MULTI_SZ, "a\0b\0\0"sv);
  key.SetRaw("Wide", REG_QWORD, "12345678");
  // One byte is shorter than a number, so the missing upper bytes must count as zero.
  key.SetRaw("SCSI Id", REG_BINARY, "\5");

  RegistryValueList list;
  ASSERT_EQ(Load(list), 0);
  EXPECT_EQ(list.GetLength("Text"), 4);
  EXPECT_EQ(list.Find("Big")->GetType(), RVT_DWORD);
  EXPECT_EQ(list.FindDword("Big"), 0x04030201u);
  EXPECT_EQ(list.Find("List")->GetType(), RVT_BINARY);
  EXPECT_EQ(list.Find("Wide"), nullptr);
  EXPECT_EQ(list.FindDword("SCSI Id"), 5u);
}

TEST(Registry, SaveReplacesTheSection) {
  RegistryValueList list;
  list.SetString("InstallDir", "C:\\Scan");
  ASSERT_EQ(Save(list), 0);

  const TestKey key = TestKey::Device();
  key.Set("Obsolete", 1);
  // Registry names ignore case, so this is the value that Mode replaces.
  key.Set("MODE", 1);
  list.SetDword("Mode", 2);
  ASSERT_EQ(Save(list), 0);
  EXPECT_EQ(key.Text("InstallDir"), "C:\\Scan");
  EXPECT_EQ(key.Number("Mode"), 2u);
  EXPECT_FALSE(key.Raw("Obsolete"));
}

TEST(Registry, AReadOnlySectionLoadsAndAFailedSaveLosesNothing) {
  const TestKey key = TestKey::Device();
  key.Set("Mode", 1);
  key.MakeReadOnly();

  RegistryValueList list;
  ASSERT_EQ(Load(list), 0);
  list.Remove("Mode");
  list.SetDword("Threshold", 9);
  // The removal and the new value exist only in the list, and the stored 1 must survive the failed
  // save.
  EXPECT_LT(Save(list), 0);
  EXPECT_EQ(key.Number("Mode"), 1u);
}

TEST(Registry, AValueThatCannotBeWrittenFailsTheSaveAndKeepsTheOldOnes) {
  TestKey::Device().Set("Mode", 1);
  RegistryValueList list;
  // The registry limits a value name to 16,383 characters, so this write fails even with full
  // access.
  list.SetDword(std::string(20'000, 'n').c_str(), 1);
  EXPECT_LT(Save(list), 0);
  EXPECT_EQ(TestKey::Device().Number("Mode"), 1u);
}

}  // namespace

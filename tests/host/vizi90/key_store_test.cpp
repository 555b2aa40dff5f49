#include "base/files.h"
#include "base/host_string.h"
#include "platform/settings_key.h"
#include "tests/support/environment_test.h"

namespace {

using KeyPtr = UB_InterfacePtr<IUB_SettingsKey>;
using Values = std::vector<std::pair<std::string, std::string>>;

KeyPtr SubKey(const KeyPtr& parent, const char* name) {
  KeyPtr key;
  Check(parent->CreateKey(UB_MakeString(name).get(), KEY_READ | KEY_WRITE, key.put()));
  return key;
}

void Set(const KeyPtr& key, const Values& values) {
  for (const auto& [name, text] : values)
    Check(key->SetValue(UB_MakeString(name).get(), UB_MakeString(text).get()));
}

Values ValuesOf(const KeyPtr& key) {
  Values values;
  for (StringPtr name, text; SUCCEEDED(key->EnumValue(values.size(), name.put(), text.put()));)
    values.emplace_back(UB_StringText(name.get()), UB_StringText(text.get()));
  return values;
}

class KeyStore : public EnvironmentTest {
 protected:
  KeyPtr Open(REGSAM access) const {
    KeyPtr key;
    vm_RegOpenKeyEx(path_.c_str(), access, key.put());
    return key;
  }

  const std::string path_ = TestPath("app.kwt");
};

TEST_F(KeyStore, KeepsAnyNameAndTextInOrder) {
  const Values values = {
      {"z", "\"quoted\""}, {"lib\\w main.srw", "\\\\server\\new\\"}, {"@end", ""}, {"", "a;\r\nb"}};
  EXPECT_FALSE(Open(KEY_READ));
  Set(SubKey(SubKey(Open(KEY_WRITE), "Outer key"), "Objects"), values);

  const KeyPtr objects = SubKey(SubKey(Open(KEY_READ), "OUTER KEY"), "objects");
  EXPECT_EQ(ValuesOf(objects), values);
  EXPECT_EQ(objects->DeleteValue(UB_MakeString("Z").get()), S_OK);
  EXPECT_EQ(ValuesOf(objects), Values(values.begin() + 1, values.end()));
}

TEST_F(KeyStore, WritesATargetThatCanBeSearchedAsText) {
  const KeyPtr root = Open(KEY_WRITE);
  Set(root, {{"appname", "app"}, {"applib", "lib\\app.kwl"}, {"liblist", "lib\\app.kwl;b.kwl"}});
  Set(SubKey(root, "Projects"), {{"0", "p_build"}});
  ASSERT_EQ(root->Flush(), S_OK);
  EXPECT_EQ(ReadWholeFile(path_),
            "@begin Projects\r\n 0 \"p_build\";\r\n@end;\r\n"
            "appname \"app\";\r\napplib \"lib\\\\app.kwl\";\r\nliblist \"lib\\\\app.kwl;b.kwl\";\r\n");
}

TEST_F(KeyStore, OpeningsShareTheirChangesUntilTheFileIsReplaced) {
  const KeyPtr held = Open(KEY_WRITE);
  Set(Open(KEY_WRITE), {{"a", "1"}});
  Set(held, {{"b", "2"}});
  ASSERT_EQ(held->Flush(), S_OK);
  EXPECT_EQ(ValuesOf(Open(KEY_READ)), (Values{{"a", "1"}, {"b", "2"}}));

  ASSERT_TRUE(WriteWholeFile(path_, "c 3;"));
  int number = 0;
  EXPECT_EQ(Open(KEY_READ)->GetIntValue(UB_MakeString("c").get(), &number), S_OK);
  EXPECT_EQ(number, 3);
}

TEST_F(KeyStore, ReportsWhatCannotBeReadOrWritten) {
  for (const char* text : {"a \"open", "a \"b\"", "@begin A", "@end;", "\x01\x02"}) {
    ASSERT_TRUE(WriteWholeFile(path_, text));
    EXPECT_FALSE(Open(KEY_WRITE)) << text;
  }
  ASSERT_TRUE(WriteWholeFile(path_, "a 1;"));
  EXPECT_EQ(Open(KEY_READ)->SetIntValue(UB_MakeString("a").get(), 2), E_ACCESSDENIED);

  SetReadOnly(path_, true);
  {
    const KeyPtr root = Open(KEY_WRITE);
    Set(root, {{"a", "2"}});
    EXPECT_TRUE(FAILED(root->Flush()));
  }
  SetReadOnly(path_, false);
  EXPECT_EQ(ReadWholeFile(path_), "a 1;");
}

TEST_F(KeyStore, ReachesTheRegistry) {
  KeyPtr software;
  ASSERT_EQ(vm_RegOpenKey(HKEY_CURRENT_USER, UB_MakeString("Software").get(), KEY_ALL_ACCESS, software.put()),
            S_OK);
  const Values values = {{"Provider", "Software\\Vendor"}};
  Set(SubKey(software, "KeyStoreTest"), values);
  EXPECT_EQ(ValuesOf(SubKey(software, "KeyStoreTest")), values);
  EXPECT_EQ(software->DeleteKey(UB_MakeString("KeyStoreTest").get()), S_OK);
}

}  // namespace

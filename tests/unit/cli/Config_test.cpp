#include "cli/config/Config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/cli/Support.h"

namespace airsync {
namespace {

using test::adviceOf;
using test::errorOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The account's two obligatory keys on lines 2 and 3; `more` begins on line 4.
std::string account(const std::string& more) {
  return "[account.work]\nurl = \"https://sync.example.com/service\"\nuser = \"ann\"\n" + more;
}

Account parse(const std::string& more) { return parseConfig(account(more), "c.toml").accounts.front(); }

std::string error(const std::string& more) {
  return errorOf([&] { parseConfig(account(more), "c.toml"); });
}

TEST(Config, TakesAnAccountWithItsTwoObligatoryKeysAndFillsInTheRest) {
  const Account work = parse("");
  EXPECT_EQ(work.name, "work");
  EXPECT_TRUE(work.url.tls);
  EXPECT_EQ(work.url.host, "sync.example.com");
  EXPECT_EQ(work.url.port, 443);
  EXPECT_EQ(work.url.path, "/service");
  EXPECT_EQ(work.user, "ann");
  EXPECT_EQ(work.domain, "");
  EXPECT_EQ(work.password.file, "");
  EXPECT_TRUE(work.password.command.empty());
  EXPECT_EQ(work.deviceId, "");
  EXPECT_EQ(work.deviceType, "airsync");
  EXPECT_EQ(work.userAgent, "");
  EXPECT_EQ(work.caFile, "");
  EXPECT_EQ(work.timeouts.connect.count(), 30);
  EXPECT_EQ(work.timeouts.idle.count(), 60);
  EXPECT_EQ(work.timeouts.total.count(), 600);
  EXPECT_TRUE(work.policy.selected);
  EXPECT_EQ(work.policy.protocol.syncMode, 0);
  EXPECT_EQ(work.policy.protocol.conflict, ConflictRule::keepBoth);
  EXPECT_EQ(work.policy.protocol.truncation, 8);
  EXPECT_EQ(work.policy.protocol.filter, 0);
  EXPECT_FALSE(work.policy.supported.has_value());
}

TEST(Config, ReadsEveryKeyOfAnAccount) {
  const Account work = parse(R"(domain = "corp"
password_file = "/home/ann/secret"
device_id = "dev1"
device_type = "Laptop"
user_agent = "airsync on a laptop"
ca_file = "/etc/ca.pem"
connect_timeout = 1
idle_timeout = 86400
total_timeout = 7
allow_plain_http = false
selected = false
sync_mode = 2
conflict = "local"
truncation = 3
filter = 5
supported = ["FirstName", "AssistantPhoneNumber", "YomiLastName"]
)");
  EXPECT_EQ(work.domain, "corp");
  EXPECT_EQ(work.password.file, "/home/ann/secret");
  EXPECT_EQ(work.deviceId, "dev1");
  EXPECT_EQ(work.deviceType, "Laptop");
  EXPECT_EQ(work.userAgent, "airsync on a laptop");
  EXPECT_EQ(work.caFile, "/etc/ca.pem");
  EXPECT_EQ(work.timeouts.connect.count(), 1);
  EXPECT_EQ(work.timeouts.idle.count(), 86400);
  EXPECT_EQ(work.timeouts.total.count(), 7);
  EXPECT_FALSE(work.policy.selected);
  EXPECT_EQ(work.policy.protocol.syncMode, 2);
  EXPECT_EQ(work.policy.protocol.conflict, ConflictRule::local);
  EXPECT_EQ(work.policy.protocol.truncation, 3);
  EXPECT_EQ(work.policy.protocol.filter, 5);
  EXPECT_THAT(work.policy.supported.value(),
              ElementsAre("FirstName", "AssistantPhoneNumber", "YomiLastName"));
}

Folder folderOf(AIRSYNC_STACK::DATATYPE dataType) {
  Folder folder;
  folder.dataType = dataType;
  return folder;
}

TEST(Config, TurnsSupportedFieldsIntoTheElementsOfTheFolder) {
  const Account work = parse(
      R"(supported = ["FirstName", "Body", "StartTime", "Recurrence", "AssistantPhoneNumber", "Exceptions"])");
  EXPECT_FALSE(work.policy.protocol.supported.has_value());
  EXPECT_THAT(work.settingsFor(folderOf(AIRSYNC_STACK::DATATYPE_CONTACTS)).supported.value(),
              ElementsAre("FirstName", "Body", "AssistnamePhoneNumber"));
  EXPECT_THAT(work.settingsFor(folderOf(AIRSYNC_STACK::DATATYPE_CALENDAR)).supported.value(),
              ElementsAre("Body", "Starttime", "Recurrence", "Exceptions"));
  EXPECT_FALSE(work.settingsFor(folderOf(AIRSYNC_STACK::DATATYPE_EMAIL)).supported.has_value());
}

TEST(Config, SendsNoListToAFolderWhoseItemsHaveNoneOfTheSupportedFields) {
  const Account work = parse("filter = 2\nsupported = [\"FirstName\"]");
  const FolderSettings settings = work.settingsFor(folderOf(AIRSYNC_STACK::DATATYPE_CALENDAR));
  EXPECT_FALSE(settings.supported.has_value());
  EXPECT_EQ(settings.filter, 2);
}

TEST(Config, GivesAFolderTheAccountsValuesWhereItHasNoneOfItsOwn) {
  const Account work = parse(
      "truncation = 2\nconflict = \"local\"\n[account.work.folder.\"My Friends\"]\nconflict = \"server\"\n");
  const FolderPolicy& policy = work.policyFor("My Friends", "f1");
  EXPECT_EQ(policy.protocol.truncation, 2);
  EXPECT_EQ(policy.protocol.conflict, ConflictRule::server);
  EXPECT_EQ(work.policyFor("Others", "f2").protocol.conflict, ConflictRule::local);
}

TEST(Config, PrefersAFoldersIdToItsName) {
  const Account work = parse(
      "[account.work.folder.\"f1\"]\ntruncation = 1\n[account.work.folder.\"Friends\"]\ntruncation = 2\n");
  EXPECT_EQ(work.policyFor("Friends", "f1").protocol.truncation, 1);
  EXPECT_EQ(work.policyFor("Friends", "f2").protocol.truncation, 2);
}

TEST(Config, RunsAPasswordCommandGivenAsATextWithTheShellAndAnArrayAsItStands) {
  EXPECT_THAT(parse("password_command = \"pass show work\"").password.command,
              ElementsAre("/bin/sh", "-c", "pass show work"));
  EXPECT_THAT(parse("password_command = [\"pass\", \"show work\"]").password.command,
              ElementsAre("pass", "show work"));
}

TEST(Config, KeepsAccountsInTheOrderOfTheFile) {
  const Config config = parseConfig(
      "[account.z]\nurl=\"https://a.b\"\nuser=\"u\"\n[account.a]\nurl=\"https://a.b\"\nuser=\"u\"\n",
      "c.toml");
  ASSERT_EQ(config.accounts.size(), 2U);
  EXPECT_EQ(config.accounts[0].name, "z");
  EXPECT_EQ(config.accounts[1].name, "a");
}

TEST(Config, SelectsOneAccountByNameOrAllOfThem) {
  const Config config = parseConfig(
      "[account.z]\nurl=\"https://a.b\"\nuser=\"u\"\n[account.a]\nurl=\"https://a.b\"\nuser=\"u\"\n",
      "c.toml");
  EXPECT_EQ(config.select("").size(), 2U);
  EXPECT_EQ(config.select("a").at(0)->name, "a");
  EXPECT_EQ(errorOf([&] { config.select("b"); }), "1 there is no account \"b\" in c.toml");
  EXPECT_EQ(adviceOf([&] { config.select("b"); }), "the accounts are: z, a");
}

struct ErrorRow {
  const char* what;
  const char* more;  // from line 4 on
  const char* expected;
};

class ConfigErrors : public testing::TestWithParam<ErrorRow> {};

TEST_P(ConfigErrors, NameFileLineAndKey) { EXPECT_EQ(error(GetParam().more), GetParam().expected); }

const ErrorRow kErrors[] = {
    {"UnknownKey", "colour = 1", "2 c.toml:4: account.work.colour: unknown key"},
    {"UnknownFolderKey", "[account.work.folder.X]\nurl = \"https://a.b\"",
     "2 c.toml:5: account.work.folder.X.url: unknown key"},
    {"PasswordInTheFile", "password = \"hunter2\"",
     "2 c.toml:4: account.work.password: a password does not belong into this file"},
    {"NumberForText", "domain = 7", "2 c.toml:4: account.work.domain: must be a text in quotes"},
    {"TextForNumber", "truncation = \"8\"",
     "2 c.toml:4: account.work.truncation: must be a whole number from 0 to 9"},
    {"TruncationTooLarge", "truncation = 10",
     "2 c.toml:4: account.work.truncation: must be a whole number from 0 to 9"},
    {"NumberForConflict", "conflict = 1",
     "2 c.toml:4: account.work.conflict: must be \"keep-both\", \"server\" or \"local\""},
    {"UnknownConflict", "conflict = \"client\"",
     "2 c.toml:4: account.work.conflict: must be \"keep-both\", \"server\" or \"local\""},
    {"UnknownSyncMode", "sync_mode = 3",
     "2 c.toml:4: account.work.sync_mode: must be a whole number from 0 to 2"},
    {"FilterTooLarge", "filter = 9", "2 c.toml:4: account.work.filter: must be a whole number from 0 to 8"},
    {"ConnectTimeoutZero", "connect_timeout = 0",
     "2 c.toml:4: account.work.connect_timeout: must be a whole number from 1 to 86400"},
    {"IdleTimeoutTooLong", "idle_timeout = 86401",
     "2 c.toml:4: account.work.idle_timeout: must be a whole number from 1 to 86400"},
    {"TotalTimeoutFraction", "total_timeout = 1.5",
     "2 c.toml:4: account.work.total_timeout: must be a whole number from 1 to 86400"},
    {"SelectedIsNoFlag", "selected = 1", "2 c.toml:4: account.work.selected: must be true or false"},
    {"AllowPlainHttpIsNoFlag", "allow_plain_http = \"yes\"",
     "2 c.toml:4: account.work.allow_plain_http: must be true or false"},
    {"SupportedIsNoArray", "supported = \"FirstName\"",
     "2 c.toml:4: account.work.supported: must be an array of texts: [\"...\", \"...\"]"},
    {"SupportedHoldsANumber", "supported = [1]",
     "2 c.toml:4: account.work.supported: must be a text in quotes"},
    {"SupportedUnknownField", "supported = [\"Shoe\"]",
     "2 c.toml:4: account.work.supported: contacts and events have no field \"Shoe\""},
    {"ControlCharacter", "domain = \"a\\nb\"",
     "2 c.toml:4: account.work.domain: must not contain control characters (a line end, a tab, ...)"},
    {"ColonInDomain", "domain = \"a:b\"", "2 c.toml:4: account.work.domain: must not contain ':'"},
    {"SpaceInDeviceType", "device_type = \"a b\"",
     "2 c.toml:4: account.work.device_type: must not contain ' ', '&' or '#'"},
    {"AmpersandInDeviceId", "device_id = \"a&b\"",
     "2 c.toml:4: account.work.device_id: must not contain ' ', '&' or '#'"},
    {"EmptyDeviceType", "device_type = \"\"", "2 c.toml:4: account.work.device_type: is empty"},
    {"EmptyDeviceId", "device_id = \"\"", "2 c.toml:4: account.work.device_id: is empty"},
    {"EmptyPasswordFile", "password_file = \"\"", "2 c.toml:4: account.work.password_file: is empty"},
    {"EmptyPasswordCommand", "password_command = \"\"",
     "2 c.toml:4: account.work.password_command: is empty"},
    {"PasswordCommandWithoutProgram", "password_command = []",
     "2 c.toml:4: account.work.password_command: names no program"},
    {"TwoPasswordSources", "password_file = \"/f\"\npassword_command = \"c\"",
     "2 c.toml:5: account.work.password_command: stands beside `password_file`"},
    {"FolderIsNoTable", "folder = 1",
     "2 c.toml:4: account.work.folder: must be a table: [account.work.folder.NAME]"},
    {"OneFolderIsNoTable", "folder = {X = 1}", "2 c.toml:4: account.work.folder.X: must be a table"},
    {"KeyTwice", "user = \"bob\"",
     "2 c.toml:4: Error while parsing key-value pair: cannot redefine existing string 'user'"},
};

INSTANTIATE_TEST_SUITE_P(, ConfigErrors, testing::ValuesIn(kErrors),
                         [](const auto& row) { return std::string(row.param.what); });

struct CapacityRow {
  const char* key;
  std::size_t most;
};

class ConfigCapacities : public testing::TestWithParam<CapacityRow> {};

TEST_P(ConfigCapacities, AreThoseOfTheLibrarysRecord) {
  const auto& [key, most] = GetParam();
  const auto line = [key = key](std::size_t size) {
    return std::string(key) + " = \"" + std::string(size, 'x') + "\"";
  };
  EXPECT_EQ(error(line(most)), "no error");
  EXPECT_EQ(error(line(most + 1)), "2 c.toml:4: account.work." + std::string(key) + ": is too long: " +
                                       std::to_string(most + 1) + " bytes, at most " + std::to_string(most));
}

INSTANTIATE_TEST_SUITE_P(, ConfigCapacities,
                         testing::Values(CapacityRow{"domain", 255}, CapacityRow{"device_type", 32},
                                         CapacityRow{"device_id", 64}, CapacityRow{"user_agent", 69}),
                         [](const auto& row) { return std::string(row.param.key); });

std::string errorOfText(const std::string& text) {
  return errorOf([&] { parseConfig(text, "c.toml"); });
}

TEST(Config, RefusesAUserThatIsMissingTooLongOrUnfit) {
  const std::string url = "[account.w]\nurl = \"https://a.b\"\n";
  EXPECT_EQ(errorOfText(url), "2 c.toml:1: account.w: `user` is missing");
  EXPECT_EQ(errorOfText(url + "user = \"\""), "2 c.toml:1: account.w: `user` is missing");
  EXPECT_EQ(errorOfText(url + "user = \"a b\""),
            "2 c.toml:3: account.w.user: must not contain ' ', '&' or '#'");
  EXPECT_EQ(errorOfText(url + "user = \"a:b\""), "2 c.toml:3: account.w.user: must not contain ':'");
  EXPECT_EQ(errorOfText(url + "user = \"" + std::string(256, 'x') + "\""),
            "2 c.toml:3: account.w.user: is too long: 256 bytes, at most 255");
}

TEST(Config, RefusesAUrlThatIsMissingOrDoesNotFit) {
  EXPECT_EQ(errorOfText("[account.w]\nuser = \"u\""), "2 c.toml:1: account.w: `url` is missing");
  EXPECT_EQ(errorOfText("[account.w]\nurl = \"ftp://a.b\"\nuser = \"u\""),
            "2 c.toml:2: account.w.url: it must begin with https:// (or http://)");
  EXPECT_EQ(errorOfText("[account.w]\nurl = \"https://" + std::string(256, 'h') + "\"\nuser = \"u\""),
            "2 c.toml:2: account.w.url: the host is too long: at most 255 bytes");
  EXPECT_EQ(errorOfText("[account.w]\nurl = \"https://a/" + std::string(255, 'p') + "\"\nuser = \"u\""),
            "2 c.toml:2: account.w.url: the path is too long: at most 255 bytes");
}

// Keeps S8.
TEST(Config, RefusesPlainHttpToAnotherMachineUnlessItIsAllowed) {
  const auto with = [](const std::string& url, const std::string& more) {
    return errorOfText("[account.w]\nurl = \"" + url + "\"\nuser = \"u\"\n" + more);
  };
  EXPECT_EQ(with("http://sync.example.com", ""),
            "2 c.toml:2: account.w.url: plain http would send the password readable by everyone on the way");
  EXPECT_EQ(with("http://sync.example.com", "allow_plain_http = true"), "no error");
  EXPECT_EQ(with("http://127.0.0.1:8080", ""), "no error");
}

TEST(Config, RefusesAccountNamesThatAreNoFileNames) {
  for (const char* name : {"\"../x\"", "\".x\"", "\"a b\"", "\"\"", "\"-x\""}) {
    const std::string text = std::string("[account.") + name + "]\nurl=\"https://a.b\"\nuser=\"u\"\n";
    EXPECT_THAT(errorOfText(text), HasSubstr("an account's name has 1 to 64 letters")) << name;
  }
}

TEST(Config, RefusesAFileWithoutAccountsOrWithOtherTables) {
  EXPECT_EQ(errorOfText(""), "2 c.toml: there is no account");
  EXPECT_EQ(errorOfText("[acount.w]\n"), "2 c.toml:1: acount: unknown key");
  EXPECT_EQ(errorOfText("account = 1\n"), "2 c.toml:1: account: must be a table: [account.NAME]");
}

TEST(Config, TellsTheLineOfATextThatIsNoToml) {
  EXPECT_THAT(errorOfText("[account.w]\nurl = https\n"), testing::StartsWith("2 c.toml:2: "));
}

TEST(Config, NeverRepeatsAPasswordThatSomebodyPutIntoTheFile) {
  EXPECT_THAT(error("password = \"hunter2\""), testing::Not(HasSubstr("hunter2")));
  EXPECT_THAT(errorOfText("[account.w]\nurl = \"https://ann:hunter2@a.b\"\nuser = \"u\""),
              "2 c.toml:2: account.w.url: it must not contain a login: use `user` and `password_command`");
}

TEST(Config, TellsWhichFileIsMissing) {
  EXPECT_EQ(errorOf([] { loadConfig("/nonexistent/config.toml"); }),
            "2 can't read the configuration /nonexistent/config.toml");
}

}  // namespace
}  // namespace airsync

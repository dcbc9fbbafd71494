/*
 * Checks how ParseSettingsResource reads a settings resource from raw bytes and what it reports:
 * an outcome and the property list read up to that point. Damaged resources are built byte by byte
 * with the ResourceBytes.h helpers. The outcome decides what InvalidResourceMessage says: nothing
 * when the header does not match, the offending type byte for an unknown type, and "truncated" for
 * a cut resource. One test goes through the settings registry to show that such a message appears
 * once while the readable properties still apply. The last tests read the resource the program is
 * built with and check how TZEPropertyList grows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSystem.h"
#include "ResourceBytes.h"
#include "ZESettings.h"
#include "ZESettingsResource.h"

namespace {

using enum TPropertyType;

// Parses exactly the vector's bytes, so a cut copy ends where its data ends.
TZEResourceParse Parse(const TBytes& bytes) {
  return ParseSettingsResource(bytes.data(), bytes.size());
}

std::vector<std::string> Names(const TZEPropertyList& list) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.Count(); ++i)
    names.push_back(list[i].Name);
  return names;
}

// Flipping bit 0x20 of any single header byte must give NoHeader, with no properties and no
// message.
TEST(SettingsResource, IsReadOnlyWithExactlyTheHeaderOfTheSettingsObject) {
  const TBytes valid = SettingsResource(Entry("Enabled", 9));
  ASSERT_EQ(Parse(valid).Properties.Count(), 1u);
  for (std::size_t at = 0; at < kSettingsHeader.size(); ++at) {
    TBytes damaged = valid;
    damaged[at] ^= 0x20;  // a letter in the other case, or another length
    const TZEResourceParse parse = Parse(damaged);
    EXPECT_EQ(parse.Outcome, TZEResourceOutcome::NoHeader) << "byte " << at;
    EXPECT_EQ(parse.Properties.Count(), 0u) << "byte " << at;
    EXPECT_EQ(InvalidResourceMessage(parse), std::nullopt);
  }
}

// Each case puts its entry before a boolean "Next", so reading "Next" as well proves the value was
// consumed at its exact length. All three integer type bytes store ptInteger and every string form
// stores ptString, while the two boolean types differ only in the value they give.
TEST(SettingsResource, ReadsEveryValueTypeOfTheSettings) {
  const struct {
    std::uint8_t Type;
    std::string Value;
    TPropertyType Stored;
    bool Bool;
    std::int32_t Int;
    std::u16string Text;
  } kCases[] = {
      {2, "\xFB", ptInteger, false, -5, u""},
      {3, "\xD4\xFE", ptInteger, false, -300, u""},
      {4, std::string("\xA0\x86\x01\x00", 4), ptInteger, false, 100000, u""},
      {4, "\xFF\xFF\xFF\xFF", ptInteger, false, -1, u""},
      {6, "\x07M\xF6glich", ptString, false, 0, u"M\u00F6glich"},  // 8-bit, widened (ISO 8859-1 on the host)
      {7, "\x06Gr\xC3\xB6\xC3\x9F", ptString, false, 0, u"Gr\u00F6\u00DF"},
      {8, "", ptBoolean, false, 0, u""},
      {9, "", ptBoolean, true, 0, u""},
      {12,
       std::string("\x03\x00\x00\x00"
                   "abc",
                   7),
       ptString, false, 0, u"abc"},
      {18,
       std::string("\x02\x00\x00\x00"
                   "A\x00\x3A\x04",
                   8),
       ptString, false, 0, u"A\u043A"},
      {20,
       std::string("\x04\x00\x00\x00"
                   "\xE2\x82\xAC!",
                   8),
       ptString, false, 0, u"\u20AC!"},
      {20,
       std::string("\x02\x00\x00\x00"
                   "\xFFx",
                   6),
       ptString, false, 0, u"\uFFFDx"},  // malformed UTF-8
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("type " + std::to_string(c.Type));
    const TZEResourceParse parse = Parse(SettingsResource(Entry("Key", c.Type, c.Value) + Entry("Next", 9)));
    ASSERT_EQ(parse.Outcome, TZEResourceOutcome::Complete);
    ASSERT_EQ(Names(parse.Properties), (std::vector<std::string>{"Key", "Next"}));
    const TZEProperty& property = parse.Properties[0];
    EXPECT_EQ(property.Type, c.Stored);
    // The members of the other kinds stay at false, zero and empty.
    EXPECT_EQ(property.BoolValue, c.Bool);
    EXPECT_EQ(property.IntValue, c.Int);
    EXPECT_EQ(property.StrValue.Text(), c.Text);
  }
}

// Parsing stops at the unknown type: the entries before it are kept and "D" after it is never
// reached. The message gives the type byte in lowercase hex after "$", without leading zeros.
TEST(SettingsResource, AnUnknownTypeKeepsThePropertiesBeforeItAndNamesTheByte) {
  const struct {
    std::uint8_t Type;
    std::u16string Message;
  } kCases[] = {
      {0x00, u"Internal error: Invalid settings resource ($0)."},
      {0x0A,
       u"Internal error: Invalid settings resource ($a)."},  // binary: a stream type, not a settings one
      {0x0B, u"Internal error: Invalid settings resource ($b)."},
      {0x1C, u"Internal error: Invalid settings resource ($1c)."},
      {0xFF, u"Internal error: Invalid settings resource ($ff)."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("type " + std::to_string(c.Type));
    const TZEResourceParse parse =
        Parse(SettingsResource(Entry("A", 9) + Entry("B", 2, "\x07") + Entry("C", 6, "\x01x") +
                               Entry("Bad", c.Type, "\x01\x02") + Entry("D", 9)));
    EXPECT_EQ(parse.Outcome, TZEResourceOutcome::UnknownType);
    EXPECT_EQ(Names(parse.Properties), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(InvalidResourceMessage(parse), c.Message);
  }
}

// Two settings objects for the same module produce a single message. Both use the values read
// before the unknown type, and keys that were not read keep their defaults.
TEST(SettingsResource, ADamagedResourceIsReportedOnceAndItsPropertiesAreRead) {
  TFakeSystem system;
  system.Modules[kExecutable].Resource =
      SettingsResource(Entry("AutoDelay", 2, "\x05") + Entry("SaveBtnVis", 8) +
                       Entry("BugRepFile", 6, "\x03x.y") + Entry("Odd", 0x0D));
  const auto registry = std::make_shared<TZESettingsRegistry>(system);
  const auto first = TIZESettings::CreateMain(system, registry);
  const auto second = TIZESettings::Create(system, registry, kExecutable);
  EXPECT_EQ(system.Messages,
            (std::vector<std::u16string>{u"Internal error: Invalid settings resource ($d)."}));
  for (const auto& settings : {first, second}) {
    EXPECT_TRUE(settings->IsValid());
    EXPECT_EQ(settings->GetAutoDelay(), 5);
    EXPECT_FALSE(settings->GetSaveBtnVisible());
    EXPECT_EQ(settings->GetBugReportFile(), u"x.y");
    EXPECT_TRUE(settings->GetShowBtnVisible());  // the default
  }
}

// Each cut leaves exactly the entries that lie wholly before it; nothing is read past the end (the copy is
// exactly as long as the cut, so the address sanitizer sees any read beyond it).
TEST(SettingsResource, ACutResourceKeepsTheEntriesBeforeTheCut) {
  // One entry of each readable type, so every kind of value is cut at every one of its bytes.
  const std::vector<std::string> entries = {
      Entry("I8", 2, "\x7F"),
      Entry("I16", 3, "\x01\x02"),
      Entry("I32", 4, "\x01\x02\x03\x04"),
      Entry("Str", 6, "\x02hi"),
      Entry("Id", 7, "\x02ok"),
      Entry("No", 8),
      Entry("Yes", 9),
      Entry("LStr", 12,
            std::string("\x02\x00\x00\x00"
                        "ab",
                        6)),
      Entry("WStr", 18,
            std::string("\x01\x00\x00\x00"
                        "a\x00",
                        6)),
      Entry("U8", 20,
            std::string("\x01\x00\x00\x00"
                        "u",
                        5)),
  };
  std::string all;
  std::vector<std::size_t> ends;  // where each entry ends
  for (const std::string& entry : entries) {
    all += entry;
    // Offsets are counted from the start of the resource, header included, so they can be compared
    // with the cut length.
    ends.push_back(kSettingsHeader.size() + all.size());
  }
  const TBytes full = SettingsResource(all);
  const std::vector<std::string> allNames = Names(Parse(full).Properties);
  ASSERT_EQ(allNames.size(), entries.size());
  // Every prefix shorter than the full resource, down to the one missing only the closing zero,
  // must be Truncated once the header is whole.
  for (std::size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    const TBytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    const TZEResourceParse parse = Parse(cut);
    std::size_t whole = 0;
    // An entry counts as read only if its last byte lies inside the cut.
    while (whole < ends.size() && ends[whole] <= length)
      ++whole;
    EXPECT_EQ(parse.Outcome,
              length < kSettingsHeader.size() ? TZEResourceOutcome::NoHeader : TZEResourceOutcome::Truncated);
    EXPECT_EQ(Names(parse.Properties), std::vector<std::string>(allNames.begin(), allNames.begin() + whole));
  }
  // Losing just the closing zero is enough to get the truncated message.
  EXPECT_EQ(InvalidResourceMessage(Parse(TBytes(full.begin(), full.end() - 1))),
            u"Internal error: Invalid settings resource (truncated).");
}

// The built resource holds SmtpPort first as 25 and later as 0; the list keeps both in order, and
// Find returns the first.
TEST(SettingsResource, TheBuiltResourceHoldsSmtpPortTwiceAndReadsItsFirst) {
  const TBytes built = BuiltSettingsResource();
  ASSERT_GE(built.size(), kSettingsHeader.size());
  const TZEResourceParse parse = Parse(built);
  EXPECT_EQ(parse.Outcome, TZEResourceOutcome::Complete);
  std::vector<std::int32_t> ports;
  for (std::size_t i = 0; i < parse.Properties.Count(); ++i)
    if (parse.Properties[i].Name == "SmtpPort")
      ports.push_back(parse.Properties[i].IntValue);
  EXPECT_EQ(ports, (std::vector<std::int32_t>{25, 0}));
  EXPECT_EQ(parse.Properties.Find("SmtpPort")->IntValue, 25);
}

// An empty list has no capacity. The first Add makes room for 147 entries and each overflow adds
// 20 more, so the 148th entry gives 167 and the 168th gives 187.
TEST(PropertyList, MakesRoomFor147EntriesAndThenFor20More) {
  TZEPropertyList list;
  EXPECT_EQ(list.Capacity(), 0u);
  const std::vector<std::pair<std::size_t, std::size_t>> kCapacityAfter = {
      {1, 147}, {147, 147}, {148, 167}, {167, 167}, {168, 187}};
  std::size_t added = 0;
  for (const auto& [count, capacity] : kCapacityAfter) {
    while (added < count)
      list.Add(TZEProperty::Integer("K" + std::to_string(added++), 0));
    EXPECT_EQ(list.Capacity(), capacity) << count << " entries";
  }
  EXPECT_EQ(list.Find("K150")->Name, "K150");
}

}  // namespace

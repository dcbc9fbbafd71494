// The bug reports of real failures in the failing program, as its Show reads them complete: the header, the
// crashed thread's stack first, then the main thread and the others (never the reporter's own), the lists,
// the processor state, the stack dump and the failing function's disassembly.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "FailingRun.h"

namespace {

// One report section: its name line and the lines under it, up to the next empty line.
struct TSection {
  std::string Name;
  std::vector<std::string> Lines;
};

// A parsed report. Text keeps the whole raw report for traces and substring checks.
struct TReport {
  std::vector<std::string> Header;
  std::vector<TSection> Sections;
  std::string Text;

  // Returns the first section with this exact name, or nullptr when there is none.
  const TSection* Find(const std::string& name) const {
    for (const TSection& section : Sections)
      if (section.Name == name)
        return &section;
    return nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TSection& section : Sections)
      names.push_back(section.Name);
    return names;
  }
};

// Lines end in CR LF; an empty line starts a section, whose first line is its name.
TReport ParseReport(const std::string& text) {
  TReport report;
  report.Text = text;
  // Lines before the first empty line go into Header.
  std::vector<std::string>* lines = &report.Header;
  bool newSection = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(at, end - at);
    // Skips the CR LF. On a last line without one, this steps past the end and ends the loop.
    at = end + 2;
    // Several empty lines in a row still start just one section.
    if (line.empty()) {
      newSection = true;
    } else if (newSection) {
      report.Sections.push_back({line, {}});
      lines = &report.Sections.back().Lines;
      newSection = false;
    } else {
      lines->push_back(line);
    }
  }
  return report;
}

// Writes a decimal thread id as lowercase hexadecimal without leading zeros, so "4660" gives
// "1234". std::stoul throws on a non-number.
std::string HexId(const std::string& decimal) {
  char text[16];
  std::snprintf(text, sizeof text, "%lx", std::stoul(decimal));
  return text;
}

// A case run with its report, and the id of the thread that failed (the role's thread, in hexadecimal).
struct TReported {
  TRun Run;
  TReport Report;
  std::string Thread;
};

// Runs the failing program in "report" mode and parses the report file it writes beside its
// output.
TReported Reported(const std::string& kind, const std::string& role) {
  TReported result;
  result.Run = RunFailing(kind, "report");
  result.Report = ParseReport(ReadFileBytes(result.Run.Output + L".report"));
  // The program prints exactly one line "failing <role> <id>" with the id in decimal. Its last
  // word becomes the hexadecimal thread id used in section names.
  const std::vector<std::string> failing = result.Run.Starting("failing " + role + " ");
  if (failing.size() == 1)
    result.Thread = HexId(failing[0].substr(failing[0].rfind(' ') + 1));
  else
    ADD_FAILURE() << "not one failing " << role << " thread:\n" << result.Run.Text();
  return result;
}

TEST(BugReportWin, AnAccessViolationInAKnownFunctionOfTheMainThread) {
  const TReported reported = Reported("known", "main");
  const TReport& report = reported.Report;
  SCOPED_TRACE(reported.Run.Text() + report.Text);
  const std::string& thread = reported.Thread;

  // Matches a header line such as "exception class    : EAccessViolation". The name ends in a
  // lowercase letter, so the padding spaces before the colon stay out of it.
  const std::regex field("([A-Za-z. /]+[a-z]) +: (.*)");
  std::vector<std::string> names;
  std::map<std::string, std::string> fields;
  std::smatch match;
  for (const std::string& line : report.Header) {
    ASSERT_TRUE(std::regex_match(line, match, field)) << line;
    names.push_back(match[1]);
    const std::string value = match[2];
    // A repeated name keeps its last value in `fields`, while `names` keeps every one in order.
    fields[match[1]] = value;
  }
  EXPECT_EQ(names.front(), "date/time");
  EXPECT_EQ(fields["exception class"], "EAccessViolation");
  EXPECT_EQ(fields["exception number"], "1");
  EXPECT_EQ(fields["executable"], "report_failing.exe");
  EXPECT_TRUE(std::regex_match(fields["callstack crc"],
                               std::regex(R"(\$[0-9a-f]{8}, \$[0-9a-f]{8}, \$[0-9a-f]{8})")));
  EXPECT_NE(std::find(names.begin(), names.end(), "callstack crc"), names.end());

  ASSERT_FALSE(report.Sections.empty());
  const std::vector<std::string> sectionNames = report.Names();
  // rfind with position 0 returning 0 is a prefix test.
  EXPECT_EQ(sectionNames.front().rfind("main thread ($" + thread + "):", 0), 0u)
      << "the crashed thread first";
  const std::vector<std::string> tail(sectionNames.end() - 6, sectionNames.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"modules:", "processes:", "hardware:", "cpu registers:",
                                            "stack dump:", "disassembling:"}));
  // The gate plug-in holds the completion; "opened" shows it let the completion through.
  EXPECT_EQ(report.Find("gate:")->Lines, std::vector<std::string>{"opened"});
  for (const std::string& name : sectionNames)
    EXPECT_EQ(name.find("HandleExceptionThread"), std::string::npos)
        << "the reporter's own thread is not listed";
  // No placeholder from the preliminary report may survive into the complete one.
  EXPECT_EQ(report.Text.find("will be calculated soon"), std::string::npos);
  EXPECT_EQ(report.Text.find("stack not accessible"), std::string::npos);

  // Addresses take two hex digits per pointer byte: 16 on 64-bit builds, 8 on 32-bit ones.
  const int digits = 2 * static_cast<int>(sizeof(void*));
  const std::vector<std::string>& stack = report.Sections.front().Lines;
  ASSERT_GE(stack.size(), 3u);
  EXPECT_TRUE(std::regex_search(
      stack[0], std::regex(std::string("^[0-9a-f]{") + std::to_string(digits) + "} .*report_failing\\.exe")))
      << stack[0];
  // The program prints the source line of its fault, which the top frame must name alongside the
  // function.
  const std::vector<std::string> known = reported.Run.Starting("known fault line ");
  ASSERT_EQ(known.size(), 1u);
  EXPECT_TRUE(std::regex_search(
      stack[0], std::regex(std::string(" report_failing\\.exe +tests/win/report/FailingProgram\\.cpp +") +
                           known[0].substr(known[0].rfind(' ') + 1) + R"( +\+[0-9]+ FailInKnownFunction$)")))
      << "the program's own code is named by its symbol data: " << stack[0];
  // The top frame starts with the fault address, which the registers and the disassembly are
  // matched against.
  const std::string faultAddress = stack[0].substr(0, static_cast<std::size_t>(digits));
  const std::vector<std::string>& registers = report.Find("cpu registers:")->Lines;
  ASSERT_EQ(registers.size(), 9u);
  // Of the nine register lines, the seventh holds the instruction pointer, named rip or eip by the
  // pointer width.
  EXPECT_EQ(registers[6], (digits == 16 ? "rip = " : "eip = ") + faultAddress);

  EXPECT_EQ(report.Find("stack dump:")->Lines.size(), 20u);
  bool marked = false;
  // Each line starting with the fault address overwrites `marked`, so the last such line decides.
  // Its character after the address and a space must be '>'.
  for (const std::string& line : report.Find("disassembling:")->Lines)
    if (line.rfind(faultAddress, 0) == 0)
      marked = line.size() > static_cast<std::size_t>(digits + 1) &&
               line[static_cast<std::size_t>(digits + 1)] == '>';
  EXPECT_TRUE(marked) << "the failing instruction is marked";
  bool listed = false;
  for (const std::string& line : report.Find("modules:")->Lines)
    listed = listed || line.find(" report_failing.exe ") != std::string::npos;
  EXPECT_TRUE(listed);
}

// The report as the box first shows it, while its completion is held by the gate plug-in.
TEST(BugReportWin, BeforeItsCompletionTheReportHoldsPlaceholders) {
  const TReported reported = Reported("known", "main");
  // The same run also writes the report as first shown, before the gate releases its completion.
  const TReport preliminary = ParseReport(ReadFileBytes(reported.Run.Output + L".preliminary"));
  SCOPED_TRACE(preliminary.Text);
  // The header value is padded to the same column as the other fields.
  EXPECT_NE(preliminary.Text.find("\r\ncallstack crc      : will be calculated soon\r\n"), std::string::npos);
  for (const char* name : {"gate:", "modules:", "processes:", "hardware:"}) {
    ASSERT_NE(preliminary.Find(name), nullptr) << name;
    EXPECT_EQ(preliminary.Find(name)->Lines, std::vector<std::string>{">> will be calculated soon"}) << name;
  }
  ASSERT_FALSE(preliminary.Sections.empty());
  EXPECT_EQ(preliminary.Sections[0].Name.rfind("main thread ($" + reported.Thread + "):", 0), 0u);
  EXPECT_EQ(reported.Report.Find("gate:")->Lines, std::vector<std::string>{"opened"});
}

// Waiting for the report while its completion is held brings up the "please wait" box; it goes with the
// completion, and a report already complete is had without one.
TEST(BugReportWin, WaitingForTheCompleteReportShowsThePleaseWaitBoxUntilItIsComplete) {
  // The "wait" mode prints one "plwait" line as the box comes up and one when the report is
  // complete.
  const TRun run = RunFailing("known", "wait");
  SCOPED_TRACE(run.Text());
  EXPECT_EQ(run.Starting("plwait "),
            (std::vector<std::string>{"plwait created=1 seen=Information||Please wait a moment...| open=0",
                                      "plwait when complete created=1"}));
}

TEST(BugReportWin, AWorkerThreadsFailureListsItsThreadThenTheMainThread) {
  // The "execute" case fails in a worker thread with a C++ exception.
  const TReported reported = Reported("execute", "worker");
  const TReport& report = reported.Report;
  SCOPED_TRACE(reported.Run.Text() + report.Text);
  const std::string& worker = reported.Thread;
  ASSERT_GE(report.Sections.size(), 2u);
  EXPECT_NE(report.Sections[0].Name.find("$" + worker), std::string::npos) << report.Sections[0].Name;
  EXPECT_EQ(report.Sections[1].Name.rfind("main thread ($", 0), 0u);
  // Without processor state there are no register or stack dump sections, though the disassembly
  // still appears.
  EXPECT_EQ(report.Find("cpu registers:"), nullptr) << "a C++ exception carries no processor state";
  EXPECT_EQ(report.Find("stack dump:"), nullptr);
  EXPECT_NE(report.Find("disassembling:"), nullptr);
  const std::vector<std::string>& stack = report.Sections[0].Lines;
  ASSERT_GE(stack.size(), 3u);
  EXPECT_EQ(stack[0].find("stack not accessible"), std::string::npos);
  const std::string& main = report.Sections[1].Name;
  // The next-to-last line of the worker's stack names the main thread's section, without its
  // colon, as the thread that created it.
  EXPECT_EQ(stack[stack.size() - 2], std::string(">> created by ") + main.substr(0, main.find(':')) + " at:")
      << "the last line is where the main thread started the worker";
  EXPECT_NE(stack.back().find(" tests/win/report/FailingProgram.cpp "), std::string::npos);
}

}  // namespace

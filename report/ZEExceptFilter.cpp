/*
 * Turns an exception's dynamic type into the class names the filters match against, picks a filter
 * from them, and reads that filter's switches. ExceptionClassNames walks the language ABI's
 * run-time type information from the thrown class through every base, depth first, dropping
 * repeats, and demangles each name. FilterIndex then tests those names against filter 1's list
 * before filter 2's. ReadFilterSwitches turns the chosen filter's "no" settings into positive
 * switches, some of them further gated by module-wide settings.
 */
#include "ZEExceptFilter.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "AnsiText.h"

namespace {

// __cxa_demangle returns a buffer from malloc, hence the std::free deleter; when demangling fails
// (nonzero status or null), the raw mangled name from type_info is used instead.
std::u16string ReadableName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return Utf8ToUnicode(status == 0 && demangled ? demangled.get() : type.name());
}

// The run-time type information of the language's ABI knows each class's direct bases.
void AddWithAncestors(const std::type_info& type, std::vector<const std::type_info*>& classes) {
  // The check compares the types themselves, so a class reached along two paths (a shared base of
  // two bases) is listed once, and the recursion stops there.
  if (std::find_if(classes.begin(), classes.end(),
                   [&](const std::type_info* known) { return *known == type; }) != classes.end())
    return;
  classes.push_back(&type);
  // The walk is pre-order: for D deriving from B1 and B2, both deriving from A, the result is D,
  // B1, A, B2. A class without bases, or a non-class type such as a thrown int, matches neither
  // cast and contributes only its own name.
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
    AddWithAncestors(*single->__base_type, classes);
  } else if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
    for (unsigned i = 0; i < multiple->__base_count; ++i)
      AddWithAncestors(*multiple->__base_info[i].__base_type, classes);
  }
}

// Splits the list at commas with no trimming, so "A, B" does not match "B". For list "A,B" and
// name "B": start 0 finds the comma at 1 and compares "A"; start 2 finds no comma, takes the end 3
// and compares "B", which matches.
bool Listed(std::u16string_view list, const std::u16string& name) {
  std::size_t start = 0;
  // The condition allows start == size, so the empty item after a trailing comma, or an empty
  // list's single empty item, is compared too.
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(u',', start), list.size());
    if (list.substr(start, comma - start) == name)
      return true;
    start = comma + 1;
  }
  return false;
}

bool AnyListed(std::u16string_view list, const std::vector<std::u16string>& names) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::u16string& name) { return Listed(list, name); });
}

}  // namespace

std::vector<std::u16string> ExceptionClassNames(const std::type_info& type) {
  std::vector<const std::type_info*> classes;
  AddWithAncestors(type, classes);
  std::vector<std::u16string> names;
  for (const std::type_info* each : classes)
    names.push_back(ReadableName(*each));
  return names;
}

std::vector<std::u16string> ExceptionClassNames(const std::exception_ptr& error) {
  // rethrow_exception needs a non-null pointer, so an empty one returns no names first.
  if (!error)
    return {};
  try {
    // The object is rethrown only so that __cxa_current_exception_type, which works inside a
    // handler, can report its type.
    std::rethrow_exception(error);
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? ExceptionClassNames(*type) : std::vector<std::u16string>{};
  }
}

int FilterIndex(const std::vector<std::u16string>& classNames, std::u16string_view filter1Classes,
                std::u16string_view filter2Classes) {
  // Filter 1 wins when both lists name one of the classes; no match in either list, including an
  // empty name list, gives the general filter.
  if (AnyListed(filter1Classes, classNames))
    return 0;
  if (AnyListed(filter2Classes, classNames))
    return 1;
  return 2;
}

TZEExceptSwitches ReadFilterSwitches(const IZEModuleSettings& settings, int index) {
  TZEExceptSwitches switches;
  bool noBugReport, noScreenShot, noSuspend, noHandlers;
  // Any index other than 0 or 1 reads the general settings.
  if (index == 0) {
    noBugReport = settings.GetFilter1NoBugReport();
    noScreenShot = settings.GetFilter1NoScreenShot();
    noSuspend = settings.GetFilter1NoSuspend();
    noHandlers = settings.GetFilter1NoHandlers();
    switches.ShowSetting = settings.GetFilter1ShowSetting();
    switches.ShowAssistant = settings.GetFilter1Assistant();
  } else if (index == 1) {
    noBugReport = settings.GetFilter2NoBugReport();
    noScreenShot = settings.GetFilter2NoScreenShot();
    noSuspend = settings.GetFilter2NoSuspend();
    noHandlers = settings.GetFilter2NoHandlers();
    switches.ShowSetting = settings.GetFilter2ShowSetting();
    switches.ShowAssistant = settings.GetFilter2Assistant();
  } else {
    noBugReport = settings.GetGeneralNoBugReport();
    noScreenShot = settings.GetGeneralNoScreenShot();
    noSuspend = settings.GetGeneralNoSuspend();
    noHandlers = settings.GetGeneralNoHandlers();
    switches.ShowSetting = settings.GetGeneralShowSetting();
    switches.ShowAssistant = settings.GetGeneralAssistant();
  }
  switches.CreateBugReport = !noBugReport;
  // A screen shot also needs a positive ScrShotDepth, and suspending also needs the module-wide
  // suspend setting; appending follows whether a shot is taken.
  switches.CreateScreenShot = !noScreenShot && settings.GetPropInt("ScrShotDepth") > 0;
  switches.SuspendThreads = !noSuspend && settings.GetSuspendThreads();
  switches.CallHandlers = !noHandlers;
  switches.AppendScreenShot = switches.CreateScreenShot;
  return switches;
}

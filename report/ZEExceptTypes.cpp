/*
 * Gives each catch source its enumerator name as text, for use where the source is written out.
 * The table is indexed by the enumerator's numeric value, so its entries must stay in the same
 * order as TExceptSource's declaration, and a new enumerator needs a new entry here and a larger
 * array size.
 */
#include "ZEExceptTypes.h"

#include <array>

std::string_view ExceptSourceName(TExceptSource source) {
  static constexpr std::array<std::string_view, 19> kNames = {"esManual",
                                                              "esAntiFreezeCheck",
                                                              "esBcbAbnormalProgramTermination",
                                                              "esSysUtilsShowException",
                                                              "esApplicationShowException",
                                                              "esApplicationHandleException",
                                                              "esCGI",
                                                              "esISAPI",
                                                              "esHttpExtension",
                                                              "esIntraweb",
                                                              "esTThreadSynchronize",
                                                              "esRuntimeError",
                                                              "esInitializePackage",
                                                              "esExceptProc",
                                                              "esSystemExceptionHandler",
                                                              "esHidden",
                                                              "esThreadFrame",
                                                              "esTThreadExecute",
                                                              "esUnhandledFilter"};
  // A value outside the table, such as a number cast into the enum from a request record that does
  // not name a known source, yields "?" instead of reading past the array.
  const auto index = static_cast<std::size_t>(source);
  return index < kNames.size() ? kNames[index] : std::string_view("?");
}

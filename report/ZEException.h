#pragma once
// The settings side of one exception being reported: values set on it stay with it, so that one exception's
// changes touch neither its module's settings nor the next exception. Its texts are expanded with its class,
// its message and the user's error details.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ZEBugReport.h"
#include "ZEExceptFilter.h"
#include "ZEExceptRequest.h"
#include "ZEExceptTypes.h"
#include "ZESettings.h"

// What the failing thread told about the exception (the request), and when it was taken up.
struct TZEExceptionValues {
  TExceptType ExceptType = TExceptType::etNormal;
  std::exception_ptr ExceptObject;
  std::uintptr_t ExceptAddress = 0;
  bool CanContinue = true;
  // The thread the exception occurred in.
  std::uint32_t CrashedThreadId = 0;
  std::uintptr_t StackPointer = 0;
  std::uintptr_t FramePointer = 0;
  // The bytes of the processor state at the fault, when the request carried one.
  std::optional<std::vector<std::uint8_t>> Context;
  // Zeroes when the request carried none.
  TZEExceptionRecordT<std::uintptr_t> ExceptionRecord{};
  TExceptSource Source = TExceptSource::esManual;
  std::uintptr_t RelatedObject = 0;
  std::uintptr_t Package = 0;
  std::string StackText;
  std::uintptr_t InnerExceptions = 0;
  TZELocalTime Created;
};

class TIZEException : public TIZESettings {
 public:
  // An exception reported under `settings` (those of the module it occurred in).
  static std::shared_ptr<TIZEException> Create(std::shared_ptr<TIZESettings> settings,
                                               std::u16string exceptClass, std::u16string exceptMessage);

  // Looks in the exception's own values first, then as the module's settings do.
  const TZEProperty* FindProp(std::string_view name, bool allowDefaults) const override;
  // Writes always go to the exception's own values.
  TZEProperty* FindProp(std::string_view name, TPropertyType createAs) override;
  // The form cache is the module's, so that inputs are remembered from one exception to the next.
  void FillFormCache(const TZEAssistant& assistant) override;
  void ReadFormCache(TZEAssistant& assistant) const override;

  // The values of the request; the can-continue flag given there stays as InitialCanContinue.
  void SetValues(TZEExceptionValues values);
  const TZEExceptionValues& Values() const { return FValues; }
  bool GetCanContinue() const { return FCanContinue; }
  void SetCanContinue(bool value) { FCanContinue = value; }
  bool InitialCanContinue() const { return FValues.CanContinue; }
  TExceptPhase GetPhase() const { return FPhase; }
  void SetPhase(TExceptPhase phase) { FPhase = phase; }
  // The class of the exception object and its ancestors, most derived first.
  const std::vector<std::u16string>& ClassNames() const { return FClassNames; }
  void SetClassNames(std::vector<std::u16string> names) { FClassNames = std::move(names); }
  // What the filters decided for this exception.
  const TZEExceptSwitches& Switches() const { return FSwitches; }
  void SetSwitches(TZEExceptSwitches switches) { FSwitches = std::move(switches); }
  // The filter this exception takes (ZEExceptFilter.h) and its switches, from the exception's settings.
  void ApplyFilters();

  const std::u16string& GetExceptClass() const { return FExceptClass; }
  const std::u16string& GetExceptMessage() const { return FExceptMessage; }
  void SetErrorDetails(std::u16string details) { FErrorDetails = std::move(details); }

  // The bug report; empty unless the reporter builds it (the create-bug-report switch).
  TZEBugReport& BugReport() { return FBugReport; }
  // The report's text; `mustBeComplete` waits until every part is filled in.
  std::u16string GetBugReport(bool mustBeComplete) { return FBugReport.Get(mustBeComplete); }
  // True on the first call only: the report is saved automatically once.
  bool FirstAutoSave() { return !std::exchange(FAutoSaved, true); }
  void SetHasScreenShot(bool taken) { FHasScreenShot = taken; }

 protected:
  TZEExpandSource ExpandSource() const override;
  bool HasScreenShot() const override { return FHasScreenShot; }

 private:
  TIZEException(std::shared_ptr<TIZESettings> settings, std::u16string exceptClass,
                std::u16string exceptMessage);

  std::shared_ptr<TIZESettings> FSettings;
  TZEPropertyList FOwnValues;
  std::u16string FExceptClass;
  std::u16string FExceptMessage;
  std::u16string FErrorDetails;
  bool FHasScreenShot = false;
  TZEExceptionValues FValues;
  bool FCanContinue = true;
  TExceptPhase FPhase = TExceptPhase::epNotHandledYet;
  std::vector<std::u16string> FClassNames;
  TZEExceptSwitches FSwitches;
  TZEBugReport FBugReport;
  bool FAutoSaved = false;
};

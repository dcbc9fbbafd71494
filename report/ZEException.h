#pragma once
// The settings side of one exception being reported: values set on it stay with it, so that one exception's
// changes touch neither its module's settings nor the next exception. Its texts are expanded with its class,
// its message and the user's error details.

#include <memory>
#include <string>

#include "ZESettings.h"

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

  const std::u16string& GetExceptClass() const { return FExceptClass; }
  const std::u16string& GetExceptMessage() const { return FExceptMessage; }
  void SetErrorDetails(std::u16string details) { FErrorDetails = std::move(details); }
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
};

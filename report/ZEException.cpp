/*
 * Layers one exception's own values over the settings of the module it occurred in. Reads check
 * the exception's own property list first and then fall through to the base settings; writes only
 * ever create or change the exception's own entries. The form cache is passed on to the module's
 * settings object, and text expansion adds the exception's class, message and error details.
 * ApplyFilters needs the class names to be set first.
 */
#include "ZEException.h"

std::shared_ptr<TIZEException> TIZEException::Create(std::shared_ptr<TIZESettings> settings,
                                                     std::u16string exceptClass,
                                                     std::u16string exceptMessage) {
  // The constructor is private, so std::make_shared cannot reach it and the object is created with
  // new here.
  return std::shared_ptr<TIZEException>(
      new TIZEException(std::move(settings), std::move(exceptClass), std::move(exceptMessage)));
}

TIZEException::TIZEException(std::shared_ptr<TIZESettings> settings, std::u16string exceptClass,
                             std::u16string exceptMessage)
    : TIZESettings(TSameModule(), *settings),
      FSettings(std::move(settings)),
      FExceptClass(std::move(exceptClass)),
      FExceptMessage(std::move(exceptMessage)) {}

const TZEProperty* TIZEException::FindProp(std::string_view name, bool allowDefaults) const {
  if (const TZEProperty* own = FOwnValues.Find(name))
    return own;
  return TIZESettings::FindProp(name, allowDefaults);
}

TZEProperty* TIZEException::FindProp(std::string_view name, TPropertyType createAs) {
  // An invalid object gets no own values, so writes then find nothing.
  if (!IsValid())
    return nullptr;
  if (TZEProperty* own = FOwnValues.Find(name))
    return own;
  // The first write to a name creates it with the requested type among the own values; later reads
  // find it before the module's value.
  return &FOwnValues.Add(TZEProperty::Typed(std::string(name), createAs));
}

void TIZEException::FillFormCache(const TZEAssistant& assistant) {
  FSettings->FillFormCache(assistant);
}

void TIZEException::ReadFormCache(TZEAssistant& assistant) const {
  FSettings->ReadFormCache(assistant);
}

TZEExpandSource TIZEException::ExpandSource() const {
  TZEExpandSource source = TIZESettings::ExpandSource();
  source.ExceptClass = FExceptClass;
  source.ExceptMsg = FExceptMessage;
  source.ErrorDetails = FErrorDetails;
  return source;
}

void TIZEException::SetValues(TZEExceptionValues values) {
  FValues = std::move(values);
  // The working flag starts as the request's; SetCanContinue changes only the working copy.
  FCanContinue = FValues.CanContinue;
}

void TIZEException::ApplyFilters() {
  // With no class names set, no list can match, so the general filter applies. The lists are read
  // through this object, so own values override the module's lists.
  FSwitches = ReadFilterSwitches(*this, FilterIndex(FClassNames, GetFilter1Classes(), GetFilter2Classes()));
}

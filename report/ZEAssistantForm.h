#pragma once
// An assistant's page as its stored description gives it: the form object's Message, MinWidth, OnAction,
// Timer and ActiveControl, and its children of the classes INVButton, INVLabel, INVEdit, INVCheckBox and
// INVImage with their properties.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ZEAssistant.h"
#include "stream/StreamObject.h"

// The resource a form is kept in: "TZE" + its name in capitals (resources are found regardless of case).
std::u16string FormResourceName(std::u16string_view formName);

// Properties a class does not have and values of an unexpected type are passed over, so that a description
// written for a later version still shows; the page's Name is its object's name.
TZEAssistantForm ReadAssistantForm(const TStreamObject& description);

// The page in a binary stream; none when the stream is malformed.
std::optional<TZEAssistantForm> ReadAssistantForm(const std::uint8_t* data, std::size_t size);

/*
 * Implements the class-information lookups, instance creation and the registry of classes a stored
 * description may name. Each Find method searches this class's own list first, then each FParent
 * in turn until a null parent, and returns the first match. A member in a derived class therefore
 * hides an ancestor's member of the same name. The registry holds raw pointers it does not own, so
 * each registered TClassInfo must outlive its use.
 */
#include "ClassInfo.h"

#include "AsciiCase.h"
#include "Component.h"

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, TFactory factory,
                       std::vector<std::unique_ptr<TPropertyInfo>> properties, std::vector<TFieldInfo> fields,
                       std::vector<TMethodInfo> methods)
    : FName(std::move(name)),
      FParent(parent),
      FFactory(factory),
      FProperties(std::move(properties)),
      FFields(std::move(fields)),
      FMethods(std::move(methods)) {}

// The walk starts at this class, so every class inherits from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    if (c == &other)
      return true;
  return false;
}

const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const auto& p : c->FProperties)
      if (p->Name() == name)
        return p.get();
  return nullptr;
}

// The stored names are narrow while the searched name is UTF-16; SameIgnoringAsciiCase compares
// the two, folding only A to Z.
const TPropertyInfo* TClassInfo::FindPropertyIgnoringCase(std::u16string_view name) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const auto& p : c->FProperties)
      if (SameIgnoringAsciiCase(std::string_view(p->Name()), name))
        return p.get();
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const auto& f : c->FFields)
      if (f.Name == name)
        return &f;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    for (const auto& m : c->FMethods)
      if (m.Name == name)
        return &m;
  return nullptr;
}

// Classes built without Creatable() have no factory and raise EReadError here instead of returning
// null.
TComponent* TClassInfo::Create(TComponent* owner) const {
  if (!FFactory)
    throw EReadError("Class " + FName + " cannot be created from a stored description");
  return FFactory(owner);
}

void TClassRegistry::Register(const TClassInfo& info) {
  // Registering the same object again does nothing. A different object under a taken name throws,
  // so Find sees at most one match per exact name. Names differing only in case both register, and
  // FindIgnoringCase then returns the one registered first.
  if (Find(info.Name()) == &info)
    return;
  if (Find(info.Name()))
    throw EReadError("Class " + info.Name() + " is registered twice");
  FClasses.push_back(&info);
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const {
  for (const TClassInfo* c : FClasses)
    if (c->Name() == name)
      return c;
  return nullptr;
}

const TClassInfo* TClassRegistry::FindIgnoringCase(std::u16string_view name) const {
  for (const TClassInfo* c : FClasses)
    if (SameIgnoringAsciiCase(std::string_view(c->Name()), name))
      return c;
  return nullptr;
}

// A function-local static is built on the first call and shared by every later one.
TClassRegistry& RegisteredClasses() {
  static TClassRegistry registry;
  return registry;
}

namespace class_info_detail {

void HandlerMismatch(const std::string& handler, const std::string& event) {
  throw EReadError("Method " + handler + " does not fit the event " + event);
}

// The method is looked up on the root's class and its ancestors, not on the component that owns
// the event.
std::any BindHandler(TComponent& root, const std::string& handler) {
  const TMethodInfo* method = root.Class().FindMethod(handler);
  if (!method)
    throw EReadError("Method " + handler + " not found in " + root.ClassName());
  return method->Bind(root);
}

}  // namespace class_info_detail

/*
 * Looks up registered types by type or by name, and applies their descriptions to load and clone
 * fields. Registration stores names and factories; the field list is filled in when a lookup first
 * returns the type. LoadFields and CloneFields then walk that list, each field working through an
 * untyped pointer to its owner.
 */
#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

const FieldAccess* TypeDesc::FindField(std::string_view name) const {
  for (const auto& f : fields)
    if (f->Name() == name) return f.get();
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeDesc& TypeRegistry::Describe(Entry& e) const {
  if (!e.described) {
    // Set before the call, so a description that looks up its own type gets the unfinished one
    // instead of recursing without end.
    e.described = true;
    e.describe(*e.desc);
  }
  return *e.desc;
}

const TypeDesc* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  if (it == byType_.end()) return nullptr;
  return &Describe(const_cast<Entry&>(it->second));
}

// A full name wins over a bare one: "::Ns::Spinner" is tried as "Ns::Spinner", while "Spinner"
// resolves only if a single registration carries it.
const TypeDesc* TypeRegistry::FindByName(std::string_view name) const {
  std::string key(name);
  if (key.rfind("::", 0) == 0) key.erase(0, 2);
  if (auto it = byName_.find(key); it != byName_.end()) return Find(it->second);
  if (auto it = byShortName_.find(key); it != byShortName_.end() && it->second.size() == 1) return Find(it->second[0]);
  return nullptr;
}

std::vector<std::string> TypeRegistry::FullNamesOf(std::string_view shortName) const {
  std::vector<std::string> out;
  if (auto it = byShortName_.find(std::string(shortName)); it != byShortName_.end())
    for (const auto& type : it->second) out.push_back(byType_.at(type).desc->fullName);
  std::sort(out.begin(), out.end());
  return out;
}

const TypeDesc* TypeRegistry::FindByFullName(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : Find(it->second);
}

TypeDesc::MethodFn TypeRegistry::FindMethod(std::type_index type, std::string_view method) const {
  const TypeDesc* d = Find(type);
  if (d == nullptr) return nullptr;
  auto it = d->methods.find(std::string(method));
  return it == d->methods.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
  if (auto it = byType_.find(type); it != byType_.end()) return it->second.desc->fullName;
  return Demangle(type.name());
}

std::vector<const TypeDesc*> TypeRegistry::All() const {
  std::vector<const TypeDesc*> out;
  for (const auto& [type, e] : byType_) out.push_back(Find(type));
  std::sort(out.begin(), out.end(), [](const TypeDesc* a, const TypeDesc* b) { return a->fullName < b->fullName; });
  return out;
}

std::string Demangle(const char* mangled) {
  int status = 0;
  // The returned buffer comes from malloc, hence the free below, which also accepts the null of a
  // failed call.
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && name != nullptr ? name : mangled;
  std::free(name);
  return out;
}

std::string DemangledName(const std::type_info& t) { return Demangle(t.name()); }

// Walks the JSON, not the description, so a field without a key keeps its current value and a
// misspelt key fails the load. The owner must be of exactly the described type, since the fields
// cast the pointer without a check.
void LoadFields(const TypeDesc& desc, void* owner, const nlohmann::json& fields, LoadContext& ctx) {
  if (!fields.is_object()) ctx.Fail("an object of fields", fields);
  for (const auto& [key, value] : fields.items()) {
    auto scope = ctx.Key(key);
    const FieldAccess* f = desc.FindField(key);
    if (f == nullptr) {
      std::string known;
      for (const auto& k : desc.fields) known += (known.empty() ? "" : ", ") + k->Name();
      ctx.Fail("a field of " + (desc.fullName.empty() ? std::string("this type") : desc.fullName) + " (" +
               (known.empty() ? "it has none" : known) + "), found unknown field '" + key + "'");
    }
    f->Load(owner, value, ctx);
  }
}

// Injected fields are cloned like the others; src and dst must both be of the described type.
void CloneFields(const TypeDesc& desc, const void* src, void* dst, CloneContext& ctx) {
  for (const auto& f : desc.fields) f->Clone(src, dst, ctx);
}

}  // namespace engine

// Type registry: each component, asset and data-struct type describes its fields once,
//   static void Describe(engine::TypeInfo<Spinner>& t) {
//     t.Base<engine::Component>();
//     t.Field("speed", &Spinner::speed);            // m/s
//     t.Inject("_pool", &Spinner::_pool);           // filled by the container
//     t.Method<&Spinner::Despawn>("Despawn");       // callable by name
//     t.InjectMethod<&Spinner::Init>();             // called after injection
//   }
// and registers under its full C++ name with GALE_REGISTER_TYPE(Ns::Spinner) in its
// .cpp. The description drives JSON loading, cloning, injection, lookup by name and
// delayed calls by method name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Codec.h"
#include "engine/scene/FieldLimit.h"

namespace engine {

// What an injected field asks for: the object bound to exactly `type`, else a bound
// object that `accepts` takes (one of a derived type).
struct InjectionRequest {
  std::type_index type = typeid(void);
  bool (*accepts)(Object*) = nullptr;
};

// One described field, erased to work on a pointer to the described type.
class FieldAccess {
 public:
  FieldAccess(std::string name, bool injected) : name_(std::move(name)), injected_(injected) {}
  virtual ~FieldAccess() = default;
  const std::string& Name() const { return name_; }
  bool Injected() const { return injected_; }
  virtual void Load(void* owner, const nlohmann::json& value, LoadContext& ctx) const = 0;
  virtual void Clone(const void* src, void* dst, CloneContext& ctx) const = 0;
  // Injected fields only: what to look up, and storing the object found (one the request
  // accepts).
  virtual InjectionRequest Wants() const = 0;
  virtual void Inject(void* owner, Object& found) const = 0;
  virtual nlohmann::json Save(const void* owner) const = 0;

 private:
  std::string name_;
  bool injected_;
};

struct TypeDesc {
  using MethodFn = void (*)(Object&);

  std::string fullName;
  std::string shortName;
  std::type_index type = typeid(void);
  bool isComponent = false;
  bool isObject = false;
  const Component::TypeHooks* hooks = nullptr;  // components only
  std::unique_ptr<Object> (*create)() = nullptr;  // null for abstract types
  // Plain (non-object) concrete types held polymorphically through std::shared_ptr<Base>.
  std::shared_ptr<void> (*createShared)() = nullptr;
  // Direct bases named by Base<B>(): converts a pointer to the described type to B*.
  std::vector<std::pair<std::type_index, void* (*)(void*)>> upcasts;
  void* (*fromObject)(Object*) = nullptr;         // Object* → pointer to the described type
  bool (*isInstance)(const Object*) = nullptr;    // whether an object is of this type or derived
  std::vector<std::unique_ptr<FieldAccess>> fields;
  std::unordered_map<std::string, MethodFn> methods;
  MethodFn init = nullptr;

  const FieldAccess* FindField(std::string_view name) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  template <class T>
  bool Register(std::string fullName);

  // Described on first use. nullptr for unregistered types.
  const TypeDesc* Find(std::type_index type) const;
  // By full C++ name ("ToolsAndMechanics::ObjectPool::ObjectPoolController"), or by the
  // bare class name when only one registered type has it.
  const TypeDesc* FindByName(std::string_view name) const;
  // The full names of every type whose bare class name is `name` (more than one: ambiguous).
  std::vector<std::string> FullNamesOf(std::string_view shortName) const;
  // By full C++ name only.
  const TypeDesc* FindByFullName(std::string_view name) const;
  TypeDesc::MethodFn FindMethod(std::type_index type, std::string_view method) const;
  std::string NameOf(std::type_index type) const;
  std::vector<const TypeDesc*> All() const;

  // Description of a plain data struct (no registration needed).
  template <class S>
  static const TypeDesc& StructDesc();

 private:
  struct Entry {
    std::unique_ptr<TypeDesc> desc;
    void (*describe)(TypeDesc&) = nullptr;
    bool described = false;
  };
  TypeDesc& Describe(Entry& e) const;

  std::unordered_map<std::type_index, Entry> byType_;
  std::unordered_map<std::string, std::type_index> byName_;
  std::unordered_map<std::string, std::vector<std::type_index>> byShortName_;
};

template <class T>
class TypeInfo {
 public:
  explicit TypeInfo(TypeDesc& desc) : desc_(desc) {}

  template <class B>
  TypeInfo& Base();

  template <class O, class V>
  TypeInfo& Field(std::string name, V O::*member);
  // A number (or vector or list of numbers) held to a limit at load (FieldLimit.h).
  template <class O, class V>
  TypeInfo& Field(std::string name, V O::*member, FieldLimit limit);
  template <class O, class V>
  TypeInfo& Inject(std::string name, V O::*member);

  template <auto M>
  TypeInfo& Method(std::string name) {
    desc_.methods[std::move(name)] = [](Object& o) { (static_cast<T&>(o).*M)(); };
    return *this;
  }
  template <auto M>
  TypeInfo& InjectMethod() {
    desc_.init = [](Object& o) { (static_cast<T&>(o).*M)(); };
    return *this;
  }

 private:
  TypeDesc& desc_;
};

// ---- implementation ----

namespace detail {

// Only references are injected: the container hands out bound objects.
template <class V>
struct InjectedRef {
  static constexpr bool kInjectable = false;
};
template <class T>
struct InjectedRef<Ref<T>> {
  static constexpr bool kInjectable = true;
  using Target = T;
  static bool Accepts(Object* o) { return dynamic_cast<T*>(o) != nullptr; }
  static void Store(Ref<T>& slot, Object& o) { slot = Ref<T>(dynamic_cast<T*>(&o)); }
};

template <class T, class O, class V>
class MemberField final : public FieldAccess {
 public:
  MemberField(std::string name, bool injected, V O::*m, std::optional<FieldLimit> limit = std::nullopt)
      : FieldAccess(std::move(name), injected), m_(m), limit_(limit) {}
  void Load(void* owner, const nlohmann::json& j, LoadContext& ctx) const override {
    Codec<V>::Load(j, Self(owner), ctx);
    if constexpr (kLimitable<V>)
      if (limit_) ApplyLimit(Self(owner), j, *limit_, ctx);
  }
  void Clone(const void* src, void* dst, CloneContext& ctx) const override {
    const O& s = *static_cast<const T*>(src);
    Codec<V>::Clone(s.*m_, Self(dst), ctx);
  }
  InjectionRequest Wants() const override {
    if constexpr (InjectedRef<V>::kInjectable) return {typeid(typename InjectedRef<V>::Target), &InjectedRef<V>::Accepts};
    else return {};
  }
  void Inject(void* owner, Object& found) const override {
    if constexpr (InjectedRef<V>::kInjectable) InjectedRef<V>::Store(Self(owner), found);
  }
  nlohmann::json Save(const void* owner) const override {
    const O& s = *static_cast<const T*>(owner);
    return Codec<V>::Save(s.*m_);
  }

 private:
  V& Self(void* owner) const {
    O& o = *static_cast<T*>(owner);
    return o.*m_;
  }
  V O::*m_;
  std::optional<FieldLimit> limit_;
};

// A field described by base B, adjusted to work on a pointer to derived T.
template <class T, class B>
class BaseField final : public FieldAccess {
 public:
  explicit BaseField(std::unique_ptr<FieldAccess> inner)
      : FieldAccess(inner->Name(), inner->Injected()), inner_(std::move(inner)) {}
  void Load(void* owner, const nlohmann::json& j, LoadContext& ctx) const override {
    inner_->Load(Up(owner), j, ctx);
  }
  void Clone(const void* src, void* dst, CloneContext& ctx) const override {
    inner_->Clone(static_cast<const B*>(static_cast<const T*>(src)), Up(dst), ctx);
  }
  InjectionRequest Wants() const override { return inner_->Wants(); }
  void Inject(void* owner, Object& found) const override { inner_->Inject(Up(owner), found); }
  nlohmann::json Save(const void* owner) const override {
    return inner_->Save(static_cast<const B*>(static_cast<const T*>(owner)));
  }

 private:
  static void* Up(void* p) { return static_cast<B*>(static_cast<T*>(p)); }
  std::unique_ptr<FieldAccess> inner_;
};

template <class T>
void DescribeThunk(TypeDesc& d) {
  if constexpr (requires(TypeInfo<T>& t) { T::Describe(t); }) {
    TypeInfo<T> info(d);
    T::Describe(info);
  }
}

}  // namespace detail

template <class T>
template <class B>
TypeInfo<T>& TypeInfo<T>::Base() {
  static_assert(std::is_base_of_v<B, T>);
  desc_.upcasts.emplace_back(typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
  if constexpr (requires(TypeInfo<B>& t) { B::Describe(t); }) {
    TypeDesc base;
    TypeInfo<B> info(base);
    B::Describe(info);
    for (auto& f : base.fields) desc_.fields.push_back(std::make_unique<detail::BaseField<T, B>>(std::move(f)));
    for (auto& [name, fn] : base.methods) desc_.methods.emplace(name, fn);
    if (base.init != nullptr && desc_.init == nullptr) desc_.init = base.init;
  }
  return *this;
}

template <class T>
template <class O, class V>
TypeInfo<T>& TypeInfo<T>::Field(std::string name, V O::*member) {
  static_assert(std::is_base_of_v<O, T>);
  desc_.fields.push_back(std::make_unique<detail::MemberField<T, O, V>>(std::move(name), false, member));
  return *this;
}

template <class T>
template <class O, class V>
TypeInfo<T>& TypeInfo<T>::Field(std::string name, V O::*member, FieldLimit limit) {
  static_assert(std::is_base_of_v<O, T>);
  static_assert(detail::kLimitable<V>, "limits apply to numbers, float vectors and lists of them");
  desc_.fields.push_back(std::make_unique<detail::MemberField<T, O, V>>(std::move(name), false, member, limit));
  return *this;
}

template <class T>
template <class O, class V>
TypeInfo<T>& TypeInfo<T>::Inject(std::string name, V O::*member) {
  static_assert(std::is_base_of_v<O, T>);
  static_assert(detail::InjectedRef<V>::kInjectable, "only Ref<T> fields are injected");
  desc_.fields.push_back(std::make_unique<detail::MemberField<T, O, V>>(std::move(name), true, member));
  return *this;
}

template <class T>
bool TypeRegistry::Register(std::string fullName) {
  if (fullName.rfind("::", 0) == 0) fullName.erase(0, 2);
  auto desc = std::make_unique<TypeDesc>();
  desc->fullName = fullName;
  const auto sep = fullName.rfind("::");
  desc->shortName = sep == std::string::npos ? fullName : fullName.substr(sep + 2);
  desc->type = typeid(T);
  if constexpr (std::is_base_of_v<Object, T>) {
    desc->isObject = true;
    desc->fromObject = [](Object* o) -> void* { return static_cast<T*>(o); };
    desc->isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      desc->create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  }
  if constexpr (!std::is_base_of_v<Object, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    desc->createShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  if constexpr (std::is_base_of_v<Component, T>) {
    desc->isComponent = true;
    desc->hooks = &Component::HooksOf<T>();
  }
  byName_.emplace(fullName, std::type_index(typeid(T)));
  byShortName_[desc->shortName].push_back(typeid(T));
  Entry e;
  e.desc = std::move(desc);
  e.describe = &detail::DescribeThunk<T>;
  byType_.emplace(std::type_index(typeid(T)), std::move(e));
  return true;
}

template <class S>
const TypeDesc& TypeRegistry::StructDesc() {
  static const TypeDesc desc = [] {
    TypeDesc d;
    d.type = typeid(S);
    detail::DescribeThunk<S>(d);
    return d;
  }();
  return desc;
}

// Loads the described fields of `owner` (pointing to a value of type desc) from a JSON
// object; unknown keys are errors.
void LoadFields(const TypeDesc& desc, void* owner, const nlohmann::json& fields, LoadContext& ctx);
void CloneFields(const TypeDesc& desc, const void* src, void* dst, CloneContext& ctx);

// Plain data structs with a Describe() load as JSON objects of their fields; one with an
// OnLoaded(LoadContext&) checks them there, as assets do.
template <class S>
  requires(!std::is_base_of_v<Object, S> && requires(TypeInfo<S>& t) { S::Describe(t); })
struct Codec<S> {
  static void Load(const nlohmann::json& j, S& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an object", j);
    LoadFields(TypeRegistry::StructDesc<S>(), &v, j, ctx);
    if constexpr (requires(S& s, LoadContext& c) { s.OnLoaded(c); }) v.OnLoaded(ctx);
  }
  static void Clone(const S& s, S& d, CloneContext& ctx) { CloneFields(TypeRegistry::StructDesc<S>(), &s, &d, ctx); }
  static nlohmann::json Save(const S& v) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& f : TypeRegistry::StructDesc<S>().fields) o[f->Name()] = f->Save(&v);
    return o;
  }
};

// A plain data struct held by reference, so that several owners can share one record:
// authored in place as the struct's fields, or null. A clone gets its own copy.
template <class S>
  requires(!std::is_polymorphic_v<S> && !std::is_base_of_v<Object, S> && requires(TypeInfo<S>& t) { S::Describe(t); })
struct Codec<std::shared_ptr<S>> {
  static void Load(const nlohmann::json& j, std::shared_ptr<S>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    auto made = std::make_shared<S>();
    Codec<S>::Load(j, *made, ctx);
    v = std::move(made);
  }
  static void Clone(const std::shared_ptr<S>& s, std::shared_ptr<S>& d, CloneContext& ctx) {
    d = nullptr;
    if (s == nullptr) return;
    auto made = std::make_shared<S>();
    Codec<S>::Clone(*s, *made, ctx);
    d = std::move(made);
  }
  static nlohmann::json Save(const std::shared_ptr<S>& v) { return v == nullptr ? nlohmann::json() : Codec<S>::Save(*v); }
};

// A plain polymorphic value authored in place, of any registered type derived from B:
// {"type": "VictoryConditionResource", "fields": {...}} or null. Only types that name B
// directly in their Base<B>() qualify.
template <class B>
  requires(std::is_polymorphic_v<B> && !std::is_base_of_v<Object, B>)
struct Codec<std::shared_ptr<B>> {
  static void Load(const nlohmann::json& j, std::shared_ptr<B>& v, LoadContext& ctx) {
    static const char* kExpected = R"(null or {"type": name, "fields": {...}})";
    v = nullptr;
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("type") || !j.at("type").is_string()) ctx.Fail(kExpected, j);
    for (const auto& [key, value] : j.items())
      if (key != "type" && key != "fields") ctx.Fail(std::string(kExpected) + ", found unknown key '" + key + "'", j);
    const std::string name = j.at("type").get<std::string>();
    const TypeDesc* desc = TypeRegistry::Get().FindByName(name);
    void* (*upcast)(void*) = desc == nullptr ? nullptr : UpcastOf(*desc);
    if (upcast == nullptr || desc->createShared == nullptr) {
      auto scope = ctx.Key("type");
      ctx.Fail("a registered concrete type derived from " + DemangledName(typeid(B)), j.at("type"));
    }
    std::shared_ptr<void> made = desc->createShared();
    if (j.contains("fields")) {
      auto scope = ctx.Key("fields");
      LoadFields(*desc, made.get(), j.at("fields"), ctx);
    }
    v = std::shared_ptr<B>(made, static_cast<B*>(upcast(made.get())));
  }
  static void Clone(const std::shared_ptr<B>& s, std::shared_ptr<B>& d, CloneContext& ctx) {
    d = nullptr;
    if (s == nullptr) return;
    const TypeDesc* desc = TypeRegistry::Get().Find(typeid(*s));
    void* (*upcast)(void*) = desc == nullptr ? nullptr : UpcastOf(*desc);
    if (upcast == nullptr || desc->createShared == nullptr) {
      d = s;  // an unregistered kind cannot be copied: the copy shares it
      return;
    }
    std::shared_ptr<void> made = desc->createShared();
    CloneFields(*desc, dynamic_cast<const void*>(s.get()), made.get(), ctx);
    d = std::shared_ptr<B>(made, static_cast<B*>(upcast(made.get())));
  }
  static nlohmann::json Save(const std::shared_ptr<B>& v) {
    if (v == nullptr) return nullptr;
    const TypeDesc* desc = TypeRegistry::Get().Find(typeid(*v));
    if (desc == nullptr) return nullptr;
    nlohmann::json fields = nlohmann::json::object();
    const void* most = dynamic_cast<const void*>(v.get());
    for (const auto& f : desc->fields) fields[f->Name()] = f->Save(most);
    return nlohmann::json{{"type", desc->fullName}, {"fields", fields}};
  }

 private:
  static void* (*UpcastOf(const TypeDesc& desc))(void*) {
    if (desc.type == typeid(B)) return [](void* p) { return p; };
    for (const auto& [base, fn] : desc.upcasts)
      if (base == typeid(B)) return fn;
    return nullptr;
  }
};

}  // namespace engine

#define GALE_CONCAT_INNER(a, b) a##b
#define GALE_CONCAT(a, b) GALE_CONCAT_INNER(a, b)
// Registers a type under its full name as written: use the fully qualified name.
#define GALE_REGISTER_TYPE(T) \
  [[maybe_unused]] static const bool GALE_CONCAT(galeTypeRegistered_, __LINE__) = \
      ::engine::TypeRegistry::Get().Register<T>(#T)

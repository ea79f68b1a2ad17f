#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/Function.h"

namespace runtime {

enum class PropertyKind { Variable, Constant, Accessor };

namespace detail {
// `o`, which is not null, as a `T`.
template <class T>
T* knownAs(Object* o) {
  if constexpr (std::is_base_of_v<Object, T>)
    return static_cast<T*>(o);
  else
    return dynamic_cast<T*>(o);
}
// `o` as a `T`; a null object throws.
template <class T>
T* objectAs(Object* o) {
  if (!o) throwNullReference();
  return knownAs<T>(o);
}
}  // namespace detail

namespace detail {
template <class>
struct SetterArg;
template <class C, class R, class A>
struct SetterArg<R (C::*)(A)> {
  using type = std::remove_cvref_t<A>;
};
}  // namespace detail

// Writes a floating-point property without boxing the number (tweens write every frame): one
// plain call that applies the setter's member pointer, which is kept inside.
class NumberSetter {
 public:
  // A write by one plain call, `write(self, v)`: for callers that resolve a property of one
  // object once and write it every frame.
  struct DirectCall {
    void (*write)(void*, double) = nullptr;
    void* self = nullptr;
  };

  NumberSetter() = default;
  template <class T, class R, class S>
  explicit NumberSetter(R (T::*setter)(S)) : call_(&invoke<T, R, S>) {
    static_assert(sizeof setter <= sizeof member_);
    std::memcpy(member_, &setter, sizeof setter);
  }
  // A setter named at compile time: one direct call, no member pointer to apply.
  template <class T, auto Setter>
  static NumberSetter direct() {
    NumberSetter n;
    n.call_ = [](const NumberSetter&, Object* o, double v) {
      (detail::objectAs<T>(o)->*Setter)(v);
    };
    n.bind_ = &bindDirect<T, Setter>;
    return n;
  }
  explicit operator bool() const { return call_ != nullptr; }
  void operator()(Object* o, double v) const { call_(*this, o, v); }
  // The direct write to `o`, which is not null; no `write` unless the setter was named at compile
  // time.
  DirectCall directCall(Object* o) const { return bind_ ? bind_(o) : DirectCall{}; }

 private:
  template <class T, class R, class S>
  static void invoke(const NumberSetter& self, Object* o, double v) {
    R (T::*setter)(S);
    std::memcpy(&setter, self.member_, sizeof setter);
    (detail::objectAs<T>(o)->*setter)(v);
  }
  template <class T, auto Setter>
  static DirectCall bindDirect(Object* o) {
    T* self = detail::knownAs<T>(o);
#if defined(__GNUC__) && !defined(__clang__)
    // GCC names the code that a member pointer calls for a given object: the write is then the
    // setter's own call, with no dispatch before it (the object's class cannot change).
    if constexpr (std::is_same_v<decltype(Setter), void (T::*)(double)>) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
      auto code = (void (*)(T*, double))(self->*Setter);
#pragma GCC diagnostic pop
      // A pointer to `T` and one to void are passed alike.
      return {reinterpret_cast<void (*)(void*, double)>(reinterpret_cast<void (*)()>(code)), self};
    }
#endif
    return {[](void* p, double v) { (static_cast<T*>(p)->*Setter)(v); }, self};
  }
  void (*call_)(const NumberSetter&, Object*, double) = nullptr;
  DirectCall (*bind_)(Object*) = nullptr;
  alignas(void*) unsigned char member_[2 * sizeof(void*)] = {};
};
enum class Access { ReadOnly, WriteOnly, ReadWrite };

struct PropertyInfo {
  std::string name;
  PropertyKind kind = PropertyKind::Accessor;
  Access access = Access::ReadWrite;
  // The declared type: a built-in name ("String", "Number", "int", "Boolean"), or the class of an
  // object-typed member, named once classes are described; "*" when untyped.
  std::string type = "*";
  const ClassInfo& (*typeClass)() = nullptr;
  const ClassInfo* declaredBy = nullptr;
  std::function<Value(Object*)> get;  // the object is null for statics
  std::function<void(Object*, const Value&)> set;
  // For floating-point setters.
  NumberSetter setNumber;

  // The declared type's qualified name.
  std::string typeName() const;
};

namespace detail {
// Declares a member's type from its C++ type.
template <class T>
struct PropertyType {
  static void apply(PropertyInfo& p) {
    using B = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<B, bool>)
      p.type = "Boolean";
    else if constexpr (std::is_same_v<B, std::string>)
      p.type = "String";
    else if constexpr (std::is_floating_point_v<B>)
      p.type = "Number";
    else if constexpr (std::is_integral_v<B>)
      p.type = std::is_signed_v<B> ? "int" : "uint";
  }
};
template <class U>
struct PropertyType<Ref<U>> {
  static void apply(PropertyInfo& p) { p.typeClass = &U::staticClassInfo; }
};
template <class U>
struct PropertyType<const Ref<U>&> : PropertyType<Ref<U>> {};
}  // namespace detail

struct MethodInfo {
  std::string name;
  const ClassInfo* declaredBy = nullptr;
  std::string returnType = "*";
  int length = 0;
  std::function<Ref<Function>(Object*)> bind;  // a bound closure of the method
};

// The registry entry of a class: its names, base, interfaces, factory, and the properties and
// methods reachable by name. A ClassInfo is also the class object itself as a value.
class ClassInfo : public Object {
 public:
  using Factory = std::function<Ref<Object>(std::span<const Value>)>;

  explicit ClassInfo(std::string qualifiedName);

  // "engine.display::Sprite"; a class outside any package has the bare name.
  const std::string& qualifiedName() const { return qualifiedName_; }
  // "Sprite".
  std::string name() const;
  const ClassInfo* base() const { return base_; }
  const std::vector<const ClassInfo*>& interfaces() const { return interfaces_; }
  bool isInterface() const { return isInterface_; }
  bool isDynamic() const { return isDynamic_; }
  bool isFinal() const { return isFinal_; }

  // True when this class is `other`, derives from it or implements it.
  bool isSubclassOf(const ClassInfo& other) const;

  bool canConstruct() const { return static_cast<bool>(factory_); }
  Ref<Object> construct(std::span<const Value> args = {}) const;

  // Instance members including inherited ones, nearest declaration first.
  const PropertyInfo* findProperty(std::string_view name) const;
  const MethodInfo* findMethod(std::string_view name) const;
  // Members this class declares itself, in declaration order.
  const std::vector<PropertyInfo>& declaredProperties() const { return properties_; }
  const std::vector<MethodInfo>& declaredMethods() const { return methods_; }
  const std::vector<PropertyInfo>& staticProperties() const { return staticProperties_; }
  const std::vector<MethodInfo>& staticMethods() const { return staticMethods_; }
  const PropertyInfo* findStaticProperty(std::string_view name) const;
  const MethodInfo* findStaticMethod(std::string_view name) const;

  // The class object's own (static) side.
  Value getProperty(std::string_view name) override;
  void setProperty(std::string_view name, const Value& value) override;
  bool hasProperty(std::string_view name) const override;
  std::string toString() const override { return "[class " + name() + "]"; }
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClassInfo();

  // Registry: every class made through `defineClass`; lookup in the "a.b::C" or "a.b.C" form.
  static const ClassInfo* forName(std::string_view name);
  static std::vector<const ClassInfo*> allClasses();

  // Building (used by `defineClass` only, before the class is published).
  void setBase(const ClassInfo* b) { base_ = b; }
  void addInterface(const ClassInfo* i) { interfaces_.push_back(i); }
  void setInterface(bool v) { isInterface_ = v; }
  void setDynamic(bool v) { isDynamic_ = v; }
  void setFinal(bool v) { isFinal_ = v; }
  void setFactory(Factory f) { factory_ = std::move(f); }
  void addProperty(PropertyInfo p, bool isStatic);
  void addMethod(MethodInfo m, bool isStatic);

 private:
  void buildLookup() const;

  std::string qualifiedName_;
  const ClassInfo* base_ = nullptr;
  std::vector<const ClassInfo*> interfaces_;
  bool isInterface_ = false;
  bool isDynamic_ = false;
  bool isFinal_ = false;
  Factory factory_;
  std::vector<PropertyInfo> properties_, staticProperties_;
  std::vector<MethodInfo> methods_, staticMethods_;
  // Flattened instance lookup, built on first use.
  mutable std::unordered_map<std::string_view, const PropertyInfo*> propertyIndex_;
  mutable std::unordered_map<std::string_view, const MethodInfo*> methodIndex_;
  mutable bool indexed_ = false;
};

// Fluent description of a class T, used inside `defineClass`.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class B>
  ClassBuilder& base() {
    info_.setBase(&B::staticClassInfo());
    return *this;
  }
  template <class I>
  ClassBuilder& implements() {
    info_.addInterface(&I::staticClassInfo());
    return *this;
  }
  ClassBuilder& interface() {
    info_.setInterface(true);
    return *this;
  }
  ClassBuilder& dynamic() {
    info_.setDynamic(true);
    return *this;
  }
  ClassBuilder& finalClass() {
    info_.setFinal(true);
    return *this;
  }
  ClassBuilder& factoryFn(ClassInfo::Factory f) {
    info_.setFactory(std::move(f));
    return *this;
  }
  // A factory that calls the constructor with typed arguments; missing ones are undefined.
  template <class... A>
  ClassBuilder& factory() {
    info_.setFactory([](std::span<const Value> args) -> Ref<Object> {
      return constructWith<A...>(args, std::index_sequence_for<A...>{});
    });
    return *this;
  }

  // A property with a getter and an optional setter member function.
  template <class G>
  ClassBuilder& accessor(std::string name, G (T::*getter)() const) {
    return add<G>(std::move(name), PropertyKind::Accessor, getterOf(getter), nullptr);
  }
  template <class G, class SR, class S>
  ClassBuilder& accessor(std::string name, G (T::*getter)() const, SR (T::*setter)(S)) {
    NumberSetter setNumber;
    if constexpr (std::is_floating_point_v<std::remove_cvref_t<S>>)
      setNumber = NumberSetter(setter);
    return add<G>(std::move(name), PropertyKind::Accessor, getterOf(getter), setterOf(setter),
                  setNumber);
  }
  // The same with both named at compile time (`accessor<&T::x, &T::setX>("x")`), for the numeric
  // properties tweens write every frame: the number then goes in by one direct call.
  template <auto Getter, auto Setter>
  ClassBuilder& accessor(std::string name) {
    static_assert(std::is_floating_point_v<typename detail::SetterArg<decltype(Setter)>::type>);
    using G = decltype((std::declval<const T&>().*Getter)());
    return add<G>(std::move(name), PropertyKind::Accessor, getterOf(Getter), setterOf(Setter),
                  NumberSetter::direct<T, Setter>());
  }
  template <class SR, class S>
  ClassBuilder& writeOnly(std::string name, SR (T::*setter)(S)) {
    return add<S>(std::move(name), PropertyKind::Accessor, nullptr, setterOf(setter));
  }
  // A public field.
  template <class F>
  ClassBuilder& variable(std::string name, F T::*field) {
    return add<F>(
        std::move(name), PropertyKind::Variable,
        [field](Object* o) { return toValue(self(o)->*field); },
        [field](Object* o, const Value& v) { self(o)->*field = fromValue<F>(v); });
  }
  template <class F>
  ClassBuilder& constant(std::string name, F T::*field) {
    return add<F>(
        std::move(name), PropertyKind::Constant,
        [field](Object* o) { return toValue(self(o)->*field); }, nullptr);
  }
  template <class R, class... A>
  ClassBuilder& method(std::string name, R (T::*m)(A...)) {
    return addMethod(std::move(name), sizeof...(A), m);
  }
  template <class R, class... A>
  ClassBuilder& method(std::string name, R (T::*m)(A...) const) {
    return addMethod(std::move(name), sizeof...(A), m);
  }

  // Static side.
  ClassBuilder& staticProperty(std::string name, std::function<Value()> get,
                               std::function<void(const Value&)> set = nullptr,
                               PropertyKind kind = PropertyKind::Accessor) {
    PropertyInfo p;
    p.name = std::move(name);
    p.kind = kind;
    p.declaredBy = &info_;
    if (get) p.get = [get](Object*) { return get(); };
    if (set) p.set = [set](Object*, const Value& v) { set(v); };
    p.access = accessOf(static_cast<bool>(get), static_cast<bool>(set));
    info_.addProperty(std::move(p), true);
    return *this;
  }
  ClassBuilder& staticConstant(std::string name, Value v) {
    return staticProperty(
        std::move(name), [v] { return v; }, nullptr, PropertyKind::Constant);
  }
  ClassBuilder& staticMethod(std::string name, Ref<Function> f) {
    int length = f->length();
    info_.addMethod(MethodInfo{std::move(name), &info_, "*", length, [f](Object*) { return f; }},
                    true);
    return *this;
  }

 private:
  static T* self(Object* o) { return detail::objectAs<T>(o); }
  static Access accessOf(bool get, bool set) {
    return get && set ? Access::ReadWrite : get ? Access::ReadOnly : Access::WriteOnly;
  }
  template <class G>
  static std::function<Value(Object*)> getterOf(G (T::*getter)() const) {
    return [getter](Object* o) { return toValue((self(o)->*getter)()); };
  }
  template <class SR, class S>
  static std::function<void(Object*, const Value&)> setterOf(SR (T::*setter)(S)) {
    return [setter](Object* o, const Value& v) { (self(o)->*setter)(fromValue<S>(v)); };
  }
  template <class Type>
  ClassBuilder& add(std::string name, PropertyKind kind, std::function<Value(Object*)> get,
                    std::function<void(Object*, const Value&)> set, NumberSetter setNumber = {}) {
    PropertyInfo p;
    detail::PropertyType<Type>::apply(p);
    p.name = std::move(name);
    p.kind = kind;
    p.access = accessOf(static_cast<bool>(get), static_cast<bool>(set));
    p.declaredBy = &info_;
    p.get = std::move(get);
    p.set = std::move(set);
    p.setNumber = setNumber;
    info_.addProperty(std::move(p), false);
    return *this;
  }
  template <class M>
  ClassBuilder& addMethod(std::string name, size_t length, M m) {
    MethodInfo info{std::move(name), &info_, "*", static_cast<int>(length),
                    [m](Object* o) { return runtime::method(self(o), m); }};
    info_.addMethod(std::move(info), false);
    return *this;
  }
  template <class... A, size_t... I>
  static Ref<Object> constructWith(std::span<const Value> args, std::index_sequence<I...>) {
    [[maybe_unused]] auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    return make<T>(fromValue<A>(arg(I))...);
  }

  ClassInfo& info_;
};

namespace detail {
ClassInfo& publishClass(std::unique_ptr<ClassInfo> info);
void registerClassGetter(const ClassInfo& (*getter)());
struct ClassRegistrar {
  explicit ClassRegistrar(const ClassInfo& (*getter)()) { registerClassGetter(getter); }
};
}  // namespace detail

// Builds the ClassInfo of T once, on first use.
template <class T, class Describe>
const ClassInfo& defineClass(std::string qualifiedName, Describe describe) {
  auto info = std::make_unique<ClassInfo>(std::move(qualifiedName));
  ClassBuilder<T> builder(*info);
  describe(builder);
  return detail::publishClass(std::move(info));
}

}  // namespace runtime

// In a class body: the class's own ClassInfo and the virtual that reports it.
#define RUNTIME_CLASS                                      \
 public:                                                   \
  static const ::runtime::ClassInfo& staticClassInfo();    \
  const ::runtime::ClassInfo& classInfo() const override { \
    return staticClassInfo();                              \
  }

// In an interface body (an abstract class that does not derive from Object).
#define RUNTIME_INTERFACE \
 public:                  \
  static const ::runtime::ClassInfo& staticClassInfo();

// In a source file: defines T::staticClassInfo() and makes the class findable by name. The class
// itself is described lazily, on first use.
#define RUNTIME_DEFINE_CLASS(T, qualifiedName, ...)                                  \
  const ::runtime::ClassInfo& T::staticClassInfo() {                                 \
    static const ::runtime::ClassInfo& info =                                        \
        ::runtime::defineClass<T>(qualifiedName, [](::runtime::ClassBuilder<T>& c) { \
          (void)c;                                                                   \
          __VA_ARGS__;                                                               \
        });                                                                          \
    return info;                                                                     \
  }                                                                                  \
  static const ::runtime::detail::ClassRegistrar RUNTIME_CONCAT(classRegistrar_,     \
                                                                __LINE__){&T::staticClassInfo};

#define RUNTIME_CONCAT_INNER(a, b) a##b
#define RUNTIME_CONCAT(a, b) RUNTIME_CONCAT_INNER(a, b)

#pragma once

#include "runtime/formats/XMLList.h"
#include "syslib/reflection/BasicTypeInfo.h"
#include "syslib/reflection/ClassInfo.h"
#include "syslib/reflection/MemberType.h"

namespace syslib::reflection {

// A class description read from the value's XML type description once, listed through a filter.
class BasicClassInfo : public BasicTypeInfo, public virtual ClassInfo {
  RUNTIME_CLASS
 public:
  BasicClassInfo(runtime::Value o, runtime::Ref<FilterType> applyFilter);

  std::string toString() const override { return "[ClassInfo]"; }
  bool isStatic() override { return _class->attribute("isStatic") == "true"; }
  std::string name() override;
  runtime::Ref<runtime::Array> constants() override {
    return traitMembers(*MemberType::constant());
  }
  runtime::Ref<runtime::Array> accessors() override {
    return traitMembers(*MemberType::accessor());
  }
  bool inheritFrom(std::span<const runtime::Value> classes) override;
  // Not settled what a list of all members should hold: always null.
  runtime::Ref<runtime::Array> members() override { return nullptr; }
  runtime::Ref<runtime::XML> toXML() override { return _class; }
  bool isInstance() override { return _class->attribute("base") != "Class"; }
  bool hasInterface(std::span<const runtime::Value> interfaces) override;
  runtime::Ref<runtime::Array> methods() override { return listed(true); }
  runtime::Ref<runtime::Array> properties() override { return listed(false); }
  bool isDynamic() override { return _class->attribute("isDynamic") == "true"; }
  runtime::Ref<FilterType> filter() override { return _filter; }
  void setFilter(runtime::Ref<FilterType> f) override { _filter = std::move(f); }
  bool isFinal() override { return _class->attribute("isFinal") == "true"; }
  runtime::Ref<ClassInfo> superClass() override;
  runtime::Ref<runtime::Array> variables() override {
    return traitMembers(*MemberType::variable());
  }

 private:
  static std::string normalize(const std::string& value);
  bool isDeclaredLocally(const std::string& origin);
  // The description's element holding the instance members: the root, or a class's factory.
  runtime::Ref<runtime::XML> instanceTraits();
  runtime::Ref<runtime::Array> traitMembers(const MemberType& member);
  // Methods (functions) or properties (everything else), from both sources the filter allows.
  runtime::Ref<runtime::Array> listed(bool functions);
  bool anyTypeMatches(const std::string& element, const runtime::Value& ref);
  bool allMatch(const std::string& element, std::span<const runtime::Value> refs);

  runtime::Ref<runtime::XML> _class;
  runtime::Ref<FilterType> _filter;
};

}  // namespace syslib::reflection

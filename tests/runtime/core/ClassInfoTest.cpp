/*
 * Checks the runtime's class descriptions and the access by name built on them, using a small
 * family of shapes defined here, and then the dynamic containers. The class definitions register
 * members under names; getProperty, setProperty and ClassInfo lookups find them there and act on
 * the real object. The overriding setters store altered values, so a test can tell from the number
 * read back which setter ran. Later tests cover type checks, qualified names, object lifetime, and
 * the order, holes and keys of DynamicObject, Array and Dictionary.
 */
#include <gtest/gtest.h>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Reflect.h"

using namespace runtime;

namespace testkit {

struct IShape {
  RUNTIME_INTERFACE
  virtual ~IShape() = default;
  virtual double area() const = 0;
};

class Shape : public Object, public IShape {
  RUNTIME_CLASS
 public:
  double x() const { return x_; }
  virtual void setX(double v) { x_ = v; }
  double y() const { return y_; }
  virtual void setY(double v) { y_ = v; }
  double area() const override { return 0; }
  std::string label;
  // Counted in Square::setX alone, to show that one write by name makes one call.
  int setCalls = 0;

 protected:
  double x_ = 0, y_ = 0;
};

// Overrides the setter: access by name must reach the override.
class Square : public Shape {
  RUNTIME_CLASS
 public:
  explicit Square(double side = 1) : side_(side) {}
  // Doubles the value: writing 5 reads back as 10, whereas the base setter would leave 5.
  void setX(double v) override {
    ++setCalls;
    x_ = v * 2;
  }
  // Negates the value, so writing 4 reads back as -4.
  void setY(double v) override { y_ = -v; }
  double side() const { return side_; }
  double area() const override { return side_ * side_; }
  int grow(int by) { return static_cast<int>(side_ += by); }

 private:
  double side_;
};

// The shape after another polymorphic base, so that its setters take an adjusted object pointer.
struct Tag {
  virtual ~Tag() = default;
  double tag = 0.5;
};
// Tag comes first among the bases, so a Shape pointer to this object differs from the pointer to
// the whole. A setter called with the wrong one would miss both y_ and tag; the right one turns 4
// into 4.5.
class TaggedSquare : public Tag, public Square {
 public:
  void setY(double v) override { y_ = v + tag; }
};

// Members of each kind of declared type.
class Typed : public Object {
  RUNTIME_CLASS
 public:
  runtime::Ref<Square> square;
  runtime::Ref<Typed> self;
  int count = 0;
  uint32_t size = 0;
  bool on = false;
  runtime::Value any;
};

// Shape registers its two number accessors differently on purpose: x passes its member pointers as
// arguments, y as template arguments. Only y offers a direct write. In Square, side is given a
// getter alone, which makes it read-only by name.
RUNTIME_DEFINE_CLASS(IShape, "tests.shapes::IShape", c.interface())
RUNTIME_DEFINE_CLASS(Typed, "tests.shapes::Typed",
                     c.base<Object>()
                         .variable("square", &Typed::square)
                         .variable("self", &Typed::self)
                         .variable("count", &Typed::count)
                         .variable("size", &Typed::size)
                         .variable("on", &Typed::on)
                         .variable("any", &Typed::any))
RUNTIME_DEFINE_CLASS(Shape, "tests.shapes::Shape",
                     c.base<Object>()
                         .implements<IShape>()
                         .factory()
                         .accessor("x", &Shape::x, &Shape::setX)
                         .accessor<&Shape::y, &Shape::setY>("y")
                         .variable("label", &Shape::label))
RUNTIME_DEFINE_CLASS(Square, "tests.shapes::Square",
                     c.base<Shape>()
                         .factory<double>()
                         .accessor("side", &Square::side)
                         .method("grow", &Square::grow)
                         .staticConstant("SIDES", 4))

}  // namespace testkit

using testkit::IShape;
using testkit::Shape;
using testkit::Square;

TEST(ClassInfo, PropertiesByNameReachVirtualSettersThroughTheHierarchy) {
  auto sq = make<Square>(3);
  Value v(sq);
  setProperty(v, "x", 5);
  EXPECT_EQ(sq->x(), 10);
  EXPECT_EQ(sq->setCalls, 1);
  EXPECT_EQ(getProperty(v, "x").toNumber(), 10);
  setProperty(v, "label", "box");
  EXPECT_EQ(getProperty(v, "label").toString(), "box");
  EXPECT_EQ(getProperty(v, "side").toNumber(), 3);
  EXPECT_TRUE(hasProperty(v, "grow"));
  EXPECT_FALSE(hasProperty(v, "nope"));
  // A method read as a property is already bound to its object, so the call passes only the
  // amount: 3 + 2 = 5.
  auto grow = getProperty(v, "grow").asRef<Function>();
  EXPECT_EQ((*grow)(2).toNumber(), 5);
}

TEST(ClassInfo, NumberSettersOfEitherKindReachTheOverrideAndRefuseNull) {
  auto sq = make<Square>(3);
  // The properties are looked up on Shape but applied to a Square, so the overrides must be
  // reached by virtual dispatch: 4 becomes 8 for x and -4 for y.
  const runtime::ClassInfo& info = Shape::staticClassInfo();
  for (const char* name : {"x", "y"}) {
    const runtime::PropertyInfo* p = info.findProperty(name);
    ASSERT_TRUE(p && p->setNumber) << name;
    p->setNumber(sq.get(), 4);
    EXPECT_THROW(p->setNumber(nullptr, 4), Exception) << name;
  }
  EXPECT_EQ(sq->x(), 8);
  EXPECT_EQ(sq->y(), -4);
  setProperty(Value(sq), "y", 2);
  EXPECT_EQ(getProperty(Value(sq), "y").toNumber(), -2);
  EXPECT_EQ(info.findProperty("y")->typeName(), "Number");
  // label is a String, so it has no number setter.
  EXPECT_FALSE(info.findProperty("label")->setNumber);
}

TEST(ClassInfo, DirectNumberWritesReachTheObjectsOwnSetter) {
  const runtime::PropertyInfo& y = *Shape::staticClassInfo().findProperty("y");
  struct Case {
    Ref<Shape> shape;
    // What y() returns after 4 is written, which identifies the setter that ran.
    double written;
  } cases[] = {{make<Shape>(), 4}, {make<Square>(3), -4}, {make<testkit::TaggedSquare>(), 4.5}};
  for (const Case& c : cases) {
    // directCall picks the function and the object pointer for this particular object. The two
    // belong together: write must receive call.self, not the Shape pointer, because the pointer
    // may have been adjusted.
    const NumberSetter::DirectCall call = y.setNumber.directCall(c.shape.get());
    ASSERT_TRUE(call.write);
    call.write(call.self, 4);
    EXPECT_EQ(c.shape->y(), c.written) << c.shape->classInfo().name();
  }
  // A setter kept as a member pointer has no direct write.
  EXPECT_FALSE(
      Shape::staticClassInfo().findProperty("x")->setNumber.directCall(cases[0].shape.get()).write);
}

TEST(ClassInfo, MembersDeclareTheirTypes) {
  const runtime::ClassInfo& typed = testkit::Typed::staticClassInfo();
  // The entry self covers a class with a member of its own type.
  std::pair<const char*, const char*> cases[] = {{"square", "tests.shapes::Square"},
                                                 {"self", "tests.shapes::Typed"},
                                                 {"count", "int"},
                                                 {"size", "uint"},
                                                 {"on", "Boolean"},
                                                 {"any", "*"}};
  for (auto [name, type] : cases) EXPECT_EQ(typed.findProperty(name)->typeName(), type) << name;
  EXPECT_EQ(Shape::staticClassInfo().findProperty("x")->typeName(), "Number");
  EXPECT_EQ(Shape::staticClassInfo().findProperty("label")->typeName(), "String");
}

TEST(ClassInfo, AccessErrorsCarryTheirIds) {
  auto sq = make<Square>();
  struct Case {
    std::function<void()> op;
    int id;
    // The ids tell the cases apart: writing a property without a setter gives 1074, writing an
    // unknown name 1056, reading an unknown name 1069, and any access on null 1009.
    const char* message;
  } cases[] = {
      {[&] { setProperty(Value(sq), "side", 1); }, 1074,
       "Illegal write to read-only property side on tests.shapes::Square."},
      {[&] { setProperty(Value(sq), "colour", 1); }, 1056,
       "Cannot create property colour on tests.shapes::Square."},
      {[&] { getProperty(Value(sq), "colour"); }, 1069,
       "Property colour not found on tests.shapes::Square and there is no default value."},
      {[&] { getProperty(Value(null), "x"); }, 1009,
       "Cannot access a property or method of a null object reference."},
  };
  for (auto& c : cases) {
    try {
      c.op();
      // Reached only if the operation returned without throwing.
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.error()->errorID(), c.id);
      EXPECT_EQ(e.error()->message(), c.message);
    }
  }
}

TEST(ClassInfo, LookupByEitherNotationAndConstruction) {
  // The result is dropped; the call makes sure the class description exists before it is looked up
  // by name.
  Square::staticClassInfo();
  const ClassInfo* byColons = ClassInfo::forName("tests.shapes::Square");
  const ClassInfo* byDots = ClassInfo::forName("tests.shapes.Square");
  ASSERT_NE(byColons, nullptr);
  EXPECT_EQ(byColons, byDots);
  EXPECT_EQ(ClassInfo::forName("tests.shapes.Circle"), nullptr);
  // Square's factory takes one double, so the 4 becomes its side and the area is 16.
  Value args[] = {Value(4)};
  Ref<Object> made = byColons->construct(args);
  EXPECT_EQ(dynamic_cast<Square*>(made.get())->area(), 16);
  // Static members are read through a Value that holds the class itself.
  EXPECT_EQ(getProperty(Value(*byColons), "SIDES").toNumber(), 4);
}

TEST(ClassInfo, PublishedClassesStayAndOnesMadeAtRunTimeGoWithTheirLastReference) {
  const ClassInfo& square = Square::staticClassInfo();
  // Counted after the description of Square has been obtained, so that creating it cannot distort
  // the count. The block that follows takes and drops a reference to the published class, which
  // must still be found by name afterwards.
  const size_t before = Object::liveCount();
  { Ref<ClassInfo> held(const_cast<ClassInfo*>(&square)); }
  EXPECT_EQ(ClassInfo::forName("tests.shapes.Square"), &square);
  {
    auto made = make<ClassInfo>("tests::MadeAtRunTime");
    // The factory is only stored, not called, so the count rises by one, for the ClassInfo itself.
    made->setFactory([](std::span<const Value>) { return make<Object>(); });
    EXPECT_EQ(Object::liveCount(), before + 1);
  }
  EXPECT_EQ(Object::liveCount(), before);
}

TEST(ClassInfo, InstanceAndSubclassTests) {
  auto sq = make<Square>();
  const ClassInfo& shape = Shape::staticClassInfo();
  const ClassInfo& ishape = IShape::staticClassInfo();
  EXPECT_TRUE(isInstance(Value(sq), shape));
  EXPECT_TRUE(isInstance(Value(sq), ishape));
  EXPECT_TRUE(isInstance(Value(sq), Object::staticClassInfo()));
  EXPECT_FALSE(isInstance(Value(make<Shape>()), Square::staticClassInfo()));
  // Null is an instance of no class, not even Object.
  EXPECT_FALSE(isInstance(Value(null), Object::staticClassInfo()));
  EXPECT_TRUE(isSubclass(Square::staticClassInfo(), ishape));
  // Numbers are judged by value: 3 is both int and Number, -3 is no uint, and 1.5 is no int.
  EXPECT_TRUE(isInstance(Value(3), intClass()));
  EXPECT_TRUE(isInstance(Value(3), numberClass()));
  EXPECT_FALSE(isInstance(Value(-3), uintClass()));
  EXPECT_FALSE(isInstance(Value(1.5), intClass()));
}

TEST(ClassInfo, QualifiedNamesOfValuesAndBuiltIns) {
  // A value holding a class gives that class's own name. 4294967295.0 is beyond the range of int
  // and is named Number, even though it would fit a uint.
  struct Case {
    Value v;
    const char* name;
  } cases[] = {
      {Value(make<Square>()), "tests.shapes::Square"},
      {Value(Square::staticClassInfo()), "tests.shapes::Square"},
      {Value(1), "int"},
      {Value(1.5), "Number"},
      {Value(4294967295.0), "Number"},
      {Value("s"), "String"},
      {Value(true), "Boolean"},
      {Value(null), "null"},
      {Value(), "void"},
      {Value(make<Array>()), "Array"},
      {Value(make<DynamicObject>()), "Object"},
      {Value(make<Dictionary>()), "runtime::Dictionary"},
      {Value(fn([] {})), "Function"},
  };
  for (auto& c : cases) EXPECT_EQ(getQualifiedClassName(c.v), c.name);
  EXPECT_EQ(getQualifiedSuperclassName(Value(make<Square>())), "tests.shapes::Shape");
  // A DynamicObject is named Object, the root, so its superclass name is empty.
  EXPECT_EQ(getQualifiedSuperclassName(Value(make<DynamicObject>())), "");
}

TEST(DynamicObject, KeepsInsertionOrder) {
  auto o = vars({{"b", 1}, {"a", 2}});
  o->set("c", 3);
  // Overwriting b keeps its place at the front; only a new name is added at the end.
  o->set("b", 4);
  o->remove("a");
  std::string order;
  for (auto& [k, v] : o->entries()) order += k + v.toString();
  EXPECT_EQ(order, "b4c3");
  // A missing name on a dynamic object reads as undefined, where a Square raises error 1069.
  EXPECT_TRUE(getProperty(Value(o), "zzz").isUndefined());
}

TEST(DynamicObject, ANameViewingItsOwnKeyIsFoundAfterTheEntriesMove) {
  // Seventeen entries: indexed, and stored in room for exactly seventeen, so one more moves them
  // and with them the characters of "k0" that the new name "k" views.
  // clang-format off
  auto o = vars({{"k0", 0}, {"k1", 1}, {"k2", 2}, {"k3", 3}, {"k4", 4}, {"k5", 5}, {"k6", 6},
                 {"k7", 7}, {"k8", 8}, {"k9", 9}, {"k10", 10}, {"k11", 11}, {"k12", 12},
                 {"k13", 13}, {"k14", 14}, {"k15", 15}, {"k16", 16}});
  // clang-format on
  ASSERT_GE(o->size(), DynamicObject::kIndexedFrom);
  // Without this the next insertion might not move the entries, and the test would pass without
  // reaching its case.
  ASSERT_EQ(o->entries().capacity(), o->size());
  o->set(std::string_view(o->entries()[0].first).substr(0, 1), 99);
  EXPECT_EQ(o->get("k").toNumber(), 99);
  // The index must find the entry just added instead of making another: 17 + 1 = 18.
  o->set("k", 100);
  EXPECT_EQ(o->size(), 18u);
  EXPECT_EQ(o->get("k").toNumber(), 100);
}

TEST(Array, HolesLengthAndSplice) {
  auto a = make<Array>();
  // Writing index 3 of an empty array makes the length 4 and leaves holes at 0 to 2. Holes join as
  // empty strings, hence three separators before x.
  a->set(3, "x");
  EXPECT_EQ(a->length(), 4u);
  EXPECT_FALSE(a->hasIndex(1));
  EXPECT_TRUE(a->hasIndex(3));
  EXPECT_EQ(a->join("-"), "---x");
  Value ins[] = {Value(7)};
  // A negative start counts from the end: -2 in a length of 4 is index 2. The hole there is
  // removed and 7 takes its place, so the length stays 4.
  auto removed = a->splice(-2, 1, ins);
  EXPECT_EQ(removed->length(), 1u);
  EXPECT_EQ(a->join(","), ",,7,x");
  EXPECT_EQ(getProperty(Value(a), "length").toNumber(), 4);
  setProperty(Value(a), "length", 1);
  EXPECT_EQ(a->length(), 1u);
  setProperty(Value(a), "name", "list");  // arrays are dynamic
  EXPECT_EQ(getProperty(Value(a), "name").toString(), "list");
  EXPECT_EQ(a->length(), 1u);
  EXPECT_TRUE(a->deleteProperty("name"));
  EXPECT_FALSE(hasProperty(Value(a), "name"));
  // The 7 at index 2 went when the length was cut to 1.
  EXPECT_EQ(a->indexOf(Value(7)), -1);
}

TEST(Dictionary, IdentityKeysInsertionOrderAndWeakKeys) {
  auto d = make<Dictionary>();
  auto k1 = make<Object>();
  auto k2 = make<Object>();
  d->set(Value(k2), 2);
  d->set(Value(k1), 1);
  // The text "1" and the number 1 are different keys, which is why the size is 4.
  d->set(Value("1"), "s");
  d->set(Value(1), "n");
  EXPECT_EQ(d->size(), 4u);
  EXPECT_EQ(d->get(Value(k1)).toNumber(), 1);
  // k2 was inserted first, so it leads the keys.
  EXPECT_EQ(d->keys()[0].as<Object>(), k2.get());

  auto weak = make<Dictionary>(true);
  {
    auto temp = make<Object>();
    // A weak entry does not keep its key alive: when temp goes at the end of the block, the entry
    // goes with it.
    weak->set(Value(temp), 1);
    EXPECT_EQ(weak->size(), 1u);
  }
  EXPECT_EQ(weak->size(), 0u);
}

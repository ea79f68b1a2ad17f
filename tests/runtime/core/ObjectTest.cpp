/*
 * Tests the intrusive reference count under Ref and WeakRef: the first reference made by make,
 * deletion on the last release, and unusual moments such as a constructor or destructor that takes
 * references to its own object. The helper types report through a caller's counter or a log
 * member, so a missed or doubled destruction shows up as a wrong number. Further tests cover
 * cycles, the virtual initialisation step after construction, and the exception raised by using a
 * null Ref.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "runtime/core/Object.h"

using namespace runtime;

namespace {

struct Counted : Object {
  explicit Counted(int* deaths) : deaths(deaths) {}
  ~Counted() override { ++*deaths; }
  // The counter belongs to the test and must outlive the object, since it is read after the object
  // is gone.
  int* deaths;
};

// Holds listeners like a registry; a constructor can put itself into it.
struct Registry {
  std::vector<Ref<Object>> items;
};

struct SelfRegistering : Object {
  SelfRegistering(Registry& r, int* deaths) : deaths(deaths) {
    // This takes a reference before the constructor has finished. make must then add its own to
    // the count and not assume it is the first, or the object would be freed too early.
    r.items.push_back(Ref<Object>(this));
  }
  ~SelfRegistering() override { ++*deaths; }
  int* deaths;
};

// Drops the last reference to another object from its destructor, which in turn touches this
// object's count again.
struct Chain : Object {
  explicit Chain(int* deaths) : deaths(deaths) {}
  ~Chain() override {
    ++*deaths;
    // The temporary reference raises the count of an object already being destroyed and lowers it
    // again at the end of this scope. That second drop must not start another deletion.
    Ref<Object> again(this);  // re-entrant retain/release while dying must not free twice
    next.reset();
  }
  Ref<Chain> next;
  int* deaths;
};

struct Phased : Object {
  Phased() { log.push_back("ctor"); }
  // A virtual call in the Phased constructor would reach the base kind(). Here the object is
  // complete, so the derived override answers.
  void initObject() override { log.push_back("init:" + kind()); }
  virtual std::string kind() { return "base"; }
  std::vector<std::string> log;
};
struct PhasedDerived : Phased {
  std::string kind() override { return "derived"; }
};

}  // namespace

TEST(Object, MakeAdoptsTheFirstReferenceAndTheLastReleaseDeletes) {
  int deaths = 0;
  {
    Ref<Counted> a = make<Counted>(&deaths);
    EXPECT_EQ(a->refCount(), 1u);
    Ref<Counted> b = a;
    EXPECT_EQ(a->refCount(), 2u);
    b.reset();
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

TEST(Object, ConstructorHandingOutRefToItselfKeepsItAlive) {
  int deaths = 0;
  Registry registry;
  {
    auto s = make<SelfRegistering>(registry, &deaths);
    // One reference is held by the registry and one by s; after the block only the registry's
    // remains.
    EXPECT_EQ(s->refCount(), 2u);
  }
  EXPECT_EQ(deaths, 0);
  registry.items.clear();
  EXPECT_EQ(deaths, 1);
}

TEST(Object, ReentrantReleaseDuringDestructionFreesEachObjectOnce) {
  int deaths = 0;
  {
    auto head = make<Chain>(&deaths);
    head->next = make<Chain>(&deaths);
    head->next->next = make<Chain>(&deaths);
  }
  EXPECT_EQ(deaths, 3);
}

TEST(Object, LiveCountFollowsObjectsAndShowsACycle) {
  int deaths = 0;
  // Other objects may already be alive in the process, so the test compares differences and not
  // absolute counts.
  const size_t before = Object::liveCount();
  {
    auto head = make<Chain>(&deaths);
    head->next = make<Chain>(&deaths);
    EXPECT_EQ(Object::liveCount(), before + 2);
  }
  EXPECT_EQ(Object::liveCount(), before);
  Chain* loop = nullptr;
  {
    auto self = make<Chain>(&deaths);
    self->next = self;  // a cycle: the last outside reference goes, the object stays
    loop = self.get();
  }
  EXPECT_EQ(Object::liveCount(), before + 1);
  // The raw pointer is still valid because the object holds itself. Clearing next drops that last
  // reference and deletes the object, the third death after the two in the first block.
  loop->next.reset();
  EXPECT_EQ(Object::liveCount(), before);
  EXPECT_EQ(deaths, 3);
}

TEST(Object, TwoPhaseConstructionRunsTheOverride) {
  auto p = make<PhasedDerived>();
  EXPECT_EQ(p->log, (std::vector<std::string>{"ctor", "init:derived"}));
}

TEST(Object, WeakRefExpiresWithItsObject) {
  int deaths = 0;
  auto strong = make<Counted>(&deaths);
  WeakRef<Counted> weak(strong);
  // The copy is made while the object is alive, so both weak references must notice its death.
  WeakRef<Counted> copy = weak;
  EXPECT_EQ(weak.lock(), strong);
  strong.reset();
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(copy.lock(), nullptr);
}

TEST(Object, NullRefDereferenceThrowsTypeError1009) {
  Ref<Object> nothing;
  try {
    // The arrow operator itself must throw, before any member of the missing object is touched.
    nothing->toString();
    FAIL() << "no error";
  } catch (const Exception& e) {
    ASSERT_NE(e.error(), nullptr);
    EXPECT_EQ(e.error()->errorID(), 1009);
    EXPECT_EQ(e.error()->name(), "TypeError");
    EXPECT_EQ(e.error()->message(),
              "Cannot access a property or method of a null object reference.");
  }
}

/*
 * Tests HashMap, its iterators, and the sets that keep their elements in a map. Keys and values
 * are put in, looked up and removed, and the tests separate null results that mean "absent" from
 * stored nulls. Iterators walk a snapshot of the keys, so changes to the map during a walk do not
 * show up in it. CoreSet receives its map from outside, while HashSet brings its own, so set
 * behaviour follows the map's key rules.
 */
#include <gtest/gtest.h>

#include "syslib/SyslibTestSupport.h"

#include "runtime/core/Array.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "syslib/data/iterators/MapIterator.h"
#include "syslib/data/maps/HashMap.h"
#include "syslib/data/maps/MapFormatter.h"
#include "syslib/data/sets/HashSet.h"
#include "testkit/ErrorOf.h"

using namespace syslib::data;
using maps::HashMap;
using runtime::Array;
using runtime::make;
using runtime::Value;
using sets::CoreSet;
using sets::HashSet;

namespace {

// Builds a Value holding an Array, used for both key and value lists and for the initial items of
// a set.
Value arr(std::initializer_list<Value> items) {
  return Value(make<Array>(items));
}

}  // namespace

TEST(HashMap, PutGetRemove) {
  auto m = make<HashMap>();
  // put() returns the value it replaced, or null when the key is new, so the second call yields
  // the old 1.
  EXPECT_TRUE(m->put("a", 1).isNull());
  EXPECT_EQ(m->put("a", 2).toNumber(), 1);
  EXPECT_EQ(m->size(), 1u);
  EXPECT_TRUE(m->remove("zz").isNull());
  m->put("n", runtime::null);
  EXPECT_TRUE(m->containsKey("n"));
  // The stored null and a missing key give the same result here. containsKey() before and after is
  // what proves that the entry was there and has gone.
  EXPECT_TRUE(m->remove("n").isNull());
  EXPECT_FALSE(m->containsKey("n"));
  EXPECT_TRUE(m->get("missing").isUndefined());
  EXPECT_EQ(m->size(), 1u);
}

// The first, a middle and the last key put: the others keep their values.
TEST(HashMap, RemoveAnyKeyLeavesTheOthers) {
  const std::pair<std::string_view, int> entries[] = {{"a", 1}, {"b", 2}, {"c", 3}};
  // Each key is removed from a fresh map in turn, so that a slip in keeping keys and values
  // aligned shows up whatever the position.
  for (auto [gone, value] : entries) {
    auto m = make<HashMap>(arr({"a", "b", "c"}), arr({1, 2, 3}));
    EXPECT_EQ(m->remove(gone).toNumber(), value);
    EXPECT_EQ(m->size(), 2u);
    EXPECT_EQ(m->getKeys()->length(), 2u);
    for (auto [key, kept] : entries) {
      if (key == gone)
        EXPECT_FALSE(m->containsKey(key)) << key;
      else
        EXPECT_EQ(m->get(key).toNumber(), kept) << key;
    }
  }
}

TEST(HashMap, KeysByIdentityOrText) {
  auto m = make<HashMap>();
  m->put(1, "x");
  // Simple keys are looked up by their text, so the number 1 and "1" name the same entry.
  EXPECT_EQ(m->get("1").toString(), "x");
  auto a = runtime::vars({});
  auto b = runtime::vars({});
  m->put(Value(a), "A");
  EXPECT_TRUE(m->containsKey(Value(a)));
  // Both objects are empty and look alike as text, but objects are matched by identity, so the
  // second is not found.
  EXPECT_FALSE(m->containsKey(Value(b)));
}

TEST(HashMap, ValueCounts) {
  auto m = make<HashMap>();
  m->put("a", 7);
  m->put("b", 7);
  m->remove("a");
  // Two keys hold 7, so removing one must leave the value present; it disappears with the last
  // holder.
  EXPECT_TRUE(m->containsValue(7));
  m->remove("b");
  EXPECT_FALSE(m->containsValue(7));
}

TEST(HashMap, ConstructionFromPairs) {
  EXPECT_EQ(make<HashMap>(arr({"a", "b"}), arr({1, 2}))->size(), 2u);
  // Lists of unequal length are not paired up as far as they go: the map starts empty. Arguments
  // that are not arrays have the same effect.
  EXPECT_EQ(make<HashMap>(arr({"a"}), arr({1, 2}))->size(), 0u);
  EXPECT_EQ(make<HashMap>(arr({}), arr({}))->size(), 0u);
  EXPECT_EQ(make<HashMap>("a", 1)->size(), 0u);
}

TEST(HashMap, CloneIsIndependent) {
  auto m = make<HashMap>(arr({"a", "b"}), arr({1, 2}));
  auto c = m->clone().asRef<HashMap>();
  c->remove("a");
  EXPECT_EQ(m->size(), 2u);
  EXPECT_EQ(c->size(), 1u);
  EXPECT_THROW(m->putAll(nullptr), runtime::Exception);
}

TEST(HashMap, TextForms) {
  auto m = make<HashMap>(arr({"a", "b"}), arr({1, true}));
  EXPECT_EQ(m->toString(), "{a:1,b:true}");
  EXPECT_EQ(make<HashMap>()->toString(), "{}");
  EXPECT_EQ(maps::formatter().format(runtime::null), "");
  EXPECT_EQ(maps::formatter().format("text"), "");
  EXPECT_EQ(m->toSource(), "new system.data.maps.HashMap([\"a\",\"b\"],[1,true])");
}

TEST(MapIterator, WalksASnapshot) {
  auto m = make<HashMap>(arr({"a", "b"}), arr({1, 2}));
  auto it = m->iterator();
  // The entry arrives after the iterator was made, so the walk below still gives "1a2b" without
  // "c".
  m->put("c", 3);
  std::string seen;
  while (it->hasNext()) {
    seen += it->next().toString();
    // key() refers to the entry that next() just returned, so it has to be read after next().
    seen += it->key().toString();
  }
  EXPECT_EQ(seen, "1a2b");
  EXPECT_TRUE(it->next().isUndefined());
  EXPECT_TRUE(it->key().isUndefined());
  it->reset();
  it->next();
  // Although the walk uses a snapshot, remove() on this iterator acts on the map itself: three
  // entries become two and the removed value 1 is returned.
  EXPECT_EQ(it->remove().toNumber(), 1);
  EXPECT_EQ(m->size(), 2u);
  EXPECT_EQ(testkit::messageOf([&] { it->seek(0); }),
            "This Iterator does not support the seek() method.");
  EXPECT_EQ(
      testkit::messageOf([] { make<iterators::MapIterator>(nullptr); }),
      "[object MapIterator] constructor failed, the passed-in Map argument not must be 'null'.");
}

TEST(MapIterator, KeyIteratorRemovesFromSnapshotOnly) {
  auto m = make<HashMap>(arr({"a"}), arr({1}));
  auto keys = m->keyIterator();
  keys->next();
  // The key iterator works on an array of keys, so its remove() shortens that array and leaves the
  // map as it was. To delete entries during a walk, use iterator().
  keys->remove();
  EXPECT_EQ(m->size(), 1u);
}

TEST(HashSet, AddContainsRemove) {
  auto s = make<HashSet>();
  EXPECT_TRUE(s->add("x"));
  EXPECT_FALSE(s->add("x"));
  EXPECT_FALSE(s->add(Value()));
  // null is a legal element, undefined is not, so the set holds "x" and null.
  EXPECT_TRUE(s->add(runtime::null));
  EXPECT_EQ(s->size(), 2u);
  EXPECT_TRUE(s->remove("x").asBoolean());
  EXPECT_FALSE(s->remove("x").asBoolean());
  s->add(1);
  // The element is the number 1, yet the text matches, because membership follows the map's key
  // lookup.
  EXPECT_TRUE(s->contains("1"));
}

TEST(HashSet, ConstructionCloneAndEquality) {
  auto s = make<HashSet>(arr({1, 2, 2, 3}));
  EXPECT_EQ(s->size(), 3u);
  EXPECT_EQ(make<HashSet>(Value(s))->size(), 3u);
  auto c = s->clone().asRef<HashSet>();
  ASSERT_TRUE(c);
  c->remove(1);
  EXPECT_EQ(s->size(), 3u);
  // Order plays no part in equality, but the type does: a CoreSet with the same three elements is
  // not equal to this HashSet.
  EXPECT_TRUE(s->equals(Value(make<HashSet>(arr({3, 2, 1})))));
  auto plain = make<CoreSet>(make<HashMap>(), arr({1, 2, 3}));
  EXPECT_FALSE(s->equals(Value(plain)));
  EXPECT_TRUE(plain->clone().as<CoreSet>());
  EXPECT_EQ(s->indexOf(2), 1);
  EXPECT_EQ(s->get(0).toString(), "1");
  EXPECT_TRUE(s->get(7).isUndefined());
}

TEST(HashSet, BulkRemovalRemovesFromTheSet) {
  auto s = make<HashSet>(arr({"a", "b", "c"}));
  EXPECT_TRUE(s->removeAll(make<HashSet>(arr({"a"})).get()));
  EXPECT_FALSE(s->contains("a"));
  // After "a" has gone the set holds "b" and "c"; keeping "c" drops "b", so the call reports a
  // change.
  EXPECT_TRUE(s->retainAll(make<HashSet>(arr({"c"})).get()));
  EXPECT_EQ(s->toString(), "{c}");
}

TEST(HashSet, TextForms) {
  EXPECT_EQ(make<HashSet>()->toSource(), "new system.data.sets.HashSet()");
  EXPECT_EQ(make<HashSet>(arr({"a", "b"}))->toString(), "{a,b}");
  EXPECT_EQ(testkit::messageOf([] { make<CoreSet>(nullptr); }),
            "CoreSet constructor failed, the internal Map not must be null.");
}

TEST(HashSet, KeepsKeysAsTheyWerePut) {
  auto s = make<HashSet>(arr({1, "b"}));
  // Lookup goes by text, but the original key is kept, so the number is printed without quotes.
  EXPECT_EQ(s->toSource(), "new system.data.sets.HashSet([1,\"b\"])");
  EXPECT_EQ(s->indexOf(1), 0);
}

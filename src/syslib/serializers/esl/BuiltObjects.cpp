/*
 * Keeps a list of the objects one text made, with a map from pointer to list position, and finally
 * takes that list apart. While the text is read, objects are added and looked up here. `settle`
 * then runs once: it records the links between the objects, counts the references from outside,
 * walks from the objects held outside to cut cycles and excess depth, empties what was not
 * reached, and drops the list's own references. The three containers change together, since a
 * position in the map is valid for both vectors.
 */
#include "syslib/serializers/esl/BuiltObjects.h"

#include <algorithm>

#include "runtime/core/Array.h"
#include "runtime/core/DynamicObject.h"

namespace syslib::serializers::esl {

using runtime::Object;
using runtime::Value;

namespace {
constexpr size_t kNone = SIZE_MAX;
}

// Null and repeated objects are ignored, so an object added twice keeps the `changeable` flag of
// its first entry.
void BuiltObjects::add(runtime::Ref<Object> object, bool changeable) {
  if (!object || _index.contains(object.get())) return;
  // The size before the push is the position the object is about to take.
  _index.emplace(object.get(), _objects.size());
  _objects.push_back(std::move(object));
  _changeable.push_back(changeable);
}

void BuiltObjects::addIfOnlyHeld(const Value& value) {
  // A count of 1 means that `value` itself is the one holder; an object also held elsewhere
  // belongs to somebody else and must not be emptied later.
  if (!value.isObject() || value.asObject()->refCount() != 1) return;
  if (value.as<runtime::Array>() || value.as<runtime::DynamicObject>())
    add(value.asObject(), false);
}

bool BuiltObjects::isChangeable(const Object* object) const {
  size_t at = indexOf(object);
  return at != kNone && _changeable[at];
}

void BuiltObjects::dropIfLastAndUnheld(const Object* object) {
  // The count of 1 is the list's own reference. Only the last entry may go, because removing one
  // further in would shift the positions kept in `_index`.
  if (_objects.empty() || _objects.back().get() != object || object->refCount() != 1) return;
  _index.erase(object);
  _objects.pop_back();
  _changeable.pop_back();
}

size_t BuiltObjects::indexOf(const Object* object) const {
  auto it = _index.find(object);
  return it == _index.end() ? kNone : it->second;
}

// The edges are a snapshot with copied names and raw targets. `settle` relies on this: members are
// replaced while the edges are being walked, and the list keeps the targets alive.
std::vector<BuiltObjects::Edge> BuiltObjects::edgesOf(Object& object) {
  std::vector<Edge> edges;
  auto add = [&](const std::string& name, int64_t index, const Value& v) {
    if (v.isObject()) edges.push_back({name, index, v.asObject().get()});
  };
  if (auto* a = dynamic_cast<runtime::Array*>(&object)) {
    const std::vector<Value>& items = a->items();
    for (size_t i = 0; i < items.size(); ++i) add("", static_cast<int64_t>(i), items[i]);
    // Named properties of an array get index -1, which sends `replace` to `setProperty` instead of
    // the array's `set`.
    for (const auto& [name, v] : a->namedProperties()) add(name, -1, v);
  } else if (auto* d = dynamic_cast<runtime::DynamicObject*>(&object)) {
    for (const auto& [name, v] : d->entries()) add(name, -1, v);
  }
  return edges;
}

void BuiltObjects::replace(Object& owner, const Edge& edge, const Value& value) {
  if (edge.index >= 0)
    static_cast<runtime::Array&>(owner).set(static_cast<uint32_t>(edge.index), value);
  else if (auto* d = dynamic_cast<runtime::DynamicObject*>(&owner))
    d->set(edge.name, value);
  else
    owner.setProperty(edge.name, value);
}

// Trial deletion: an object's references less those from built objects (and less this list's
// own) are the ones from outside.
std::vector<int64_t> BuiltObjects::countOutsideReferences(const Edges& edges) const {
  // For `a = {}; a.self = a` with the variable gone, the count is 2: minus 1 for the list and 1
  // for the `self` edge leaves 0, so nothing outside holds it.
  std::vector<int64_t> outside(_objects.size());
  for (size_t i = 0; i < _objects.size(); ++i)
    outside[i] = static_cast<int64_t>(_objects[i]->refCount()) - 1;
  for (const std::vector<Edge>& list : edges)
    for (const Edge& e : list)
      if (size_t j = indexOf(e.target); j != kNone) --outside[j];
  return outside;
}

std::vector<size_t> BuiltObjects::cutCyclesAndDepth(
    const Edges& edges, const std::vector<int64_t>& outside, int maxHeight,
    const Value& replacement, const std::function<void(const std::string&)>& log) {
  // Open marks an object still on the stack, so an edge leading to one closes a cycle. The
  // explicit stack keeps deep values from using up the call stack.
  enum State : uint8_t { Unseen, Open, Done };
  std::vector<State> state(_objects.size(), Unseen);
  std::vector<int> height(_objects.size(), 0);
  std::vector<size_t> postOrder;
  struct Frame {
    size_t node;
    size_t next = 0;
    // An object that holds no other object has height 1.
    int height = 1;
  };
  std::vector<Frame> stack;
  auto cut = [&](const Frame& f, const std::string& why) {
    const Edge& e = edges[f.node][f.next];
    replace(*_objects[f.node], e, replacement);
    log("\"" + (e.index >= 0 ? std::to_string(e.index) : e.name) + "\" is dropped: " + why);
  };
  // The edge at `next` leads to a finished object of known height.
  auto finish = [&](Frame& f, size_t child) {
    // With a `maxHeight` of 3 and a chain a, b, c, d, the heights from the end are 1, 2 and 3; a
    // would become 4, so a loses its link to b and keeps height 1.
    if (height[child] + 1 > maxHeight)
      cut(f, "the value would nest deeper than " + std::to_string(maxHeight) + " levels");
    else
      f.height = std::max(f.height, height[child] + 1);
    ++f.next;
  };
  for (size_t root = 0; root < _objects.size(); ++root) {
    // An object without outside holders is no starting point, but may still be reached from
    // another one.
    if (outside[root] <= 0 || state[root] != Unseen) continue;
    state[root] = Open;
    stack.push_back({root});
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next == edges[f.node].size()) {
        state[f.node] = Done;
        height[f.node] = f.height;
        postOrder.push_back(f.node);
        // Copied out before the pop, which ends the life of `f`.
        size_t child = f.node;
        stack.pop_back();
        if (!stack.empty()) finish(stack.back(), child);
        continue;
      }
      size_t j = indexOf(edges[f.node][f.next].target);
      if (j == kNone) {
        // An object the text did not build counts as one level and is not entered.
        f.height = std::max(f.height, 2);
        ++f.next;
      } else if (state[j] == Open) {
        cut(f, "the value would contain itself");
        ++f.next;
      } else if (state[j] == Done) {
        finish(f, j);
      } else {
        state[j] = Open;
        // `next` stays where it is until the child is done and `finish` moves it on. The push may
        // move the frames, so `f` must not be used after it.
        stack.push_back({j});
      }
    }
  }
  return postOrder;
}

void BuiltObjects::settle(int maxHeight, const Value& replacement,
                          const std::function<void(const std::string&)>& log) {
  Edges edges(_objects.size());
  // All edges are collected before any member is replaced; otherwise the counts would not match
  // the references.
  for (size_t i = 0; i < _objects.size(); ++i) edges[i] = edgesOf(*_objects[i]);
  std::vector<int64_t> outside = countOutsideReferences(edges);
  std::vector<size_t> postOrder = cutCyclesAndDepth(edges, outside, maxHeight, replacement, log);
  // What no outside reference reaches is garbage: emptied, so no cycle keeps it.
  std::vector<bool> reached(_objects.size(), false);
  for (size_t i : postOrder) reached[i] = true;
  for (size_t i = 0; i < _objects.size(); ++i)
    if (!reached[i])
      for (const Edge& e : edges[i]) replace(*_objects[i], e, Value());
  // Holders before what they hold, so that no release frees a long chain by recursion.
  for (auto it = postOrder.rbegin(); it != postOrder.rend(); ++it) _objects[*it].reset();
  // Only emptied objects are left in the list here, so releasing them sets off no chain.
  _objects.clear();
  _changeable.clear();
  _index.clear();
}

}  // namespace syslib::serializers::esl

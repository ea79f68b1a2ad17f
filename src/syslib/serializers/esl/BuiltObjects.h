#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Value.h"

namespace syslib::serializers::esl {

// The objects and arrays one esl text made, kept alive until the reader is done with them.
// Objects count references, so what the text links into a cycle (a = {}; a.self = a) would never
// be freed, and what it nests without end would be freed by a recursion without end. `settle`
// leaves every value a finite tree of bounded depth and lets go of the rest.
class BuiltObjects {
 public:
  // `changeable`: the text may store into it (its literals and variables).
  void add(runtime::Ref<runtime::Object> object, bool changeable);
  // Follows an array or plain object that a construction or call gave, when only the text holds
  // it (so it was made for the text); the text may not store into it.
  void addIfOnlyHeld(const runtime::Value& value);
  bool isChangeable(const runtime::Object* object) const;
  // Lets go of `object` when it is the one added last and nothing else holds it, such as the
  // variable created for an assignment that replaced it at once: a text of many such statements
  // then keeps none of them.
  void dropIfLastAndUnheld(const runtime::Object* object);

  // Called once the reader holds none of them: what nothing else holds any more is emptied and
  // freed. In what is still held, each member that closes a cycle, or that would nest the value
  // deeper than `maxHeight` levels, is replaced by `replacement` and named through `log`.
  void settle(int maxHeight, const runtime::Value& replacement,
              const std::function<void(const std::string&)>& log);

 private:
  // One member of a built object that holds an object.
  struct Edge {
    std::string name;    // the member's name when it is no array index
    int64_t index = -1;  // the array index, or -1
    runtime::Object* target = nullptr;
  };
  using Edges = std::vector<std::vector<Edge>>;
  static std::vector<Edge> edgesOf(runtime::Object& object);
  static void replace(runtime::Object& owner, const Edge& edge, const runtime::Value& value);
  std::vector<int64_t> countOutsideReferences(const Edges& edges) const;
  // Depth-first from every object held from outside; gives the visited objects in post-order.
  std::vector<size_t> cutCyclesAndDepth(const Edges& edges, const std::vector<int64_t>& outside,
                                        int maxHeight, const runtime::Value& replacement,
                                        const std::function<void(const std::string&)>& log);
  size_t indexOf(const runtime::Object* object) const;

  std::vector<runtime::Ref<runtime::Object>> _objects;
  std::vector<bool> _changeable;
  std::unordered_map<const runtime::Object*, size_t> _index;
};

}  // namespace syslib::serializers::esl

#pragma once

#include <string>
#include <vector>

#include "runtime/core/ClassInfo.h"
#include "runtime/formats/XML.h"

namespace clinic::shell {

// One case of the stage list; `position` is its index.
class StageVO : public runtime::Object {
  RUNTIME_CLASS
 public:
  // Without an element the record keeps its defaults ("girl", empty texts).
  StageVO(const runtime::Ref<runtime::XML>& stage, int position);

  std::string id;
  std::string character = "girl";
  std::string title;
  std::string tools;
  std::vector<std::string> sympthoms;
  int position;
};

}  // namespace clinic::shell

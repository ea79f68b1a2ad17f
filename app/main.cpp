#include <cstdio>

#include "runtime/Trace.h"

int main() {
  runtime::trace("clinic");
  return 0;
}

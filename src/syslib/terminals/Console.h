/*
 * Joins reading and writing in one interface; virtual bases stay single when shared.
 */
#pragma once

#include "syslib/io/Readable.h"
#include "syslib/io/Writeable.h"

namespace syslib::terminals {

class Console : public virtual io::Readable, public virtual io::Writeable {
  RUNTIME_INTERFACE
};

}  // namespace syslib::terminals

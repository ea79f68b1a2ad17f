/*
 * Registers the interface with the runtime, so classes can name it in implements.
 */
#include "clinic/tray/ITableItem.h"

namespace clinic::tray {

RUNTIME_DEFINE_CLASS(ITableItem, "clinic.items::ITableItem", c.interface())

}  // namespace clinic::tray

/*
 * Gives the item a category and nothing more, so its sprite and tool stay null.
 */
#include "clinic/tray/Garlic.h"

#include "clinic/tray/ItemClass.h"

namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Garlic, "clinic.items.garlic::Garlic", c.base<TableItem>())

Garlic::Garlic() {
  items_class = ItemClass::PROPHYLACTIC;
}

}  // namespace clinic::tray

#include "bones/objects/Frame.h"

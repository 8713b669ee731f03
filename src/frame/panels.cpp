// Storage of the panel state.
#include "frame/panels.h"

Panels panels;

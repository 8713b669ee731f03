// Storage of the series state.
#include "exercise/series_state.h"

Series series;

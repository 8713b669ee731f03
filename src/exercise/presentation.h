// The presentation of one item in the current display mode.
#pragma once

// Shows `currentItemText` once in `displayMode`, drawing the stage on every pass.
void presentItem();

// The feedback animations of the stage.
#pragma once

// While the left button is held over the presentation strip, the item is covered
// and the span dragged over is uncovered.
void highlightDrag();
// The decorated introduction that opens every series.
void introAnimation();

// The highlight drag over the presentation strip.
#pragma once

// The span last uncovered, in window x (left == right: nothing).
extern int highlightSpanLeft, highlightSpanRight;
// While the left button is held over the presentation strip, the item is covered
// and the span dragged over is uncovered; the period on screen is lengthened by
// the drag's duration.
void highlightDrag();

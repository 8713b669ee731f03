// The results report of the series so far, as its window shows it.
#pragma once
#include "analysis/text.h"

// The report text of the result lines recorded so far, with the totals; a line
// that says so when none is recorded.
Text seriesReportText();

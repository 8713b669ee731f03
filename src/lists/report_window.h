// The results report of the series so far, as its window shows it.
#pragma once
#include "analysis/text.h"

// Notes what the series that starts is made of (date and time, mode, exposure,
// syllable count, source), for the head of its report.
void noteSeriesForReport();
// The report text of the result lines recorded so far, with the totals; a line
// that says so when none is recorded.
Text seriesReportText();
// The results report window on the result lines recorded so far.
void showReport();

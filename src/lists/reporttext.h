// The results report: the text that the report window shows and copies.
#pragma once
#include <vector>

#include "analysis/text.h"

// Milliseconds as seconds "," three digits: 0 → "0,000", 45 → "0,045", 2345 → "2,345".
Text formatDuration(int milliseconds);

// The report of the result lines 1 to `recordedCount` of `itemResults` (entry 0
// unused): the lines, an empty line, then the total and mean reading times and
// the correct answers; every line ends with CR LF. With no recorded line the
// mean is 0,000 s and the answers 0/0.
Text buildReportText(const std::vector<Text>& itemResults, int recordedCount,
                     int totalReadingTime, int correctCount);

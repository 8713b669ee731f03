// The bilan: one or two A4 pages on a learner's reading over a period, in French, as a PDF.
#pragma once
#include <string>

#include "record/record.h"

// Writes the learner's bilan over the filter's period (its mode and source are
// not used: the bilan shows every mode) to `path`, a PDF of real text, 0600:
// the learner, the period, the series per mode; per mode the median time, the
// share read correctly and the words (or items) correctly read per minute at
// the start and at the end of the period, with the charts; MCLM against the
// learner's reference bands; the ten hardest graphemes; the error types
// counted; the misread items of the last series; the session notes. False with
// `error` (French) when the file cannot be written.
bool writeBilan(Record& record, long long learnerId, const SeriesFilter& period, const std::string& path,
                std::string& error);

// The results report: the text that the report window shows and copies.
#include "lists/reporttext.h"

#include <algorithm>
#include <string>

namespace {

Text digits(long long n) {
  std::string ascii = std::to_string(n);
  return Text(ascii.begin(), ascii.end());
}

}  // namespace

// Milliseconds become seconds with a comma and three decimals: 1234 gives "1,234" and -5 gives
// "-0,005". Widening to long long lets the negation of the lowest int fit.
Text formatDuration(int milliseconds) {
  long long t = milliseconds;
  Text sign = t < 0 ? U"-" : U"";
  if (t < 0) t = -t;
  Text thousandths = digits(t % 1000);
  // The remainder is zero-padded to three digits, so 5 ms gives "005" rather than "5".
  return sign + digits(t / 1000) + U"," + Text(3 - thousandths.size(), U'0') + thousandths;
}

Text buildReportText(const std::vector<Text>& itemResults, int recordedCount,
                     int totalReadingTime, int correctCount) {
  Text out;
  // Items from index 1 to recordedCount are listed, capped at the vector's last index; an empty
  // vector gives -1, so none are listed.
  int last = std::min(recordedCount, (int)itemResults.size() - 1);
  for (int n = 1; n <= last; n++) out += itemResults[n] + U"\r\n";
  // A count of zero gives a mean of 0 instead of dividing by zero.
  int mean = recordedCount > 0 ? totalReadingTime / recordedCount : 0;
  out += U"\r\n";
  out += U"Temps de lecture total : " + formatDuration(totalReadingTime) + U" s\r\n";
  out += U"Temps de lecture moyen : " + formatDuration(mean) + U" s\r\n";
  out += U"Réponses correctes : " + digits(correctCount) + U"/" + digits(std::max(recordedCount, 0)) + U"\r\n";
  return out;
}

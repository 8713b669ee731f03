// Opens one of the record's windows over a record file, for the end-to-end tests:
//   record-windows-driver RECORD learners [CURRENT]   prints "chosen NAME" or "chosen none"
//   record-windows-driver RECORD progress [LEARNER]
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "progress/progress.h"

int main(int argc, char** argv) {
  if (argc < 3 || !gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "usage: record-windows-driver RECORD learners|progress [NAME] (with a display)\n");
    return 2;
  }
  Record record;
  RecordOpenResult opened = recordOpen(record, argv[1]);
  std::string message = recordOpenMessage(opened, record);
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  long long learner = argc > 3 ? recordFindLearner(record, argv[3]) : 0;
  if (!std::strcmp(argv[2], "learners")) {
    long long chosen = runLearnersWindow(record, learner, serverConfigFor(argv[1]));
    std::string name = "none";
    for (const Learner& l : recordLearners(record))
      if (l.id == chosen) name = l.name;
    std::printf("chosen %s\n", name.c_str());
  } else {
    runProgressWindow(record, learner);
  }
  std::fflush(stdout);
  recordClose(record);
  return 0;
}

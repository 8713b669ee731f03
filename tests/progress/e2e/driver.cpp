// Opens one of the record's windows over a record file, for the end-to-end tests:
//   record-windows-driver RECORD learners [CURRENT]   prints "chosen NAME" or "chosen none"
//   record-windows-driver RECORD progress [LEARNER]
// With WARM_GTK=1 a window with a list is shown and closed first, as after any
// earlier window of the program: the benchmark then times the window itself.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "progress/progress.h"
#include "schoolclient/read.h"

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
  const char* warm = std::getenv("WARM_GTK");
  if (warm && !std::strcmp(warm, "1")) {
    GtkWidget* first = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(first), gtk_tree_view_new());
    gtk_widget_show_all(first);
    while (gtk_events_pending()) gtk_main_iteration();
    gtk_widget_destroy(first);
    while (gtk_events_pending()) gtk_main_iteration();
  }
  bool learners = !std::strcmp(argv[2], "learners");
  // As the program does with a school server: the window asks the school once painted.
  SchoolView school;
  SchoolRead read;
  const char* server = std::getenv("PIMAFLO_RECORD_SERVER");
  school.configured = server && *server;
  school.recordPath = argv[1];
  if (school.configured) {
    school.kind = learners ? READ_LEARNERS : READ_COPY;
    school.read = &read;
  }
  if (learners) {
    long long chosen = runLearnersWindow(record, learner, school);
    std::string name = "none";
    for (const Learner& l : recordLearners(record))
      if (l.id == chosen) name = l.name;
    std::printf("chosen %s\n", name.c_str());
  } else {
    runProgressWindow(record, learner, school);
  }
  schoolReadEnd(read);
  std::fflush(stdout);
  recordClose(record);
  return 0;
}

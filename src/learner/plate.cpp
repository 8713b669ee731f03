// The learner plate ("élève : Léa") and the progress control beside it, and
// what their clicks and the key L open.
#include "learner/plate.h"

#include <string>

#include "frame/layout.h"
#include "learner/school.h"
#include "screen/assets.h"
#include "screen/palette.h"
#include "learner/learner.h"

void drawLearnerPlate() {
  const Rect& plate = area(AREA_LEARNER_PLATE);
  const Rect& progress = area(AREA_PROGRESS_BUTTON);
  setAlpha(1.0f);
  setColor(LEARNER_PLATE);
  fillRect(plate.x, plate.y, plate.w, plate.h);
  fillRect(progress.x, progress.y, progress.w, progress.h);
  setFont(assets.interfaceFont16);
  setColor(LIGHT_TEXT);
  std::string text = learnerPlateText();
  // A long name is cut at the plate's end rather than drawn over what follows.
  setClip(plate.x, plate.y, plate.w - 6, plate.h);
  drawText(text.c_str(), plate.x + 6, plate.y + (plate.h - textHeight(text.c_str())) / 2);
  resetClip();
  // Three rising bars: a chart, the sign of "Suivi de lecture".
  setColor(PROGRESS_BARS);
  for (int bar = 0; bar < 3; bar++) {
    int h = 6 + 5 * bar;
    fillRect(progress.x + 4 + 6 * bar, progress.y + progress.h - 4 - h, 4, h);
  }
  setColor(PICTURE_TINT);
}

std::string learnerPlateText() { return "élève : " + learnerPlateName(); }

void openLearnersWindow() {
  // The window shows this machine's learners at once, and the school's when they come.
  SchoolView view = schoolLearnersView();
  long long chosen = learnersWindow(learner.record, learner.learnerId, view);
  // Still under way: the home screen adds the school's learners when they come.
  if (school.learners.state != READ_WAITING) {
    schoolAddLearners(school.learners, learner.record);
    schoolReadEnd(school.learners);
  }
  learnerChoose(chosen);
}

void openProgressWindow() {
  // The window shows this machine's record at once, and the school's copy when it is ready.
  SchoolView view = schoolProgressView();
  progressWindow(learner.record, learner.learnerId, view);
  // Nobody looks at the copy any more: the child is stopped, the file removed.
  schoolReadEnd(school.copy);
}

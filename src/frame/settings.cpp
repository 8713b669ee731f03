// Defaults of the settings.
#include "frame/settings.h"

int displayMode = 1;
float itemTimeSeconds = 2.0f;
int itemCount = 20;
int useLogatomes = 1;
int useWordList = 0;
bool randomOrder = true;
bool scoreHidden = false;
bool chronoShown = false;
int wordFontSize = 48;
int letterCase = 0;
bool autoScore = false;
bool countersHidden = false;
bool mirrorDisplay = false;
int knobSwitch = 0;

void resetSettings() {
  displayMode = 1;
  itemTimeSeconds = 2.0f;
  itemCount = 20;
  useLogatomes = 1;
  useWordList = 0;
  randomOrder = true;
  scoreHidden = false;
  chronoShown = false;
  wordFontSize = 48;
  letterCase = 0;
  autoScore = false;
  countersHidden = false;
  mirrorDisplay = false;
  knobSwitch = 0;
}

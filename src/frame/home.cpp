// The home screen loop.
#include "frame/home.h"

#include "frame/header.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "platform/platform.h"
#include "screen/assets.h"

void runHomeScreen() {
  while (true) {
    setColor(255, 255, 255);
    drawImage(leftColumnImage, 0, 0);
    drawImage(rightAreaImage, leftColumnWidth, 0);
    drawHeader();
    presentFrame(true);
    if (keyHit(KEY_ESCAPE) || closeRequested()) platformExit(0);
  }
}

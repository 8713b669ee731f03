// The real desktop platform: an SDL2 window with vsync, GTK 3 beside it for the
// native windows, the monotonic clock, SDL2_mixer sound.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "analysis/random.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {
SDL_Window* window = nullptr;
std::string appTitle = "Pimaflo";
Uint64 startTicks = 0;
int currentVsync = -1;
// Refresh prediction: when the last vsync'd present returned, and the measured
// interval between refreshes.
double lastPresentAt = -1;
double refreshInterval = 1000.0 / 60.0;

void notePresent() {
  double now = (double)(SDL_GetPerformanceCounter()) * 1000.0 / (double)SDL_GetPerformanceFrequency();
  double since = now - lastPresentAt;
  // Only back-to-back presents tell the refresh rate.
  if (lastPresentAt >= 0 && since > 5 && since < 40) refreshInterval = 0.9 * refreshInterval + 0.1 * since;
  lastPresentAt = now;
}
bool gtkReady = false;
}  // namespace

bool platformInit() {
  gtkReady = gtk_init_check(nullptr, nullptr);
  if (!gtkReady) return false;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return false;
  startTicks = SDL_GetTicks64();
  initFonts();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(16);
    platform.audioOpen = true;
  }
  return true;
}

void platformExit(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

void setAppTitle(const char* title) {
  appTitle = title;
  if (window) SDL_SetWindowTitle(window, title);
}

bool openWindow(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Window* w = SDL_CreateWindow(appTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_SHOWN);
  if (!w) return false;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                  SDL_RENDERER_TARGETTEXTURE);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r || !initDrawing(r, width, height)) {
    if (r) SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    return false;
  }
  window = w;
  currentVsync = 1;
  return true;
}

void presentFrame(bool waitForVsync) {
  if (!platform.renderer) return;
  int vsync = waitForVsync ? 1 : 0;
  if (vsync != currentVsync) {
    SDL_RenderSetVSync(platform.renderer, vsync);
    currentVsync = vsync;
  }
  SDL_SetRenderTarget(platform.renderer, nullptr);
  SDL_RenderSetClipRect(platform.renderer, nullptr);
  SDL_RenderCopy(platform.renderer, platform.backBuffer, nullptr, nullptr);
  SDL_RenderPresent(platform.renderer);
  if (vsync) notePresent();
  else lastPresentAt = -1;
  restoreDrawTarget();
  pumpEvents();
}

int nextRefreshTime(int readyAt) {
  double now = (double)(SDL_GetPerformanceCounter()) * 1000.0 / (double)SDL_GetPerformanceFrequency();
  int clockNow = clockMs();
  double ready = now + (readyAt > clockNow ? readyAt - clockNow : 0);
  double next = lastPresentAt < 0 ? ready + refreshInterval : lastPresentAt;
  while (next <= ready) next += refreshInterval;
  return clockNow + (int)(next - now + 0.999);
}

void pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleSdlEvent(event);
  // GTK must run too, or the clipboard cannot answer other programs.
  if (gtkReady)
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

int clockMs() { return (int)(SDL_GetTicks64() - startTicks); }

void sleepMs(int ms) {
  if (ms > 0) SDL_Delay((Uint32)ms);
}

std::string timeOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

void seedRandomFromClock() { seedRandom((uint32_t)SDL_GetTicks64() ^ (uint32_t)std::time(nullptr)); }

void diagnostic(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

void setPrintHandler(PrintHandler) {}
void setSetHandler(SetHandler) {}

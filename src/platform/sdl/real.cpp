// The real desktop platform: an SDL2 window with vsync, GTK 3 beside it for the
// native windows, the monotonic clock, SDL2_mixer sound.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <clocale>
#include <cstring>
#include <ctime>
#include <string>

#include "analysis/random.h"
#include "platform/gtkenv.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sdl/real_pacing.h"

namespace {
SDL_Window* window = nullptr;
std::string appTitle = "Pimaflo";
Uint64 startTicks = 0;
int currentVsync = -1;
// Refresh prediction: when the last vsync'd present returned, and the measured
// interval between refreshes.
double lastPresentAt = -1;
double refreshInterval = 1000.0 / 60.0;
int presentedAt = 0;  // clock value at which the last present returned

double nowMs() { return SDL_GetPerformanceCounter() * 1000.0 / SDL_GetPerformanceFrequency(); }

void notePresent() {
  double now = nowMs();
  double since = now - lastPresentAt;
  // Only back-to-back presents tell the refresh rate.
  if (lastPresentAt >= 0 && since > 5 && since < 40) refreshInterval = 0.9 * refreshInterval + 0.1 * since;
  lastPresentAt = now;
}
bool gtkReady = false;
// SDL's software renderer has no vertical sync: presents keep their own cadence.
bool presentsPacedHere = false;

// Mesa's software rasterisers make every GL frame cost several milliseconds of
// CPU (no GPU, as under Xvfb); SDL's own software renderer, drawing into a
// shared-memory window surface, gives the same pixels for a fraction of that.
bool glIsSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(name, software)) return true;
  return false;
}

SDL_Window* createHiddenWindow(int width, int height) {
  // Resizable, or window managers offer no maximise; a maximise becomes full screen.
  return SDL_CreateWindow(appTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
}

// Presents keep 1/60 s apart, as with vertical sync; the first after a pause (an
// exposure's first piece) goes out at once instead of waiting for a made-up refresh.
PresentPacing pacing;
void waitForNextSixtieth() {
  double now = nowMs();
  double wait = pacedPresentTime(pacing, now) - now;
  if (wait >= 1.0) SDL_Delay((Uint32)wait);
}
// Trace lines are for debugging: printed only with PIMAFLO_TRACE=1.
bool traceOn() {
  static const bool on = [] {
    const char* value = std::getenv("PIMAFLO_TRACE");
    return value && std::string(value) == "1";
  }();
  return on;
}

// ALSA writes its configuration complaints ("Unknown PCM default") on standard
// error while SDL looks for a sound device: debugging matter, kept for traces.
int silenceStandardError() {
  if (traceOn()) return -1;
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO), null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);
  return saved;
}
void restoreStandardError(int saved) {
  if (saved < 0) return;
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}
}  // namespace

bool platformInit() {
  // GTK starts later (platformStartDialogs) but would set the locale first thing:
  // set it now, so that everything read at start-up is read as it always was.
  setlocale(LC_ALL, "");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "pimaflo: SDL: %s\n", SDL_GetError());
    return false;
  }
  startTicks = SDL_GetTicks64();
  initFonts();
  int standardError = silenceStandardError();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(16);
    platform.audioOpen = true;
  }
  restoreStandardError(standardError);
  return true;
}

bool platformStartDialogs() {
  if (!gtkReady) {
    prepareGtkEnvironment();
    gtkReady = gtk_init_check(nullptr, nullptr);
  }
  if (!gtkReady) std::fprintf(stderr, "pimaflo: GTK cannot open the display\n");
  return gtkReady;
}

void setAppTitle(const char* title) {
  appTitle = title;
  if (window) SDL_SetWindowTitle(window, title);
}

bool openWindow(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Window* w = createHiddenWindow(width, height);
  if (!w) return false;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                  SDL_RENDERER_TARGETTEXTURE);
  if (!r || glIsSoftware(r)) {
    // A window that has held a GL context keeps a GL surface: start again with a
    // plain one, and let SDL present it through X shared memory rather than GL.
    if (r) SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w = createHiddenWindow(width, height);
    if (!w) return false;
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    presentsPacedHere = true;
  }
  if (!r || !initDrawing(r, width, height)) {
    if (r) SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    return false;
  }
  SDL_ShowWindow(w);
  window = w;
  currentVsync = 1;
  return true;
}

// The window's size as the X server has it: SDL's own idea follows its requests
// whether or not anybody granted them.
bool serverWindowSize(int& w, int& h) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_GetWindowSize(window, &w, &h);
    return true;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  w = attributes.width;
  h = attributes.height;
  return true;
}

// Waits up to half a second for the server's window to take that size.
bool settledAt(int wantedW, int wantedH) {
  for (int i = 0; i < 50; i++) {
    SDL_PumpEvents();
    int w = 0, h = 0;
    if (serverWindowSize(w, h) && w == wantedW && h == wantedH) return true;
    SDL_Delay(10);
  }
  return false;
}

bool setFullScreen(bool on) {
  static int windowedW = 0, windowedH = 0;
  static bool coveredByHand = false;
  if (!window) return false;
  if (on) {
    bool already = coveredByHand || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!already) SDL_GetWindowSize(window, &windowedW, &windowedH);
    SDL_Rect monitor;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &monitor) != 0) return false;
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!settledAt(monitor.w, monitor.h)) {
      // No window manager answered: cover the monitor with a borderless window.
      SDL_SetWindowFullscreen(window, 0);
      coveredByHand = true;
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, monitor.x, monitor.y);
      SDL_SetWindowSize(window, monitor.w, monitor.h);
      settledAt(monitor.w, monitor.h);
    }
  } else {
    if (coveredByHand) SDL_SetWindowBordered(window, SDL_TRUE);
    else SDL_SetWindowFullscreen(window, 0);
    coveredByHand = false;
    if (windowedW > 0) SDL_SetWindowSize(window, windowedW, windowedH);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    settledAt(windowedW, windowedH);
  }
  int w = 0, h = 0;
  serverWindowSize(w, h);
  return resizeBackBuffer(w, h);
}

void presentFrame(bool waitForVsync) {
  if (!platform.renderer) return;
  int vsync = waitForVsync ? 1 : 0;
  if (presentsPacedHere) {
    if (waitForVsync) waitForNextSixtieth();
  } else if (vsync != currentVsync) {
    SDL_RenderSetVSync(platform.renderer, vsync);
    currentVsync = vsync;
  }
  SDL_SetRenderTarget(platform.renderer, nullptr);
  SDL_RenderSetClipRect(platform.renderer, nullptr);
  SDL_RenderCopy(platform.renderer, platform.backBuffer, nullptr, nullptr);
  SDL_RenderPresent(platform.renderer);
  presentedAt = clockMs();
  if (vsync) notePresent();
  else lastPresentAt = -1;
  restoreDrawTarget();
  pumpEvents();
}

int nextRefreshTime(int readyAt) {
  double now = nowMs();
  int clockNow = clockMs();
  double ready = now + (readyAt > clockNow ? readyAt - clockNow : 0);
  double next;
  if (presentsPacedHere) {
    next = nextPacedPresentTime(pacing, ready);
  } else {
    next = lastPresentAt < 0 ? ready + refreshInterval : lastPresentAt;
    while (next <= ready) next += refreshInterval;
  }
  return clockNow + (int)(next - now + 0.999);
}

int presentedAtMs() { return presentedAt; }

void pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleSdlEvent(event);
  // GTK must run too, or the clipboard cannot answer other programs.
  if (gtkReady)
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void refocusGraphicsWindow() {
  if (!window) return;
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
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

std::string dateToday() {
  std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return text;
}

void seedRandomFromClock() { seedRandom((uint32_t)SDL_GetTicks64() ^ (uint32_t)std::time(nullptr)); }

void diagnostic(const std::string& line) {
  if (!traceOn()) return;
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

void setPrintHandler(PrintHandler) {}
void setSetHandler(SetHandler) {}
void setPlaceHandler(PlaceHandler) {}

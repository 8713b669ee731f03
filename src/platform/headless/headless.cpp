// The headless platform: the real drawing layer on an off-screen surface, a
// virtual clock that moves only through the program, and a script that acts
// between frames (keys, clicks, shots, prints).
#include "platform/headless/headless.h"

#include <SDL.h>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "analysis/random.h"
#include "platform/headless/script.h"
#include "platform/headless/soundlength.h"
#include "platform/internal.h"
#include "platform/platform.h"

void setPreferencesOverride(const std::string& path);
std::string headlessPlayedSounds();

namespace {

// Virtual time in microseconds. A present moves it to the next 1/60 s
// boundary, a sleep by its length, every clock read by a small step so that
// busy-waits end.
constexpr long long FRAME_US_TIMES_3 = 50000;  // 3 x 16666.67 us
constexpr long long CLOCK_READ_STEP_US = 10;
constexpr long long NO_PRESENT_LIMIT_US = 120LL * 1000 * 1000;
long long virtualNow = 0;
long long lastPresentAt = 0;
long long lastFrameAt = 0;  // the last present of a frame (a native window's command is none)
long long timeOfDayBaseSeconds = 10 * 3600 + 30 * 60;  // 10:30:00 at start

// The software renderer's own surface. Every frame is drawn into the back buffer
// texture and read from there, never into this, so one pixel is enough: a
// window-sized surface would only be cleared at start-up for nothing.
SDL_Surface* surface = nullptr;
// The monitor a full-screen switch covers, set by `set fullscreen W H`; the
// window's own size, to go back to.
int monitorWidth = 1920, monitorHeight = 1080;
int windowedWidth = 0, windowedHeight = 0;
PrintHandler printHandler = nullptr;
SetHandler setHandler = nullptr;
PlaceHandler placeHandler = nullptr;

struct Command {
  std::string verb;
  std::vector<std::string> args;
  std::string rest;  // everything after the verb, for texts
  int line;
};
std::vector<Command> script;
size_t nextCommand = 0;
long long waitUntil = -1;
bool scriptLoaded = false;

// A loop that never draws is frozen only when the script has something to do:
// the script acts at presents, so the time counts from the later of the last
// present and the end of the script's wait. A long stretch without drawing that
// the script waits through (an item of many pieces too short to be drawn) runs.
void advanceTo(long long t) {
  if (t > virtualNow) virtualNow = t;
  long long owedSince = waitUntil > lastPresentAt ? waitUntil : lastPresentAt;
  if (virtualNow - owedSince > NO_PRESENT_LIMIT_US) {
    std::fprintf(stderr, "pimaflo-headless: no frame presented for %lld s of virtual time; stopping\n",
                 NO_PRESENT_LIMIT_US / 1000000);
    platformExit(3);
  }
}

int keyNumber(const std::string& name) {
  static const struct { const char* name; int key; } names[] = {
      {"Enter", KEY_ENTER}, {"Escape", KEY_ESCAPE}, {"Space", KEY_SPACE}, {"Left", KEY_LEFT},
      {"Right", KEY_RIGHT}, {"Up", KEY_UP}, {"Down", KEY_DOWN}, {"Backspace", KEY_BACKSPACE},
      {"Delete", KEY_DELETE}, {"KPPlus", KEY_KP_PLUS}, {"KPMinus", KEY_KP_MINUS}, {"Ctrl", KEY_LCTRL},
      {"LCtrl", KEY_LCTRL}, {"RCtrl", KEY_RCTRL}, {"F10", 121}, {"F11", 122},
  };
  for (const auto& n : names)
    if (name == n.name) return n.key;
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 'a' + 'A';
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
  if (name.size() == 3 && name.compare(0, 2, "KP") == 0 && name[2] >= '0' && name[2] <= '9')
    return 96 + (name[2] - '0');
  char* end = nullptr;
  long n = std::strtol(name.c_str(), &end, 10);
  return (end && *end == 0 && n > 0 && n < 256) ? (int)n : 0;
}

int intArg(const Command& c, size_t i) {
  return i < c.args.size() ? std::atoi(c.args[i].c_str()) : 0;
}

// Bad input stops the run at once, loudly: a test that goes on after a typo
// would check something else than it says.
[[noreturn]] void refuse(int line, const std::string& what) {
  std::fprintf(stderr, "pimaflo-headless: line %d: %s\n", line, what.c_str());
  platformExit(2);
}

// A whole decimal integer within [lo, hi].
bool integerIn(const std::string& text, long long lo, long long hi) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long n = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && *end == 0 && n >= lo && n <= hi;
}

// A pointer argument that starts like a number (a sign or a digit) is one.
bool isPointerNumber(const std::string& arg) {
  return !arg.empty() && (arg[0] == '-' || arg[0] == '+' || (arg[0] >= '0' && arg[0] <= '9'));
}

// The arguments the commands read as keys and numbers, checked before anything runs.
void checkArguments(const Command& c) {
  const std::string& v = c.verb;
  if (v == "key" || v == "down" || v == "up") {
    if (c.args.size() != 1 || keyNumber(c.args[0]) == 0)
      refuse(c.line, "unknown key name '" + c.rest + "'");
  } else if (v == "wait") {
    if (c.args.size() != 1 || !integerIn(c.args[0], 0, INT_MAX))
      refuse(c.line, "'wait " + c.rest + "': milliseconds from 0 to " + std::to_string(INT_MAX) + " expected");
  } else if (v == "click" || v == "rclick" || v == "press" || v == "move") {
    // A place's name is checked when the command runs: the layout exists only then.
    bool named = c.args.size() == 1 && !isPointerNumber(c.args[0]);
    if (!named &&
        (c.args.size() != 2 || !integerIn(c.args[0], INT_MIN, INT_MAX) || !integerIn(c.args[1], INT_MIN, INT_MAX)))
      refuse(c.line, "'" + v + " " + c.rest + "': two whole numbers x y, or the name of a place, expected");
  }
}

void printValue(const std::string& name) {
  std::string value;
  if (name == "sounds") {
    value = headlessPlayedSounds();
  } else if (name == "clock") {
    value = std::to_string(virtualNow / 1000);
  } else if (name == "timeofday") {
    value = timeOfDay();
  } else if (name == "window") {
    value = windowPrintout();
  } else if (name == "clipboard") {
    value = clipboardPrintout();
  } else if (!printHandler || !printHandler(name, value)) {
    std::fprintf(stderr, "pimaflo-headless: nothing to print under the name '%s'\n", name.c_str());
    return;
  }
  // Long texts are printed as they are; values come as "NAME VALUE".
  if (name == "report" || name == "clipboard" || name == "window" || name == "layout" || name == "record") std::fputs(value.c_str(), stdout);
  else std::printf("%s %s\n", name.c_str(), value.c_str());
  std::fflush(stdout);
}

void setTimeOfDay(const std::string& hms) {
  int h = 0, m = 0, s = 0;
  if (std::sscanf(hms.c_str(), "%d:%d:%d", &h, &m, &s) < 2) return;
  timeOfDayBaseSeconds = h * 3600LL + m * 60LL + s - virtualNow / 1000000;
}

// The point of a pointer command: "X Y", or the name of a place of the screen
// (its centre). An unknown name stops the run, as every bad script line does.
bool pointerPlace(const Command& c, int& x, int& y) {
  std::string first = c.args.empty() ? "" : c.args[0];
  bool named = !isPointerNumber(first);
  if (!named) {
    x = intArg(c, 0);
    y = intArg(c, 1);
    return true;
  }
  if (placeHandler && placeHandler(first, x, y)) return true;
  refuse(c.line, "no place named '" + first + "'");
  return false;
}

void movePointer(const Command& c) {
  int x, y;
  if (pointerPlace(c, x, y)) inputMouseMoved(x, y);
}

// Runs one command; false when the script must stop here for now (a wait).
bool runCommand(const Command& c) {
  const std::string& v = c.verb;
  if (v == "wait") {
    waitUntil = virtualNow + (long long)intArg(c, 0) * 1000;
    return false;
  } else if (v == "key") {
    int k = keyNumber(c.args.empty() ? "" : c.args[0]);
    inputKeyPressed(k);
    inputKeyReleased(k);
  } else if (v == "down") {
    inputKeyPressed(keyNumber(c.args.empty() ? "" : c.args[0]));
  } else if (v == "up") {
    inputKeyReleased(keyNumber(c.args.empty() ? "" : c.args[0]));
  } else if (v == "click" || v == "rclick") {
    int button = v == "click" ? MOUSE_LEFT : MOUSE_RIGHT;
    movePointer(c);
    inputMousePressed(button);
    inputMouseReleased(button);
  } else if (v == "press") {
    movePointer(c);
    inputMousePressed(MOUSE_LEFT);
  } else if (v == "move") {
    movePointer(c);
  } else if (v == "release") {
    inputMouseReleased(MOUSE_LEFT);
  } else if (v == "shot") {
    if (!saveBackBufferPng(platform.backBuffer, c.rest)) refuse(c.line, "cannot write the shot " + c.rest);
  } else if (v == "print") {
    printValue(c.rest);
  } else if (v == "gui") {
    guiCommand(c.rest, c.line);
  } else if (v == "dialog") {
    dialogCommand(c.rest);
  } else if (v == "set" && !c.args.empty() && c.args[0] == "fullscreen") {
    // As the window manager's maximise would: the program answers with full screen.
    if (c.args.size() != 3 || !integerIn(c.args[1], 1, 16384) || !integerIn(c.args[2], 1, 16384))
      refuse(c.line, "'set " + c.rest + "': a width and a height from 1 to 16384 expected");
    monitorWidth = intArg(c, 1);
    monitorHeight = intArg(c, 2);
    inputMaximiseRequested();
  } else if (v == "set") {
    std::string name = c.args.empty() ? "" : c.args[0];
    size_t at = c.rest.find_first_not_of(" \t", name.size());
    std::string value = at == std::string::npos ? "" : c.rest.substr(at);
    if (!setHandler || !setHandler(name, value))
      refuse(c.line, "cannot set '" + name + "' to '" + value + "' (no such name, or a value it refuses)");
  } else if (v == "timeofday") {
    setTimeOfDay(c.rest);
  } else if (v == "quit") {
    platformExit(0);
  } else if (v == "prefs") {
    // Taken when the script was read.
  } else {
    std::fprintf(stderr, "pimaflo-headless: line %d: unknown command '%s'\n", c.line, v.c_str());
  }
  return true;
}

// The script acts between frames: after each present, every command up to the
// next unfinished wait runs.
void runScript() {
  if (!scriptLoaded) return;
  while (true) {
    if (waitUntil >= 0) {
      if (virtualNow < waitUntil) return;
      waitUntil = -1;
    }
    if (nextCommand >= script.size()) platformExit(0);
    if (!runCommand(script[nextCommand++])) continue;
  }
}

}  // namespace

void runNextWindowCommand() {
  // Time passes while the person looks at the window; the window is no frozen program.
  if (waitUntil >= 0) {
    if (waitUntil > virtualNow) virtualNow = waitUntil;
    waitUntil = -1;
  }
  lastPresentAt = virtualNow;
  if (nextCommand >= script.size()) platformExit(0);
  runCommand(script[nextCommand++]);
}

bool headlessLoadScript(const std::string& path) {
  // A folder opens as a stream that reads nothing: it would run as an empty script.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    number++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    Command c;
    c.line = number;
    std::istringstream words(line.substr(start));
    words >> c.verb;
    std::string word;
    while (words >> word) c.args.push_back(word);
    size_t restAt = line.find_first_not_of(" \t", start + c.verb.size());
    c.rest = restAt == std::string::npos ? "" : line.substr(restAt);
    if (c.verb == "prefs") setPreferencesOverride(c.rest);
    checkArguments(c);
    script.push_back(c);
  }
  scriptLoaded = true;
  return true;
}

bool platformStartDialogs() { return true; }  // the driver's dialogs are scripted

bool platformInit() {
  // No event loop reads SDL's quit events here: let SIGTERM and SIGINT end the driver.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  initFonts();
  platform.audioOpen = true;  // sounds play on the virtual clock
  return true;
}

void setAppTitle(const char*) {}

bool openWindow(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, FRAME_PIXEL_FORMAT);
  if (!surface) return false;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r || !initDrawing(r, width, height)) {
    SDL_FreeSurface(surface);
    surface = nullptr;
    return false;
  }
  return true;
}

bool setFullScreen(bool on) {
  if (!platform.renderer) return false;
  if (on && windowedWidth == 0) {
    windowedWidth = platform.width;
    windowedHeight = platform.height;
  }
  if (!on && windowedWidth == 0) return false;
  bool resized = on ? resizeBackBuffer(monitorWidth, monitorHeight) : resizeBackBuffer(windowedWidth, windowedHeight);
  if (!on) windowedWidth = 0;
  return resized;
}

void presentFrame(bool) {
  long long frame = virtualNow * 3 / FRAME_US_TIMES_3;
  while (frame * FRAME_US_TIMES_3 / 3 <= virtualNow) frame++;
  virtualNow = frame * FRAME_US_TIMES_3 / 3;
  lastPresentAt = virtualNow;
  lastFrameAt = virtualNow;
  runScript();
}

void pumpEvents() {}

int presentedAtMs() { return (int)(lastFrameAt / 1000); }

// The virtual clock needs no priority, and tests must not take it from others.
bool raiseTimingPriority(std::string& how) {
  how = "not asked for (headless)";
  return false;
}
void dropTimingPriority() {}

int nextRefreshTime(int readyAt) {
  long long from = readyAt * 1000LL > virtualNow ? readyAt * 1000LL : virtualNow;
  long long frame = from * 3 / FRAME_US_TIMES_3;
  while (frame * FRAME_US_TIMES_3 / 3 <= from) frame++;
  return (int)((frame * FRAME_US_TIMES_3 / 3 + 999) / 1000);
}

int clockMs() {
  advanceTo(virtualNow + CLOCK_READ_STEP_US);
  return (int)(virtualNow / 1000);
}

void sleepMs(int ms) {
  if (ms > 0) advanceTo(virtualNow + ms * 1000LL);
}

std::string timeOfDay() {
  long long seconds = ((timeOfDayBaseSeconds + virtualNow / 1000000) % 86400 + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// A fixed day, so that scripts can expect it.
std::string dateToday() { return "01/09/2025"; }

void seedRandomFromClock() { seedRandom((uint32_t)clockMs()); }

void diagnostic(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
}

void setPrintHandler(PrintHandler handler) { printHandler = handler; }
void setSetHandler(SetHandler handler) { setHandler = handler; }
void setPlaceHandler(PlaceHandler handler) { placeHandler = handler; }

// ---------------------------------------------------------------- audio
// Sounds keep only their length; a channel plays on the virtual clock.
namespace {
struct VirtualSound {
  std::string name;
  long long lengthUs;
};
struct VirtualChannel {
  long long startUs, lengthUs, pausedAt;  // pausedAt >= 0 while paused
  bool stopped;
};
std::vector<VirtualSound> sounds(1);
std::vector<VirtualChannel> channels(1);
std::vector<std::string> playedSounds;

VirtualChannel* channelAt(ChannelHandle h) {
  return h > 0 && h < (int)channels.size() ? &channels[h] : nullptr;
}

ChannelHandle startVirtual(SoundHandle s, bool paused) {
  if (s <= 0 || s >= (int)sounds.size()) return 0;
  channels.push_back({virtualNow, sounds[s].lengthUs, paused ? virtualNow : -1, false});
  if (!paused) playedSounds.push_back(sounds[s].name);
  return (ChannelHandle)channels.size() - 1;
}
}  // namespace

std::string headlessPlayedSounds() {
  std::string list;
  for (const auto& name : playedSounds) list += (list.empty() ? "" : ",") + name;
  playedSounds.clear();
  return list;
}

// The rate the lengths are counted at: whole frames of a mixer at this rate.
constexpr int VIRTUAL_AUDIO_RATE = 22050;

struct DecodedSound {
  long long lengthUs;
};


// Only the length: read from the file's headers, as long as a mixer at
// VIRTUAL_AUDIO_RATE would play it.
DecodedSound* decodeSound(const std::string& path) {
  std::string bytes;
  long long frames = 0;
  if (!readSmallFile(path, ASSET_FILE_LIMIT, &bytes) || !soundFramesAt(bytes, VIRTUAL_AUDIO_RATE, &frames)) return nullptr;
  return new DecodedSound{frames * 1000000 / VIRTUAL_AUDIO_RATE};
}

void freeDecodedSound(DecodedSound* sound) { delete sound; }

SoundHandle loadSound(const std::string& path) {
  if (!platform.audioOpen) return 0;
  DecodedSound* decoded = takeDecodedSound(path);
  if (!decoded) return 0;
  long long lengthUs = decoded->lengthUs;
  freeDecodedSound(decoded);
  size_t slash = path.rfind('/');
  sounds.push_back({slash == std::string::npos ? path : path.substr(slash + 1), lengthUs});
  return (SoundHandle)sounds.size() - 1;
}

ChannelHandle playSound(SoundHandle s) { return startVirtual(s, false); }
ChannelHandle cueSound(SoundHandle s) { return startVirtual(s, true); }

void resumeChannel(ChannelHandle h) {
  VirtualChannel* c = channelAt(h);
  if (!c || c->pausedAt < 0) return;
  c->startUs += virtualNow - c->pausedAt;
  c->pausedAt = -1;
}

void stopChannel(ChannelHandle h) {
  if (VirtualChannel* c = channelAt(h)) c->stopped = true;
}

void setChannelVolume(ChannelHandle, float) {}

bool channelPlaying(ChannelHandle h) {
  VirtualChannel* c = channelAt(h);
  if (!c || c->stopped) return false;
  if (c->pausedAt >= 0) return true;
  return virtualNow < c->startUs + c->lengthUs;
}

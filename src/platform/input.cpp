// Polled input shared by both platforms: hit counters per key and button, filled
// from SDL events (real) or from the script (headless), and the key mapping.
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {
// Each key number is a virtual-key code below 256. Slot 0 is never used: validKey refuses 0, which
// virtualKeyFromSdl gives for a key it does not map.
constexpr int KEY_SLOTS = 256;
int keyHits[KEY_SLOTS];
bool keysDown[KEY_SLOTS];
// Indexed by MOUSE_LEFT..MOUSE_MIDDLE (1..3); validButton keeps slot 0 untouched.
int mouseHits[4];
bool mouseButtonsDown[4];
int mousePositionX = 0, mousePositionY = 0;
// Once set it stays true: closeRequested reads it without clearing, unlike the hit counters.
bool closeBoxPressed = false;

bool validKey(int key) { return key > 0 && key < KEY_SLOTS; }
bool validButton(int button) { return button >= 1 && button <= 3; }
}  // namespace

// Each press adds to the count, so two presses between polls make keyHit return 2; keysDown holds
// until the release.
void inputKeyPressed(int key) {
  if (!validKey(key)) return;
  keyHits[key]++;
  keysDown[key] = true;
}

void inputKeyReleased(int key) {
  if (validKey(key)) keysDown[key] = false;
}

void inputMouseMoved(int x, int y) {
  mousePositionX = x;
  mousePositionY = y;
}

void inputMousePressed(int button) {
  if (!validButton(button)) return;
  mouseHits[button]++;
  mouseButtonsDown[button] = true;
}

void inputMouseReleased(int button) {
  if (validButton(button)) mouseButtonsDown[button] = false;
}

void inputCloseRequested() { closeBoxPressed = true; }

namespace {
// Cleared only by maximiseRequested, so several maximise events before one poll give a single
// true.
bool maximiseAsked = false;
}
void inputMaximiseRequested() { maximiseAsked = true; }

// Pumps first, so a maximise event still in the queue is seen by this call; then reads the flag
// and clears it.
bool maximiseRequested() {
  pumpEvents();
  bool asked = maximiseAsked;
  maximiseAsked = false;
  return asked;
}

// Pumping before reading lets a press queued since the last call count now. The count is then
// zeroed: after three presses, keyHit returns 3, then 0 until another press.
int keyHit(int key) {
  pumpEvents();
  if (!validKey(key)) return 0;
  int hits = keyHits[key];
  keyHits[key] = 0;
  return hits;
}

bool keyDown(int key) {
  pumpEvents();
  return validKey(key) && keysDown[key];
}

int mouseHit(int button) {
  pumpEvents();
  if (!validButton(button)) return 0;
  int hits = mouseHits[button];
  mouseHits[button] = 0;
  return hits;
}

bool mouseDown(int button) {
  pumpEvents();
  return validButton(button) && mouseButtonsDown[button];
}

// No pump here: the position is as of the last call that pumped events.
int mouseX() { return mousePositionX; }
int mouseY() { return mousePositionY; }

// Pumps first, so presses still queued are cleared too rather than surfacing after the flush;
// keysDown is left alone, so a held key still reads as down.
void flushKeys() {
  pumpEvents();
  std::memset(keyHits, 0, sizeof keyHits);
}

void flushMouse() {
  pumpEvents();
  std::memset(mouseHits, 0, sizeof mouseHits);
}

bool closeRequested() {
  pumpEvents();
  return closeBoxPressed;
}

// Windows virtual-key numbers from SDL keys. Letters follow the keyboard layout
// (as the virtual keys do); digits follow the key's place, so that the digit
// row of a French keyboard gives its digits without Shift.
int virtualKeyFromSdl(const SDL_KeyboardEvent& key) {
  SDL_Keycode code = key.keysym.sym;
  SDL_Scancode scan = key.keysym.scancode;
  // Letters come from the keycode, so the layout decides them; the digit row below goes by
  // scancode instead.
  if (code >= SDLK_a && code <= SDLK_z) return 'A' + (code - SDLK_a);
  if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9) return '1' + (scan - SDL_SCANCODE_1);
  if (scan == SDL_SCANCODE_0) return '0';
  // Keypad 1..9 give 97..105 (KEY_KP1 onward) and keypad 0 gives 96, whatever the Num Lock state.
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_9) return 97 + (scan - SDL_SCANCODE_KP_1);
  switch (scan) {
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_PLUS: return KEY_KP_PLUS;
    case SDL_SCANCODE_KP_MINUS: return KEY_KP_MINUS;
    case SDL_SCANCODE_KP_ENTER: return KEY_ENTER;
    default: break;
  }
  switch (code) {
    case SDLK_RETURN: return KEY_ENTER;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_SPACE: return KEY_SPACE;
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_DELETE: return KEY_DELETE;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_UP: return KEY_UP;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_LCTRL: return KEY_LCTRL;
    case SDLK_RCTRL: return KEY_RCTRL;
    case SDLK_TAB: return 9;
    case SDLK_F10: return 121;
    case SDLK_F11: return 122;
    case SDLK_LSHIFT: return 160;
    case SDLK_RSHIFT: return 161;
    // 0 marks an unmapped key; the input functions refuse it, so such keys never reach the state.
    default: return 0;
  }
}

void handleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: inputCloseRequested(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) inputCloseRequested();
      if (event.window.event == SDL_WINDOWEVENT_MAXIMIZED) inputMaximiseRequested();
      break;
    case SDL_KEYDOWN:
      // Auto-repeat presses are skipped, so holding a key down counts as one hit.
      if (!event.key.repeat) inputKeyPressed(virtualKeyFromSdl(event.key));
      break;
    case SDL_KEYUP: inputKeyReleased(virtualKeyFromSdl(event.key)); break;
    case SDL_MOUSEMOTION: inputMouseMoved(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
      // The position is set before the press, so mouseX and mouseY give the click's place even
      // when no motion event came first.
      inputMouseMoved(event.button.x, event.button.y);
      // Any button other than left and right, side buttons included, counts as the middle one.
      inputMousePressed(event.button.button == SDL_BUTTON_LEFT    ? MOUSE_LEFT
                        : event.button.button == SDL_BUTTON_RIGHT ? MOUSE_RIGHT
                                                                   : MOUSE_MIDDLE);
      break;
    case SDL_MOUSEBUTTONUP:
      inputMouseReleased(event.button.button == SDL_BUTTON_LEFT    ? MOUSE_LEFT
                         : event.button.button == SDL_BUTTON_RIGHT ? MOUSE_RIGHT
                                                                    : MOUSE_MIDDLE);
      break;
    default: break;
  }
}

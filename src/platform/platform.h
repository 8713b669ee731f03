// The program's only door to the machine: drawing, input, audio, files, clock.
// Two implementations link against it: the real desktop one (SDL2 + GTK 3) and the
// headless one (off-screen renderer, virtual clock, scripted input).
// Handles are small ints; 0 is null. Every call accepts null and then does nothing.
#pragma once
#include <string>
#include <vector>

#include "analysis/text.h"

using ImageHandle = int;
using FontHandle = int;
using SoundHandle = int;
using ChannelHandle = int;

// ---------------------------------------------------------------- start and end
// Initialises the platform modules. Returns false when no display is available
// (the caller says so on standard error and exits with status 1).
bool platformInit();
// Starts what only the native windows and dialogs need (GTK), which takes a tenth
// of a second or more: the start-up calls it during the loading screen's pause,
// where the time is free, and no native window or dialog opens before it. False
// when it cannot start (the caller then ends as when no display is available).
bool platformStartDialogs();
// Ends the program at once with `status` (flushes output first).
[[noreturn]] void platformExit(int status);
void setAppTitle(const char* title);

// Gives memory that the heap holds free back to the system. Called between series,
// so that a long session's resident size follows what it uses, not its peaks.
void releaseFreeMemory();
// Until then, freed blocks stay in the heap, large ones too (pictures, decoded
// files, grabs), for the next to reuse: the start-up makes and frees many, and
// memory fresh from the system costs a page fault a page (and unmapping it, a
// flush of the other core's address cache). Called once, first thing.
void keepFreedMemoryUntilReleased();

// ---------------------------------------------------------------- window and drawing
// Opens the graphics window; false when it cannot be opened at that size.
bool openWindow(int width, int height);
int screenWidth();
int screenHeight();
// Switches the window to full screen on the monitor it is on (true), or back to
// the size it had before (false); the back buffer takes the new size, which
// screenWidth() and screenHeight() then give. False when nothing changed.
bool setFullScreen(bool on);
// True once after the window manager asked to maximise the window (the program
// answers with full screen).
bool maximiseRequested();
void presentFrame(bool waitForVsync = true);
// The clock value at which a present started at `readyAt` (or now, if later)
// would be on screen: the next refresh, predicted from the last presents.
// Time-critical loops skip a present that would end after their deadline.
int nextRefreshTime(int readyAt = 0);
// The clock value at which the last present reached the screen: an item's onset
// and offset are read here, not when its drawing began.
int presentedAtMs();
void clearScreen();  // the back buffer, to black

void setColor(int r, int g, int b);
void setAlpha(float alpha);  // 0..1
void setBlendAlpha();        // the only blend mode the program uses
void setScale(float sx, float sy);  // sx = -1 mirrors: things drawn at x extend leftwards
void setClip(int x, int y, int w, int h);
void resetClip();  // the whole window
void fillRect(int x, int y, int w, int h);

// Start-up: a worker thread decodes these picture and sound files while the
// program opens its window and draws its loading screen; loading one of them
// later takes what the worker made (waiting for it if needed), so only the
// texture is made on the calling thread. finishDecoding waits for the worker and
// frees what no load took.
void decodeAhead(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds);
void finishDecoding();

// Pictures. Pixels of exactly (0, 255, 0) become transparent at load.
ImageHandle loadImage(const std::string& path);
ImageHandle loadStrip(const std::string& path, int cellWidth, int cellHeight, int cellCount);
// A blank picture, filled later by grabImage.
ImageHandle createImage(int width, int height, int cellCount = 1);
void drawImage(ImageHandle image, int x, int y, int cell = 0);
// Draws a one-cell picture but for the hole (holeX, holeY, holeW, holeH), in the
// picture's own pixels: for a place that an opaque picture drawn next covers.
void drawImageAround(ImageHandle image, int x, int y, int holeX, int holeY, int holeW, int holeH);
// Drawn now (its pixels, the alpha), the picture hides everything under it.
bool imageHidesWhatIsUnder(ImageHandle image);
// Fills the clip rectangle with the picture repeated, shifted by (offsetX, offsetY).
void tileImage(ImageHandle image, int offsetX, int offsetY);
// Copies the back-buffer region at (x, y) of the picture's size into the picture.
void grabImage(ImageHandle image, int x, int y);
// Frees a picture and sets the handle to null.
void freeImage(ImageHandle& image);
int imageWidth(ImageHandle image);
int imageHeight(ImageHandle image);

// Text (anti-aliased outline fonts).
FontHandle loadFont(const std::string& path, int points);
void setFont(FontHandle font);
FontHandle currentFont();
int textWidth(const Text& text);   // 0 with no font
int textHeight(const Text& text);  // 0 with no font
void drawText(const Text& text, int x, int y);
// Letter-spaced text: character i of `text` at x + starts[i], drawn as one piece.
void drawSpacedText(const Text& text, const std::vector<int>& starts, int x, int y);
// Renders a letter-spaced text now, as prepareText does a plain one.
void prepareSpacedText(const Text& text, const std::vector<int>& starts);
// Renders the text in the current font now, so that drawing it later is only a
// copy: timed loops call it before their deadline.
void prepareText(const Text& text);
// UTF-8 conveniences for the program's own fixed texts.
int textWidth(const char* utf8);
int textHeight(const char* utf8);
void drawText(const char* utf8, int x, int y);

// ---------------------------------------------------------------- input
// Key numbers are the Windows virtual-key codes the program's rules are written in.
enum : int {
  KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_SPACE = 32,
  KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_DELETE = 46,
  KEY_KP1 = 97, KEY_KP_PLUS = 107, KEY_KP_MINUS = 109, KEY_LCTRL = 162, KEY_RCTRL = 163,
};
enum : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 3 };

// Reads pending window and desktop events into the input state.
void pumpEvents();
int keyHit(int key);  // presses since last asked; asking resets the count
bool keyDown(int key);
int mouseHit(int button);  // clicks since last asked; asking resets the count
bool mouseDown(int button);
int mouseX();
int mouseY();
void flushKeys();
void flushMouse();
bool closeRequested();

// ---------------------------------------------------------------- audio
// Without an audio device every sound is null and nothing plays.
SoundHandle loadSound(const std::string& path);
ChannelHandle playSound(SoundHandle sound);
ChannelHandle cueSound(SoundHandle sound);  // on a new channel, paused
void resumeChannel(ChannelHandle channel);
void stopChannel(ChannelHandle channel);
void setChannelVolume(ChannelHandle channel, float volume);
bool channelPlaying(ChannelHandle channel);

// ---------------------------------------------------------------- clock and randomness
int clockMs();  // milliseconds since start, monotonic
void sleepMs(int ms);
std::string timeOfDay();  // "HH:MM:SS"
std::string dateToday();  // "DD/MM/YYYY"
// The random generator itself lives in analysis/random.h; it is seeded here.
void seedRandomFromClock();

// Raised priority for the thread that runs the timed loops, asked for while a
// series runs. True when granted; `how` says what was obtained, or why not. The
// headless driver never changes its priority (its clock is virtual).
bool raiseTimingPriority(std::string& how);
// Back to the priority the thread had before; nothing when none was raised.
void dropTimingPriority();

// ---------------------------------------------------------------- files and folders
std::string documentsFolder();  // without trailing separator
std::string programFolder();    // folder of the executable; assets are found from it
std::string assetPath(const std::string& relative);  // programFolder() + "/" + relative
// The preferences file to read: documentsFolder() + "/Pimaflo/preferences.txt",
// unless the headless script named another one.
std::string preferencesPath();
enum FileType { FILE_NONE = 0, FILE_REGULAR = 1, FILE_DIRECTORY = 2 };
FileType fileType(const std::string& path);
// Reads a small regular file whole: never waits (a pipe, a device or a folder is
// refused at once) and never holds more than `maxBytes`. False on any failure,
// with errno saying why (ENOENT missing, EISDIR a folder, EINVAL another kind
// of file, EFBIG too large).
bool readSmallFile(const std::string& path, size_t maxBytes, std::string* bytes);
// Asks for large pages (2 MB) under the whole ones inside [data, data + size):
// a buffer of megabytes written at once then costs a few page faults, not one
// for every 4 KB, which on a virtual machine is most of the time of a large
// list's load. A hint only: where large pages are off nothing changes.
void adviseLargePages(void* data, size_t size);
// Makes a folder and any missing folder above it; true when it exists afterwards.
bool makeFolders(const std::string& path);
// Starts a program beside this one (no shell); false when it cannot be started.
bool startProgram(const std::string& path, const std::string& argument = "");

// ---------------------------------------------------------------- native windows, dialogs and clipboard
// Each runs modally in its own event loop on the one thread: the graphics window
// is neither polled nor drawn meanwhile, and gets the focus back afterwards.

// A push button of a text window, `width` x 30 at (x, client height - 40).
// `pressed` gets the text as the window shows it now and returns true to close
// the window; a button without it just closes the window.
struct WindowButton {
  const char* label;
  int x, width;
  bool (*pressed)(const Text& text);
};
// A window of `width` x `height` centred on the desktop: a band across the top,
// an editable, word-wrapped text area in Serif 16 holding `text`, and the buttons.
// Runs until a button or the close box closes it; returns that button's index,
// or -1 for the close box.
int runTextWindow(const char* title, int width, int height, const Text& text,
                  const WindowButton* buttons, int buttonCount);
// Selects the whole text of the open text window.
void selectWindowText();
// Puts a text on the desktop's clipboard, handed to a clipboard manager where one runs.
void setClipboardText(const Text& text);

// File dialogs offering "Fichiers textes" (*.txt) and "Tous les fichiers" (*).
// Each returns the chosen path, or "" when cancelled. They start in `folder`
// ("": the toolkit's choice). Only an existing file can be opened; the save
// dialog proposes `fileName` and asks before it overwrites a file.
std::string openFileDialog(const char* title, const std::string& folder);
std::string saveFileDialog(const char* title, const std::string& folder, const std::string& fileName);
// A message box with the text and a single "OK"; returns once it is closed.
void showMessage(const std::string& text);
// A question with "_Annuler" and `acceptLabel`; true only when the latter is chosen.
bool confirmDialog(const std::string& question, const char* acceptLabel);

// The learner record's windows. The learners window returns the learner chosen,
// or `currentLearnerId` when it is closed otherwise (0 if that one was deleted);
// with a school server it deletes there too. "Suivi de lecture" returns when it
// is closed. Both show this machine's record at once; with a school server
// (`school.configured`), the school's rows when `school.read` brings them.
struct Record;
struct SchoolView;
long long learnersWindow(Record& record, long long currentLearnerId, SchoolView& school);
void progressWindow(Record& record, long long learnerId, SchoolView& school);

// ---------------------------------------------------------------- diagnostics and scripts
// A line for whoever watches the program's standard output.
void diagnostic(const std::string& line);
// The headless driver asks the program for state values by name; the real
// platform never calls it. The handler returns false for an unknown name.
using PrintHandler = bool (*)(const std::string& name, std::string& value);
void setPrintHandler(PrintHandler handler);
// The headless script's `set NAME VALUE` changes a setting directly; false for
// an unknown name or a value it refuses (the run then stops). The real
// platform never calls it.
using SetHandler = bool (*)(const std::string& name, const std::string& value);
void setSetHandler(SetHandler handler);
// The headless script's `click NAME` (and rclick, press, move) finds the centre
// of a named place of the screen; false for an unknown name.
using PlaceHandler = bool (*)(const std::string& name, int& x, int& y);
void setPlaceHandler(PlaceHandler handler);

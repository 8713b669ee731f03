// The headless native windows: a virtual text window and file dialogs that the
// script acts in and answers, and a clipboard kept in memory.
#include <cstdio>
#include <deque>
#include <string>

#include "platform/headless/script.h"
#include "platform/platform.h"
#include "record/record.h"
#include "schoolclient/read.h"

namespace {

constexpr int STILL_OPEN = -2;

struct VirtualTextWindow {
  bool open = false;
  std::string title;
  Text text;
  size_t caret = 0;  // where typing goes; at the start, as in the real window
  const WindowButton* buttons = nullptr;
  int buttonCount = 0;
  int pressedButton = -1;
  int closedBy = STILL_OPEN;
};
VirtualTextWindow textWindow;

struct VirtualDialog {
  bool open = false;
  std::string title, proposed;  // what the person sees: title and proposed path
  bool answered = false;
  std::string answer;  // "" for cancel
};
VirtualDialog dialog;

// `dialog` lines met before their dialog opened, oldest first.
std::deque<std::string> earlyAnswers;
std::string clipboard;

// `gui type` text: \n is Enter, \t a tab, \s a space (for spaces at the ends), \\ a backslash.
Text typedText(const std::string& written) {
  std::string out;
  for (size_t i = 0; i < written.size(); i++) {
    if (written[i] != '\\' || i + 1 == written.size()) {
      out += written[i];
      continue;
    }
    char next = written[++i];
    if (next == 'n') out += '\n';
    else if (next == 't') out += '\t';
    else if (next == 's') out += ' ';
    else if (next == '\\') out += '\\';
    else out += std::string("\\") + next;
  }
  return fromUtf8(out);
}

void typeText(const std::string& written) {
  Text typed = typedText(written);
  textWindow.text.insert(textWindow.caret, typed);
  textWindow.caret += typed.size();
}

int buttonWithLabel(const std::string& label) {
  for (int i = 0; i < textWindow.buttonCount; i++)
    if (label == textWindow.buttons[i].label) return i;
  return -1;
}

// As in the real window, the action runs in the window's loop, not inside the command.
void runPressedButton() {
  int index = textWindow.pressedButton;
  if (index < 0) return;
  textWindow.pressedButton = -1;
  const WindowButton& button = textWindow.buttons[index];
  if (!button.pressed || button.pressed(textWindow.text)) textWindow.closedBy = index;
}

std::string withFinalNewline(std::string text) {
  if (text.empty() || text.back() != '\n') text += '\n';
  return text;
}

std::string proposedPath(const std::string& folder, const std::string& fileName) {
  if (folder.empty()) return fileName;
  return folder + "/" + fileName;
}

std::string answerDialog(const char* title, const std::string& folder, const std::string& fileName) {
  if (!earlyAnswers.empty()) {
    std::string answer = earlyAnswers.front();
    earlyAnswers.pop_front();
    return answer;
  }
  dialog = VirtualDialog{true, title, proposedPath(folder, fileName), false, ""};
  while (!dialog.answered) runNextWindowCommand();
  std::string answer = dialog.answer;
  dialog = VirtualDialog();
  return answer;
}

}  // namespace

int runTextWindow(const char* title, int, int, const Text& text, const WindowButton* buttons, int buttonCount) {
  if (textWindow.open) return -1;  // one at a time
  textWindow = VirtualTextWindow{true, title, text, 0, buttons, buttonCount, -1, STILL_OPEN};
  while (textWindow.closedBy == STILL_OPEN) {
    runNextWindowCommand();
    runPressedButton();
  }
  int closedBy = textWindow.closedBy;
  textWindow = VirtualTextWindow();
  return closedBy;
}

void selectWindowText() {}

void setClipboardText(const Text& text) { clipboard = toUtf8(text); }

std::string openFileDialog(const char* title, const std::string& folder) {
  return answerDialog(title, folder, "");
}

std::string saveFileDialog(const char* title, const std::string& folder, const std::string& fileName) {
  return answerDialog(title, folder, fileName);
}

// The person reads the message and closes it at once; the script sees its text.
void showMessage(const std::string& text) {
  std::printf("message %s\n", text.c_str());
  std::fflush(stdout);
}

// Answered by the script's next `dialog` line: `dialog cancel` declines, anything else accepts.
bool confirmDialog(const std::string& question, const char*) {
  return !answerDialog(question.c_str(), "", "").empty();
}

void guiCommand(const std::string& rest, int line) {
  if (dialog.open || !textWindow.open) {
    std::fprintf(stderr, "pimaflo-headless: line %d: 'gui %s' with %s\n", line, rest.c_str(),
                 dialog.open ? "a dialog in front" : "no native window open");
    return;
  }
  if (rest.compare(0, 5, "type ") == 0) {
    typeText(rest.substr(5));
  } else if (rest.compare(0, 7, "button ") == 0) {
    int index = buttonWithLabel(rest.substr(7));
    if (index >= 0) textWindow.pressedButton = index;
    else std::fprintf(stderr, "pimaflo-headless: line %d: no button '%s'\n", line, rest.substr(7).c_str());
  } else if (rest == "close") {
    textWindow.closedBy = -1;
  } else {
    std::fprintf(stderr, "pimaflo-headless: line %d: unknown 'gui %s'\n", line, rest.c_str());
  }
}

void dialogCommand(const std::string& rest) {
  std::string answer = rest == "cancel" ? "" : rest;
  if (dialog.open && !dialog.answered) {
    dialog.answered = true;
    dialog.answer = answer;
  } else {
    earlyAnswers.push_back(answer);
  }
}

std::string windowPrintout() {
  if (dialog.open) return dialog.title + "\n" + dialog.proposed + "\n";
  if (textWindow.open) return textWindow.title + "\n" + withFinalNewline(toUtf8(textWindow.text));
  return "no window\n";
}

std::string clipboardPrintout() { return withFinalNewline(clipboard); }

// The script answers the learners window with `dialog NAME` (made if it is new)
// or `dialog cancel`, which keeps the current learner. The school's learners
// arrive afterwards, on the home screen, as they do after a real window.
long long learnersWindow(Record& record, long long currentLearnerId, SchoolView& school) {
  schoolViewAsk(school);
  std::string name = answerDialog("Élèves", "", "");
  if (name.empty()) return currentLearnerId;
  long long chosen = recordLearnerNamed(record, name);
  return chosen ? chosen : currentLearnerId;
}

// The charts are not drawn here: the script sees that the window opened, and
// the person closes it at once. With a server the script also sees whose figures
// and from where: this window has no loop of its own to show them later, so it
// waits for the school's copy, in real time beside the virtual clock.
void progressWindow(Record& record, long long learnerId, SchoolView& school) {
  std::printf("window Suivi de lecture %lld\n", learnerId);
  if (school.read) {
    schoolViewAsk(school);
    schoolReadWait(*school.read, 30000);
    Record copy;
    bool shown = school.read->state == READ_DONE && recordOpenForReading(copy, school.read->copyPath);
    std::string learners;
    for (const Learner& l : recordLearners(shown ? copy : record)) learners += (learners.empty() ? "" : ",") + l.name;
    recordClose(copy);
    std::printf("source %s\nlearners %s\n", school.read->source.c_str(), learners.c_str());
  }
  std::fflush(stdout);
}

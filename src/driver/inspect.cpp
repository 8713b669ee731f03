// State values by name, as the headless driver prints them.
#include "driver/inspect.h"
#include "frame/selection.h"

#include <cstdlib>

#include <cstdio>

#include "analysis/graphemetables.h"
#include "analysis/itemcount.h"
#include "analysis/pseudoword.h"
#include "exercise/milestone.h"
#include "exercise/results.h"
#include "exercise/series_state.h"
#include "frame/aids.h"
#include "screen/counters.h"
#include "frame/home.h"
#include "frame/input.h"
#include "frame/pacing.h"
#include "frame/panels.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"
#include "frame/settings.h"
#include "learner/practice.h"
#include "lists/wordlist.h"
#include "screen/cycles.h"
#include "exercise/intro.h"
#include "screen/highlight.h"
#include "screen/assets.h"
#include "learner/learner.h"
#include "screen/itemfont.h"
#include "learner/school.h"

namespace {

// One decimal place, so 3 seconds prints "3.0".
std::string decimalSeconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// Holds the address, not the value, so each print reads the live variable at that moment.
struct IntValue {
  const char* name;
  const int* value;
};

// Looked up by a linear scan in inspectValue; the first entry with a matching name wins, and any
// name here hides the special names handled after the tables.
const IntValue intValues[] = {
    {"windowWidth", &preferences.windowWidth},       {"windowHeight", &preferences.windowHeight},
    {"gridColumns", &preferences.gridColumns},       {"frameSkip", &preferences.frameSkip},
    {"gridHeight", &geometry.gridHeight},         {"leftColumnWidth", &geometry.leftColumnWidth},
    {"leftColumnCenter", &geometry.leftColumnCenter}, {"rowGap", &geometry.rowGap},
    {"timeRowY", &geometry.timeRowY},             {"itemsRowY", &geometry.itemsRowY},
    {"syllablesRowY", &geometry.syllablesRowY},   {"exportRowY", &geometry.exportRowY},
    {"gridTopY", &geometry.gridTopY},             {"togglesRowY", &geometry.togglesRowY},
    {"bottomRowY", &geometry.bottomRowY},         {"fontPanelX", &geometry.fontPanelX},
    {"fontPanelY", &geometry.fontPanelY},         {"playButtonX", &geometry.playButtonX},
    {"errorImageCount", &assets.errorImageCount},
    {"itemCount", &settings.itemCount},           {"wordFontSize", &settings.wordFontSize},
    {"letterCase", &settings.letterCase},         {"knobSwitch", &settings.knobSwitch},
    {"itemNumber", &series.itemNumber},
    {"score", &series.score},                   {"recordedCount", &seriesLines.recordedCount},
    {"correctCount", &seriesLines.correctCount},     {"totalReadingTime", &seriesLines.totalReadingTime},
        {"syllableCount", &settings.pseudoWords.shape.syllableCount},   {"possibleItemCount", &settings.pseudoWords.possibleItemCount},
    {"modePanelOpen", &panels.modePanelOpen},   {"sourcePanelOpen", &panels.sourcePanelOpen},
    {"fontPanelOpen", &panels.fontPanelOpen},   {"fontPanelHover", &panels.fontPanelHover},
    {"fontPanelPressed", &panels.fontPanelPressed}, {"clickX", &panels.clickX},
    {"clickY", &panels.clickY},                 {"backgroundDirection", &backgroundDirection},
    {"backgroundScroll", &backgroundScroll}, {"backgroundPassCount", &backgroundPassCount},
    {"homePassCount", &homePassCount},   {"homeFramesDrawn", &homeFramesDrawn},
    {"seriesStartCount", &seriesStartCount}, {"selectedConsonantCount", &settings.pseudoWords.selection.selectedConsonantCount},
    {"selectedVowelCount", &settings.pseudoWords.selection.selectedVowelCount}, {"frameSkipCounter", &frameSkipCounter},
    {"mouseEntropy0", &settings.pseudoWords.mouseEntropy[0]},
    {"successPercent", &animationFigures.successPercent}, {"seriesElapsedMs", &animationFigures.seriesElapsedMs}, {"resultsWalkSteps", &animationFigures.resultsWalkSteps},
    {"resultsBroomSteps", &animationFigures.resultsBroomSteps}, {"resultsClothSteps", &animationFigures.resultsClothSteps},
    {"resultsWalkerX", &animationFigures.resultsWalkerX}, {"introWalkerX", &animationFigures.introWalkerX},
    {"introWalkFirstX", &animationFigures.introWalkFirstX}, {"introWalkLastX", &animationFigures.introWalkLastX},
    {"introWalkPasses", &animationFigures.introWalkPasses}, {"introWalkFrames", &animationFigures.introWalkFrames},
    {"errorPictureNumber", &animationFigures.errorPictureNumber}, {"highlightSpanLeft", &highlightSpanLeft},
    {"highlightSpanRight", &highlightSpanRight}, {"milestoneFinale", &animationFigures.milestoneFinale},
    {"walkStep", &walkStep}, {"walkerFrame", &walkerFrame}, {"walkerBob", &walkerBob},
    {"itemStartTime", &onScreen.itemStartTime}, {"seriesStartTime", &series.seriesStartTime},
    {"pieceStartTime", &onScreen.pieceStartTime}, {"introWalkMs", &animationFigures.introWalkMs},
    {"playButtonRight", &geometry.playButtonRight}, {"nextArrowRight", &geometry.nextArrowRight},
    {"prevArrowLeft", &geometry.prevArrowLeft},
    {"textScale", &geometry.textScale}, {"boardScale", &geometry.boardScale},
};

// Same scheme as IntValue; inspectValue prints true as "1" and false as "0".
struct BoolValue {
  const char* name;
  const bool* value;
};

const BoolValue boolValues[] = {
    {"decoratedMode", &preferences.decoratedMode}, {"randomOrder", &settings.randomOrder},   {"scoreHidden", &settings.scoreHidden},
    {"chronoShown", &settings.chronoShown},     {"autoScore", &settings.autoScore},       {"countersHidden", &settings.countersHidden},
    {"mirrorDisplay", &settings.mirrorDisplay},
    {"seriesActive", &series.seriesActive}, {"presenting", &series.presenting}, {"paused", &series.paused},
    {"navigationLocked", &series.navigationLocked}, {"animationRunning", &series.animationRunning},
    {"itemPending", &series.itemPending},
    {"complexSyllablesR", &settings.pseudoWords.shape.complexSyllablesR}, {"complexSyllablesL", &settings.pseudoWords.shape.complexSyllablesL},
    {"doubledConsonants", &settings.pseudoWords.shape.doubledConsonants}, {"invertedSyllables", &settings.pseudoWords.shape.invertedSyllables},
    {"homeRequested", &homeRequested}, {"startRequested", &requests.start}, {"skipRequested", &requests.skip},
    {"wordListLoaded", &wordListLoaded},
    {"fullScreen", &screenMode.fullScreen}, {"projection", &screenMode.projection},
};

// The program generator's draw weights of the ticked graphemes, in percent:
// "b:10 ch:100 | a:25 i:33", or "égal" when it draws evenly.
std::string drawWeightsText() {
  const PseudoWordGenerator& g = settings.pseudoWords;
  // Only a list of exactly gridCellCount weights is shown, the same size rule the generator uses
  // to choose an even draw.
  if (g.graphemeWeights.size() != (size_t)gridCellCount) return "égal";
  auto entry = [&](const Text& label, int cell) {
    std::string text = " ";
    text += toUtf8(label);
    text += ':';
    // Percent rounded half up: 0.333 gives 33.3 + 0.5, cut to 33; 0.125 gives 13.
    text += std::to_string((int)(g.graphemeWeights[cell] * 100 + 0.5));
    return text;
  };
  std::string consonants, vowels;
  for (int i = 0; i < consonantLabelCount; i++)
    if (g.selection.consonantSelected[i]) consonants += entry(consonantLabels[i], i);
  for (int i = 0; i < vowelLabelCount; i++)
    if (g.selection.vowelSelected[i]) vowels += entry(vowelLabels[i], consonantLabelCount + i);
  // Each entry starts with a space: the first one of the consonants is dropped, while the vowels
  // keep theirs after " |". With no consonant ticked the text starts " | a:25".
  return consonants.substr(consonants.empty() ? 0 : 1) + " |" + vowels;
}

}  // namespace

// Returns false for an unknown name, which lets inspectAnything try the list values. Each match
// assigns through a comma expression and returns true in the same statement.
bool inspectValue(const std::string& name, std::string& value) {
  for (const auto& v : intValues)
    if (name == v.name) return value = std::to_string(*v.value), true;
  for (const auto& v : boolValues)
    if (name == v.name) return value = std::string(*v.value ? "1" : "0"), true;
  // The replay state is printed as its underlying number.
  if (name == "replayState") return value = std::to_string((int)series.replayState), true;
  if (name == "displayMode") return value = std::to_string(settings.displayMode), true;
  // The source as the two usual rows' flags, 0 or 1, as scripts have always read them.
  if (name == "useLogatomes") return value = sourceTraitsOf(settings.itemSource).pseudoWords ? "1" : "0", true;
  if (name == "useWordList") return value = sourceTraitsOf(settings.itemSource).listWords ? "1" : "0", true;
  if (name == "editorCommand") return value = preferences.editorCommand, true;
  if (name == "itemTimeSeconds") return value = decimalSeconds(settings.itemTimeSeconds), true;
  // The number follows the seven characters of "result "; atoi gives 0 for no number. Index 0 and
  // any index past the lines give the empty text, yet the name still counts as handled.
  if (name.rfind("result ", 0) == 0) {
    int n = std::atoi(name.c_str() + 7);
    value = n > 0 && n < (int)seriesLines.itemResults.size() ? seriesLines.itemResults[n] : "";
    return true;
  }
  if (name == "currentItemText") return value = toUtf8(onScreen.currentItemText), true;
  if (name == "scoreText") return value = series.scoreText, true;
  if (name == "stackDepth") return value = std::to_string(frameInputStackDepth), true;
  if (name == "selection") return value = selectionText(), true;
  if (name == "chrono") return value = chronoText(), true;
  // An empty phase string prints as "none".
  if (name == "animationPhase") return value = *animationPhase ? animationPhase : "none", true;
  // resultLine 1 to 3 read resultLines[0] to [2]; any other number gives the empty text.
  if (name.rfind("resultLine ", 0) == 0) {
    int n = std::atoi(name.c_str() + 11);
    value = n >= 1 && n <= 3 ? animationFigures.resultLines[n - 1] : "";
    return true;
  }
  if (name == "layout") return value = layoutPrintout(), true;
  if (name == "learner") return value = learnerPlateName(), true;
  if (name == "record") return value = learnerSeriesCsv(), true;
  if (name == "recordMessage") return value = learner.homeMessage, true;
  if (name == "letterSpacing") return value = std::to_string(aids.letterSpacing), true;
  if (name == "syllableColours") return value = aids.syllableColours ? "1" : "0", true;
  if (name == "itemFont") return value = itemFaceName(aids.itemFace), true;
  if (name == "itemFontPoints") return value = std::to_string(currentItemPoints), true;
  // Printed as "status S pending P" from the two counts schoolSenderReport fills in.
  if (name == "server") {
    // The sender runs in real time beside the virtual clock: let it finish what it was given.
    int status = 0, pending = 0;
    schoolSenderReport(status, pending, 30000);
    value = "status " + std::to_string(status) + " pending " + std::to_string(pending);
    return true;
  }
  // Targeted practice: the source chosen, and the two rows as the panel writes them.
  if (name == "practice") {
    // The source name is shown only when its traits mark it as practice; any other source prints
    // "none".
    const SourceTraits& source = sourceTraitsOf(settings.itemSource);
    return value = source.practice ? source.name : "none", true;
  }
  // Printed as "R (note) E (note)": the review row first, then the errors row, each with the note
  // practiceRowNote gives for it.
  if (name == "practiceRows")
    return value = std::string(reviewSource) + " (" + practiceRowNote(SOURCE_REVIEW) + ") " + errorsSource + " (" +
                   practiceRowNote(SOURCE_ERRORS) + ")",
           true;
  // See drawWeightsText for the format.
  if (name == "drawWeights") return value = drawWeightsText(), true;
  // The size counts slot 0 as well, which "result N" never prints.
  if (name == "itemResultsSize") return value = std::to_string(seriesLines.itemResults.size()), true;
  // No name matched; the caller moves on to the list values.
  return false;
}

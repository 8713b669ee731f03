// Grapheme cutter: both rule sets on the reference words, and the notes on odd input.
#include <gtest/gtest.h>

#include "cut_helpers.h"

namespace {

struct UnitCase {
  const char* item;
  const char* graphemes;  // grapheme rule set
  const char* units;      // syllable rule set
};

const UnitCase unitCases[] = {
    {"chapeau", "ch|a|p|eau", "ch|a|p|eau"},
    {"train", "t|r|ain", "tr|ain"},
    {"fille", "f|ill|e", "f|ill|e"},
    {"paille", "p|a|ill|e", "p|a|ill|e"},
    {"feuille", "f|eu|ill|e", "f|eu|ill|e"},
    {"fouiller", "f|ou|ill|er", "f|ou|ill|er"},
    {"soleil", "s|o|l|e|il", "s|o|l|eil"},
    {"travail", "t|r|a|v|a|il", "tr|a|v|ail"},
    {"fenouil", "f|e|n|ou|il", "f|e|n|ouil"},
    {"pomme", "p|o|mm|e", "p|om|m|e"},
    {"automne", "au|t|o|m|n|e", "au|t|om|n|e"},
    {"jambe", "j|am|b|e", "j|am|b|e"},
    {"bien", "b|ien", "b|ien"},
    {"premier", "p|r|e|m|ier", "pr|e|m|ier"},
    {"parlers", "p|a|r|l|er|s", "p|a|r|l|er|s"},
    {"ticket", "t|i|ck|et", "t|i|ck|et"},
    {"jouet", "j|ou|et", "j|oue|t"},
    {"rues", "r|ue|s", "r|ue|s"},
    {"amies", "a|m|ie|s", "a|m|ie|s"},
    {"ouest", "oue|s|t", "oue|s|t"},
    {"guerre", "gu|e|rr|e", "g|ue|r|r|e"},
    {"pigeon", "p|i|ge|on", "p|i|ge|on"},
    {"agglomérer", "a|gg|l|o|m|é|r|er", "a|g|gl|o|m|é|r|er"},
    {"piano", "p|i|a|n|o", "p|ia|n|o"},
    {"pria", "p|r|i|a", "pr|i|a"},
    {"pluie", "p|l|u|i|e", "pl|uie"},
    {"temps", "t|em|p|s", "t|em|ps"},
    {"schéma", "sch|é|m|a", "sch|é|m|a"},
    {"l'école", "l'|é|c|o|l|e", "l'|é|c|o|l|e"},
    {"aujourd'hui", "au|j|ou|r|d|'|h|u|i", "au|j|ou|rd|'|h|ui"},
    {"CHAPEAU", "CH|A|P|E|AU", "CH|A|P|E|AU"},
    {"Chapeau", "Ch|a|p|eau", "Ch|a|p|eau"},
    {"Le chat dort.", "L|e| |ch|a|t| |d|o|r|t|.", "L|e| |ch|a|t| |d|o|r|t|."},
    // rougeaud: the e belongs to "ge", so no "eau".
    {"rougeaud", "r|ou|ge|au|d", "r|ou|ge|au|d"},
    {"montagne", "m|on|t|a|gn|e", "m|on|t|a|gn|e"},
    // After q or g no later row is tried, so the final s stays apart.
    {"bourgs", "b|ou|r|g|s", "b|ou|r|g|s"},
    {"coqs", "c|o|q|s", "c|o|q|s"},
    // The "iet" join is tried even when "et" ends no word: the t joins the e.
    {"assiette", "a|ss|i|et|t|e", "a|s|s|ie|t|t|e"},
    // "gu" before a, as before a soft vowel.
    {"jaguar", "j|a|gu|a|r", "j|a|gu|a|r"},
    // The doubled-consonant test keeps the "prev" of the step's start ("e"),
    // not the "r" before the joined "er".
    {"rer", "r|er", "r|er"},
    // Mixed case keeps the letters as written; the tests are folded.
    {"FiLLe", "F|iLL|e", "F|iLL|e"},
    {"QUE", "QU|E", "QU|E"},
};

// Test listings show the item rather than the bytes of the case.
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.item; }

class UnitTable : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitTable, GraphemeRuleSet) {
  EXPECT_EQ(unitsOf(GetParam().item, graphemeRules), GetParam().graphemes);
}

TEST_P(UnitTable, SyllableRuleSet) {
  EXPECT_EQ(unitsOf(GetParam().item, syllableRules), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Words, UnitTable, testing::ValuesIn(unitCases), caseName<UnitCase>);

const RuleSet bothRuleSets[] = {graphemeRules, syllableRules};

}  // namespace

TEST(Graphemes, TabBecomesOneUnitOfTwoSpaces) {
  for (RuleSet rules : bothRuleSets) EXPECT_EQ(unitsOf(U"a\tb", rules), "a|  |b");
}

TEST(Graphemes, OneCharacterAndEmptyItems) {
  for (RuleSet rules : bothRuleSets) {
    EXPECT_EQ(unitsOf(U"x", rules), "x");
    EXPECT_TRUE(cutGraphemes(U"", rules).empty());
    EXPECT_TRUE(cutLetters(U"").empty());
  }
}

TEST(Graphemes, OeFromLatin1ListIsStoredAsOe) {
  // A word list read one byte per character gives œ as 156 and Œ as 140.
  for (RuleSet rules : bothRuleSets) {
    EXPECT_EQ(unitsOf(fromLatin1("c\x9cur"), rules), "c|œu|r");
    EXPECT_EQ(unitsOf(U"cœur", rules), "c|œu|r");
    EXPECT_EQ(unitsOf(fromLatin1("C\x8cUR"), rules), "C|ŒU|R");
  }
  // The step stores the letter it normalised, for the steps that look back at it.
  std::vector<Text> letters = cutLetters(fromLatin1("c\x9cur")), units;
  for (int cursor = 0; cursor < 2; cursor++) graphemeStep(letters, cursor, units, graphemeRules);
  EXPECT_EQ(letters[1], U"œ");
}

TEST(Graphemes, TypographicApostropheAfterInitialElisionBecomesPlain) {
  for (RuleSet rules : bothRuleSets) {
    EXPECT_EQ(unitsOf(fromLatin1("l\x92\xe9" "cole"), rules), "l'|é|c|o|l|e");
    EXPECT_EQ(unitsOf(U"l’école", rules), "l'|é|c|o|l|e");
    EXPECT_EQ(unitsOf(U"qu’il", rules), "qu'|i|l");
    // After a space the elision is recognised again; inside a word it is not.
    EXPECT_EQ(unitsOf(U"et j’ai", rules), "et| |j'|ai");
    EXPECT_EQ(unitsOf(U"aujourd’hui", rules), rules == graphemeRules ? "au|j|ou|r|d|’|h|u|i" : "au|j|ou|rd|’|h|ui");
  }
}

TEST(Graphemes, ItemLongerThanTheOldTablesIsCutWhole) {
  Text item;
  for (int i = 0; i < 300; i++) item += U"chapeau ";  // 2400 characters
  for (RuleSet rules : bothRuleSets) {
    std::vector<Text> units = cutGraphemes(item, rules);
    ASSERT_EQ(units.size(), 300u * 5);
    Text joined;
    for (const Text& unit : units) joined += unit;
    EXPECT_EQ(joined, item);
    EXPECT_EQ(units[units.size() - 2], U"eau");
  }
}

TEST(Graphemes, LeftoversOfALongerItemAreNotRead) {
  // "premiers" leaves an "s" after the r of "premier"; reading it would make
  // the r a plural ending and lose the "ier" join.
  cutGraphemes(U"premiers", syllableRules);
  EXPECT_EQ(unitsOf(U"premier", syllableRules), "pr|e|m|ier");
  cutGraphemes(U"ticketless", graphemeRules);
  EXPECT_EQ(unitsOf(U"ticket", graphemeRules), "t|i|ck|et");
}

TEST(Graphemes, StepByStepAsThePresentationEngineCallsIt) {
  Text item = U"fouiller";
  std::vector<Text> letters, units;
  for (char32_t c : item) letters.push_back(Text(1, c));
  for (int cursor = 0; cursor < (int)letters.size(); cursor++) graphemeStep(letters, cursor, units, syllableRules);
  EXPECT_EQ(joinPieces(units), "f|ou|ill|er");
}

TEST(Graphemes, PiecesPutTogetherGiveTheItemBack) {
  const char* items[] = {
      "Qu'est-ce que c'est ?", "L'ŒUVRE d'art", "1 2 3, soleil !", "×÷¶", "  ", "œil", "Ÿ ÿ K", "a\uFFFDb",
      "oiseaux", "aïeul", "bœuf", "eux", "guêpe", "vieillesse", "écueil", "cueillir", "orgueil", "accueillir",
  };
  for (const char* utf8 : items) {
    Text item = fromUtf8(utf8);
    for (RuleSet rules : bothRuleSets) {
      Text joined;
      for (const Text& unit : cutGraphemes(item, rules)) {
        EXPECT_FALSE(unit.empty()) << utf8;
        joined += unit;
      }
      EXPECT_EQ(joined, item) << utf8;
    }
  }
}

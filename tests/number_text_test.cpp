/*
 * Pins how numbers become text and text becomes numbers: reals, integers, percentages, grouped
 * counts and counted nouns, along with the wording of conversion errors and their shortened
 * display. Real conversions depend on a decimal separator shared by the whole program, so tests
 * that need a certain one hold a SeparatorGuard while they run. ErrorOf turns a thrown error into
 * its message, which lets bad input be compared as text. Some expected values are computed beside
 * the call by a second route, either strtold or a digit-by-digit model.
 */
#include "calc/number/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>

#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/grouped_count.h"
#include "calc/number/percent_text.h"
#include "calc/number/plural_text.h"
#include "calc/number/quoted_text.h"
#include "tests/error_of.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

TEST(DotToComma, ReplacesEveryFullStop) {
  EXPECT_EQ(DotToComma("1.5."), "1,5,");
  EXPECT_EQ(DotToComma("3.17"), "3,17");
  EXPECT_EQ(DotToComma("3,17"), "3,17");
  EXPECT_EQ(DotToComma(""), "");
}

// Spaces around the number are accepted, and digits may be absent on either side of the separator
// or after the E, where the exponent then counts as 0. The expected 3,17 is an extended division
// because the literal 3.17 is a double and would carry its coarser rounding into the comparison.
TEST(ParseReal, ReadsTheProgramsNumberForms) {
  SeparatorGuard comma(",");
  const std::vector<std::pair<std::string, Extended>> cases = {
      {" 200 ", 200.0},
      {"+5", 5.0},
      {"-0,5", -0.5},
      {"5,", 5.0},
      {",5", 0.5},
      {",", 0.0},
      {"1E3", 1000.0},
      {"1e-3", Extended(1) / 1000},  // the nearest extended value, as a correct division gives it
      {"2,5E+2", 250.0},
      {"1E", 1.0},
      {"3,17", Extended(317) / 100},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseReal(text), expected) << text;
  }
  // -0: its sign shows once it divides.
  EXPECT_TRUE(IsInfinite(Extended(1) / ParseReal("-0")) && Extended(1) / ParseReal("-0") < 0);
  // The minus sign survives even when no digit follows it.
  EXPECT_TRUE(Extended(1) / ParseReal("-,") < 0);
}

// Values too large for the type get the same message as malformed text: 1e4933 lies just above the
// largest 80-bit extended, about 1,19E4932. INF and 0x10, which the C library's own conversion
// would take, are refused, and so are spaces inside the number and digits of other scripts.
TEST(ParseReal, RejectsOtherTextsQuotingThem) {
  SeparatorGuard comma(",");
  for (const std::string text : {"", "   ", "-", "E5", "- 5", "1 000", "1 E5", "$10", "1E5000", "INF", "1,5,", "3.17",
                                 "1e4933", "1 000,5", "٣", "12a", "+-1", "0x10", "1E4999"}) {
    EXPECT_EQ(ErrorOf([&] { ParseReal(text); }), "'" + text + "' is not a valid floating point value") << text;
  }
}

#if TARVELA_NATIVE_EXTENDED  // strtold gives the x87's values only on x86
TEST(ParseReal, ReadsBelowTheNormalRange) {
  SeparatorGuard comma(",");
  // 1E-400 is too small for a double but not for an extended, so a conversion that passed through
  // double would return 0 here. strtold gets a text without a separator and does not depend on the
  // locale.
  EXPECT_EQ(ParseReal("1E-400"), strtold("1e-400", nullptr));
}

TEST(ParseReal, EqualsTheCorrectlyRoundedValueForShortTexts) {
  // Up to 19 significant digits and 27 fraction digits: one rounding of the
  // exact quotient, which is what a correctly rounding strtold gives.
  SeparatorGuard point(".");
  std::mt19937_64 generator(7);
  for (int i = 0; i < 20000; ++i) {
    // The remainder stays below 10^19 and so fits 64 bits exactly. Ten to the 27th is exact in
    // extended too, since its odd part 5^27 is below 2^64, which leaves the division as the one
    // step that rounds.
    const uint64_t digits = generator() % 10000000000000000000ull;
    const int fraction = static_cast<int>(generator() % 28);
    std::string text = std::to_string(digits);
    if (fraction > 0) {
      // Pads with zeros until a digit stands before the point: 7 with three fraction digits
      // becomes 0007 and then 0.007.
      if (static_cast<int>(text.size()) <= fraction)
        text.insert(0, static_cast<size_t>(fraction) + 1 - text.size(), '0');
      text.insert(text.size() - static_cast<size_t>(fraction), ".");
    }
    ASSERT_EQ(ParseReal(text), strtold(text.c_str(), nullptr)) << text;
  }
}
#endif

TEST(ParseReal, RoundsEachDigitStepInExtended) {
  // Every digit is v := v × 10 + d with both operations rounded, then one
  // scaling by the power of ten; long texts go past the exact 64-bit range.
  SeparatorGuard point(".");
  const auto step_by_step = [](const std::string& digits, int fraction) {
    Extended v = 0;
    for (char c : digits) {
      // Multiplication and addition are separate assignments so that each result is rounded on its
      // own; the model has to lose precision at the same places as the parser.
      v = v * 10;
      v = v + (c - '0');
    }
    return ScaleByPowerOfTen(v, -fraction);
  };
  std::mt19937_64 generator(5);
  for (int i = 0; i < 5000; ++i) {
    std::string digits;
    const int length = 18 + static_cast<int>(generator() % 30);
    for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + generator() % 10);
    // The remainder is smaller than the length, so at least one digit stays before the point.
    const int fraction = static_cast<int>(generator() % static_cast<uint64_t>(length));
    std::string text = digits;
    text.insert(text.size() - static_cast<size_t>(fraction), ".");
    ASSERT_EQ(ParseReal(text), step_by_step(digits, fraction)) << text;
  }
  // Twenty nines exceed 2^64, about 1,8 × 10^19, and cover the rounding steps in a text without a
  // separator.
  EXPECT_EQ(ParseReal(std::string(20, '9')), step_by_step(std::string(20, '9'), 0));
}

// ReadReal changes either mark to the current separator before it parses, which is why the error
// quotes '3,1x' for the input 3.1x. Its result is a double: 1E-400, which ParseReal keeps, becomes
// 0, and 1E400 passes the parser but overflows on the way to double.
TEST(ReadReal, TakesEitherMarkWithACommaSeparator) {
  SeparatorGuard comma(",");
  EXPECT_EQ(ReadReal("3.17"), 3.17);
  EXPECT_EQ(ReadReal("3,17"), 3.17);
  EXPECT_EQ(ReadReal("1E-400"), 0.0);
  EXPECT_EQ(ErrorOf([] { ReadReal("1E400"); }), "Floating point overflow");
  EXPECT_EQ(ErrorOf([] { ReadReal("3.1x"); }), "'3,1x' is not a valid floating point value");
  EXPECT_EQ(ErrorOf([] { ReadReal(""); }), "'' is not a valid floating point value");
}

TEST(ReadReal, TakesEitherMarkWithAFullStopSeparator) {
  // The defaults "3,17" and "80,79" must read on a machine whose separator
  // is a full stop, and so must "3.17".
  SeparatorGuard point(".");
  EXPECT_EQ(ReadReal("3,17"), 3.17);
  EXPECT_EQ(ReadReal("3.17"), 3.17);
  EXPECT_EQ(ReadReal("80,79"), 80.79);
  // The quoted text shows the mark after replacement, here a full stop for the comma that was
  // typed.
  EXPECT_EQ(ErrorOf([] { ReadReal("3,1x"); }), "'3.1x' is not a valid floating point value");
  EXPECT_EQ(ErrorOf([] { ReadReal("1,5,"); }), "'1.5.' is not a valid floating point value");
  // ParseReal alone keeps the separator strictly.
  EXPECT_EQ(ParseReal("3.17"), Extended(317) / 100);
  EXPECT_EQ(ErrorOf([] { ParseReal("3,17"); }), "'3,17' is not a valid floating point value");
}

TEST(ConversionErrors, QuoteTheWholeTextEvenWithANulInside) {
  SeparatorGuard comma(",");
  // The length is passed explicitly because a constructor reading up to the NUL would give "1", a
  // valid number, and the error would not arise.
  const std::string text("1\0x", 3);
  EXPECT_EQ(ErrorOf([&] { ParseReal(text); }), "'" + text + "' is not a valid floating point value");
  EXPECT_EQ(ErrorOf([&] { ParseInt(text); }), "'" + text + "' is not a valid integer value");
}

// Hexadecimal digits fill the 32-bit pattern, so $FFFFFFFF is -1 and $80000000 the smallest
// integer, while a decimal number must lie within the signed range. Leading zeros do not count
// towards the width, and a minus sign may stand before the $.
TEST(ParseInt, ReadsDecimalAndHexadecimal) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"12", 12},
      {" 12", 12},
      {"+12", 12},
      {"-12", -12},
      {"007", 7},
      {"$1A", 26},
      {"0x1A", 26},
      {"x1A", 26},
      {"X1a", 26},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$00000000FFFFFFFF", -1},
      {"-2147483648", -2147483648},
      {"2147483647", 2147483647},
      {"0", 0},
      {"-0", 0},
      {"$80000000", -2147483647 - 1},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseInt(text), expected) << text;
  }
}

// Spaces are accepted in front but not behind, unlike in ParseReal. One past either decimal limit
// fails, as does a ninth significant hexadecimal digit.
TEST(ParseInt, RejectsOtherTextsQuotingThem) {
  for (const std::string text : {"", " ", "-", "+", "$", "12 ", "1.5", "2147483648", "-2147483649", "$100000000", "0x",
                                 "1 2", "$G", "--1", "21474836470", "3,17", "١"}) {
    EXPECT_EQ(ErrorOf([&] { ParseInt(text); }), "'" + text + "' is not a valid integer value") << text;
  }
}

// The value is rounded to 15 significant digits, trailing zeros are dropped, and the form is
// chosen after the rounding: 999999999999999.5 rounds up to a sixteenth digit and is written 1E15.
// Fixed form reaches down to 0,0001, and 0.00001 already becomes 1E-5. Negative zero loses its
// sign, though ParseReal would keep it.
TEST(FormatReal, WritesFifteenDigitsInFixedOrExponentForm) {
  SeparatorGuard comma(",");
  const std::vector<std::pair<Extended, std::string>> cases = {
      {200.0, "200"},
      {3.17, "3,17"},
      {0.1 + 0.2, "0,3"},
      {Extended(2) / 3, "0,666666666666667"},
      {0.0001, "0,0001"},
      {0.00001, "1E-5"},
      {0.00000015, "1,5E-7"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {1234567890123456.0, "1,23456789012346E15"},
      {-5.5, "-5,5"},
      {-0.0, "0"},
      {0.0, "0"},
      {4699.847188791995, "4699,847188792"},
      {999999999999999.5, "1E15"},
      {0.001, "0,001"},
      {1e300, "1E300"},
      {-1.5e-300, "-1,5E-300"},
      {100.0, "100"},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(FormatReal(value), expected) << static_cast<double>(value);
  }
}

TEST(FormatReal, UsesTheCurrentSeparator) {
  SeparatorGuard point(".");
  EXPECT_EQ(FormatReal(3.17), "3.17");
  EXPECT_EQ(FormatReal(1.5e-7), "1.5E-7");
}

// Random bit patterns reach doubles of all magnitudes, and those that are infinite or not a number
// are skipped. Texts are compared instead of values because 15 digits do not identify every
// double; what has to hold is that a written text reads back to a number that is written the same
// way.
TEST(FormatReal, ReadsBackThroughParseReal) {
  SeparatorGuard comma(",");
  std::mt19937_64 generator(11);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = generator();
    double value;
    // Copying the bytes is the defined way to reinterpret the bits; a pointer cast would break the
    // aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = FormatReal(value);
    ASSERT_EQ(FormatReal(ParseReal(text)), text) << value;
  }
}

TEST(FormatInt, WritesPlainDigits) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-7), "-7");
  EXPECT_EQ(FormatInt(20), "20");
  EXPECT_EQ(FormatInt(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(FormatInt(2147483647), "2147483647");
}

TEST(ErrorBoxText, AppendsAFullStopAfterLettersOnly) {
  EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ErrorBoxText("'3,1x' is not a valid floating point value"), "'3,1x' is not a valid floating point value.");
  EXPECT_EQ(ErrorBoxText("ends with a quote'"), "ends with a quote'");
  EXPECT_EQ(ErrorBoxText("ends with a stop."), "ends with a stop.");
  // The last letter takes two bytes in UTF-8, so the check for a letter cannot look at the final
  // byte alone.
  EXPECT_EQ(ErrorBoxText("слив"), "слив.");
  EXPECT_EQ(ErrorBoxText(""), "");
}

// Characters, not bytes: "ж" is two bytes, "€" three, "😀" four.
TEST(QuotedText, KeepsSixtyCharactersAndShowsNoControls) {
  const std::string ellipsis = "\u2026", replacement = "\uFFFD";
  // Repeats a whole string, since the std::string fill constructor repeats a single byte and
  // cannot repeat ж.
  const auto times = [](const std::string& text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
  };
  // The ellipsis comes on top of the 60 characters kept: 59 letters, € and ж make 61, so the
  // result is 59 letters, € and the ellipsis. A control character or a byte that is not valid
  // UTF-8 becomes one replacement character and counts as one towards the limit. In \xFF\xC3( the
  // byte \xC3 lacks its continuation, so both bytes are replaced and the bracket stays.
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"", ""},
      {"сто", "сто"},
      {std::string(60, '7'), std::string(60, '7')},
      {std::string(61, '7'), std::string(60, '7') + ellipsis},
      {std::string(32000, '7'), std::string(60, '7') + ellipsis},
      {times("ж", 60), times("ж", 60)},
      {times("ж", 61), times("ж", 60) + ellipsis},
      {std::string(58, 'a') + "€ж", std::string(58, 'a') + "€ж"},
      {std::string(59, 'a') + "€ж", std::string(59, 'a') + "€" + ellipsis},
      {std::string(59, 'a') + "😀жж", std::string(59, 'a') + "😀" + ellipsis},
      {"a\tb\nc\rd", "a" + replacement + "b" + replacement + "c" + replacement + "d"},
      {std::string("x\0y", 3), "x" + replacement + "y"},
      {"\x1F\x7F", replacement + replacement},
      {"\u0080\u009F\u00A0", replacement + replacement + "\u00A0"},  // C1; the no-break space stays
      {"\xFF\xC3(", replacement + replacement + "("},                // not UTF-8: a U+FFFD a byte
      {"\xED\xA0\x80", times(replacement, 3)},                       // a surrogate
      {"\xC0\xAF", times(replacement, 2)},                           // an overlong '/'
      {"\xE2\x82", times(replacement, 2)},                           // cut short
      {times("\x01", 61), times(replacement, 60) + ellipsis},
  };
  // The failure note is cut to 80 bytes because one of the inputs is 32000 characters long.
  for (const auto& c : cases) EXPECT_EQ(QuotedText(c.text), c.quoted) << c.text.substr(0, 80);
  // Without a limit only the controls go.
  EXPECT_EQ(QuotedText(std::string(5000, 'x') + "\n", SIZE_MAX), std::string(5000, 'x') + replacement);
}

// The calculation's message stays whole; the box shows a quoted text of
// more than 60 characters cut, and every other text as it is.
TEST(DisplayedBoxText, CutsOnlyALongQuotedText) {
  // Holds 63 characters: 59 digits, two letters, a tab and an x. The cut falls between the two
  // letters, so the tab is already gone from the shown text.
  const std::string long_text = std::string(59, '1') + "жж\tx";
  const std::string cut = std::string(59, '1') + "ж\u2026";
  // Exactly at the limit with 58 digits, a letter and a tab. The box must come back untouched, tab
  // included, whereas QuotedText would replace the tab.
  const std::string sixty = ErrorBoxText(RealConversionMessage(std::string(58, '1') + "ж\t"));
  const struct {
    std::string box, shown;
  } cases[] = {
      {ErrorBoxText(RealConversionMessage(long_text)), "'" + cut + "' is not a valid floating point value."},
      {ErrorBoxText(IntegerConversionMessage(long_text)), "'" + cut + "' is not a valid integer value."},
      {RealConversionMessage(long_text), "'" + cut + "' is not a valid floating point value"},
      {sixty, sixty},  // 60 characters: exact, the tab too
      {ErrorBoxText(RealConversionMessage("'")), "''' is not a valid floating point value."},
      {ErrorBoxText(IntegerConversionMessage("")), "'' is not a valid integer value."},
      {"Floating point overflow.", "Floating point overflow."},
      {"'" + std::string(100, 'x') + "' is something else.", "'" + std::string(100, 'x') + "' is something else."},
  };
  // The last case is long and quoted but does not end like a conversion message, so it must not be
  // shortened.
  for (const auto& c : cases) EXPECT_EQ(DisplayedBoxText(c.box), c.shown) << c.box.substr(0, 80);
}

// The environment and the locale table are passed in as functions, so the order of precedence is
// tested without changing the process or needing those locales installed. A variable set to an
// empty string counts as unset: with LC_ALL empty, LANG decides. A locale the lookup does not know
// falls back to the full stop.
TEST(DecimalSeparator, FollowsLcAllThenLcNumericThenLang) {
  const std::map<std::string, std::string> points = {{"ru_RU.UTF-8", ","}, {"en_US.UTF-8", "."}, {"C", "."}};
  const auto lookup = [&](const std::string& name) {
    const auto it = points.find(name);
    return it == points.end() ? std::string() : it->second;
  };
  const auto environment = [](std::map<std::string, std::string> variables) {
    // The map is captured by value because the returned pointer refers to text inside it, which
    // has to live as long as the lambda does.
    return [variables](const char* name) -> const char* {
      const auto it = variables.find(name);
      return it == variables.end() ? nullptr : it->second.c_str();
    };
  };
  EXPECT_EQ(SeparatorFromEnvironment(environment({}), lookup), ".");
  EXPECT_EQ(SeparatorFromEnvironment(environment({{"LANG", "ru_RU.UTF-8"}}), lookup), ",");
  EXPECT_EQ(SeparatorFromEnvironment(environment({{"LANG", "ru_RU.UTF-8"}, {"LC_NUMERIC", "C"}}), lookup), ".");
  EXPECT_EQ(SeparatorFromEnvironment(environment({{"LC_ALL", "ru_RU.UTF-8"}, {"LC_NUMERIC", "C"}}), lookup), ",");
  EXPECT_EQ(SeparatorFromEnvironment(environment({{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}), lookup), ",");
  EXPECT_EQ(SeparatorFromEnvironment(environment({{"LANG", "xx_unknown"}}), lookup), ".");
  // The C locale exists everywhere and has a full stop.
  EXPECT_EQ(SystemLocaleDecimalPoint("C"), ".");
}

// The separator is one character, not one byte: ٫ takes two bytes in UTF-8, and both must be kept,
// written and matched together while the x after it is dropped.
TEST(DecimalSeparator, KeepsOneCharacter) {
  SeparatorGuard guard("٫x");
  EXPECT_EQ(DecimalSeparator(), "٫");
  EXPECT_EQ(FormatReal(0.5), "0٫5");
  EXPECT_EQ(ParseReal("0٫5"), 0.5);
}

// Rounding must not turn a small share into none or a nearly full one into all. 0.004 would round
// to 0,00 and is shown as < 0,01 %, and 99.99986 would round to 100,00 and is shown as > 99,99 %.
// Exact 0 and 100 are written plainly, values above 100 round as usual, and negative zero has no
// sign.
TEST(PercentText, TwoDecimalsThatNeverRoundIntoAClaim) {
  struct Case {
    double percent;
    const char* text;
  };
  for (const Case& c : std::initializer_list<Case>{{0, "0,00 %"},
                                                   {-0.0, "0,00 %"},
                                                   {1.5, "1,50 %"},
                                                   {12.345678, "12,35 %"},
                                                   {0.004, "< 0,01 %"},
                                                   {0.005, "0,01 %"},
                                                   {1e-300, "< 0,01 %"},
                                                   {-0.004, "> -0,01 %"},
                                                   {99.99986, "> 99,99 %"},
                                                   {99.994, "99,99 %"},
                                                   {100, "100,00 %"},
                                                   {100.004, "100,00 %"},
                                                   {250, "250,00 %"},
                                                   {-37.5, "-37,50 %"}}) {
    EXPECT_EQ(PercentText(c.percent, ","), c.text) << c.percent;
  }
  EXPECT_EQ(PercentText(0.004, "."), "< 0.01 %");
}

// The same limits seen through counts: 3 of 100000 is 0,003 % and gets the < sign, 10 of 100000 is
// exactly 0,01 %, and 99999 of 100000 is 99,999 %, which must not read as all runs.
TEST(PercentText, SharesOfRuns) {
  struct Case {
    uint64_t count, total;
    const char* text;
  };
  for (const Case& c : std::initializer_list<Case>{{3, 100000, "< 0,01 %"},
                                                   {0, 100000, "0,00 %"},
                                                   {10, 100000, "0,01 %"},
                                                   {391, 1000, "39,10 %"},
                                                   {99999, 100000, "> 99,99 %"},
                                                   {999999, 1000000, "> 99,99 %"},
                                                   {1000, 1000, "100,00 %"},
                                                   {1, 3, "33,33 %"},
                                                   {2, 3, "66,67 %"}}) {
    EXPECT_EQ(ShareText(c.count, c.total, ","), c.text) << c.count << " of " << c.total;
  }
}

}  // namespace
}  // namespace tarvela

namespace tarvela {

// Last two digits from 11 to 14 take the form for many; otherwise a final 1 takes the first form,
// 2 to 4 the second and the rest the third. So 101 gives прогон but 111 прогонов, and the hundreds
// do not matter. The of_runs column needs the genitive, where 2 and 5 share a form and 1 differs.
// Grouping starts at 10000, with an ordinary space before the noun.
TEST(CountedNoun, TheFormFollowsTheLastTwoDigits) {
  struct Case {
    uint64_t count;
    const char* runs;
    const char* of_runs;
  };
  const Case cases[] = {
      {0, "0 прогонов", "0 прогонов"},
      {1, "1 прогон", "1 прогона"},
      {2, "2 прогона", "2 прогонов"},
      {4, "4 прогона", "4 прогонов"},
      {5, "5 прогонов", "5 прогонов"},
      {10, "10 прогонов", "10 прогонов"},
      {11, "11 прогонов", "11 прогонов"},
      {12, "12 прогонов", "12 прогонов"},
      {14, "14 прогонов", "14 прогонов"},
      {15, "15 прогонов", "15 прогонов"},
      {21, "21 прогон", "21 прогона"},
      {22, "22 прогона", "22 прогонов"},
      {25, "25 прогонов", "25 прогонов"},
      {100, "100 прогонов", "100 прогонов"},
      {101, "101 прогон", "101 прогона"},
      {111, "111 прогонов", "111 прогонов"},
      {112, "112 прогонов", "112 прогонов"},
      {1001, "1001 прогон", "1001 прогона"},
      {10000, "10\u00a0000 прогонов", "10\u00a0000 прогонов"},
      {1000000, "1\u00a0000\u00a0000 прогонов", "1\u00a0000\u00a0000 прогонов"},
      {2400021, "2\u00a0400\u00a0021 прогон", "2\u00a0400\u00a0021 прогона"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountedNoun(c.count, kRunsNoun), c.runs);
    EXPECT_EQ(CountedNoun(c.count, kOfRunsNoun), c.of_runs);
  }
  EXPECT_EQ(CountedNoun(33, kCalendarDaysNoun), "33 календарных дня");
  EXPECT_EQ(CountedNoun(1, kTradesNoun), "1 сделка");
  EXPECT_EQ(CountedNoun(13, kMonthsNoun), "13 месяцев");
  EXPECT_EQ(CountedNoun(3, kValuesNoun), "3 значения");
  EXPECT_EQ(CountedNoun(21, kInTradingDaysNoun), "21 торговом дне");
  EXPECT_EQ(CountedNoun(2400000, kInTradingDaysNoun), "2\u00a0400\u00a0000 торговых днях");
}

// Groups are cut from the right, so the first may be short, as in 2 400 000, while later ones keep
// their zeros, as 073 does in the last case. That case is the largest uint64_t, whose 20 digits
// need six separators. Four-digit counts stay whole: 9999 has no space and 10000 is the first to
// get one.
TEST(GroupedCount, ThousandsGroupedByANoBreakSpaceFromFiveDigitsOn) {
  struct Case {
    uint64_t count;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1000"},
      {2500, "2500"},
      {9999, "9999"},
      {10000, "10\u00a0000"},
      {99999, "99\u00a0999"},
      {100000, "100\u00a0000"},
      {999999, "999\u00a0999"},
      {1000000, "1\u00a0000\u00a0000"},
      {2400000, "2\u00a0400\u00a0000"},
      {4294967295, "4\u00a0294\u00a0967\u00a0295"},
      {18446744073709551615u, "18\u00a0446\u00a0744\u00a0073\u00a0709\u00a0551\u00a0615"},
  };
  for (const Case& c : cases) EXPECT_EQ(GroupedCount(c.count), c.text) << c.count;
}

}  // namespace tarvela

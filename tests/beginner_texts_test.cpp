// The beginner's sums as people type them: thousands grouped by a space,
// ordinary or no-break, as the answer writes its own sums; the manual and
// simple panels' fields keep their strict reading.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/number/calc_error.h"
#include "calc/number/number_text.h"
#include "document/beginner_case.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

struct SumCase {
  const char* typed;
  std::optional<double> read;  // none: refused
};

constexpr SumCase kDeposits[] = {
    {"1000", 1000},
    {"1 000", 1000},
    {"1\u00a0000", 1000},
    {"12 345 678", 12345678},
    {"12\u00a0345 678,5", 12345678.5},
    {" 2 500,75 ", 2500.75},
    {"999 999.25", 999999.25},
    {"1 00", std::nullopt},
    {"10 00", std::nullopt},
    {"1000 000", std::nullopt},
    {"1  000", std::nullopt},
    {"1 000 ,5", std::nullopt},
    {"1 0,5", std::nullopt},
    {"1 000,5 0", std::nullopt},
    {"\u00a0", std::nullopt},
    {"1\u2009000", std::nullopt},
};

TEST(BeginnerSums, DepositWithGroupedThousands) {
  const SeparatorGuard comma(",");
  for (const SumCase& row : kDeposits) {
    BeginnerTexts texts = TextsOf(BeginnerAnswers{});
    texts.deposit = row.typed;
    if (row.read) {
      EXPECT_EQ(ReadBeginnerAnswers(texts).deposit, *row.read) << row.typed;
    } else {
      try {
        ReadBeginnerAnswers(texts);
        ADD_FAILURE() << "took «" << row.typed << "»";
      } catch (const CalcError& refused) {
        // Refused with the text as typed.
        EXPECT_NE(refused.message().find("«Начальный депозит»: нужно число больше 0"), std::string::npos)
            << refused.message();
      }
    }
  }
}

// The other sums of the panel are read alike.
TEST(BeginnerSums, WithdrawalWithGroupedThousands) {
  const SeparatorGuard comma(",");
  BeginnerTexts texts = TextsOf(BeginnerAnswers{});
  texts.withdrawal = "1\u00a0500";
  EXPECT_EQ(ReadBeginnerAnswers(texts).withdrawal, 1500);
}

// The calculation panels' own reading stays strict.
TEST(BeginnerSums, PanelFieldsStayStrict) {
  const SeparatorGuard comma(",");
  for (const char* typed : {"1 000", "1\u00a0000"}) EXPECT_THROW(ReadReal(typed), CalcError) << typed;
}

}  // namespace
}  // namespace tarvela

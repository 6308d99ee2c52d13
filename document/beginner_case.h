// The beginner's panel as a document and a runner case: its answers as the
// controls of a case line of mode "beginner", read back with a refusal that
// names the question, and its answer as the runner's "beginner" object.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "calc/month/beginner_answers.h"
#include "calc/outlook/beginner_outlook.h"
#include "calc/outlook/panel_snapshot.h"

namespace tarvela {

// The questions as typed, one text each, by the panel's control names:
// bgnDeposit, bgnTrades, bgnWin, bgnLoss, bgnLosing, bgnRisk, bgnMonths (a
// number of months), bgnPointValue, bgnMargin, bgnWithdrawal, bgnSeed.
struct BeginnerTexts {
  std::string deposit, trades_a_day, win_points, loss_points, losing_in_ten, risk_percent, months, point_value, margin,
      withdrawal, seed;
};

// The texts as answers, or a CalcError in Russian that names the first
// question answered wrongly by its caption: "«Начальный депозит»: …".
BeginnerAnswers ReadBeginnerAnswers(const BeginnerTexts& texts);

// The answers as the panel shows them (numbers with the current separator).
BeginnerTexts TextsOf(const BeginnerAnswers& answers);

// {"mode": "beginner", "controls": {"bgnDeposit": "1000", …}}.
nlohmann::ordered_json BeginnerLine(const BeginnerAnswers& answers);
bool IsBeginnerLine(const nlohmann::ordered_json& line);
// A beginner line's answers; a control missing keeps its default. Throws
// CaseInputError: an unknown key or control, or a refused answer.
BeginnerAnswers ReadBeginnerLine(const nlohmann::ordered_json& line);

// The manual panel as it starts, as its model.
const PanelModel& ManualStartModel();

// The runner's "beginner" object: the figures, and the words with
// `separator`. The panel's answer is the same object.
nlohmann::ordered_json BeginnerJson(const BeginnerResult& result, std::string_view separator);

}  // namespace tarvela

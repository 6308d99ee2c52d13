// The headless runner, in process (case reading) and as the built program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "headless/case_runner.h"

namespace tarvela {
namespace {

using Json = nlohmann::json;

Json RunOne(const std::string& line) {
  CaseRunner runner(",");
  const CaseOutcome outcome = runner.Run(line);
  EXPECT_EQ(outcome.kind, CaseOutcome::Kind::kResult) << outcome.text;
  return Json::parse(outcome.text);
}

std::string InputErrorOf(const std::string& line) {
  CaseRunner runner(",");
  const CaseOutcome outcome = runner.Run(line);
  EXPECT_EQ(outcome.kind, CaseOutcome::Kind::kInputError) << line;
  return outcome.text;
}

TEST(CaseRunner, DefaultSimpleCase) {
  const Json result = RunOne(R"({"mode": "simple", "seed": 12345})");
  EXPECT_EQ(result["log"], Json(std::vector<std::string>(20, "-----")));
  EXPECT_EQ(result["notices"], Json::array());
  EXPECT_EQ(result["labels"],
            Json::parse(R"({"Label23": "0", "la1": "469,45", "la2": "1151", "la3": "2799,4", "la4": "6888,7"})"));
  EXPECT_TRUE(result["error"].is_null());
}

TEST(CaseRunner, OverridesSetStateInDocumentOrder) {
  // cbb2 at "3" with edt1 disabled: the count comes from the list, 3 a week.
  Json result = RunOne(R"({"mode": "simple", "separator": ".", "controls": {
      "cbb2": "3", "edt1": {"text": "50", "enabled": false}, "chk11": false, "la3": "x",
      "LabeledEdit5": "0.5", "chk7": null}})");
  EXPECT_EQ(result["labels"]["Label23"], "12");
  EXPECT_EQ(result["labels"]["la1"], "0.5");
  EXPECT_EQ(result["notices"], Json::array({"Слишком маленький депозит"}));

  // A label given in the case holds its text when the run stops first.
  result = RunOne(R"({"mode": "simple", "controls": {"la3": "x", "LabeledEdit1": "3.1x"}})");
  EXPECT_EQ(result["labels"]["la3"], "x");
  EXPECT_EQ(result["error"], "'3,1x' is not a valid floating point value.");
}

TEST(CaseRunner, RadioButtonsAndSliders) {
  // rb1 chosen clears rb3; rb1 with 0 losses gives a fixed month.
  Json result = RunOne(R"({"mode": "manual", "controls": {"rb1": true, "edt5": "0"}})");
  EXPECT_EQ(result["labels"]["Label71"], "10365424,5");
  EXPECT_EQ(result["labels"].size(), 15u);
  // rb3 false leaves no radio button chosen: no losses either.
  result = RunOne(R"({"mode": "manual", "controls": {"rb3": false, "edt5": "x"}})");
  EXPECT_EQ(result["labels"]["Label70"], "300");
  // The slider's position counts in the percentage rule, the text box's text elsewhere.
  result = RunOne(R"({"mode": "manual", "seed": 1, "controls": {"TrackBar6": 20, "edt10": "0", "edt5": "0"}})");
  EXPECT_EQ(result["labels"]["Label70"], "0");
  EXPECT_EQ(result["labels"]["Label71"], "0");
}

TEST(CaseRunner, RejectsCasesThatCannotRun) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{", "not valid JSON"},
      {"[1]", "a case must be a JSON object"},
      {R"({"seed": 1})", "mode is missing"},
      {R"({"mode": "expert"})", "unknown mode \"expert\""},
      {R"({"mode": "simple", "extra": 1})", "unknown field \"extra\""},
      {R"({"mode": "simple", "seed": -1})", "seed must be a whole number from 0 to 4294967295"},
      {R"({"mode": "simple", "seed": 4294967296})", "seed must be a whole number from 0 to 4294967295"},
      {R"({"mode": "simple", "separator": ",,"})", "separator must be one character"},
      {R"({"mode": "simple", "controls": {"edt99": "1"}})", "unknown control \"edt99\""},
      {R"({"mode": "simple", "controls": {"chk9": "yes"}})", "chk9 has no text to set"},
      {R"({"mode": "simple", "controls": {"edt1": true}})", "edt1 is neither a check box nor a radio button"},
      {R"({"mode": "simple", "controls": {"cbb1": "6"}})", "cbb1 has no item \"6\""},
      {R"({"mode": "manual", "controls": {"TrackBar2": 26}})", "TrackBar2: position 26 is outside 1..25"},
      {R"({"mode": "manual", "controls": {"TrackBar2": 2.5}})", "TrackBar2: position must be a whole number"},
      {R"({"mode": "manual", "controls": {"edt3": {"colour": "red"}}})", "edt3: unknown field \"colour\""},
      {R"({"mode": "manual", "controls": {"edt3": [1]}})", "edt3: a value must be a string, a bool, a number or an object"},
  };
  for (const auto& [line, message] : cases) EXPECT_EQ(InputErrorOf(line), message) << line;
  CaseRunner runner(",");
  EXPECT_EQ(runner.Run("   ").kind, CaseOutcome::Kind::kBlank);
}

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

ProgramRun RunProgram(const std::string& input, const std::string& arguments = "") {
  // ctest runs tests in parallel: each test gets files of its own.
  const std::string base = ::testing::TempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string in_path = base + ".jsonl", out_path = base + ".out", err_path = base + ".err";
  std::ofstream(in_path) << input;
  const std::string command = std::string(TARVELA_SIM_PATH) + " " + arguments + " < " + in_path + " > " + out_path +
                              " 2> " + err_path;
  const int status = std::system(command.c_str());
  auto slurp = [](const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out_path), slurp(err_path)};
}

TEST(RunnerProgram, RunsEveryValidLineAndReportsTheOthers) {
  const ProgramRun run = RunProgram(
      "{\"mode\": \"simple\", \"seed\": 1, \"separator\": \",\"}\n"
      "\n"
      "{\"mode\": \"simple\", \"controls\": {\"nope\": 1}}\n"
      "{\"mode\": \"manual\", \"separator\": \".\", \"controls\": {\"LabeledEdit4\": \"40\"}}\n"
      "not json\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "line 3: unknown control \"nope\"\nline 5: not valid JSON\n");
  std::istringstream lines(run.out);
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(Json::parse(first)["labels"]["la4"], "6888,7");
  EXPECT_EQ(Json::parse(second)["notices"], Json(std::vector<std::string>(19, "слив депо")));
}

TEST(RunnerProgram, ExitsZeroWhenEveryLineIsACaseAndExplainsItself) {
  const ProgramRun run = RunProgram("{\"mode\": \"simple\", \"controls\": {\"LabeledEdit2\": \"0\"}}\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Json::parse(run.out)["error"], "Floating point division by zero.");
  const ProgramRun help = RunProgram("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: tarvela-sim"), std::string::npos);
  const ProgramRun version = RunProgram("", "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tarvela-sim " TARVELA_VERSION "\n");
}

}  // namespace
}  // namespace tarvela

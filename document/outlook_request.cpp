/*
 * Converts the outlook's settings to and from their JSON object. Reading goes key by key, checks
 * each value through WholeNumber or Money and stops at the first bad one with a CaseInputError
 * that carries an English and a Russian text. A setting whose key is missing stays as
 * OutlookSettings initialises it.
 */
#include "document/outlook_request.h"

#include <cmath>
#include <string>

#include "calc/number/quoted_text.h"
#include "document/case_input_error.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

struct Field {
  const char* name;
  const char* russian;  // the outlook window's caption
};

// Both bounds are allowed values. The type is tested first because get would throw the library's
// own error on a string; 5.0 is refused, as it is stored as a float. An unsigned value too large
// for int64_t comes out of get negative and so fails the lower bound.
uint32_t WholeNumber(const Json& value, int64_t lowest, int64_t highest, Field field) {
  if (!value.is_number_integer() || value.get<int64_t>() < lowest || value.get<int64_t>() > highest) {
    throw CaseInputError{std::string("outlook: ") + field.name + " must be a whole number from " +
                             std::to_string(lowest) + " to " + std::to_string(highest),
                         std::string("прогноз: в поле «") + field.russian + "» должно быть целое число от " +
                             std::to_string(lowest) + " до " + std::to_string(highest)};
  }
  return static_cast<uint32_t>(value.get<int64_t>());
}

// Whole numbers pass too and are widened to double. With at_least_zero, as for the withdrawal, -5
// is refused; the goal is read without it and may be -5.
double Money(const Json& value, Field field, bool at_least_zero) {
  if (!value.is_number() || !std::isfinite(value.get<double>()) || (at_least_zero && value.get<double>() < 0)) {
    throw CaseInputError{std::string("outlook: ") + field.name +
                             (at_least_zero ? " must be a number of 0 or more" : " must be a number"),
                         std::string("прогноз: в поле «") + field.russian + "» должно быть " +
                             (at_least_zero ? "число не меньше 0" : "число")};
  }
  return value.get<double>();
}

}  // namespace

OutlookRequest ReadOutlookRequest(const Json& object) {
  if (!object.is_object()) throw CaseInputError{"outlook must be an object", "прогноз должен быть объектом JSON"};
  OutlookRequest request;
  OutlookSettings& settings = request.settings;
  for (const auto& [key, value] : object.items()) {
    // Skipped before the key is looked at, so "seed": null leaves seed_given false.
    if (value.is_null()) continue;
    if (key == "runs") {
      settings.runs = WholeNumber(value, 1, kMaxOutlookRuns, {"runs", "Количество прогонов"});
    } else if (key == "months") {
      settings.months = WholeNumber(value, 1, kMaxOutlookMonths, {"months", "Месяцев подряд"});
    } else if (key == "seed") {
      settings.seed = WholeNumber(value, 0, 4294967295LL, {"seed", "Начальное число"});
      // Records that the key was there, whatever its value: a seed of 0 counts as given.
      request.seed_given = true;
    } else if (key == "withdrawal") {
      settings.withdrawal = Money(value, {"withdrawal", "Ежемесячное снятие"}, true);
    } else if (key == "goal") {
      settings.goal = Money(value, {"goal", "Финансовая цель"}, false);
    } else {
      throw CaseInputError{"outlook: unknown field \"" + QuotedText(key) + "\"",
                           "прогноз: неизвестное поле «" + QuotedText(key) + "»"};
    }
  }
  return request;
}

Json OutlookRequestJson(const OutlookSettings& settings) {
  Json object = {{"runs", settings.runs},
                 {"months", settings.months},
                 {"seed", settings.seed},
                 {"withdrawal", settings.withdrawal}};
  // The test is for presence, not value, so a goal of 0 is still written.
  if (settings.goal) object["goal"] = *settings.goal;
  return object;
}

}  // namespace tarvela

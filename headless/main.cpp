// tarvela-sim: runs the calculations without a window, one JSON case a line.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "calc/number/decimal_separator.h"
#include "headless/case_runner.h"
#include "headless/line_output.h"
#include "headless/locale_decimal_point.h"

namespace {

// The raw string ends at the first closing bracket followed directly by a double quote, so text
// added inside must not hold that pair. The keys log, notices, labels and error stand here in the
// order in which ResultLine in headless/case_runner.cpp writes them, and the status for refused
// lines is the one RunAll returns: a change there needs one here. In the reseeding example, S = 1,
// i = 0 and k = 0, the inner Mix32(0) is 0, since shifts, exclusive ors and products leave 0 as it
// is, so the value shown is Mix32(1) = 1364076727.
constexpr const char* kHelp = R"(Usage: tarvela-sim [--text] [--threads N] [FILE]
       tarvela-sim --help | --version
Runs the month calculations without a window. Reads cases as JSON Lines from
FILE, or from standard input when no FILE is given; one case a line, blank
lines skipped:

  {"mode": "simple", "seed": 12345, "separator": ",",
   "controls": {"LabeledEdit1": "3,17", "edt1": {"text": "5", "enabled": false},
                "chk9": true, "cbb1": "2", "la1": "0"}}

  mode       "simple" or "manual" (required)
  format, version  written by the window into its .tarvela files, which are
             case lines: the format (2; 1 is still read, and its outlook is
             played by today's seed rule below, so its figures differ from
             those the older program showed; a newer one is refused) and the
             program's version (a string); optional
  seed       0..4294967295: the random state's value after reseeding
             (absent: a clock reading, so runs differ)
  separator  the decimal separator, one character (absent: the locale's)
  controls   overrides of the panels' start state, by control name, in order:
             a string sets a text or picks a drop-down item, a bool ticks a
             check box or chooses a radio button, a number sets a slider's
             position, an object may give text, enabled, checked, position
             and item. No change handler runs. null counts as absent.
  outlook    plays the month over many loss scatters instead of once:
             {"runs": N, "months": M, "seed": S, "withdrawal": W, "goal": G}
             runs 1..1000000 (default 10000); months 1..120 (default 1);
             seed 0..4294967295 (absent: a clock reading; the case's own
             seed plays no part); withdrawal >= 0, taken after every month
             but the last (default 0); goal, a deposit to reach (optional).
             Run i, month k (both from 0) reseeds the random state to
               Mix32((S + Mix32(i*M + k)) mod 2^32)
             and starts from the deposit the month before left, where, in
             unsigned 32-bit arithmetic with logical shifts,
               Mix32(h): h ^= h >> 16; h = h * 0x85EBCA6B mod 2^32;
                         h ^= h >> 13; h = h * 0xC2B2AE35 mod 2^32;
                         h ^= h >> 16
             (MurmurHash3's 32-bit finaliser; S = 1, i = 0, k = 0 gives
             1364076727). Runs shown to people are numbered i + 1. A value
             out of range, of the wrong kind or an unknown key is an input
             error of the line.
  sweep      next to "outlook": plays the outlook once for each value of one
             control, every value on the same seeds (those of the outlook):
             {"control": NAME, "from": A, "to": B, "step": C}  or
             {"control": NAME, "values": [V1, V2, ...]}
             NAME is a text box, slider or drop-down list whose number the
             mode's calculation reads (e.g. edt6, edt10, edt3, edt4, edt5,
             TrackBar6, LabeledEdit4 on the manual panel; cbb1, edt1, cbb2,
             LabeledEdit5 on the simple one). The values are A, A+C, A+2C, ...
             up to B, counted in decimals (0.1 steps stay exact), at most
             200, each written with the case's separator and entered into
             the panel as the case left it as a user enters it, as the
             window's risk sweep does: the control's tick clicked first
             (chk13 for edt6, chk9 for cbb2 and edt1), a text box's whole
             text replaced in one edit and the box left (once more when the
             handlers wrote another text back), a list's item picked, a
             slider moved there; the handlers run (a box moves its slider, a
             slider writes its box, a count per week greys the percentage).
             A plain text box (edt...) holds 32-bit whole numbers, a slider
             whole numbers of its range, a drop-down list its items, a
             labelled text box any number. An unknown control, one that holds
             no number, that the mode does not read or that is greyed even
             with its tick on, a step of 0 or leading away from B, more than
             200 values or a value the control cannot hold is an input error
             of the line.

Writes one JSON line per case, in order:
  {"log": [...], "notices": [...], "labels": {...}, "error": null or "text"}
An outlook keeps "log": [] and "notices": [], the labels as the case set
them and "error" (the error box's text when every run failed), and adds
  "outlook": {"seed", "runs", "months", "drained", "runaway", "failed",
    "days_played" (the trading days the runs that did not fail played: a
      drained run's up to the end of the month that drained it, a runaway
      run's up to its last recorded day),
    "zero_lot_days" (of those, the days whose computed lot was 0: nothing
      traded; a day for which no lot is computed is not one),
    "runs_without_trade" (runs that neither failed nor drained and traded
      on no day),
    "first_failure" (the first failed run's error box text, or null),
    "goal_reached" (runs, or null without a goal),
    "final_deposit", "max_drawdown_percent", "longest_recovery_slots",
    "total_losses", "withdrawn", "goal_slots", "goal_calendar_days"
      (each {"min", "p5", "p25", "p50", "p75", "p95", "max", "mean"} over
      the runs that did not fail, or null when it covers no run),
    "profit_percent_of_lossless" (the median profit in % of the profit of
      the same horizon played without losses on run 0's seeds, or null),
    "by_slot": {"runs_used", "p5", "p25", "p50", "p75", "p95"}}
  (the deposit's percentiles after each of the 20*M trading days).
  Every run is exactly one of: finished; drained (the month's "deposit too
  small" notice came); runaway (a month ended in an error after the run's
  deposit had once been at least 1e15, as a month's starting deposit or any
  deposit the run recorded: the month's arithmetic overflows at such sums);
  failed (any other error, including a first month's that ends before it
  reads its deposit). Deposits are ranked capped at 1e15 (so a mean at the
  cap is a lower bound); a runaway run stays at 1e15 from its error to the
  end, its drawdown, recovery, losses, withdrawals and goal are those it
  recorded before its error. "error" is set only when every run failed.
A sweep adds, in place of "outlook",
  "sweep": {"control", "points": [{"value", "outlook", "error", "figures"}, ...]}
  one point per value, in order: "value" as written into the control;
  "outlook" and "error" exactly as the outlook case of the panel with that
  value prints them ("error": the error box's text when every run of the
  value failed); "figures": {"runs" (all the runs of the value: every count
  here is out of it), "drained", "runaway", "failed", "days_played",
  "zero_lot_days", "runs_without_trade" (as in "outlook"; when no run of the
  value traded, drained runs included, the value trades nothing), "ended_below_start"
  (runs that did not fail and end below the starting deposit),
  "drawdown_at_least_25", "drawdown_at_least_50", "drawdown_at_least_75"
  (runs that did not fail and fell at least that % below an earlier high),
  "final_deposit" ({"p5", "p25", "p50", "p75", "p95"} over the runs that did
  not fail, or null), "goal_reached", "goal_median_trading_day",
  "goal_median_calendar_day", "profit_percent_of_lossless" (each null where
  the outlook has none)}.
  The case's "error" is set when every run of every value failed.

A line {"mode": "beginner", "controls": {"bgnDeposit": "1000", "bgnTrades": "3",
"bgnWin": "5", "bgnLoss": "15", "bgnLosing": "1", "bgnMonths": "12",
"bgnRisk": "5", "bgnPointValue": "3,17", "bgnMargin": "80,79",
"bgnWithdrawal": "0", "bgnSeed": "1"}} (any of them may be left out) is the
beginner's panel: its answers are set on the manual panel as that panel's
own handlers would set them, and the outlook of that panel (10000 runs over
the months asked, on the seed asked) is played, then the same with one more
losing trade in 10, then the risks from 10 % down to the sensible one. The
result is
  {"error": null or "text", "beginner": {"months", "seed",
   "opening": {"opens_by_risk": whether a 0.01 lot opens on the first day
               at 1..10 %, "deposit_needed": when none does, the smallest
               deposit at which one opens at the risk asked, or null},
   "asked": {"losing_in_ten", "runs", "median", "p5" (final deposits),
             "lose_half" (runs that fell at least 50 % below a high),
             "below_start", "drained", "at_cap", "runaway", "failed",
             "runs_without_trade", "stopped_trading" (runs whose lot fell
             to 0 after they had traded), "error"},
   "verdict": "green" (lose_half at most 5 % of runs), "yellow" (at most
              20 %), "red" or null,
   "one_more_loss": the same as "asked" for one more losing trade in 10,
   "sensible": {"risk": the largest risk 1..10 at which lose_half is at
                most 5 % of runs, below_start at most half of them and
                stopped_trading 0, or null; "reason": null,
                "nothing_trades" or "none_qualifies"; "nothing_trades";
                "broken": {"loses_half", "ends_below_start",
                "stops_trading"}: the risks played that break each;
                "at_risk": the figures of the risk named, or null;
                "lose_half_by_risk", "below_start_by_risk",
                "stopped_trading_by_risk": a count per risk, null for a
                risk not played (risks are played from 10 % down to the
                first that qualifies, never where no trade opens)},
   "words": the answer as the panel writes it}}.

With --text a beginner's line is written as the panel's words, and each other
result for reading: the log lines, the notices,
the result labels and the error box's text; an outlook as a table, a sweep
as a table of one row per value. Shares there have two decimals, with the
case's separator; a count above 0 that would read 0.00 % reads "< 0.01 %",
one short of all that would read 100.00 % reads "> 99.99 %".
--threads N plays an outlook (and each value of a sweep) on N threads (default: one per core); the
figures do not depend on it.

Exit status: 0 when every line was a valid case (whether or not a run ended
with an error), 2 when a line was not (each is reported on standard error
with its line number; the other lines still run).
)";

// Feeds the lines of in, one by one, to a single CaseRunner and writes what OutputOfLine makes of
// each. One runner can serve them all because Run resets the panel and sets the separator anew for
// each case, and the clock for each single month. Run turns a CaseInputError into an outcome, so
// the loop goes on after a refused line. Returns the exit status.
int RunAll(std::istream& in, bool as_text, unsigned threads) {
  // Looked up once, before the first line, as the separator of cases that name none. A case that
  // names its own does not change it: after a case with "," the next one without a separator is
  // back at this default.
  tarvela::CaseRunner runner(tarvela::SeparatorFromEnvironment(std::getenv, tarvela::RunnerLocaleDecimalPoint));
  // Holds for the outlooks and sweeps of all lines; a case that plays a single month does not use
  // it.
  runner.set_outlook_threads(threads);
  std::string line;
  // Counts blank lines too, so the number in a message is the line's place in the input.
  long line_number = 0;
  bool any_invalid = false;
  // A last line without a newline is still read. A carriage return before the newline stays in the
  // text and does no harm: Run counts it as blank, and JSON allows it as white space. Standard
  // input is tied to std::cout, so the results so far are written out before the program waits for
  // another line, and a caller that sends one case at a time gets its answer.
  while (std::getline(in, line)) {
    ++line_number;
    // The text is finished inside this call, while the separator that the case set is still the
    // current one; the next case sets its own.
    const tarvela::CaseOutcome output = tarvela::OutputOfLine(runner, line, as_text);
    switch (output.kind) {
      case tarvela::CaseOutcome::Kind::kBlank: break;
      // The text already ends with its newline. In the JSON form, line breaks inside strings are
      // escaped, so a case stays on one line.
      case tarvela::CaseOutcome::Kind::kResult: std::cout << output.text; break;
      case tarvela::CaseOutcome::Kind::kInputError:
        // Puts the results of earlier lines ahead of the message when both streams go to the same
        // terminal.
        std::cout.flush();
        std::cerr << "line " << line_number << ": " << output.text << '\n';
        // Stays set for the rest of the input, so valid lines that follow do not bring the status
        // back to 0.
        any_invalid = true;
        break;
    }
  }
  std::cout.flush();
  // A calculation that ends in an error is still a result, with the error in its text, and leaves
  // the status at 0.
  return any_invalid ? 2 : 0;
}

}  // namespace

// Reads the command line to its end before it opens a file or runs a case, so options count after
// the file name as well. --help and --version answer as soon as they are reached, while a bad
// argument ahead of them ends the program first: "--threads 0 --help" gives the message and status
// 2, "--help --threads 0" the help and status 0.
int main(int argc, char** argv) {
  // Has to come before the first use of the standard streams. From here on they buffer apart from
  // C's stdio, so output through printf would not keep its place among theirs.
  std::ios::sync_with_stdio(false);
  bool as_text = false;
  // Stays 0 without --threads, which the runner takes as one thread per core.
  unsigned threads = 0;
  // Empty means that the cases come from standard input.
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (argument == "--version") {
      // TARVELA_VERSION has to be a string literal, as it is joined to its neighbours at compile
      // time.
      std::cout << "tarvela-sim " TARVELA_VERSION "\n";
      return 0;
    }
    if (argument == "--text") {
      as_text = true;
    } else if (argument == "--threads") {
      // Stays null when no argument follows --threads, because strtol is then not called.
      char* end = nullptr;
      const long value = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
      // The null test must come first, since the next one reads through end. "4x" fails because
      // end stops at the x, and "--threads --text" because it stops at the first dash. An empty
      // argument leaves end at its terminator but gives 0, which the range refuses. A number too
      // large for long comes back as the largest or smallest long and fails the range as well.
      if (end == nullptr || *end != '\0' || value < 1 || value > 1024) {
        std::cerr << "tarvela-sim: --threads needs a number from 1 to 1024\n";
        return 2;
      }
      // The range check above makes the cast exact.
      threads = static_cast<unsigned>(value);
      // Steps over the number, which the next round would otherwise take for the file.
      ++i;
    } else if (path.empty()) {
      // Whatever matches none of the options above is taken as the file's name.
      path = argument;
    } else {
      // Reached when a file is already named. Nothing has run yet, so standard output stays empty.
      std::cerr << "tarvela-sim: at most one file; see tarvela-sim --help\n";
      return 2;
    }
  }
  if (path.empty()) return RunAll(std::cin, as_text, threads);
  std::ifstream file(path);
  // Checked before RunAll, so a file that cannot be opened gives status 2 without a runner being
  // made.
  if (!file) {
    std::cerr << "tarvela-sim: cannot open " << path << '\n';
    return 2;
  }
  // Unlike standard input, a file stream is not tied to std::cout: results go out when the buffer
  // fills, ahead of an error message, and at RunAll's final flush.
  return RunAll(file, as_text, threads);
}

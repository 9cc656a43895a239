/*
 * Searches the tree of drops depth first, copying BattleRules for each branch and remembering the
 * counts of each state under its StateKey. Solve runs the full search once, then reuses the
 * remembered counts to judge the first choices and to walk out one winning line. Reaching a limit
 * throws GiveUp through the recursion, and Solve turns it into a result marked as given up.
 */
#include "tools/level_check/LevelSolver.h"

#include <chrono>
#include <limits>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "battle/LevelData.h"

namespace {

// Compares before adding, since unsigned addition would wrap: a sum past the maximum stays at the
// maximum, so a huge count never turns into a small one or into zero, which would read as
// unwinnable.
uint64_t AddSaturating(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                      : a + b;
}

// Thrown through the search when a limit is reached.
struct GiveUp {
  std::string reason;
};

class Search {
 public:
  explicit Search(const LevelSolver::Limits& limits)
      : limits_(limits), start_(std::chrono::steady_clock::now()) {}

  struct Count {
    uint64_t wins = 0;
    uint64_t sequences = 0;
  };

  // Winning drop sequences from this state on, and all sequences.
  Count Sequences(const BattleRules& rules) {
    // A decided state is one finished sequence, won or lost. It is answered before the memo, so it
    // does not count as a visited state.
    if (rules.result() != LevelResult::NotDecided)
      return {rules.result() == LevelResult::Win ? 1u : 0u, 1};
    std::string key = rules.StateKey();
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    Count count;
    for (int floor : rules.DropTargets()) {
      BattleRules next = rules;
      // A drop that led nowhere counts as one lost sequence. A state with one winning drop and one
      // stalling drop thus gives 1 win in 2 sequences.
      Count sub = Advance(next, floor) ? Sequences(next) : Count{0, 1};
      count.wins = AddSaturating(count.wins, sub.wins);
      count.sequences = AddSaturating(count.sequences, sub.sequences);
    }
    if (count.sequences == 0) count.sequences = 1;  // stuck: nowhere to drop
    memo_.emplace(std::move(key), count);
    CheckLimits();
    return count;
  }
  uint64_t Wins(const BattleRules& rules) { return Sequences(rules).wins; }

  // Plays one drop; false when it led nowhere.
  bool Advance(BattleRules& rules, int floor, std::vector<BattleRules::Encounter>* met = nullptr) {
    // A drop that leaves the battle undecided must consume something. If the count is unchanged,
    // the same state could come round again and the recursion might never end, so the branch is
    // cut here and the stall remembered.
    int before = rules.Consumed();
    auto encounters = rules.Drop(floor);
    if (!encounters) return false;
    if (rules.result() == LevelResult::NotDecided && rules.Consumed() == before) {
      stalls_ = true;
      return false;
    }
    if (met) *met = std::move(*encounters);
    return true;
  }

  size_t states() const { return memo_.size(); }
  bool stalls() const { return stalls_; }

 private:
  void CheckLimits() const {
    size_t n = memo_.size();
    if (limits_.maxStates > 0 && n >= limits_.maxStates)
      throw GiveUp{
          fmt::format("gave up after {} play states (--max-states {})", n, limits_.maxStates)};
    // The clock is read every 1024 states: reading it is dearer than a small state.
    if (limits_.maxSeconds > 0 && n % 1024 == 0) {
      std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
      if (spent.count() >= limits_.maxSeconds)
        throw GiveUp{fmt::format("gave up after {:.1f} s and {} play states (--max-seconds {})",
                                 spent.count(), n, limits_.maxSeconds)};
    }
  }

  LevelSolver::Limits limits_;
  std::chrono::steady_clock::time_point start_;
  std::unordered_map<std::string, Count> memo_;
  bool stalls_ = false;
};

}  // namespace

LevelSolution LevelSolver::Solve(const LevelData& level, const Limits& limits) {
  LevelSolution solution;
  Search search(limits);
  BattleRules start(level);
  Search::Count count;
  try {
    count = search.Sequences(start);
  } catch (const GiveUp& stop) {
    solution.gaveUp = true;
    solution.gaveUpReason = stop.reason;
    solution.states = search.states();
    return solution;
  }
  solution.winningSequences = count.wins;
  solution.sequences = count.sequences;
  solution.winnable = solution.winningSequences > 0;
  // For a start still in play, the search has already visited these states, so Wins answers from
  // the memo. The limit check is not reached again, which matters because GiveUp is caught only
  // around the first search.
  for (int floor : start.DropTargets()) {
    solution.firstChoices++;
    BattleRules next = start;
    if (!search.Advance(next, floor) || search.Wins(next) == 0) solution.losingFirstChoices++;
  }
  if (start.result() == LevelResult::Win) solution.winnable = true;
  BattleRules rules = start;
  while (solution.winnable && rules.result() == LevelResult::NotDecided) {
    bool moved = false;
    // Takes the first drop that still leaves a win. Every state reached this way has a win count
    // above zero, so the walk needs no backtracking.
    for (int floor : rules.DropTargets()) {
      BattleRules next = rules;
      LevelSolution::Step step{floor, {}};
      if (!search.Advance(next, floor, &step.encounters) || search.Wins(next) == 0) continue;
      solution.line.push_back(std::move(step));
      rules = std::move(next);
      moved = true;
      break;
    }
    if (!moved) break;  // cannot happen while the count says a win is reachable
  }
  solution.finalPower = rules.power();
  solution.stalls = search.stalls();
  solution.states = search.states();
  return solution;
}

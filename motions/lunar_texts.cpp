#include "motions/lunar_texts.h"

namespace motions {
namespace {

// Phase texts, by the position of the phase symbol in "0)@(".
constexpr std::array<std::string_view, 4> kPhaseTexts = {
    "NewMoon.ThisBeginsANewCycle.ProjectsBegunNowReflectSoberReasoning."
    "BeginNewTasksNowForFavorableResults",
    "QuarterMoonAfterNewMoon.ProblemsMayRemainFromThePreviousCycle.AcceptFeedbackAndAdjustPlans.",
    "FullMoon.ProjectsAndPlansBegunAtNewMoonAreMadePublic.PlansMayBeFulfilledOrThwarted."
    "ConsolidateActions",
    "QuarterMoonAfterFullMoon.ATimeForWithdrawal.TakeCareOfLooseEndsAndForgottenDetails."
    "GetReadyForNewCycle",
};

// Void-of-course phrases: one row per sign in the order "ATGMLVBWSCQP",
// four variants each, used in turn.
constexpr std::array<std::array<std::string_view, 4>, 12> kVoidPhrases = {{
    /* A */ {"Others'ScatteredActivitiesMayInterfere", "Others'NeedForIndependenceMayInterfere",
             "OthersMayDecideToGoTheirOwnWay", "Others'PowerdriveMayInterfere"},
    /* T */
    {"Others'ImpatienceMayConfuseIssue", "Others'ScatteringOfResourcesMayInterfere",
     "Others'StubbornnessMayPreventAction", "InertiaMayPreventChange"},
    /* G */
    {"DistrustMayPreventCommunication", "ConfusionMayPreventChoices",
     "ShortsightednessMayDenyContacts", "TooManyOptionsMayPreventGoodChoices"},
    /* M */
    {"Others'DesireForControlMayPreventAction", "MoodinessMayConfuseOptions",
     "NeedForSecurityMayLimitOptions", "ConfusionMayPreventChoice"},
    /* L */
    {"ImpetuousnessMayPreventConstructiveAction", "EgotismMayCloudIssues",
     "IndependenceMayPreventAction", "FirstImpressionShouldBeDouble-checked"},
    /* V */
    {"MaterialConfusionMayCauseProblems", "Self-sacrificeMayInviteProblems",
     "NitpickingMayPreventGoodChoices", "ConfusionMayTriggerIneptitude"},
    /* B */
    {"WithdrawalMayHaltActivity", "SocialNicetiesMayInterfere", "VacillationMayPreventChoices",
     "PoorSelf-imageMayCauseProblems"},
    /* W */
    {"ParanoiaMayHaltActivity", "NeedToControlMayInterfere",
     "BackgroundActivitiesMayVoidOvertActions", "StubbornnessMayWasteTime"},
    /* S */
    {"ImpracticalGoalsMayHinder", "ScatteredResourcesMaySlowActivities",
     "JumpingToConclusionsMayInterfere", "IndependenceMayCauseProblems"},
    /* C */
    {"InsecuritiesMaySlowChange", "PastCommitmentsMayHinderPresentGoals",
     "InflexibilitiesMayStopMotion", "PowerplaysMayStopThingsBeforeTheyStart"},
    /* Q */
    {"ManipulationsMayConfuseIssues", "ShortsightednessMayTriggerUnexpectedProblems",
     "UnreliabilityMayVoidProjects", "GroupsMayConfuseProcess"},
    /* P */
    {"SelfdestructiveBehaviorMayVoidProject", "ConfusionMayComplicateActivities",
     "BrainstormingMayNotBeEnough", "IdealsMayInterfereWithThePractical"},
}};

// Closes every void-of-course text.
constexpr std::string_view kVoidClosing = ".AllowForConfusion.ExpectFalseStartsAndPoorDecisions";

constexpr std::string_view kSignOrder = "ATGMLVBWSCQP";
const std::string kNoText;

// Marked bytes: a capital after a full stop keeps its case, any other word
// start is shown in lower case (code + 160 - 128 is the lower-case letter).
constexpr unsigned char kSentenceStart = 128;
constexpr unsigned char kWordStart = 160;

}  // namespace

std::string mark_word_starts(std::string_view text) {
  std::string marked(text);
  for (std::size_t k = 1; k < marked.size(); ++k) {
    const auto c = static_cast<unsigned char>(marked[k]);
    if (c < 'A' || c > 'Z') continue;
    const unsigned char offset = marked[k - 1] == '.' ? kSentenceStart : kWordStart;
    marked[k] = static_cast<char>(c + offset);
  }
  return marked;
}

LunarTexts::LunarTexts() : closing_(mark_word_starts(kVoidClosing)) {
  for (std::size_t i = 0; i < phases_.size(); ++i) phases_[i] = mark_word_starts(kPhaseTexts[i]);
  for (std::size_t sign = 0; sign < void_phrases_.size(); ++sign) {
    for (std::size_t variant = 0; variant < void_phrases_[sign].size(); ++variant) {
      void_phrases_[sign][variant] = mark_word_starts(kVoidPhrases[sign][variant]);
    }
  }
}

const std::string& LunarTexts::phase_text(int phase) const {
  if (phase < 1 || phase > static_cast<int>(phases_.size())) return kNoText;
  return phases_[static_cast<std::size_t>(phase - 1)];
}

std::string LunarTexts::void_text(char sign_letter) {
  const std::size_t sign = kSignOrder.find(sign_letter);
  if (sign == std::string_view::npos) return {};
  int& turn = turns_[sign];
  turn = turn % 4 + 1;
  return void_phrases_[sign][static_cast<std::size_t>(turn - 1)] + closing_;
}

}  // namespace motions

/*
 * Answers each leaderboard call, NimboGame's included, with the same log notice; the arguments are
 * ignored and no score is kept.
 */
#include "services/LeaderboardNB.h"

#include "core/NimboGame.h"
#include "engine/platform/Log.h"

void LeaderboardNB::NewScore(int /*savesDataLeaderboardButton*/) { engine::Log::Info(kNoLeaderboard); }

void LeaderboardNB::UpdateLB() { engine::Log::Info(kNoLeaderboard); }

void NimboGame::NewLeaderboardScores(const std::string& /*level*/, int /*cupCount*/) {
    engine::Log::Info(LeaderboardNB::kNoLeaderboard);
}

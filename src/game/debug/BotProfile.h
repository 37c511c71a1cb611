#pragma once

#include <optional>
#include <string>

// How the bot spends its time: the steady player plays on without a break; the casual one opens
// the game for two minutes every four hours.
enum class BotProfile { steady, casual };

// "steady" or "casual" (the --autoplay value), else nothing.
std::optional<BotProfile> BotProfileNamed(const std::string& name);
const char* BotProfileName(BotProfile profile);

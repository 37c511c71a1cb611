#pragma once

// Kind label of a placed facility; only `normal` changes what the facility base does (it plays
// its idle animation by itself).
enum class AdornType { normal = 0, zhenliao = 1, shengchan = 2, status = 3 };

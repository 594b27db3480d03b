// The tornado's block queries: the first captured block, or the first of the types a
// building site still needs. Called by building sites.
#pragma once

#include <vector>

class Block;
class Hurricane;

struct HurricaneBlockQueries {
  static Block* GetFirstBlock(const Hurricane& hurricane);
  static Block* GetFirstBlock(const Hurricane& hurricane, const std::vector<int>& blockTypes);
};

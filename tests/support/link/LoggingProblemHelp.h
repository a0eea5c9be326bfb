#pragma once
// A problem help window that writes down the items it was asked to show.
#include "tests/support/link/ServiceDoubles.h"

#include <vector>

class LoggingProblemHelp : public IdleProblemHelp {
public:
  void Fixit(std::int16_t item) override { Items.push_back(item); }
  std::vector<int> Items;
};

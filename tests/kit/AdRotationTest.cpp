/*
 * Checks which ad entry AdRotation picks after a failure and on a new request. Both functions
 * update g through the argument, so each expected list is one unbroken run of calls. A wrong step
 * therefore also upsets the steps after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/core/AdRotation.h"

namespace {

struct FailoverCase {
  ADSHOWINGTYPE type;
  int start;
  int g;
  std::vector<int> indices;  // visited by consecutive failures
  std::vector<int> counts;   // the backup counter after each (empty: not checked)
};

// The worked examples: four entries, a rotating head of two.
TEST(AdRotation, ConsecutiveFailuresVisitTheEntriesOfTheWorkedExamples) {
  const FailoverCase cases[] = {
      {ADSHOWINGTYPE::BACKUP_ROTATIONAL, 1, 1, {0, 2, 3, 0, 1, 2}, {2, 3, 4, 1, 2, 3}},
      {ADSHOWINGTYPE::BACKUP_ROTATIONAL, 0, 1, {1, 2, 3, 0, 1}, {}},
      {ADSHOWINGTYPE::BACKUP_ROTATIONAL, 0, 0, {1, 0, 2, 3, 0}, {}},
      {ADSHOWINGTYPE::NORMAL, 2, 1, {3, 0, 1, 2}, {1, 1, 1, 1}},
      {ADSHOWINGTYPE::ROTATIONAL, 0, 3, {1, 2, 3, 0}, {3, 3, 3, 3}},
  };
  for (const auto& c : cases) {
    int index = c.start, g = c.g;
    for (size_t step = 0; step < c.indices.size(); ++step) {
      // The result becomes the next start, as with failures in a row. In the first row, 1 with g 1
      // gives 0 with g 2, then 2 and 3 with g 3 and 4, then 0 with g back at 1.
      index = AdRotation::FailoverIndex(index, c.type, 2, 4, g);
      EXPECT_EQ(index, c.indices[step]) << "start " << c.start << " G " << c.g << " step " << step;
      if (!c.counts.empty()) EXPECT_EQ(g, c.counts[step]) << "start " << c.start << " step " << step;
    }
  }
}

TEST(AdRotation, RequestsAlternateInsideTheHeadAndWalkTheWholeListWhenRotational) {
  int p = -1, g = 0;
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(AdRotation::NextRotation(p, ADSHOWINGTYPE::BACKUP_ROTATIONAL, 2, 4, g));
  EXPECT_EQ(got, (std::vector<int>{0, 1, 0, 1, 0}));
  EXPECT_EQ(g, 1);
  // Back to -1 so that the first request lands on entry 0 again.
  p = -1;
  got.clear();
  for (int i = 0; i < 5; ++i) got.push_back(AdRotation::NextRotation(p, ADSHOWINGTYPE::ROTATIONAL, 2, 3, g));
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 0, 1}));
}

}  // namespace

#pragma once

#include "tests/support/headless_campaign.h"

#include <gtest/gtest.h>

namespace brinemark::testing {

// Plays the campaign until it is over, checking the state after every command. Fails at the
// first command that throws (a TableIndexError is a table indexed out of bounds), leaves a
// field outside its declared range or books a ship as lost twice, and when the campaign is
// still going after `commandLimit` commands.
::testing::AssertionResult PlayToTheEnd(HeadlessCampaign& campaign, int commandLimit = 20000);

}  // namespace brinemark::testing

/*
 * Drives a headless campaign one command at a time and turns the first sign of trouble into a
 * gtest failure whose message locates that command. After each PlayOne it collects the state's
 * range violations and the faults the loss bookings have recorded, so every state the campaign
 * passes through is checked.
 */
#include "tests/support/campaign_checks.h"

#include "tests/support/state_ranges.h"

#include <exception>
#include <string>
#include <vector>

namespace brinemark::testing {

::testing::AssertionResult PlayToTheEnd(HeadlessCampaign& campaign, int commandLimit) {
    // The count starts at 1, so the limit fails only after commandLimit commands have run without
    // the campaign ending; with a limit of 0, a campaign not already over fails at once.
    for (int command = 1; !campaign.bOver(); ++command) {
        if (command > commandLimit) {
            return ::testing::AssertionFailure()
                   << "the campaign is still going after " << commandLimit << " commands";
        }
        // This is read before PlayOne, so the message names the stage the action was chosen in,
        // not the stage it led to.
        const int stageBefore = campaign.state().Stage;
        try {
            campaign.PlayOne();
        } catch (const std::exception& fault) {
            return ::testing::AssertionFailure()
                   << Where(command, campaign.lastAction(), stageBefore, campaign.state())
                   << " threw: " << fault.what();
        }
        // Range faults come first, then booking faults, and all of them go into one failure, so a
        // single run shows every problem of that command.
        std::vector<std::string> faults = StateRangeViolations(campaign.state());
        faults.insert(faults.end(), campaign.bookings().faults().begin(),
                      campaign.bookings().faults().end());
        if (!faults.empty()) {
            ::testing::AssertionResult failure = ::testing::AssertionFailure();
            failure << "after "
                    << Where(command, campaign.lastAction(), stageBefore, campaign.state()) << ":";
            for (const std::string& fault : faults) {
                failure << "\n  " << fault;
            }
            return failure;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace brinemark::testing

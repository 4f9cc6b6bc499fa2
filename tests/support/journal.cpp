/*
 * Notes a hook in the shared journal before running the test's own function for it, so whatever
 * that function notes comes after the hook's line.
 */
#include "tests/support/journal.h"

namespace testing_support {

std::vector<std::string> JournalProbe::journal;

void JournalProbe::onWake() {
    note(label + ":wake");
    if (whenWake) whenWake(*this);
}

void JournalProbe::onStart() {
    note(label + ":start");
    if (whenStart) whenStart(*this);
}

void JournalProbe::onFrame() {
    note(label + ":frame");
    if (whenFrame) whenFrame(*this);
}

} // namespace testing_support

REGISTER_COMPONENT(testing_support::JournalProbe,
                   FIELD(label));

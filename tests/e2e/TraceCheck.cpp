// Every trace line of the end-to-end program is checked for what a reader could act as the
// player with; the program fails at its end when one held such a thing.
#include <gtest/gtest.h>

#include "support/TraceSecrets.h"

namespace {

class TraceCheck : public ::testing::Environment {
  public:
    void SetUp() override { testing_support::TraceSecrets::watch(); }
    void TearDown() override {
        for (const auto& f : testing_support::TraceSecrets::findings()) ADD_FAILURE() << f;
    }
};

const auto* const kTraceCheck = ::testing::AddGlobalTestEnvironment(new TraceCheck);

}  // namespace

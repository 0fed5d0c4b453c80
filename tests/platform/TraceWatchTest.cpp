// The watch that the end-to-end program's trace check stands on: it sees every line whatever
// the sink, and the check finds a secret in a line and the parts of a receipt and a prize
// code in a request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "support/TraceSecrets.h"

namespace {

using testing_support::TraceSecrets;

// Sink and watch are global to the process, so the test sets both back to null before it ends.
TEST(TraceWatch, SeesEveryLineBesideTheSink) {
    std::vector<std::string> watched, sunk;
    plat::setTraceWatch([&](const std::string& l) { watched.push_back(l); });
    plat::setTraceSink([&](const std::string& l) { sunk.push_back(l); });
    plat::trace("one");
    plat::setTraceSink(nullptr);
    // A sink that swallows its lines. "two" therefore reaches the watch only, which shows that the
    // watch does not depend on what the sink does.
    plat::setTraceSink([](const std::string&) {});
    plat::trace("two");
    plat::setTraceSink(nullptr);
    plat::setTraceWatch(nullptr);
    // Traced after the watch was removed, so it must appear in neither list.
    plat::trace("three");
    EXPECT_EQ(watched, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(sunk, (std::vector<std::string>{"one"}));
}

TEST(TraceWatch, TheCheckFindsATokenAndTheReceiptsPartsOfARequest) {
    TraceSecrets::watch();
    plat::setTraceSink([](const std::string&) {});
    // Taken before the first line, so that the later check covers all three.
    const auto from = TraceSecrets::mark();
    plat::trace("signed in");
    plat::trace("store: signature c2bmpnV3bQAbXO7oUJNhRU8pfQ5nDD== rejected");
    plat::trace("token 7f7c387c0ce4eaab refused");
    plat::setTraceSink(nullptr);
    // Taking the watch off does not lose the lines already seen: the check below still finds them.
    plat::setTraceWatch(nullptr);

    std::vector<std::string> secrets;
    const nlohmann::json request = {{"token", "7f7c387c0ce4eaab"},
                                    {"receipt_type", "sandbox"},
                                    {"receipt",
                                     {{"signedData", R"({"orderId":"SBX.1"})"},
                                      {"signature", "c2bmpnV3bQAbXO7oUJNhRU8pfQ5nDD=="}}}};
    // Picks the secret values out of the request, those nested in the receipt included. An
    // ordinary value such as the receipt type must stay out, or harmless lines would be reported.
    TraceSecrets::collect(request, secrets);
    EXPECT_NE(std::find(secrets.begin(), secrets.end(), "7f7c387c0ce4eaab"), secrets.end());
    EXPECT_NE(std::find(secrets.begin(), secrets.end(), "c2bmpnV3bQAbXO7oUJNhRU8pfQ5nDD=="),
              secrets.end());
    EXPECT_EQ(std::find(secrets.begin(), secrets.end(), "sandbox"), secrets.end());

    // Findings add up across checks in the whole process, so only the growth counts. Here it is 2:
    // the signature line and the token line, but not "signed in".
    const auto before = TraceSecrets::findings().size();
    TraceSecrets::check(from, secrets);
    ASSERT_EQ(TraceSecrets::findings().size(), before + 2);
    // Findings keep the order in which the lines were traced.
    EXPECT_NE(TraceSecrets::findings()[before].find("rejected"), std::string::npos);
    EXPECT_NE(TraceSecrets::findings()[before + 1].find("refused"), std::string::npos);
    // Checked lines are let go: a second check finds nothing new.
    TraceSecrets::check(from, secrets);
    EXPECT_EQ(TraceSecrets::findings().size(), before + 2);
}

TEST(TraceWatch, TheCheckFindsAPrizeCodeOrAFacebookTokenOfARequestInALine) {
    const struct {
        const char* field;
        std::string secret;
    } fields[] = {{"sn", "Q7ZK2M9XW4RT8BN3LC"}, {"fb_token", "EAAGm0PX4ZCpsBAFbZ7q1"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        const nlohmann::json request = {{"token", "5e71447258a67365"}, {f.field, f.secret}};
        std::vector<std::string> secrets;
        TraceSecrets::collect(request, secrets);
        EXPECT_NE(std::find(secrets.begin(), secrets.end(), f.secret), secrets.end());

        // The secret must be found after plain words and inside quoted JSON. The last line gives
        // only a length, 18, which is that of the "sn" value, and must not count as a find.
        const struct {
            std::string line;
            bool found;
        } cases[] = {
            {"drawing " + f.secret, true},
            {"net: {\"" + std::string(f.field) + "\":\"" + f.secret + "\"}", true},
            {"the request was refused with -5", false},
            {"a secret of 18 characters", false},
        };
        TraceSecrets::watch();
        plat::setTraceSink([](const std::string&) {});
        for (const auto& c : cases) {
            // A new mark for each case limits the check to the one line traced after it.
            const auto from = TraceSecrets::mark();
            plat::trace(c.line);
            const auto before = TraceSecrets::findings().size();
            TraceSecrets::check(from, secrets);
            // A line holding the secret adds exactly one finding, and any other line adds none.
            EXPECT_EQ(TraceSecrets::findings().size(), before + (c.found ? 1 : 0)) << c.line;
        }
        // Undone on every pass, since the next field installs the sink and the watch again and
        // later tests must not inherit them.
        plat::setTraceSink(nullptr);
        plat::setTraceWatch(nullptr);
    }
}

}  // namespace

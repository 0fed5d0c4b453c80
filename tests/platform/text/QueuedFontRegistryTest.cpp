/*
 * Runs font loads through the headless registry, where load() only queues and poll() delivers the
 * notices. Each test writes a small font file, starts loads with handlers that append to a shared
 * log, then polls and compares the log and the count of pending loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessFontRegistry.h"

namespace {

namespace fs = std::filesystem;

class QueuedFontRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests run side by side don't delete each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("quenbo-queued-fonts-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
        font_ = (dir_ / "face.otf").string();
        // "OTTO" is the tag that opens an OpenType font with CFF outlines. The filler after it is
        // no real table, yet the tests expect the file to report a face.
        std::ofstream(font_, std::ios::binary) << "OTTO" + std::string(40, 'z');
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Records each notice as "ok <path> <face>" or "error <reason>".
    plat::FontLoadHandlers recorder() {
        plat::FontLoadHandlers h;
        // The handlers write to the fixture through this, so they must not run after it is gone.
        h.onComplete = [this](std::shared_ptr<plat::FontFile> f) {
            log.push_back("ok " + f->path() + (f->definesFont() ? " face" : " none"));
        };
        h.onIOError = [this](const std::string& reason) { log.push_back("error " + reason); };
        return h;
    }

    fs::path dir_;
    std::string font_;
    plat::HeadlessFontRegistry fonts;
    std::vector<std::string> log;
};

TEST_F(QueuedFontRegistryTest, NoticesComeAtThePollAndAnAbandonedLoadSendsNone) {
    auto kept = fonts.load(font_, recorder());
    auto dropped = fonts.load(font_, recorder());
    // The returned handle is dropped at once and the error still arrives, so letting go of a
    // handle does not cancel a load; only abandon() does.
    fonts.load((dir_ / "absent.ttf").string(), recorder());
    EXPECT_TRUE(log.empty());
    dropped->abandon();
    // Three were queued and one abandoned. The absent file still counts, because its failure is
    // not reported before the poll.
    EXPECT_EQ(fonts.pendingLoads(), 2u);
    fonts.poll();
    EXPECT_EQ(log,
              (std::vector<std::string>{"ok " + font_ + " face",
                                        "error cannot open " + (dir_ / "absent.ttf").string()}));
    EXPECT_EQ(fonts.pendingLoads(), 0u);
}

TEST_F(QueuedFontRegistryTest, ALoadStartedByANoticeWaitsForTheNextPoll) {
    auto handlers = recorder();
    handlers.onComplete = [this](std::shared_ptr<plat::FontFile>) {
        log.push_back("first");
        // Queued while poll() is delivering. It must stay for the next poll, or a notice that
        // always starts another load would keep one poll going forever.
        fonts.load(font_, recorder());
    };
    fonts.load(font_, std::move(handlers));
    fonts.poll();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(fonts.pendingLoads(), 1u);
    fonts.poll();
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace

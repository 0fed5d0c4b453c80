/*
 * Checks that the two font handlers load the files named in the settings, register them under
 * fixed names and announce it with an event on themselves. fnLoadFont() only starts a load; it
 * finishes when the test polls the headless font registry, and by then embeddedFont is set and the
 * event has been sent. The handlers are shared instances, so the fixture resets them around each
 * test and gives each test its own directory of small font files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PresentationPlatform.h"
#include "event/GameEvent.h"
#include "handler/QuenboFont01LoadHandler.h"
#include "handler/QuenboFontNumberLoadHandler.h"
#include "platform/core/Settings.h"

namespace presentation_test {
namespace {

namespace fs = std::filesystem;

class FontLoadHandlerTest : public PresentationPlatform {
  protected:
    void SetUp() override {
        // The base comes first because it installs the platform whose settings useFonts() replaces
        // further down.
        PresentationPlatform::SetUp();
        QuenboFont01LoadHandler::fnResetForTest();
        QuenboFontNumberLoadHandler::fnResetForTest();
        // The test name in the path keeps the directories of different tests in a run apart.
        dir_ =
            fs::temp_directory_path() /
            ("quenbo-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // The length 4 is needed: the first byte is zero, and without a length the string would
        // end there and be empty.
        writeFile("text.ttf", std::string("\x00\x01\x00\x00", 4) + std::string(60, 'x'));
        writeFile("number.ttc", "ttcf" + std::string(60, 'y'));
        // Exists but does not open like either font file above, so it serves as the file a load
        // must reject.
        writeFile("notes.txt", "this is not a font at all");
        useFonts(dir_ / "text.ttf", dir_ / "number.ttc");
    }

    void TearDown() override {
        // The handlers are reset while the platform is still installed; the base takes it down
        // last.
        QuenboFont01LoadHandler::fnResetForTest();
        QuenboFontNumberLoadHandler::fnResetForTest();
        fs::remove_all(dir_);
        PresentationPlatform::TearDown();
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is written and closed when this statement ends.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    void useFonts(const fs::path& text, const fs::path& number) {
        // The whole settings object is replaced, so the new one starts from the values of the
        // source tree and changes only the two font paths.
        auto values = plat::Settings::readJson(plat::Settings::sourceTreeFile());
        values["FONT_TEXT"] = text.string();
        values["FONT_NUMBER"] = number.string();
        plat::platform().settings = plat::Settings::fromJson(values);
    }

    // Counts the completion events with the given detail on the loader.
    template <class Loader>
    std::shared_ptr<int> countCompletions(const std::shared_ptr<Loader>& loader,
                                          const std::string& detail) {
        auto count = std::make_shared<int>(0);
        listeners_.push_back(plat::Listener::fn([count, detail](plat::Event& e) {
            auto* ge = dynamic_cast<GameEvent*>(&e);
            // An event that bubbles or has another detail is not counted, so a wrongly sent
            // completion shows up as a missing one.
            if (ge && ge->detail() == detail && !ge->bubbles()) ++*count;
        }));
        loader->addEventListener(GameEvent::GAME_EVENT, listeners_.back());
        return count;
    }

    fs::path dir_;
    std::vector<plat::Listener> listeners_;
};

TEST_F(FontLoadHandlerTest, LoadRegistersTheFontUnderItsNameAndDispatchesOnItself) {
    auto text = QuenboFont01LoadHandler::fnGetInstance();
    auto done = countCompletions(text, GameEvent::GAME_FONT_01_LOAD_COMPLETE_EVENT);
    text->fnLoadFont();
    EXPECT_EQ(*done, 0);  // never inside the call that starts the load
    EXPECT_FALSE(text->embeddedFont);
    fonts->poll();
    EXPECT_EQ(*done, 1);
    ASSERT_TRUE(text->embeddedFont);
    EXPECT_EQ(text->embeddedFont->fontName(), "Quenbo_Font_01");
    ASSERT_TRUE(fonts->find("Quenbo_Font_01"));
    EXPECT_EQ(fonts->find("Quenbo_Font_01")->path(), (dir_ / "text.ttf").string());

    auto number = QuenboFontNumberLoadHandler::fnGetInstance();
    auto numberDone = countCompletions(number, GameEvent::GAME_NUMBER_FONT_LOAD_COMPLETE_EVENT);
    number->fnLoadFont();
    fonts->poll();
    EXPECT_EQ(*numberDone, 1);
    EXPECT_EQ(number->embeddedFont->fontName(), "Arial_Hebrew_Scholar");
    // The text handler's count is still 1, since the number font's completion is sent on the other
    // handler.
    EXPECT_EQ(*done, 1);
}

TEST_F(FontLoadHandlerTest, LoadAfterACompletedLoadDispatchesAtOnceAndLoadsNothing) {
    auto number = QuenboFontNumberLoadHandler::fnGetInstance();
    auto done = countCompletions(number, GameEvent::GAME_NUMBER_FONT_LOAD_COMPLETE_EVENT);
    number->fnLoadFont();
    fonts->poll();
    // The font is already set, so the event is sent inside this call without a poll. That makes
    // two events for one registration.
    number->fnLoadFont();
    EXPECT_EQ(*done, 2);
    EXPECT_EQ(fonts->pendingLoads(), 0u);
    EXPECT_EQ(fonts->registrations(), 1u);
}

TEST_F(FontLoadHandlerTest, TwoCallsBeforeTheFirstLoadCompletesGiveTwoCompletions) {
    auto text = QuenboFont01LoadHandler::fnGetInstance();
    auto done = countCompletions(text, GameEvent::GAME_FONT_01_LOAD_COMPLETE_EVENT);
    text->fnLoadFont();
    // The second call does not join the load that is still pending but starts its own, so loads,
    // registrations and events all come to two.
    text->fnLoadFont();
    EXPECT_EQ(fonts->pendingLoads(), 2u);
    fonts->poll();
    EXPECT_EQ(*done, 2);
    EXPECT_EQ(fonts->registrations(), 2u);
}

TEST_F(FontLoadHandlerTest, MissingOrForeignFileLeavesTheFontUnsetAndSendsNothing) {
    for (const char* file : {"absent.ttf", "notes.txt"}) {
        // Without this reset the second file would be tried on the handler that had already failed
        // on the first.
        QuenboFont01LoadHandler::fnResetForTest();
        useFonts(dir_ / file, dir_ / "number.ttc");
        auto text = QuenboFont01LoadHandler::fnGetInstance();
        auto done = countCompletions(text, GameEvent::GAME_FONT_01_LOAD_COMPLETE_EVENT);
        // Cleared for each file, so that the one trace expected below belongs to this load.
        traces.clear();
        text->fnLoadFont();
        fonts->poll();
        EXPECT_EQ(*done, 0) << file;
        EXPECT_FALSE(text->embeddedFont) << file;
        EXPECT_FALSE(fonts->find("Quenbo_Font_01")) << file;
        EXPECT_EQ(traces.size(), 1u) << file;
    }
    // The next call tries again.
    useFonts(dir_ / "text.ttf", dir_ / "number.ttc");
    // There is no reset here: the handler that just failed is asked again, which shows that a
    // failure does not block a later load.
    auto text = QuenboFont01LoadHandler::fnGetInstance();
    text->fnLoadFont();
    fonts->poll();
    EXPECT_TRUE(text->embeddedFont);
}

}  // namespace
}  // namespace presentation_test

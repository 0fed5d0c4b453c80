/*
 * Checks the looks of a button under the pointer, the handling of text fields inside it, and the
 * choice of art by language. The fixture puts a clip on a headless stage; a test sends pointer
 * input at stage coordinates, runs a frame with step() and reads the clip's current frame, where 1
 * is up, 2 over, 3 down and 4 dark. Clicks are counted by a separate listener, so a test can tell
 * a frozen look from a click that no longer runs.
 */
#include <gtest/gtest.h>

#include "GameConfig.h"
#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "event/ZoButtonStateEvent.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Trace.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

// A four-frame button of 100 x 50 at (100, 100) on the stage, with one text field.
class ButtonLooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        button = plat::create<plat::Clip>(4);
        button->setArtBox({0, 0, 100, 50}, 0x3366cc);
        button->setPosition(100, 100);
        label = plat::create<plat::TextField>();
        label->setText("OK");
        button->addChild(label);
        backend.stage()->addChild(button);
        backend.advanceFrames(1);
        // The listener holds its own reference to the counter, so the counter lives as long as
        // either of them needs it.
        clicks = std::make_shared<int>(0);
        button->addEventListener(plat::MouseEvent::CLICK,
                                 plat::Listener::fn([c = clicks](plat::Event&) { ++*c; }));
    }
    // The display language is a global that the language test changes. The copy was taken when the
    // fixture was built, before the test body ran.
    void TearDown() override { GameConfig::device_Language = savedLanguage_; }

    // Called between pointer input and reading the look, so that a frame has run by then.
    void step() { backend.advanceFrames(1); }

    // Declared first, so it is destroyed after the display objects below.
    plat::HeadlessBackend backend;
    std::shared_ptr<plat::Clip> button;
    std::shared_ptr<plat::TextField> label;
    std::shared_ptr<int> clicks;

  private:
    std::string savedLanguage_ = GameConfig::device_Language;
};

TEST_F(ButtonLooksTest, ADarkButtonThatIsTappedStaysDarkAndItsClickStillRuns) {
    ZoButtonState looks;
    looks.fnSetMcState(button);
    // Dark means frame 4 and no hand cursor, but the button still receives the pointer: the tap
    // leaves the frame alone and the click count goes to 1.
    looks.fnDisableAndDarkMcState(button);
    EXPECT_EQ(button->currentFrame(), 4);
    EXPECT_FALSE(button->useHandCursor());
    // The button covers x 100 to 200 and y 100 to 150, so this point is inside it.
    backend.tap(150, 120);
    step();
    EXPECT_EQ(button->currentFrame(), 4);
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ButtonLooksTest, EnablingADarkButtonShowsUpAndTheNextPressShowsDown) {
    ZoButtonState looks;
    looks.fnSetMcState(button);
    looks.fnDisableAndDarkMcState(button);
    // Enabling shows the up frame at once, with no step() in between, and brings the hand cursor
    // back.
    looks.fnEnableMcState(button);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_TRUE(button->useHandCursor());
    backend.press(150, 120);
    step();
    EXPECT_EQ(button->currentFrame(), 3);
}

TEST_F(ButtonLooksTest, PressAndReleaseLeaveTheOverLookUntilThePointerLeaves) {
    ZoButtonState looks;
    looks.fnSetMcState(button);
    backend.move(150, 120);
    step();
    EXPECT_EQ(button->currentFrame(), 2);
    backend.press(150, 120);
    step();
    EXPECT_EQ(button->currentFrame(), 3);
    // The pointer is still inside after the release, so the look returns to over, not up. Press
    // and release together make the one click.
    backend.release(150, 120);
    step();
    EXPECT_EQ(button->currentFrame(), 2);
    EXPECT_EQ(*clicks, 1);
    // This point is outside the button, which ends the over look.
    backend.move(400, 400);
    step();
    EXPECT_EQ(button->currentFrame(), 1);
}

TEST_F(ButtonLooksTest, DisabledWithoutDarkKeepsTheUpLookUnderThePointer) {
    ZoButtonState looks;
    looks.fnSetMcState(button);
    // Unlike the dark variant this shows frame 1. Hover and press no longer change the look, while
    // the click listener still runs.
    looks.fnDisableMcState(button);
    backend.tap(150, 120);
    step();
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ButtonLooksTest, SettingUpTwiceListensOnceAndOutlivesTheHelperInstance) {
    int rollOvers = 0;
    auto onRollOver = plat::Listener::fn([&](plat::Event&) { ++rollOvers; });
    ZoButtonState::addMyEventListener(ZoButtonStateEvent::BUTTON_EVENT_ROLLOVER_EVENT, onRollOver);
    // Both helpers are temporaries that are gone after their statement, yet the button keeps
    // reacting. The second set-up must not add a second set of listeners, or one move would count
    // two roll-overs; its tip is the one that shows.
    ZoButtonState().fnSetMcState(button);
    ZoButtonState().fnSetMcState(button, "Tip");
    backend.move(150, 120);
    step();
    EXPECT_EQ(rollOvers, 1);
    EXPECT_EQ(button->currentFrame(), 2);
    EXPECT_EQ(label->text(), "Tip");  // the tip goes into the text fields on each change
    EXPECT_FALSE(label->selectable());
    // The listener refers to the local `rollOvers` but is registered on the class, so it has to be
    // removed before the test returns.
    ZoButtonState::removeMyEventListener(ZoButtonStateEvent::BUTTON_EVENT_ROLLOVER_EVENT,
                                         onRollOver);
}

TEST_F(ButtonLooksTest, ButtonHelperMakesTextFieldsInertSoTapsReachTheButton) {
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(nullptr);  // nothing happens
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(button);
    EXPECT_FALSE(label->selectable());
    EXPECT_FALSE(label->mouseEnabled());
    EXPECT_EQ(label->text(), "OK");
    EXPECT_FALSE(button->mouseChildren());
    // (110, 105) is 10 right of and 5 below the button's corner, close to where the label was
    // added. The hit must be the button, not the label.
    EXPECT_EQ(backend.stage()->hitObjectAt(110, 105), button);
    backend.press(110, 105);
    step();
    EXPECT_EQ(button->currentFrame(), 3);

    // The optional text replaces what the field shows; without it, as above, the "OK" stays.
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(button, "Go");
    EXPECT_EQ(label->text(), "Go");
    EXPECT_EQ(ZoDisableTextField::fnGetFirstTextField(button), label);
}

TEST_F(ButtonLooksTest, SingleOrMultipleLineFieldTakesTheTextThatFits) {
    auto single = plat::create<plat::TextField>();
    auto multiple = plat::create<plat::TextField>();
    single->setWidth(100);
    multiple->setWidth(100);
    // Both fields are 100 wide. The text goes into the single-line field if it fits there and
    // otherwise into the other one, and the field not used is emptied, so the text never shows
    // twice.
    ZoDisableTextField::fnSetTextFieldSingleOrMultiple(single, multiple, "short");
    EXPECT_EQ(single->text(), "short");
    EXPECT_EQ(multiple->text(), "");
    ZoDisableTextField::fnSetTextFieldSingleOrMultiple(single, multiple,
                                                       "a text far too long for one line");
    EXPECT_EQ(single->text(), "");
    EXPECT_EQ(multiple->text(), "a text far too long for one line");
}

TEST_F(ButtonLooksTest, LanguageSwitchShowsTheVariantOfTheDisplayLanguage) {
    auto art = plat::create<plat::Clip>();
    auto tw = plat::create<plat::Clip>();
    auto en = plat::create<plat::Clip>();
    // The variants are found by these child names.
    tw->setName("TW");
    en->setName("EN");
    art->addChild(tw);
    art->addChild(en);

    GameConfig::device_Language = "en";
    EXPECT_EQ(MultiLanguagleUISelect::fnMultiLanguageUi(art), en);
    EXPECT_TRUE(en->visible());
    EXPECT_FALSE(tw->visible());

    // "zh-hk" also selects the TW art. The call must hide the variant shown before as well as show
    // the new one.
    GameConfig::device_Language = "zh-hk";
    EXPECT_EQ(MultiLanguagleUISelect::fnMultiLanguageUi(art), tw);
    EXPECT_TRUE(tw->visible());
    EXPECT_FALSE(en->visible());

    std::vector<std::string> traces;
    plat::setTraceSink([&](const std::string& l) { traces.push_back(l); });
    // The language is still "zh-hk", and with its variant gone the answer is nullptr, not the EN
    // art. The null container gives nullptr too, and each of the two calls leaves one trace.
    art->removeChild(tw);
    EXPECT_EQ(MultiLanguagleUISelect::fnMultiLanguageUi(art), nullptr);
    EXPECT_EQ(MultiLanguagleUISelect::fnMultiLanguageUi(nullptr), nullptr);
    // The sink refers to the local `traces`, so it is removed before the test ends.
    plat::setTraceSink(nullptr);
    EXPECT_EQ(traces.size(), 2u);
}

}  // namespace

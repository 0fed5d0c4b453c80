// Text laid out by the window's fonts: the same lines as East Asian widths give headless,
// drawn at their own size.
#include <gtest/gtest.h>

#include <regex>

#include "SdlFixture.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlTextMeasure.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/TextWrapCases.h"

namespace sdltest {
namespace {

// Checks text layout from two sides: the strings a field's lines() returns, and the line records
// the renderer holds after a draw. The measure behind lines() is global, so headlessLines swaps it
// out and puts the window's back before the next step. Drawn lines exist only after shot() has
// drawn the stage, which is why both tests compare breaks first, then draw, then check widths. The
// first test runs a table of short cases, the second a whole sheet of rules scaled down.
class TextWrapTest : public SdlFixture {
  protected:
    plat::Stage& stage() { return *backend->stage(); }

    // Lines of the field as headless text fields lay them out.
    std::vector<std::string> headlessLines(const plat::TextField& t) {
        plat::TextMeasure::install(nullptr);
        std::vector<std::string> lines = t.lines();
        plat::TextMeasure::install(backend->textMeasure());
        return lines;
    }

    // The lines the last draw put down for the field.
    std::vector<plat::SdlRenderer::TextLine> drawnLines(const plat::TextField& t) {
        // A draw records the lines of the whole stage together, so they are picked out by the
        // field's address and keep their drawn order.
        std::vector<plat::SdlRenderer::TextLine> out;
        for (const auto& l : backend->renderer().textLines()) {
            if (l.field == &t) out.push_back(l);
        }
        return out;
    }
};

TEST_F(TextWrapTest, TheWindowBreaksWhereHeadlessDoesAndShrinksNoLine) {
    ASSERT_EQ(&plat::TextMeasure::current(), backend->textMeasure().get());
    std::vector<std::shared_ptr<plat::TextField>> fields;
    double y = 0;
    for (const auto& c : wrapcases::cases()) {
        auto t = plat::create<plat::TextField>();
        plat::TextFormat f;
        f.size = c.size;
        f.color = 0xffffff;
        t->setDefaultTextFormat(f);
        t->setWidth(c.boxWidth);
        t->setHeight(c.size * 1.2 * 4);
        t->setWordWrap(true);
        t->setMultiline(true);
        t->setText(c.text);
        t->setPosition(0, y);
        y += t->textHeight() + 8;
        stage().addChild(t);
        fields.push_back(t);
        EXPECT_EQ(t->lines(), c.lines) << c.what << " (window)";
        // headlessLines restores the window's measure before it returns, so the two arguments may
        // be evaluated in either order.
        EXPECT_EQ(headlessLines(*t), t->lines()) << c.what;
    }
    shot("text-wrap");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& c = wrapcases::cases()[i];
        const auto drawn = drawnLines(*fields[i]);
        ASSERT_EQ(drawn.size(), c.lines.size()) << c.what;
        for (const auto& l : drawn) {
            EXPECT_EQ(l.drawn, l.natural) << c.what << ": \"" << l.text << "\" shrunk";
            EXPECT_LE(l.natural, l.room + 1) << c.what << ": \"" << l.text << "\" overflows";
        }
    }
}

TEST_F(TextWrapTest, TheRulesSheetReadsInFullLinesWithNothingSqueezed) {
    auto rules = backend->platform().art->createAs<plat::Clip>("Poker_Regulation_TW");
    rules->setScaleX(450.0 / 720.0);
    rules->setScaleY(450.0 / 720.0);
    stage().addChild(rules);
    auto text = std::dynamic_pointer_cast<plat::TextField>(rules->getChildByName("txt_rules"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->lines(), headlessLines(*text)) << "the sheet wraps as it does headless";
    shot("rules-sheet");
    const auto drawn = drawnLines(*text);
    // Fatal, because the next line takes the first element and the loop's checks would mean
    // nothing on an empty list.
    ASSERT_GT(drawn.size(), 40u) << "the rules wrap to many lines";
    const double room = drawn.front().room;
    const std::regex numberAlone(R"(\d+\.\s*)");
    // Each mark is several bytes in UTF-8, so they are strings compared as prefixes, not single
    // chars.
    const std::string closing[] = {"。", "，", "、", "」", "：", "；", "）"};
    // At the scale of 450 / 720 = 0.625 this is 17.5, so a wrapped line may fall at most 35 short
    // of the room.
    const double em = 28 * rules->scaleX();
    // Counted in bytes, like the sizes of the drawn strings that advance it.
    std::size_t at = 0;  // where the line starts in the text
    int wrapped = 0;
    for (const auto& l : drawn) {
        EXPECT_EQ(l.drawn, l.natural) << "\"" << l.text << "\" shrunk";
        EXPECT_LE(l.natural, room + 1) << "\"" << l.text << "\" overflows";
        EXPECT_FALSE(std::regex_match(l.text, numberAlone)) << "a number alone on its line";
        for (const auto& p : closing) {
            EXPECT_FALSE(l.text.starts_with(p)) << "\"" << l.text << "\" starts with " << p;
        }
        ASSERT_EQ(text->text().compare(at, l.text.size(), l.text), 0) << "lines in text order";
        at += l.text.size();
        const bool endsRule = at >= text->text().size() || text->text()[at] == '\n';
        if (endsRule) {
            // The newline belongs to the text but to no drawn line, so it is stepped over here. A
            // wrapped line has nothing to skip: its drawn text has to include any space at the
            // break, or the next compare fails.
            ++at;
            continue;
        }
        // A line that wraps is full, up to the character a closing mark took along.
        ++wrapped;
        EXPECT_GT(l.natural, room - 2 * em) << "\"" << l.text << "\" wraps early";
    }
    // Keeps the fullness check above from passing merely because hardly any line wrapped.
    EXPECT_GT(wrapped, 15);
    EXPECT_LE(text->textHeight(), text->boxHeight()) << "every line inside the sheet";
}

}  // namespace
}  // namespace sdltest

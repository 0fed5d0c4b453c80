/*
 * Builds and drives the paging parts of a list screen through references to the screen's own
 * pointers, so fnBuild() fills the screen's members directly. It must run before fnSetShown(),
 * fnSetFigures() and fnPlace(), which use the parts without a null check.
 */
#include "util/ListPager.h"

#include "base/ZoDisableTextField.h"
#include "lib/QuenboExpSmall.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

namespace {

// The slash frame of the small digit art.
constexpr int kSlashFrame = 13;

}  // namespace

plat::DisplayObjectPtr ListPager::fnButton(const char* symbol, const char* name) {
    auto b = plat::platform().art->create(symbol);
    b->setName(name);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(b);
    return b;
}

plat::DisplayObjectPtr ListPager::fnBackground() {
    auto bg = plat::platform().art->create("Poker_Friends_Bg");
    bg->setName("bg");
    return bg;
}

int ListPager::fnPageCount(int entries, int rowsPerPage) {
    // Integer division rounded up: 11 entries at 5 a page give (11 + 4) / 5 = 3 pages, 10 give 2
    // and none give 0. rowsPerPage must not be 0.
    return (entries + rowsPerPage - 1) / rowsPerPage;
}

void ListPager::fnBuild() {
    m_previous = fnButton("Poker_Btn_Friends_Arrow_Left", "previous");
    m_next = fnButton("Poker_Btn_Friends_Arrow_Right", "next");
    m_page = plat::create<QuenboExpSmall>();
    m_page->setName("page");
    // The slash is a frame of the same glyph art that QuenboExpSmall names, held still by
    // gotoAndStop.
    m_slash = plat::platform().art->createAs<plat::Clip>(QuenboExpSmall::GLYPH_CLASS);
    m_slash->setName("slash");
    m_slash->gotoAndStop(kSlashFrame);
    m_pages = plat::create<QuenboExpSmall>();
    m_pages->setName("pages");
    m_previous->setVisible(false);
    m_next->setVisible(false);
    m_slash->setVisible(false);
    m_page->setVisible(false);
}

void ListPager::fnSetShown(bool shown) {
    m_previous->setVisible(shown);
    m_next->setVisible(shown);
    m_page->setVisible(shown);
    m_slash->setVisible(shown);
    m_pages->setVisible(shown);
}

void ListPager::fnSetFigures(int page, int pages) {
    m_page->fnSetValue(page);
    m_pages->fnSetValue2(pages);
}

void ListPager::fnPlace(double x, double indicatorY, double bottomY) {
    // "page / pages" about the middle: the page's last digit ends a glyph's width right of
    // its origin, the count starts a glyph's width right of its own.
    m_page->setPosition(340 + x, indicatorY);
    m_slash->setPosition(358 + x, indicatorY);
    m_pages->setPosition(360 + x, indicatorY);
    // x moves all five parts alike: with x = 100 the arrows stand at 120 and 710 and the slash at
    // 458.
    m_previous->setPosition(20 + x, bottomY);
    m_next->setPosition(610 + x, bottomY);
}

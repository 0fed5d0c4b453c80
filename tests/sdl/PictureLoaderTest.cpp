// Pictures by address: the desktop's loader over the transport, and the headless recorder.
#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/backend/headless/RecordingPictureLoader.h"
#include "platform/backend/sdl/SdlPictureLoader.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"

namespace sdltest {
namespace {

// A PNG of w x h pixels: red on the left half, blue on the right.
std::string pngBytes(int w, int h) {
    // Draws the two halves on a surface and encodes it into memory, so the tests need no picture
    // file.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The right half takes whatever the division leaves, so an odd width has no gap: 5 pixels
    // split into 2 and 3.
    SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    // SDL_RWFromMem writes into this fixed block and cannot enlarge it, so the encoded picture has
    // to fit in 65536 bytes.
    std::vector<char> buf(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    // The last argument of 0 leaves the stream open, since its position afterwards is the length
    // of the PNG and closing it first would lose that.
    IMG_SavePNG_RW(s, rw, 0);
    const auto n = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

class PictureLoaderTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // The address picks the answer: "/missing" gets a 404, "/junk" a 200 whose body is no
        // image, and any other address an 8 x 4 PNG. Each request is noted first, so tests can
        // also tell that none was made.
        http = std::make_shared<plat::InProcessHttpClient>([this](const plat::HttpRequest& r) {
            requests.push_back(r.method + " " + r.url);
            if (r.url.find("/missing") != std::string::npos) return plat::HttpResponse{404, "no"};
            if (r.url.find("/junk") != std::string::npos) return plat::HttpResponse{200, "<html>"};
            return plat::HttpResponse{200, pngBytes(8, 4)};
        });
        backend->platform().http = http;
    }
    // Both handlers raise the same counter, so a load that reported twice, or once each way, would
    // show up as 2.
    struct Outcome {
        plat::PicturePtr picture;
        std::string error;
        int notices = 0;
    };
    // The handlers keep a reference to `out`, so it has to outlive the load's last report. A
    // refused address returns null and calls neither handler; its reason goes into `error` with
    // the prefix "refused: " while `notices` stays 0.
    std::shared_ptr<plat::PictureLoad> load(const std::string& url, Outcome& out) {
        std::string refusal;
        auto l = backend->platform().pictures->load(url,
                                                    {[&out](plat::PicturePtr p) {
                                                         out.picture = std::move(p);
                                                         ++out.notices;
                                                     },
                                                     [&out](const std::string& why) {
                                                         out.error = why;
                                                         ++out.notices;
                                                     }},
                                                    refusal);
        if (!l) out.error = "refused: " + refusal;
        return l;
    }
    std::shared_ptr<plat::InProcessHttpClient> http;
    std::vector<std::string> requests;
};

TEST_F(PictureLoaderTest, APictureLoadsThroughTheTransportAndDrawsItsPixels) {
    Outcome out;
    ASSERT_TRUE(load("http://127.0.0.1:8787/graph/42/picture?width=120&height=120", out));
    EXPECT_EQ(out.notices, 0) << "never inside load()";
    runFrames(2);
    ASSERT_EQ(out.notices, 1);
    ASSERT_TRUE(out.picture) << out.error;
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "GET http://127.0.0.1:8787/graph/42/picture?width=120&height=120"}));
    EXPECT_EQ(out.picture->pixelWidth(), 8);
    EXPECT_EQ(out.picture->pixelHeight(), 4);
    ASSERT_TRUE(out.picture->rgba());
    EXPECT_EQ((*out.picture->rgba())[0], 255);          // red, first pixel
    // Four bytes per pixel: pixel 7 starts at byte 28, and its blue is byte 30.
    EXPECT_EQ((*out.picture->rgba())[7 * 4 + 2], 255);  // blue, last of the first row

    auto floor = plat::create<plat::Rect>(450, 800, 0x000000);
    backend->stage()->addChild(floor);
    out.picture->setPosition(100, 100);
    out.picture->setScaleX(10);
    out.picture->setScaleY(10);
    backend->stage()->addChild(out.picture);
    const Image img = shot("picture");
    // Ten times enlarged, the picture covers 100 to 180 by 100 to 140 and changes colour at x 140.
    // So x 120 falls in source column 2, red, and x 170 in column 7, blue, while (185, 145) is
    // floor.
    EXPECT_EQ(img.at(120, 120), 0xff0000u);
    EXPECT_EQ(img.at(170, 130), 0x0000ffu);
    EXPECT_EQ(img.at(185, 145), 0x000000u);
}

TEST_F(PictureLoaderTest, FailedStatusesAndBytesThatAreNoImageAreIOErrors) {
    Outcome missing, junk, refused;
    // The returned handles are dropped, yet both notices are expected below: a load goes on
    // without its caller holding it.
    load("http://127.0.0.1/missing.png", missing);
    load("http://127.0.0.1/junk.png", junk);
    EXPECT_FALSE(load("file:///etc/passwd", refused));
    runFrames(2);
    EXPECT_EQ(missing.notices, 1);
    EXPECT_EQ(missing.error, "HTTP status 404");
    EXPECT_FALSE(missing.picture);
    EXPECT_EQ(junk.notices, 1);
    EXPECT_NE(junk.error.find("not an image"), std::string::npos);
    EXPECT_EQ(refused.notices, 0);
    EXPECT_EQ(refused.error, "refused: unsupported address");
    // Only the two accepted addresses reached the transport; the refused one was turned away
    // before any request.
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(PictureLoaderTest, AnAbandonedLoadReportsNothing) {
    Outcome out;
    auto l = load("http://127.0.0.1/a.png", out);
    l->abandon();
    // One frame more than the other tests give a load to finish, so a late report would still be
    // caught.
    runFrames(3);
    EXPECT_EQ(out.notices, 0);
}

TEST(RecordingPictureLoaderTest, LoadsWaitForTheTestAndReportAtTheNextPoll) {
    plat::RecordingPictureLoader loader;
    std::vector<std::string> got;
    // Each pair of handlers copies its tag but shares `got` by reference, so the list shows which
    // load reported and in what order.
    auto handlers = [&](const std::string& tag) {
        return plat::PictureLoadHandlers{
            [&got, tag](plat::PicturePtr p) {
                got.push_back(tag + " " + std::to_string(p->pixelWidth()) + "x" +
                              std::to_string(p->pixelHeight()) + " " + p->url());
                EXPECT_FALSE(p->rgba()) << "no pixels headless";
            },
            [&got, tag](const std::string& why) { got.push_back(tag + " error " + why); }};
    };
    std::string refusal;
    loader.load("http://g/1/picture", handlers("a"), refusal);
    loader.load("http://g/2/picture", handlers("b"), refusal);
    auto c = loader.load("http://g/3/picture", handlers("c"), refusal);
    EXPECT_FALSE(loader.load("javascript:alert(1)", handlers("d"), refusal));
    // The refused address counts as requested but not as pending, hence 4 and 3.
    EXPECT_EQ(loader.requested().size(), 4u);
    EXPECT_EQ(loader.pending().size(), 3u);
    EXPECT_TRUE(loader.complete("http://g/1/picture", 120, 90));
    EXPECT_TRUE(loader.fail("http://g/2/picture", "gone"));
    c->abandon();
    // An abandoned load can no longer be completed, so the call returns false and nothing is
    // queued for "c".
    EXPECT_FALSE(loader.complete("http://g/3/picture"));
    // complete() and fail() only settle the outcome; the handlers run inside poll().
    EXPECT_TRUE(got.empty());
    loader.poll();
    EXPECT_EQ(got, (std::vector<std::string>{"a 120x90 http://g/1/picture", "b error gone"}));
    EXPECT_TRUE(loader.pending().empty());

    loader.setCompleteOnPoll(true);
    // In this mode poll() finishes a waiting load by itself, with a picture of 120 x 120.
    loader.load("http://g/4/picture", handlers("e"), refusal);
    loader.poll();
    EXPECT_EQ(got.back(), "e 120x120 http://g/4/picture");
}

}  // namespace
}  // namespace sdltest

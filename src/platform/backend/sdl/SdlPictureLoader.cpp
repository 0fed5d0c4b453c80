/*
 * Fetches a picture over HTTP and turns its bytes into tightly packed RGBA pixels. load() checks
 * the address, starts a GET and returns a handle. The request's callbacks share one State: the
 * status is stored as it arrives, then the body is decoded and exactly one of the caller's
 * handlers is called. The callbacks own the State, while the handle refers to it weakly.
 */
#include "platform/backend/sdl/SdlPictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/Platform.h"
#include "platform/net/Http.h"

namespace plat {

namespace {

struct State {
    PictureLoadHandlers handlers;
    std::shared_ptr<HttpLoad> http;
    std::string url;
    // Stays 0 if no status is reported, so such a load ends as an error, not as a picture.
    int status = 0;
    bool abandoned = false;
};

class Load : public PictureLoad {
  public:
    explicit Load(std::weak_ptr<State> s) : s_(std::move(s)) {}
    void abandon() override {
        auto s = s_.lock();
        // Once the callbacks have let go of the state there is nothing left to abandon.
        if (!s) return;
        s->abandoned = true;
        s->handlers = {};
        // Moving the request out first leaves the state without one, so a second abandon() does
        // not reach it again.
        if (auto h = std::move(s->http)) h->abandon();
    }

  private:
    std::weak_ptr<State> s_;
};

}  // namespace

SdlPictureLoader::SdlPictureLoader(std::shared_ptr<HttpClient> http) : http_(std::move(http)) {}

bool SdlPictureLoader::decode(const std::string& bytes, int& width, int& height,
                              std::vector<std::uint8_t>& rgba, std::string& reason) {
    if (bytes.empty()) {
        reason = "empty body";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        reason = std::string("not an image: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        reason = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    width = s->w;
    height = s->h;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y) {
        // Rows are copied one by one because a surface row may be padded: pitch can exceed width *
        // 4, while rgba has no gaps.
        std::memcpy(
            rgba.data() + static_cast<std::size_t>(y) * width * 4,
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
            static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

std::shared_ptr<PictureLoad> SdlPictureLoader::load(const std::string& url,
                                                    PictureLoadHandlers handlers,
                                                    std::string& refusal) {
    auto http = http_ ? http_ : (hasPlatform() ? platform().http : nullptr);
    if (!http) {
        refusal = "no transport";
        return nullptr;
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        refusal = "unsupported address";
        return nullptr;
    }
    auto state = std::make_shared<State>();
    state->handlers = std::move(handlers);
    state->url = url;
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    HttpHandlers h;
    // The transport holds the state (and so the handlers) until it reports.
    h.onStatus = [state](int status) { state->status = status; };
    h.onComplete = [state](const std::string& body) {
        if (state->abandoned) return;
        // The handlers are taken out and the request released before anything is called, which
        // also breaks the cycle of state, request and callbacks.
        auto handlers = std::move(state->handlers);
        state->handlers = {};
        state->http.reset();
        if (state->status != 200) {
            if (handlers.onIOError)
                handlers.onIOError("HTTP status " + std::to_string(state->status));
            return;
        }
        int w = 0, ht = 0;
        std::vector<std::uint8_t> rgba;
        std::string reason;
        if (!decode(body, w, ht, rgba, reason)) {
            if (handlers.onIOError) handlers.onIOError(reason);
            return;
        }
        auto pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
        if (handlers.onComplete) handlers.onComplete(create<Picture>(state->url, w, ht, pixels));
    };
    h.onIOError = [state](const std::string& reason) {
        if (state->abandoned) return;
        auto handlers = std::move(state->handlers);
        state->handlers = {};
        state->http.reset();
        if (handlers.onIOError) handlers.onIOError(reason);
    };
    std::string why;
    state->http = http->start(request, std::move(h), why);
    if (!state->http) {
        refusal = why.empty() ? "cannot start" : why;
        // A refusal is told only through the return value and the text; the load calls no handler
        // here.
        return nullptr;
    }
    return std::make_shared<Load>(state);
}

}  // namespace plat

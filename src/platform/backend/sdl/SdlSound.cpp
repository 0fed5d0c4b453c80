/*
 * Plays effects and music through SDL_mixer behind the SoundSystem interface. An effect is found
 * and decoded on first request and kept by id, while a music load is queued and answered from a
 * later poll(). Each play becomes a Channel that holds its Track, which in turn holds the Device,
 * so the mixer closes only after the last sound is freed. The mixer's callback does no more than
 * bump an atomic counter; poll() compares counters, settles the list of active channels and then
 * calls the end handlers on its own caller's thread. Without an open device the same paths run
 * with null chunks and music.
 */
#include "platform/backend/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "platform/core/Trace.h"

namespace plat {

namespace {

constexpr int kMixChannels = 32;
// Bumped by the mixer whenever a channel stops; a play remembers the count it started at.
std::atomic<unsigned> g_finished[kMixChannels];

// Called by SDL_mixer, often on its audio thread, where calling back into the mixer is not
// allowed. It therefore only bumps the atomic counter, and poll() does the rest.
void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kMixChannels) ++g_finished[channel];
}

// Maps 0..1 onto the mixer's 0..128 after clamping: 0.5 gives 64, and 1.5 gives 128.
int mixVolume(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 128));
}

}  // namespace

// The mixer's device; sounds hold it so that it closes after the last of them is freed.
struct SdlSound::Device {
    bool open = false;
    // Bytes in one sample across all output channels; 16-bit stereo gives 16 / 8 * 2 = 4.
    // Channel::begin() uses it to turn a start time into an offset in the decoded data.
    int frequency = 0, channels = 0, bytesPerFrame = 0;

    bool start() {
        // With no sound card and no sound server, the silent driver spares a page of the
        // system's complaints; the game plays on in silence just the same.
        if (!std::getenv("SDL_AUDIODRIVER") && !soundAround())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            trace(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
            return false;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            trace(std::string("sound: no audio device (") + Mix_GetError() + "); playing silently");
            // The destructor returns early while open is false, so the subsystem has to be given
            // back here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Uint16 format = 0;
        // Asks for the format the device really opened with, which may differ from the one
        // requested; decoded chunks are in this format.
        Mix_QuerySpec(&frequency, &format, &channels);
        bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        Mix_AllocateChannels(kMixChannels);
        Mix_ChannelFinished(onChannelFinished);
        open = true;
        if (std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "") == "dummy")
            trace("sound: no sound card or sound server; playing silently");
        return true;
    }
    // Looks for ALSA device nodes, then for a PulseAudio or PipeWire server. The error_code
    // overloads make a path that cannot be examined count as absent instead of throwing.
    static bool soundAround() {
        std::error_code ec;
        if (std::filesystem::exists("/dev/snd", ec)) return true;
        if (std::getenv("PULSE_SERVER")) return true;
        if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
            const std::filesystem::path dir(run);
            if (std::filesystem::exists(dir / "pulse/native", ec) ||
                std::filesystem::exists(dir / "pipewire-0", ec))
                return true;
        }
        return false;
    }
    ~Device() {
        if (!open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Unhooked only after the halts, so the channels stopped above are still counted in
        // g_finished.
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// An effect (chunk) or a music file; both null when silent.
class SdlSound::Track : public Sound {
  public:
    Track(std::string name, std::shared_ptr<Device> device, Mix_Chunk* chunk, Mix_Music* music,
          bool isMusic)
        : name_(std::move(name)),
          device_(std::move(device)),
          chunk_(chunk),
          music_(music),
          isMusic_(isMusic) {}
    // The body runs before device_ is released, so the chunk or music is freed while the mixer is
    // still open.
    ~Track() override {
        if (chunk_) Mix_FreeChunk(chunk_);
        if (music_) Mix_FreeMusic(music_);
    }
    const std::string& name() const override { return name_; }

    std::string name_;
    std::shared_ptr<Device> device_;
    Mix_Chunk* chunk_;
    Mix_Music* music_;
    bool isMusic_;
};

// One play of a Track. It is playing from begin() until stop(), markEnded() or supersede(), and
// from then on its position stays frozen. At most one of mixChannel_ and musicLive_ is set, and
// neither when the play is silent or ends at once.
class SdlSound::Channel : public SoundChannel {
  public:
    Channel(std::shared_ptr<Track> track, double startMs, double volume,
            std::function<void()> onEnd)
        : track_(std::move(track)), start_(startMs), volume_(volume), onEnd_(std::move(onEnd)) {}
    // Halting comes before the members are destroyed, since the mixer may still be reading samples
    // through part_ or the track's chunk.
    ~Channel() override { halt(); }

    double position() const override {
        if (!playing_) return frozen_;
        // Taken from the clock, not from the mixer, so silent music advances too. A play started
        // at 2000 ms stands at 2750 once 750 ms have passed.
        return start_ + static_cast<double>(SDL_GetTicks64() - startedAt_);
    }
    double volume() const override { return volume_; }
    void setVolume(double v) override {
        volume_ = v;
        if (!playing_) return;
        if (mixChannel_ >= 0) Mix_Volume(mixChannel_, mixVolume(v));
        if (musicLive_) Mix_VolumeMusic(mixVolume(v));
    }
    void stop() override {
        if (!playing_) return;
        // Must be read before playing_ is cleared, because position() then returns frozen_ itself.
        frozen_ = position();
        playing_ = false;
        // A stopped play gives no end notice. The channel stays in active_ until the next poll()
        // drops it.
        onEnd_ = nullptr;
        halt();
    }
    bool playing() const override { return playing_; }

    // Starts on the mixer; false when silent.
    void begin() {
        startedAt_ = SDL_GetTicks64();
        playing_ = true;
        const auto& dev = track_->device_;
        if (!dev || !dev->open) {
            silent_ = true;
            // Without a device an effect is over at the next poll(), while music counts as playing
            // until it is stopped or replaced.
            endsAtOnce_ = !track_->isMusic_;
            return;
        }
        if (track_->chunk_) {
            Mix_Chunk* c = track_->chunk_;
            if (start_ > 0 && dev->bytesPerFrame > 0) {
                // Counts whole frames first, so that the offset never falls between the left and
                // right samples. Starting at 500 ms with 44100 Hz and 4 bytes a frame skips 22050
                // frames, or 88200 bytes.
                const Uint32 frames = static_cast<Uint32>(start_ * dev->frequency / 1000.0);
                const Uint32 skip = frames * dev->bytesPerFrame;
                // A start at or past the end leaves nothing to play, so the play ends at the next
                // poll().
                if (skip >= c->alen) {
                    endsAtOnce_ = true;
                    return;
                }
                // A copy of the chunk's header that points into the track's own samples. It is a
                // member because the mixer keeps the pointer while playing, and allocated = 0
                // marks the buffer as not owned by it.
                part_ = *c;
                part_.allocated = 0;
                part_.abuf = c->abuf + skip;
                part_.alen = c->alen - skip;
                c = &part_;
            }
            mixChannel_ = Mix_PlayChannel(-1, c, 0);
            if (mixChannel_ < 0) {
                endsAtOnce_ = true;  // every channel busy: the effect is dropped
                return;
            }
            // Any later change of this counter means that this play has left the channel, even if
            // the mixer has since given the channel to another sound.
            generation_ = g_finished[mixChannel_].load();
            Mix_Volume(mixChannel_, mixVolume(volume_));
        } else if (track_->music_) {
            if (Mix_PlayMusic(track_->music_, 1) != 0) {
                endsAtOnce_ = true;
                return;
            }
            musicLive_ = true;
            Mix_VolumeMusic(mixVolume(volume_));
            // The position can be set only once the music has been started, and it is in seconds:
            // 2500 ms becomes 2.5.
            if (start_ > 0) Mix_SetMusicPosition(start_ / 1000.0);
        } else {
            silent_ = true;
            endsAtOnce_ = !track_->isMusic_;
        }
    }

    // Whether it played to its end since the last look.
    bool finished() const {
        if (!playing_) return false;
        // Comes before the silent_ test, because a silent effect has both flags set and must still
        // end.
        if (endsAtOnce_) return true;
        if (silent_) return false;
        if (mixChannel_ >= 0) return g_finished[mixChannel_].load() != generation_;
        if (musicLive_) return !Mix_PlayingMusic();
        return false;
    }
    // Gives up the mixer channel and the music stream, so that destroying this object later cannot
    // halt a newer play that uses them.
    void markEnded() {
        frozen_ = position();
        playing_ = false;
        mixChannel_ = -1;
        musicLive_ = false;
    }
    // Another music took the mixer's one stream: this one is over, without an end notice.
    void supersede() {
        frozen_ = position();
        playing_ = false;
        // The stream now belongs to the newer music; left set, this flag would make halt() silence
        // it.
        musicLive_ = false;
        onEnd_ = nullptr;
    }
    bool isMusic() const { return track_->isMusic_; }
    // Hands the handler over, so poll() can call it after the channel has left the list.
    std::function<void()> takeOnEnd() { return std::move(onEnd_); }

  private:
    void halt() {
        // Halts only while the counter still matches. Once it has moved on, the mixer may be using
        // the channel for another effect, which would be cut off. The fields are reset below, so a
        // second call does nothing.
        if (mixChannel_ >= 0 && g_finished[mixChannel_].load() == generation_) {
            Mix_HaltChannel(mixChannel_);
        }
        mixChannel_ = -1;
        if (musicLive_) Mix_HaltMusic();
        musicLive_ = false;
    }

    std::shared_ptr<Track> track_;
    double start_;
    double volume_;
    std::function<void()> onEnd_;
    bool playing_ = false;
    bool silent_ = false;
    bool endsAtOnce_ = false;
    bool musicLive_ = false;
    int mixChannel_ = -1;
    unsigned generation_ = 0;
    Uint64 startedAt_ = 0;
    double frozen_ = 0;
    Mix_Chunk part_{};
};

// The caller's handle on a queued load. The weak pointer makes abandon() do nothing once poll()
// has dealt with the load and let it go.
class SdlSound::Load : public SoundLoad {
  public:
    explicit Load(std::weak_ptr<PendingLoad> p) : p_(std::move(p)) {}
    void abandon() override {
        if (auto p = p_.lock()) p->abandoned = true;
    }

  private:
    std::weak_ptr<PendingLoad> p_;
};

SdlSound::SdlSound(Options options) : options_(std::move(options)) {
    // Made even when no device is to be opened, so tracks can hold it and test its open flag.
    device_ = std::make_shared<Device>();
    if (options_.openDevice) device_->start();
}

SdlSound::~SdlSound() {
    // stop() clears the end handlers, so none is called during teardown. Channels the caller still
    // holds keep their track and device alive.
    for (auto& c : active_) c->stop();
    active_.clear();
}

bool SdlSound::audible() const {
    return device_ && device_->open;
}

std::filesystem::path SdlSound::resolve(const std::string& relative) const {
    std::filesystem::path rel(relative);
    std::error_code ec;
    if (rel.is_absolute()) return std::filesystem::is_regular_file(rel, ec) ? rel : "";
    // The game's paths stay inside the package: no way up and out of a root.
    for (const auto& part : rel) {
        if (part == "..") return {};
    }
    // Roots are tried in order, so a file in an earlier root hides one of the same name in a later
    // root.
    for (const auto& root : options_.roots) {
        auto p = root / rel;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

// Times the keeping of effects and the sweep; channel positions read SDL's ticks directly,
// whatever clock the options give.
std::uint64_t SdlSound::now() const {
    return options_.clock ? options_.clock() : SDL_GetTicks64();
}

std::size_t SdlSound::decodedEffects() const {
    std::size_t n = 0;
    for (const auto& [id, e] : effects_) n += e.track->chunk_ != nullptr;
    return n;
}

void SdlSound::releaseUnusedEffects() {
    // Only decoded ones: a missing file stays known, so that it is traced once.
    const std::uint64_t t = now();
    std::erase_if(effects_, [t](const auto& entry) {
        const Effect& e = entry.second;
        // A count of 1 means that only this map holds the track: a caller's pointer or a channel
        // in play would add to it. Last used at 10000, an effect stays at 40000 and may go from
        // 40001 on.
        return e.track->chunk_ && e.track.use_count() == 1 && t - e.lastUsed > kKeepEffectMs;
    });
}

std::shared_ptr<Sound> SdlSound::effect(const std::string& id) {
    if (auto it = effects_.find(id); it != effects_.end()) {
        it->second.lastUsed = now();
        return it->second.track;
    }
    std::filesystem::path file;
    // The extension is the outer choice: an .ogg in the last root wins over a .wav in the first.
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        file = resolve("resource/sound/" + id + ext);
        if (!file.empty()) break;
    }
    Mix_Chunk* chunk = nullptr;
    if (file.empty()) {
        trace("sound: no file for effect " + id + " (resource/sound/" + id + ".ogg); silent");
    } else if (audible()) {
        chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) trace("sound: cannot read " + file.string() + ": " + Mix_GetError());
    }
    // Made even without a chunk, so the caller always gets a sound, and later requests find it in
    // the map without searching the disk again.
    auto track = std::make_shared<Track>(id, device_, chunk, nullptr, false);
    effects_[id] = Effect{track, now()};
    return track;
}

// Only queues the request; the file is looked up in poll(), so no handler runs before this call
// has returned.
std::shared_ptr<SoundLoad> SdlSound::loadMusic(const std::string& path,
                                               SoundLoadHandlers handlers) {
    auto p = std::make_shared<PendingLoad>();
    p->path = path;
    p->handlers = std::move(handlers);
    loads_.push_back(p);
    return std::make_shared<Load>(p);
}

std::shared_ptr<SoundChannel> SdlSound::play(const std::shared_ptr<Sound>& sound, double startMs,
                                             double volume, std::function<void()> onEnd) {
    auto track = std::dynamic_pointer_cast<Track>(sound);
    // A null sound, or one that is not a Track, gives no channel.
    if (!track) return nullptr;
    if (track->isMusic_) {
        // Must come before begin(), which starts the new music on the mixer's single stream and so
        // replaces the old.
        if (auto old = music_.lock()) old->supersede();
    }
    auto channel = std::make_shared<Channel>(track, startMs, volume, std::move(onEnd));
    channel->begin();
    if (track->isMusic_) music_ = channel;
    // Keeps the play alive even if the caller drops the returned pointer. Silent plays are listed
    // too, so that poll() can report their ends.
    active_.push_back(channel);
    return channel;
}

void SdlSound::poll() {
    if (now() - lastSweep_ >= 1000) {
        lastSweep_ = now();
        releaseUnusedEffects();
    }
    std::vector<std::shared_ptr<PendingLoad>> loads;
    // Taken out of the member first, because a handler may call loadMusic(); that load then waits
    // for the next poll() and does not disturb this loop.
    loads.swap(loads_);
    for (const auto& p : loads) {
        if (p->abandoned) continue;
        const auto file = resolve(p->path);
        if (file.empty()) {
            if (p->handlers.onIOError) p->handlers.onIOError("file not found: " + p->path);
            continue;
        }
        Mix_Music* music = nullptr;
        // When silent, an existing file still completes, with a Track whose music is null.
        if (audible()) {
            music = Mix_LoadMUS(file.string().c_str());
            if (!music) {
                if (p->handlers.onIOError)
                    p->handlers.onIOError(std::string("cannot read: ") + Mix_GetError());
                continue;
            }
        }
        if (p->handlers.onComplete)
            p->handlers.onComplete(std::make_shared<Track>(p->path, device_, nullptr, music, true));
    }

    // Ends are reported after the list is settled, since a handler may play again.
    std::vector<std::function<void()>> ends;
    std::vector<std::shared_ptr<Channel>> keep;
    for (const auto& c : active_) {
        // Stopped and superseded channels leave the list here without a notice.
        if (!c->playing()) continue;
        if (c->finished()) {
            c->markEnded();
            if (auto f = c->takeOnEnd()) ends.push_back(std::move(f));
            continue;
        }
        keep.push_back(c);
    }
    // Done before the handlers run, so that a channel added by play() in a handler goes into the
    // settled list and stays there.
    active_.swap(keep);
    for (auto& f : ends) f();
}

}  // namespace plat

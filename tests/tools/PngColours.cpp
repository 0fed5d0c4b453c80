// Prints how many distinct colours a PNG holds, so a script can tell a drawn screen from
// a blank one.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <unordered_set>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quenbo-png-colours FILE.png\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "quenbo-png-colours: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // One 32-bit format lets a pixel be compared as a single integer, however the PNG stored it.
    // Alpha is part of that integer, so two pixels that differ only in alpha count as two colours.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        std::fprintf(stderr, "quenbo-png-colours: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    std::unordered_set<std::uint32_t> colours;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad each row beyond w * 4
        // bytes.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) colours.insert(row[x]);
    }
    SDL_UnlockSurface(rgba);
    std::printf("%d %d %zu\n", rgba->w, rgba->h, colours.size());
    SDL_FreeSurface(rgba);
    return 0;
}

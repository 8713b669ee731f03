// Start-up decoding on a worker thread: pictures to masked RGBA surfaces and
// sounds as each platform side keeps them, while the main thread opens the
// window and draws the loading screen. Textures are still made on the main thread, which alone talks
// to the renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// Makes every pixel of exactly (0, 255, 0) transparent, in an RGBA32 surface:
// the loaded one itself when it is already that (most pictures are), else a copy.
SDL_Surface* maskedRgba(SDL_Surface* loaded) {
  bool asItIs = loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(loaded);
  SDL_Surface* s = asItIs ? loaded : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; y++) {
    Uint8* row = (Uint8*)s->pixels + y * s->pitch;
    for (int x = 0; x < s->w; x++) {
      Uint8* p = row + 4 * x;
      if (p[0] == 0 && p[1] == 255 && p[2] == 0) p[3] = 0;
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

bool everyPixelOpaque(SDL_Surface* rgba) {
  for (int y = 0; y < rgba->h; y++) {
    const Uint8* row = (const Uint8*)rgba->pixels + y * rgba->pitch;
    for (int x = 0; x < rgba->w; x++)
      if (row[4 * x + 3] != 255) return false;
  }
  return true;
}

struct Decoded {
  std::string path;
  bool isSound = false;
  bool done = false;             // the worker has finished with it
  bool taken = false;            // a load has taken its result
  SDL_Surface* picture = nullptr;  // masked RGBA; null when the file gave none
  bool opaque = false;
  DecodedSound* sound = nullptr;  // as its platform side keeps it
};

struct DecodeState {
  SDL_Thread* worker = nullptr;
  SDL_mutex* lock = nullptr;
  SDL_cond* finished = nullptr;    // signalled after each file
  std::vector<Decoded> files;      // fixed once the worker runs
};
DecodeState decode;

int decodeAll(void*) {
  for (Decoded& file : decode.files) {
    SDL_Surface* picture = nullptr;
    bool opaque = false;
    DecodedSound* sound = nullptr;
    if (file.isSound) sound = decodeSound(file.path);
    else picture = decodePicture(file.path, &opaque);
    SDL_LockMutex(decode.lock);
    file.picture = picture;
    file.opaque = opaque;
    file.sound = sound;
    file.done = true;
    SDL_CondBroadcast(decode.finished);
    SDL_UnlockMutex(decode.lock);
  }
  return 0;
}

// The entry of a file the worker was given and no load has taken yet, once decoded.
Decoded* waitFor(const std::string& path, bool isSound) {
  if (!decode.worker) return nullptr;
  for (Decoded& file : decode.files) {
    if (file.path != path || file.isSound != isSound || file.taken) continue;
    SDL_LockMutex(decode.lock);
    while (!file.done) SDL_CondWait(decode.finished, decode.lock);
    SDL_UnlockMutex(decode.lock);
    file.taken = true;
    return &file;
  }
  return nullptr;
}

}  // namespace

SDL_Surface* decodePicture(const std::string& path, bool* opaque) {
  // Read whole, then decoded from memory: SDL_image tries a dozen formats'
  // signatures in turn, each a seek and a read, which from the file are system calls.
  std::string bytes;
  if (!readSmallFile(path, ASSET_FILE_LIMIT, &bytes)) return nullptr;
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), (int)bytes.size()), 1);
  // TGA has no signature to recognise it by; try it last.
  if (!loaded) loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), (int)bytes.size()), 1, "TGA");
  if (!loaded) return nullptr;
  SDL_Surface* masked = maskedRgba(loaded);
  if (masked != loaded) SDL_FreeSurface(loaded);
  if (!masked) return nullptr;
  *opaque = everyPixelOpaque(masked);
  if (!*opaque) return masked;
  // In the back buffer's own format an opaque picture is copied row by row,
  // not converted pixel by pixel every frame. (Pictures that blend keep their
  // format: blending from another format rounds a little differently.)
  SDL_Surface* ready = SDL_ConvertSurfaceFormat(masked, FRAME_PIXEL_FORMAT, 0);
  SDL_FreeSurface(masked);
  return ready;
}

void decodeAhead(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds) {
  if (decode.worker) return;
  decode.files.clear();
  for (const std::string& path : pictures) decode.files.push_back({path, false});
  if (platform.audioOpen)
    for (const std::string& path : sounds) decode.files.push_back({path, true});
  decode.lock = SDL_CreateMutex();
  decode.finished = SDL_CreateCond();
  if (decode.lock && decode.finished) decode.worker = SDL_CreateThread(decodeAll, "decode", nullptr);
  // Without a worker every load decodes for itself, as it always could.
  if (!decode.worker) finishDecoding();
}

void finishDecoding() {
  if (decode.worker) SDL_WaitThread(decode.worker, nullptr);
  decode.worker = nullptr;
  for (Decoded& file : decode.files) {
    if (file.taken) continue;
    if (file.picture) SDL_FreeSurface(file.picture);
    if (file.sound) freeDecodedSound(file.sound);
  }
  decode.files.clear();
  if (decode.finished) SDL_DestroyCond(decode.finished);
  if (decode.lock) SDL_DestroyMutex(decode.lock);
  decode.finished = nullptr;
  decode.lock = nullptr;
}

SDL_Surface* takeDecodedPicture(const std::string& path, bool* opaque) {
  Decoded* file = waitFor(path, false);
  if (!file) return decodePicture(path, opaque);
  *opaque = file->opaque;
  return file->picture;
}

DecodedSound* takeDecodedSound(const std::string& path) {
  Decoded* file = waitFor(path, true);
  return file ? file->sound : decodeSound(path);
}

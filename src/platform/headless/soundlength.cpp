// Sound lengths from WAV and Ogg Vorbis headers.
#include "platform/headless/soundlength.h"

#include <cstdint>

namespace {

// Beyond a day of sound at a high rate a header is not to be believed (and the
// conversion below would overflow).
constexpr long long MOST_FRAMES = 24LL * 3600 * 192000;

uint32_t little32(const std::string& b, size_t at) {
  return (uint32_t)(unsigned char)b[at] | (uint32_t)(unsigned char)b[at + 1] << 8 |
         (uint32_t)(unsigned char)b[at + 2] << 16 | (uint32_t)(unsigned char)b[at + 3] << 24;
}
uint16_t little16(const std::string& b, size_t at) {
  return (uint16_t)((unsigned char)b[at] | (unsigned char)b[at + 1] << 8);
}

struct SoundShape {
  long long frames = 0;  // at the file's own rate
  long long rate = 0;    // frames per second
};

// RIFF WAVE: the "fmt " chunk gives the rate and the frame size, "data" the frames.
bool wavShape(const std::string& b, SoundShape& shape) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  long long frameBytes = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = little32(b, at + 4);
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 24 <= b.size()) {
      shape.rate = little32(b, at + 12);
      frameBytes = little16(b, at + 20);  // block align: channels x bytes a sample
    } else if (b.compare(at, 4, "data") == 0) {
      if (frameBytes <= 0 || shape.rate <= 0) return false;
      // A data chunk cut short counts what is there, as a decoder would read it.
      long long present = (long long)b.size() - (long long)(at + 8);
      shape.frames = (size < present ? (long long)size : present) / frameBytes;
      return true;
    }
    at += 8 + (size_t)size + (size & 1);
  }
  return false;
}

// Ogg Vorbis: the identification header gives the rate; the granule position of
// the last page is the stream's length in frames.
bool oggVorbisShape(const std::string& b, SoundShape& shape) {
  static const char identification[] = "\x01vorbis";
  if (b.size() < 27 || b.compare(0, 4, "OggS") != 0) return false;
  size_t id = b.find(std::string(identification, 7));
  if (id == std::string::npos || id + 16 > b.size()) return false;
  shape.rate = little32(b, id + 12);
  size_t last = b.rfind("OggS");
  if (last + 14 > b.size()) return false;
  int64_t granule = (int64_t)((uint64_t)little32(b, last + 6) | (uint64_t)little32(b, last + 10) << 32);
  if (granule < 0 || shape.rate <= 0) return false;
  shape.frames = granule;
  return true;
}

}  // namespace

bool soundFramesAt(const std::string& bytes, int deviceRate, long long* frames) {
  SoundShape shape;
  if (!wavShape(bytes, shape) && !oggVorbisShape(bytes, shape)) return false;
  if (deviceRate <= 0 || shape.frames > MOST_FRAMES) return false;
  *frames = shape.frames * deviceRate / shape.rate;
  return true;
}

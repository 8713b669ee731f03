// Sound lengths read from headers: the same whole frames a mixer gives once it
// has decoded and converted the file, for every sound the program ships, and a
// clean refusal for what is not a sound it can read.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/soundlength.h"

namespace {

constexpr int MIXER_RATE = 22050;

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string little(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; i++) s += (char)(v >> (8 * i) & 0xff);
  return s;
}

// A PCM WAV file with that many frames of silence (its header says dataBytes).
std::string wav(int rate, int channels, uint32_t frames, uint32_t dataBytes) {
  int frameBytes = channels * 2;
  std::string fmt = little(1, 2) + little(channels, 2) + little(rate, 4) + little(rate * frameBytes, 4) +
                    little(frameBytes, 2) + little(16, 2);
  std::string data(frames * frameBytes, '\0');
  std::string body = "WAVE" + std::string("fmt ") + little(16, 4) + fmt + "LIST" + little(3, 4) + "abc" + '\0' +
                     "data" + little(dataBytes, 4) + data;
  return "RIFF" + little((uint32_t)body.size(), 4) + body;
}

}  // namespace

TEST(SoundLength, ShippedSoundsLastWhatTheMixerPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
  ASSERT_EQ(Mix_OpenAudio(MIXER_RATE, MIX_DEFAULT_FORMAT, 2, 1024), 0);
  Mix_Init(MIX_INIT_OGG);
  std::string folder = std::string(PIMAFLO_BUILD_DIR) + "/sons";
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  ASSERT_NE(dir, nullptr);
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  closedir(dir);
  ASSERT_GE(names.size(), 15u);
  for (const std::string& name : names) {
    std::string path = folder + "/" + name;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << name;
    long long frames = -1;
    EXPECT_TRUE(soundFramesAt(fileBytes(path), MIXER_RATE, &frames)) << name;
    EXPECT_EQ(frames, (long long)chunk->alen / 4) << name;  // 16-bit stereo
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_Quit();
}

TEST(SoundLength, WavFramesAreConvertedAndRoundedDown) {
  struct Case {
    int rate, channels;
    uint32_t frames;
    long long expected;  // at 22050 Hz
  } cases[] = {
      {44100, 1, 24255, 12127},  // an odd count halves downwards
      {44100, 2, 100, 50},
      {22050, 1, 777, 777},
      {11025, 1, 10, 20},
      {48000, 1, 48000, 22050},
  };
  for (const Case& c : cases) {
    long long frames = -1;
    uint32_t bytes = c.frames * c.channels * 2;
    EXPECT_TRUE(soundFramesAt(wav(c.rate, c.channels, c.frames, bytes), MIXER_RATE, &frames)) << c.rate;
    EXPECT_EQ(frames, c.expected) << c.rate << " Hz, " << c.frames << " frames";
  }
  // A data chunk cut short counts the frames that are there.
  long long frames = -1;
  EXPECT_TRUE(soundFramesAt(wav(22050, 1, 100, 400), MIXER_RATE, &frames));
  EXPECT_EQ(frames, 100);
}

TEST(SoundLength, RefusesWhatItCannotRead) {
  long long frames = 7;
  std::string ogg = fileBytes(std::string(PIMAFLO_BUILD_DIR) + "/sons/attention.lsf");
  ASSERT_EQ(ogg.compare(0, 4, "OggS"), 0);
  std::string noIdentification = ogg;
  noIdentification.replace(noIdentification.find("\x01vorbis"), 7, "\x01xxxxxx");
  const std::string refused[] = {
      "",
      "RIFF",
      std::string("RIFF") + little(4, 4) + "WAVE",     // no chunks
      wav(0, 1, 10, 20),                                 // a rate of zero
      wav(22050, 1, 10, 20).substr(0, 36),               // cut before its data chunk
      "OggS" + std::string(40, '\0'),                    // no Vorbis header
      noIdentification,
      "ID3\x03 an mp3 file",
  };
  for (const std::string& bytes : refused) {
    EXPECT_FALSE(soundFramesAt(bytes, MIXER_RATE, &frames)) << bytes.size() << " bytes";
    EXPECT_EQ(frames, 7);
  }
}

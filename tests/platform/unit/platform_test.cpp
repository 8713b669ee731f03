// The drawing layer and the sounds on the headless platform: the green mask,
// every picture and sound format, strips, grabs, and the virtual clock.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform_fixture.h"

namespace {

// Writes a w x h picture of one colour, with pixel (0, 0) set to `corner`.
SDL_Surface* makeSurface(int w, int h, SDL_Color fill, SDL_Color corner) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, fill.r, fill.g, fill.b));
  SDL_Rect one = {0, 0, 1, 1};
  SDL_FillRect(s, &one, SDL_MapRGB(s->format, corner.r, corner.g, corner.b));
  return s;
}

// An uncompressed 24-bit TGA, which SDL_image reads but cannot write.
void writeTga(const std::string& path, int w, int h, SDL_Color c) {
  std::ofstream out(path, std::ios::binary);
  unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              (unsigned char)(w & 255), (unsigned char)(w >> 8),
                              (unsigned char)(h & 255), (unsigned char)(h >> 8), 24, 0};
  out.write((const char*)header, 18);
  for (int i = 0; i < w * h; i++) {
    out.put((char)c.b);
    out.put((char)c.g);
    out.put((char)c.r);
  }
}

// Half a second of a 440 Hz tone, 16-bit mono at 22050 Hz.
void writeWav(const std::string& path) {
  const int rate = 22050, samples = rate / 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write((const char*)&v, 4); };
  auto u16 = [&](uint16_t v) { out.write((const char*)&v, 2); };
  out.write("RIFF", 4); u32(36 + samples * 2); out.write("WAVEfmt ", 8);
  u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  out.write("data", 4); u32(samples * 2);
  for (int i = 0; i < samples; i++) u16((uint16_t)(int16_t)(8000 * ((i / 25) % 2 ? 1 : -1)));
}

}  // namespace

class PlatformTest : public HeadlessWindowTest {};

TEST_F(PlatformTest, ExactGreenIsTransparentAndNearGreenIsNot) {
  std::string path = folder + "/mask.png";
  SDL_Surface* s = makeSurface(4, 4, {0, 255, 0, 255}, {0, 254, 0, 255});
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  ImageHandle image = loadImage(path);
  ASSERT_NE(image, 0);
  fillScreen(200, 10, 10);
  drawImage(image, 10, 10);
  EXPECT_EQ(pixelAt(10, 10), rgb(0, 254, 0));   // near green stays
  EXPECT_EQ(pixelAt(11, 11), rgb(200, 10, 10));  // exact green shows what is behind
}

TEST_F(PlatformTest, EveryPictureFormatLoadsWhateverItsName) {
  SDL_Color blue = {20, 40, 220, 255};
  SDL_Surface* s = makeSurface(8, 8, blue, blue);
  ASSERT_EQ(IMG_SavePNG(s, (folder + "/png.lif").c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(s, (folder + "/jpg.lif").c_str(), 100), 0);
  ASSERT_EQ(SDL_SaveBMP(s, (folder + "/bmp.lif").c_str()), 0);
  SDL_FreeSurface(s);
  writeTga(folder + "/tga.lif", 8, 8, blue);
  for (const char* name : {"png", "jpg", "bmp", "tga"}) {
    ImageHandle image = loadImage(folder + "/" + name + ".lif");
    ASSERT_NE(image, 0) << name;
    EXPECT_EQ(imageWidth(image), 8);
    fillScreen(0, 0, 0);
    drawImage(image, 0, 0);
    Uint32 p = pixelAt(4, 4);
    EXPECT_NEAR((int)((p >> 16) & 255), 20, 3) << name;
    EXPECT_NEAR((int)((p >> 8) & 255), 40, 3) << name;
    EXPECT_NEAR((int)(p & 255), 220, 3) << name;
  }
  EXPECT_EQ(loadImage(folder + "/missing.lif"), 0);
  std::ofstream(folder + "/broken.lif") << "\x89PNG not really";
  EXPECT_EQ(loadImage(folder + "/broken.lif"), 0);
  drawImage(0, 0, 0);  // a null picture draws nothing
  EXPECT_EQ(imageWidth(0), 0);
}

TEST_F(PlatformTest, StripCellsAndGrab) {
  // Three 4 x 2 cells: red, green-ish, blue.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 2, 24, SDL_PIXELFORMAT_RGB24);
  const Uint8 colours[3][3] = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}};
  for (int c = 0; c < 3; c++) {
    SDL_Rect r = {4 * c, 0, 4, 2};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, colours[c][0], colours[c][1], colours[c][2]));
  }
  IMG_SavePNG(s, (folder + "/strip.lif").c_str());
  SDL_FreeSurface(s);
  ImageHandle strip = loadStrip(folder + "/strip.lif", 4, 2, 3);
  ASSERT_NE(strip, 0);
  EXPECT_EQ(imageWidth(strip), 4);
  fillScreen(0, 0, 0);
  drawImage(strip, 0, 0, 2);
  EXPECT_EQ(pixelAt(1, 1), rgb(0, 0, 255));
  EXPECT_EQ(pixelAt(4, 1), rgb(0, 0, 0));  // the last cell ends where the picture does
  drawImage(strip, 0, 0, 1);
  EXPECT_EQ(pixelAt(1, 1), rgb(0, 128, 0));

  // A grabbed region comes back where it is drawn, opaque.
  ImageHandle copy = createImage(4, 2);
  grabImage(copy, 0, 0);
  fillScreen(9, 9, 9);
  drawImage(copy, 50, 20);
  EXPECT_EQ(pixelAt(51, 21), rgb(0, 128, 0));
  EXPECT_EQ(pixelAt(55, 21), rgb(9, 9, 9));
}

// See-through layers piled up leave the back buffer's alpha below 255; a grab of
// them must still come back with the colours the screen showed, and a grab that
// runs off the screen keeps the part outside transparent.
TEST_F(PlatformTest, GrabOfSeeThroughLayersKeepsTheirColours) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 240, 10, 40));
  IMG_SavePNG(s, (folder + "/veil.png").c_str());
  SDL_FreeSurface(s);
  ImageHandle veil = loadStrip(folder + "/veil.png", 0, 0, 1);
  ASSERT_NE(veil, 0);
  fillScreen(20, 60, 200);
  for (int i = 0; i < 12; i++) drawImage(veil, 0, 0);
  Uint32 shown = pixelAt(3, 3);
  ASSERT_NE(shown, rgb(20, 60, 200));

  ImageHandle copy = createImage(8, 8);
  setClip(0, 0, 50, 50);
  grabImage(copy, 0, 0);
  setColor(255, 0, 0);
  fillRect(60, 60, 4, 4);  // the clip still holds after a grab
  setColor(255, 255, 255);
  resetClip();
  EXPECT_EQ(pixelAt(61, 61), rgb(20, 60, 200));
  ImageHandle edge = createImage(8, 8);
  grabImage(edge, screenWidth() - 4, 0);
  fillScreen(0, 0, 0);
  drawImage(copy, 100, 100);
  EXPECT_EQ(pixelAt(103, 103), shown);
  fillScreen(9, 9, 9);
  drawImage(edge, 200, 100);
  EXPECT_EQ(pixelAt(201, 101), rgb(20, 60, 200));
  EXPECT_EQ(pixelAt(206, 101), rgb(9, 9, 9));
}

TEST_F(PlatformTest, ColourAlphaMirrorAndClip) {
  fillScreen(0, 0, 0);
  setColor(100, 200, 50);
  setAlpha(0.5f);
  fillRect(0, 0, 10, 10);
  setAlpha(1);
  Uint32 half = pixelAt(5, 5);
  EXPECT_NEAR((int)((half >> 8) & 255), 100, 2);
  // Mirrored, a rectangle drawn at x extends leftwards.
  setScale(-1, 1);
  setColor(255, 255, 255);
  fillRect(100, 0, 10, 10);
  setScale(1, 1);
  EXPECT_EQ(pixelAt(95, 5), rgb(255, 255, 255));
  EXPECT_EQ(pixelAt(105, 5), rgb(0, 0, 0));
  setClip(0, 0, 20, 20);
  fillRect(0, 30, 10, 10);
  resetClip();
  EXPECT_EQ(pixelAt(5, 35), rgb(0, 0, 0));
}

TEST_F(PlatformTest, SoundsOfBothFormatsPlayOnTheVirtualClock) {
  writeWav(folder + "/tone.lsf");
  std::string ogg = folder + "/tone-ogg.lsf";
  std::string command = "oggenc -Q -o '" + ogg + "' '" + folder + "/tone.lsf'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "oggenc (vorbis-tools) is needed";
  for (const std::string& path : {folder + "/tone.lsf", ogg}) {
    SoundHandle sound = loadSound(path);
    ASSERT_NE(sound, 0) << path;
    ChannelHandle channel = playSound(sound);
    EXPECT_TRUE(channelPlaying(channel));
    sleepMs(300);
    EXPECT_TRUE(channelPlaying(channel));
    sleepMs(300);
    EXPECT_FALSE(channelPlaying(channel)) << path;
    ChannelHandle cued = cueSound(sound);
    sleepMs(1000);
    EXPECT_TRUE(channelPlaying(cued));  // paused, still there
    stopChannel(cued);
    EXPECT_FALSE(channelPlaying(cued));
  }
  EXPECT_EQ(loadSound(folder + "/missing.lsf"), 0);
  EXPECT_EQ(playSound(0), 0);
  EXPECT_FALSE(channelPlaying(0));
}

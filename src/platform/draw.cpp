// The drawing layer shared by both platforms: pictures, strips, text and fills
// drawn into one back-buffer texture of an SDL_Renderer.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

PlatformState platform;

namespace {

struct Image {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // of one cell
  int cells = 1, columns = 1;
  // No transparent pixel: drawn at full alpha it is copied, not blended, which
  // the software renderer does several times faster.
  bool opaque = false;
};

struct Font {
  TTF_Font* font = nullptr;  // opened on first use
  int file = -1;             // where its bytes are in fontFiles; -1 once it failed to open
  int points = 0;
};

struct CachedText {
  SDL_Texture* texture;
  int width, height;
  // The parts with ink, side by side: copying only them leaves the same pixels,
  // since a fully transparent pixel changes nothing, and a tinted copy costs a
  // blend a pixel, the gaps between spaced letters included.
  std::vector<SDL_Rect> ink;
  std::list<std::string>::iterator age;
};

std::vector<Image> images(1);  // index 0 is the null handle
// Fonts live until the process ends; the table is never destroyed, so the exit path
// (std::exit from any loop) leaves them reachable rather than leaked.
std::vector<Font>& fonts = *new std::vector<Font>(1);

// A font file's bytes, read once and shared by every size opened from it:
// opened from the file, each glyph FreeType loads costs a seek and a read.
struct FontFile {
  std::string path;
  std::string bytes;                 // the whole file; fonts point into it
  bool opened = false;               // one size has been opened from it: FreeType reads it
};
// Like the fonts themselves, kept to the process's end.
std::vector<FontFile>& fontFiles = *new std::vector<FontFile>();
FontHandle selectedFont = 0;

Uint8 colorR = 255, colorG = 255, colorB = 255;
float alphaValue = 1.0f;
float scaleX = 1.0f, scaleY = 1.0f;
SDL_Rect clip = {0, 0, 0, 0};
// What a grab reads, kept from one grab to the next: the loading screen grabs
// about 120 pictures, and fresh memory for each costs a page fault a page.
// Given back with the heap's free memory between series.
std::vector<Uint32> grabPixels;

// Rendered texts, so that a frame draws without rasterising again. Texts are
// rendered white once and tinted by the colour at drawing time. Bounded in count
// and in pixels: a long series of large items would otherwise hold a texture per item.
constexpr size_t TEXT_CACHE_SIZE = 768;
constexpr long long TEXT_CACHE_PIXELS = 2 * 1024 * 1024;  // 8 MB of pixels
std::unordered_map<std::string, CachedText> textCache;
std::list<std::string> textAges;  // most recent first
long long textCachePixels = 0;

void dropOldestText() {
  auto oldest = textCache.find(textAges.back());
  SDL_DestroyTexture(oldest->second.texture);
  textCachePixels -= (long long)oldest->second.width * oldest->second.height;
  textCache.erase(oldest);
  textAges.pop_back();
}

Uint8 alphaByte() {
  float a = alphaValue < 0 ? 0 : (alphaValue > 1 ? 1 : alphaValue);
  return (Uint8)std::lround(a * 255.0f);
}

// Places a w x h thing drawn at (x, y) under the current scale: a negative
// x scale makes it extend leftwards from x, mirrored.
SDL_Rect placed(int x, int y, int w, int h, SDL_RendererFlip* flip) {
  SDL_Rect r = {x, y, (int)std::lround(w * std::fabs(scaleX)), (int)std::lround(h * std::fabs(scaleY))};
  int f = SDL_FLIP_NONE;
  if (scaleX < 0) { r.x = x - r.w; f |= SDL_FLIP_HORIZONTAL; }
  if (scaleY < 0) { r.y = y - r.h; f |= SDL_FLIP_VERTICAL; }
  if (flip) *flip = (SDL_RendererFlip)f;
  return r;
}

void copyTinted(SDL_Texture* texture, const SDL_Rect* source, int x, int y, int w, int h,
                bool opaque = false) {
  SDL_SetTextureColorMod(texture, colorR, colorG, colorB);
  SDL_SetTextureAlphaMod(texture, alphaByte());
  SDL_SetTextureBlendMode(texture, opaque && alphaByte() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RendererFlip flip;
  SDL_Rect dest = placed(x, y, w, h, &flip);
  if (flip == SDL_FLIP_NONE) SDL_RenderCopy(platform.renderer, texture, source, &dest);
  else SDL_RenderCopyEx(platform.renderer, texture, source, &dest, 0.0, nullptr, flip);
}

const Image* imageAt(ImageHandle h) {
  if (h <= 0 || h >= (int)images.size() || !images[h].texture) return nullptr;
  return &images[h];
}

TTF_Font* openFont(const FontFile& file, int points) {
  SDL_RWops* bytes = SDL_RWFromConstMem(file.bytes.data(), (int)file.bytes.size());
  TTF_Font* font = bytes ? TTF_OpenFontRW(bytes, 1, points) : nullptr;
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

TTF_Font* fontAt(FontHandle h) {
  if (h <= 0 || h >= (int)fonts.size()) return nullptr;
  Font& f = fonts[h];
  if (!f.font && f.file >= 0) {
    f.font = openFont(fontFiles[f.file], f.points);
    if (!f.font) f.file = -1;
  }
  return f.font;
}

// SDL copies an opaque picture row by row, with non-temporal stores when both
// pitches are multiples of 16 bytes: many times slower for short rows (the grid's
// cells), and they push the back buffer out of the cache before what is drawn over
// it and the present read it. A texture a pixel wider than a multiple of 4 keeps its
// pitch off that grid, so the copy goes through memcpy; the extra column is never drawn.
SDL_Texture* createPictureTexture(int width, int height, int access) {
  return SDL_CreateTexture(platform.renderer, FRAME_PIXEL_FORMAT, access, width % 4 == 0 ? width + 1 : width, height);
}

// Reads `rect` of a target texture into `pixels` (rows `pitch` bytes apart) as the
// screen shows it: every pixel opaque. The drawing target and its clip come back.
bool readOpaquePixels(SDL_Texture* texture, const SDL_Rect& rect, void* pixels, int pitch) {
  SDL_SetRenderTarget(platform.renderer, texture);
  SDL_RenderSetClipRect(platform.renderer, nullptr);
  bool read = SDL_RenderReadPixels(platform.renderer, &rect, FRAME_PIXEL_FORMAT, pixels, pitch) == 0;
  restoreDrawTarget();
  for (int y = 0; read && y < rect.h; y++) {
    Uint32* row = (Uint32*)((Uint8*)pixels + (size_t)y * pitch);
    for (int x = 0; x < rect.w; x++) row[x] |= 0xFF000000u;
  }
  return read;
}

ImageHandle addImage(const Image& image) {
  images.push_back(image);
  return (ImageHandle)images.size() - 1;
}

// The inked parts of `surface` (32 bits a pixel): each run of columns holding a
// pixel that is not fully transparent, cut to the rows where it has ink. They never
// overlap, so no pixel is blended twice.
std::vector<SDL_Rect> inkOf(SDL_Surface* surface) {
  Uint32 alpha = surface->format->Amask;
  if (surface->format->BytesPerPixel != 4 || !alpha || SDL_LockSurface(surface) != 0)
    return {SDL_Rect{0, 0, surface->w, surface->h}};
  auto at = [&](int x, int y) { return ((const Uint32*)((const Uint8*)surface->pixels + y * surface->pitch))[x]; };
  std::vector<SDL_Rect> parts;
  SDL_Rect part = {0, 0, 0, 0};  // the part being grown; w 0 between parts
  for (int x = 0; x <= surface->w; x++) {
    int top = surface->h, bottom = -1;
    for (int y = 0; x < surface->w && y < surface->h; y++)
      if (at(x, y) & alpha) top = std::min(top, y), bottom = y;
    if (bottom >= 0 && part.w == 0) {
      part = {x, top, 1, bottom - top + 1};
    } else if (bottom >= 0) {
      int low = std::max(part.y + part.h, bottom + 1);
      part.y = std::min(part.y, top);
      part.h = low - part.y;
      part.w++;
    } else if (part.w > 0) {
      parts.push_back(part);
      part.w = 0;
    }
  }
  SDL_UnlockSurface(surface);
  return parts;
}

// Copies a cached text drawn at (x, y), only its inked part where the scale
// leaves pixels one for one (mirrored or not).
void copyText(const CachedText& text, int x, int y) {
  if (std::fabs(scaleX) != 1.0f || std::fabs(scaleY) != 1.0f) {
    copyTinted(text.texture, nullptr, x, y, text.width, text.height);
    return;
  }
  // Mirrored, a part's near edge sits as far to the left of x as it sat to the right.
  for (const SDL_Rect& part : text.ink)
    copyTinted(text.texture, &part, x + (int)scaleX * part.x, y + (int)scaleY * part.y, part.w, part.h);
}

// The cached texture of `key`, made from the surface `render` gives on a miss.
template <typename Render>
const CachedText* cachedText(const std::string& key, Render render) {
  auto found = textCache.find(key);
  if (found != textCache.end()) {
    textAges.splice(textAges.begin(), textAges, found->second.age);
    return &found->second;
  }
  SDL_Surface* surface = render();
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(platform.renderer, surface);
  CachedText entry = {texture, surface->w, surface->h, inkOf(surface), {}};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  long long pixels = (long long)entry.width * entry.height;
  while (!textCache.empty() && (textCache.size() >= TEXT_CACHE_SIZE || textCachePixels + pixels > TEXT_CACHE_PIXELS))
    dropOldestText();
  textCachePixels += pixels;
  textAges.push_front(key);
  entry.age = textAges.begin();
  return &textCache.emplace(key, entry).first->second;
}

const CachedText* renderedText(const std::string& utf8) {
  TTF_Font* font = fontAt(selectedFont);
  if (!font || utf8.empty()) return nullptr;
  return cachedText(std::to_string(selectedFont) + '\x1f' + utf8,
                    [&] { return TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}); });
}

// Each character rendered alone and put at its start on one white, transparent
// surface, so that a spaced line costs one copy a frame, like any other text.
SDL_Surface* renderSpaced(TTF_Font* font, const Text& text, const std::vector<int>& starts) {
  std::vector<SDL_Surface*> glyphs;
  int width = 1, height = TTF_FontHeight(font);
  for (size_t i = 0; i < text.size(); i++) {
    SDL_Surface* g = TTF_RenderUTF8_Blended(font, toUtf8(text.substr(i, 1)).c_str(), SDL_Color{255, 255, 255, 255});
    glyphs.push_back(g);
    if (g) width = std::max(width, starts[i] + g->w), height = std::max(height, g->h);
  }
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (line) SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
  for (size_t i = 0; i < glyphs.size(); i++) {
    if (!glyphs[i]) continue;
    if (line) {
      SDL_SetSurfaceBlendMode(glyphs[i], SDL_BLENDMODE_BLEND);
      SDL_Rect at = {starts[i], 0, glyphs[i]->w, glyphs[i]->h};
      SDL_BlitSurface(glyphs[i], nullptr, line, &at);
    }
    SDL_FreeSurface(glyphs[i]);
  }
  return line;
}

}  // namespace

bool initDrawing(SDL_Renderer* renderer, int width, int height) {
  platform.renderer = renderer;
  platform.width = width;
  platform.height = height;
  platform.backBuffer = SDL_CreateTexture(renderer, FRAME_PIXEL_FORMAT,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!platform.backBuffer) return false;
  // The back buffer is copied out as it is: its alpha must not blend with the window.
  SDL_SetTextureBlendMode(platform.backBuffer, SDL_BLENDMODE_NONE);
  clip = {0, 0, width, height};
  restoreDrawTarget();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  setBlendAlpha();
  return true;
}

bool resizeBackBuffer(int width, int height) {
  SDL_Texture* buffer = SDL_CreateTexture(platform.renderer, FRAME_PIXEL_FORMAT, SDL_TEXTUREACCESS_TARGET,
                                          width, height);
  if (!buffer) return false;
  SDL_SetTextureBlendMode(buffer, SDL_BLENDMODE_NONE);
  SDL_DestroyTexture(platform.backBuffer);
  platform.backBuffer = buffer;
  platform.width = width;
  platform.height = height;
  clip = {0, 0, width, height};
  restoreDrawTarget();
  SDL_SetRenderDrawColor(platform.renderer, 0, 0, 0, 255);
  SDL_RenderClear(platform.renderer);
  return true;
}

void initFonts() {
  if (!TTF_WasInit()) TTF_Init();
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

void restoreDrawTarget() {
  SDL_SetRenderTarget(platform.renderer, platform.backBuffer);
  SDL_RenderSetClipRect(platform.renderer, &clip);
}

int screenWidth() { return platform.width; }
int screenHeight() { return platform.height; }

void clearScreen() {
  if (!platform.renderer) return;
  SDL_RenderSetClipRect(platform.renderer, nullptr);
  SDL_SetRenderDrawColor(platform.renderer, 0, 0, 0, 255);
  SDL_RenderClear(platform.renderer);
  SDL_RenderSetClipRect(platform.renderer, &clip);
}

void setColor(int r, int g, int b) {
  colorR = (Uint8)r;
  colorG = (Uint8)g;
  colorB = (Uint8)b;
}

void setAlpha(float alpha) { alphaValue = alpha; }

void setBlendAlpha() {
  if (platform.renderer) SDL_SetRenderDrawBlendMode(platform.renderer, SDL_BLENDMODE_BLEND);
}

void setScale(float sx, float sy) {
  scaleX = sx;
  scaleY = sy;
}

void setClip(int x, int y, int w, int h) {
  clip = {x, y, w < 0 ? 0 : w, h < 0 ? 0 : h};
  if (platform.renderer) SDL_RenderSetClipRect(platform.renderer, &clip);
}

void resetClip() { setClip(0, 0, platform.width, platform.height); }

void fillRect(int x, int y, int w, int h) {
  if (!platform.renderer || w <= 0 || h <= 0) return;
  Uint8 alpha = alphaByte();
  SDL_SetRenderDrawColor(platform.renderer, colorR, colorG, colorB, alpha);
  SDL_Rect r = placed(x, y, w, h, nullptr);
  // At full alpha a blended fill leaves the colour itself, which a plain fill writes
  // many times faster: the software renderer blends pixel by pixel.
  if (alpha == 255) SDL_SetRenderDrawBlendMode(platform.renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(platform.renderer, &r);
  if (alpha == 255) SDL_SetRenderDrawBlendMode(platform.renderer, SDL_BLENDMODE_BLEND);
}

ImageHandle loadStrip(const std::string& path, int cellWidth, int cellHeight, int cellCount) {
  if (!platform.renderer) return 0;
  bool opaque = false;
  SDL_Surface* masked = takeDecodedPicture(path, &opaque);
  if (!masked) return 0;
  Image image;
  if (opaque) {
    image.texture = createPictureTexture(masked->w, masked->h, SDL_TEXTUREACCESS_STATIC);
    SDL_Rect all = {0, 0, masked->w, masked->h};
    if (image.texture && SDL_UpdateTexture(image.texture, &all, masked->pixels, masked->pitch) != 0) {
      SDL_DestroyTexture(image.texture);
      image.texture = nullptr;
    }
  } else {
    image.texture = SDL_CreateTextureFromSurface(platform.renderer, masked);
  }
  image.opaque = opaque;
  int fullWidth = masked->w, fullHeight = masked->h;
  SDL_FreeSurface(masked);
  if (!image.texture) return 0;
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  image.width = cellWidth > 0 ? cellWidth : fullWidth;
  image.height = cellHeight > 0 ? cellHeight : fullHeight;
  image.columns = fullWidth / image.width > 0 ? fullWidth / image.width : 1;
  int available = image.columns * (fullHeight / image.height);
  image.cells = cellCount > 0 && cellCount <= available ? cellCount : (available > 0 ? available : 1);
  return addImage(image);
}

ImageHandle loadImage(const std::string& path) { return loadStrip(path, 0, 0, 1); }

ImageHandle createImage(int width, int height, int cellCount) {
  if (!platform.renderer || width <= 0 || height <= 0) return 0;
  Image image;
  image.width = width;
  image.height = height;
  image.cells = cellCount > 0 ? cellCount : 1;
  image.columns = image.cells;
  image.texture = createPictureTexture(width * image.cells, height, SDL_TEXTUREACCESS_TARGET);
  if (!image.texture) return 0;
  // A blank picture shows nothing until something is grabbed into it.
  SDL_SetRenderTarget(platform.renderer, image.texture);
  SDL_SetRenderDrawColor(platform.renderer, 0, 0, 0, 0);
  SDL_RenderSetClipRect(platform.renderer, nullptr);
  SDL_RenderClear(platform.renderer);
  restoreDrawTarget();
  setBlendAlpha();
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  return addImage(image);
}

void freeImage(ImageHandle& handle) {
  if (handle > 0 && handle < (int)images.size() && images[handle].texture) {
    SDL_DestroyTexture(images[handle].texture);
    images[handle] = Image();
  }
  handle = 0;
}

void drawImage(ImageHandle handle, int x, int y, int cell) {
  const Image* image = imageAt(handle);
  if (!image) return;
  if (cell < 0 || cell >= image->cells) cell = 0;
  SDL_Rect source = {(cell % image->columns) * image->width, (cell / image->columns) * image->height,
                     image->width, image->height};
  copyTinted(image->texture, &source, x, y, image->width, image->height, image->opaque);
}

void drawImageAround(ImageHandle handle, int x, int y, int holeX, int holeY, int holeW, int holeH) {
  const Image* image = imageAt(handle);
  if (!image) return;
  // Scaled or mirrored, the hole would not be where the covering picture lands.
  if (scaleX != 1.0f || scaleY != 1.0f) {
    drawImage(handle, x, y);
    return;
  }
  int w = image->width, h = image->height;
  int top = std::clamp(holeY, 0, h), bottom = std::clamp(holeY + holeH, top, h);
  int left = std::clamp(holeX, 0, w), right = std::clamp(holeX + holeW, left, w);
  const SDL_Rect parts[] = {{0, 0, w, top}, {0, bottom, w, h - bottom},
                            {0, top, left, bottom - top}, {right, top, w - right, bottom - top}};
  for (const SDL_Rect& part : parts)
    if (part.w > 0 && part.h > 0) copyTinted(image->texture, &part, x + part.x, y + part.y, part.w, part.h, image->opaque);
}

bool imageHidesWhatIsUnder(ImageHandle handle) {
  const Image* image = imageAt(handle);
  return image && image->opaque && alphaByte() == 255;
}

void tileImage(ImageHandle handle, int offsetX, int offsetY) {
  const Image* image = imageAt(handle);
  if (!image || image->width <= 0 || image->height <= 0) return;
  int w = image->width, h = image->height;
  int startX = clip.x + ((offsetX - clip.x) % w + w) % w - w;
  int startY = clip.y + ((offsetY - clip.y) % h + h) % h - h;
  SDL_Rect source = {0, 0, w, h};
  for (int y = startY; y < clip.y + clip.h; y += h)
    for (int x = startX; x < clip.x + clip.w; x += w)
      copyTinted(image->texture, &source, scaleX < 0 ? x + w : x, y, w, h, image->opaque);
}

void keepFreedMemoryUntilReleased() {
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

// With the heap's free memory, the grabs' buffer goes back too.
void releaseFreeMemory() {
  std::vector<Uint32>().swap(grabPixels);
  malloc_trim(0);
}

// The back buffer's pixels are what the screen showed, so a grabbed picture is
// opaque: the software blender leaves an alpha a little below 255 where see-through
// layers overlapped (down to about 220 under many), and a picture that kept it
// would come out darker each time it is drawn. Opaque, it is also copied, not blended.
void grabImage(ImageHandle handle, int x, int y) {
  if (!imageAt(handle) || !platform.backBuffer) return;
  Image& image = images[handle];
  SDL_Rect source = {x, y, image.width, image.height};
  SDL_Rect screen = {0, 0, platform.width, platform.height};
  SDL_Rect inside = {0, 0, 0, 0};
  bool visible = SDL_IntersectRect(&source, &screen, &inside);
  size_t count = visible ? (size_t)inside.w * inside.h : 0;
  if (grabPixels.size() < count) grabPixels.resize(count);
  int pitch = inside.w * (int)sizeof(Uint32);
  visible = visible && readOpaquePixels(platform.backBuffer, inside, grabPixels.data(), pitch);
  image.opaque = visible && inside.w == source.w && inside.h == source.h;
  // Areas outside the back buffer come out transparent.
  if (!image.opaque) {
    SDL_SetRenderTarget(platform.renderer, image.texture);
    SDL_RenderSetClipRect(platform.renderer, nullptr);
    SDL_SetRenderDrawColor(platform.renderer, 0, 0, 0, 0);
    SDL_RenderClear(platform.renderer);
    restoreDrawTarget();
  }
  if (visible) {
    SDL_Rect dest = {inside.x - x, inside.y - y, inside.w, inside.h};
    SDL_UpdateTexture(image.texture, &dest, grabPixels.data(), pitch);
  }
}

int imageWidth(ImageHandle handle) {
  const Image* image = imageAt(handle);
  return image ? image->width : 0;
}

int imageHeight(ImageHandle handle) {
  const Image* image = imageAt(handle);
  return image ? image->height : 0;
}

namespace {
// Where the bytes of a font file are in fontFiles, read on first use; -1 when
// it cannot be read.
int fontFileIndex(const std::string& path) {
  for (size_t i = 0; i < fontFiles.size(); i++)
    if (fontFiles[i].path == path) return (int)i;
  FontFile file{path, {}};
  if (!readSmallFile(path, ASSET_FILE_LIMIT, &file.bytes)) return -1;
  fontFiles.push_back(std::move(file));
  return (int)fontFiles.size() - 1;
}
}  // namespace

// The start-up asks for some twenty sizes, most of which an hour's work never
// draws: a size opens when it is first drawn or measured. The first size of each
// file opens at once, so that a file FreeType cannot read still gives no handle.
FontHandle loadFont(const std::string& path, int points) {
  initFonts();
  int file = fontFileIndex(path);
  if (file < 0) return 0;
  Font font{nullptr, file, points};
  if (!fontFiles[file].opened) {
    font.font = openFont(fontFiles[file], points);
    if (!font.font) return 0;
    fontFiles[file].opened = true;
  }
  fonts.push_back(font);
  return (FontHandle)fonts.size() - 1;
}

void setFont(FontHandle font) { selectedFont = fontAt(font) ? font : 0; }
FontHandle currentFont() { return selectedFont; }

int textWidth(const char* utf8) {
  TTF_Font* font = fontAt(selectedFont);
  if (!font || !utf8 || !*utf8) return 0;
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, utf8, &w, &h) == 0 ? w : 0;
}

int textHeight(const char* utf8) {
  (void)utf8;
  TTF_Font* font = fontAt(selectedFont);
  return font ? TTF_FontHeight(font) : 0;
}

void drawText(const char* utf8, int x, int y) {
  if (!utf8 || !platform.renderer) return;
  const CachedText* text = renderedText(utf8);
  if (text) copyText(*text, x, y);
}

namespace {
const CachedText* spacedLine(const Text& text, const std::vector<int>& starts) {
  TTF_Font* font = fontAt(selectedFont);
  if (!font || text.empty() || starts.size() < text.size() || !platform.renderer) return nullptr;
  std::string key = std::to_string(selectedFont) + '\x1e' + toUtf8(text);
  for (size_t i = 0; i < text.size(); i++) key += '\x1e' + std::to_string(starts[i]);
  return cachedText(key, [&] { return renderSpaced(font, text, starts); });
}
}  // namespace

void drawSpacedText(const Text& text, const std::vector<int>& starts, int x, int y) {
  const CachedText* line = spacedLine(text, starts);
  if (line) copyText(*line, x, y);
}

void prepareSpacedText(const Text& text, const std::vector<int>& starts) { spacedLine(text, starts); }

int textWidth(const Text& text) { return textWidth(toUtf8(text).c_str()); }
int textHeight(const Text& text) { return textHeight(toUtf8(text).c_str()); }
void drawText(const Text& text, int x, int y) { drawText(toUtf8(text).c_str(), x, y); }
void prepareText(const Text& text) {
  if (platform.renderer) renderedText(toUtf8(text));
}

bool saveBackBufferPng(SDL_Texture* texture, const std::string& path) {
  if (!platform.renderer || !texture) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, platform.width, platform.height, 32,
                                                        FRAME_PIXEL_FORMAT);
  if (!surface) return false;
  // The shot shows what a person sees: an opaque frame.
  SDL_Rect all = {0, 0, surface->w, surface->h};
  bool saved = readOpaquePixels(texture, all, surface->pixels, surface->pitch) && IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

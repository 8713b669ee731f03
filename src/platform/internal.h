// State shared by the platform's files: the renderer, the back buffer, input and channels.
#pragma once
#include <SDL.h>

#include <string>

// The back buffer's, the pictures' and the shots' pixel format: one format, so that
// copies between them need no conversion.
constexpr Uint32 FRAME_PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;

struct PlatformState {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* backBuffer = nullptr;  // everything is drawn here; present copies it out
  int width = 0, height = 0;
  bool audioOpen = false;
};
extern PlatformState platform;

// Drawing layer over platform.renderer (draw.cpp).
bool initDrawing(SDL_Renderer* renderer, int width, int height);
void initFonts();
// A new back buffer of that size, cleared to black; false (the old one kept) on failure.
bool resizeBackBuffer(int width, int height);
void restoreDrawTarget();  // back buffer as target, with the program's clip
// Writes the back buffer as PNG; used by the headless `shot` command.
bool saveBackBufferPng(SDL_Texture* texture, const std::string& path);

// Start-up decoding (decode.cpp). A picture file as a masked RGBA surface (pixels
// of exactly (0, 255, 0) transparent), with whether every pixel is opaque; null
// when the file gives none. The take functions hand over what the worker decoded
// for that file, waiting for it if needed, or decode it here when it was not given.
// Pictures, fonts and sounds are read whole (readSmallFile) and parsed from
// memory, which spares the system calls of many small reads; none is near this.
constexpr size_t ASSET_FILE_LIMIT = 64u << 20;
SDL_Surface* decodePicture(const std::string& path, bool* opaque);
SDL_Surface* takeDecodedPicture(const std::string& path, bool* opaque);
// A sound as a platform side keeps it (the real side a mixer chunk, the
// headless side only its length). Each side decodes it, on the worker, and frees it.
struct DecodedSound;
DecodedSound* decodeSound(const std::string& path);  // null when the file gives none
void freeDecodedSound(DecodedSound* sound);
DecodedSound* takeDecodedSound(const std::string& path);

// Input state, filled from SDL events by either side (input.cpp).
void inputKeyPressed(int key);
void inputKeyReleased(int key);
void inputMouseMoved(int x, int y);
void inputMousePressed(int button);
void inputMouseReleased(int button);
void inputCloseRequested();
void inputMaximiseRequested();
void handleSdlEvent(const SDL_Event& event);
int virtualKeyFromSdl(const SDL_KeyboardEvent& key);

// Real side only: raises the graphics window and gives it the keyboard again
// after a native window or dialog closed (real.cpp).
void refocusGraphicsWindow();

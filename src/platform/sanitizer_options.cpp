// Leak reports that come from the libraries' own caches (shaping plans, fonts,
// drivers kept for the process's life) are not ours: the leak checker skips them.
// gcc names AddressSanitizer with a macro, clang (the fuzz build) with a feature test.
#ifndef __has_feature
#define __has_feature(x) 0
#endif
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libharfbuzz.so\n"
         "leak:libfreetype.so\n"
         "leak:libfontconfig.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libSDL2_ttf-2.0.so\n"
         "leak:libSDL2_mixer-2.0.so\n"
         "leak:libSDL2_image-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgio-2.0.so\n"
         "leak:libpango\n"
         "leak:libcairo.so\n"
         "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libGLX\n"
         "leak:libLLVM\n"
         "leak:swrast_dri.so\n"
         // libpq's TLS library keeps its configuration and providers for the process's life.
         "leak:libcrypto.so\n"
         "leak:libssl.so\n";
}
#endif

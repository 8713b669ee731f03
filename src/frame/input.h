// The per-pass input handler that every screen loop calls once per pass.
#pragma once

// Set by Escape: every loop returns right after its handleFrameInput when it is
// set, so that control unwinds to the driver loop, which enters a fresh home
// screen. The home screen clears it on entry.
extern bool homeRequested;

// Bytes of stack between the first call of handleFrameInput and the current
// one: it must not grow with Escapes or items.
extern long frameInputStackDepth;

// Applies every key and click since the previous pass, in a fixed order.
void handleFrameInput();

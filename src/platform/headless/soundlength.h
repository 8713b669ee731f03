// The length of a sound file read from its headers, without decoding it: the
// headless driver only needs to know how long each sound plays.
#pragma once
#include <string>

// The number of frames the sound lasts once converted to deviceRate, as a
// resampling mixer gives it (whole frames, rounded down); false when the bytes
// are neither a PCM WAV file nor an Ogg Vorbis stream this reader understands.
bool soundFramesAt(const std::string& bytes, int deviceRate, long long* frames);

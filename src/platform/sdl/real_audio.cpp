// Sound through SDL2_mixer: each play takes a free channel; a handle names one
// play, so stopping an old handle never stops a newer sound on the same channel.
#include <SDL_mixer.h>

#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {
std::vector<Mix_Chunk*> sounds(1);
std::vector<ChannelHandle> channelOwner;  // which play holds each mixer channel
ChannelHandle lastPlay = 0;

int mixerChannelOf(ChannelHandle play) {
  for (size_t ch = 0; ch < channelOwner.size(); ch++)
    if (channelOwner[ch] == play) return (int)ch;
  return -1;
}

ChannelHandle startSound(SoundHandle sound, bool paused) {
  if (!platform.audioOpen || sound <= 0 || sound >= (int)sounds.size() || !sounds[sound]) return 0;
  int ch = Mix_PlayChannel(-1, sounds[sound], 0);
  if (ch < 0) {
    // Every channel busy: open more rather than drop the sound.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
    ch = Mix_PlayChannel(-1, sounds[sound], 0);
    if (ch < 0) return 0;
  }
  if (paused) Mix_Pause(ch);
  Mix_Volume(ch, MIX_MAX_VOLUME);
  if ((int)channelOwner.size() <= ch) channelOwner.resize(ch + 1, 0);
  channelOwner[ch] = ++lastPlay;
  return lastPlay;
}
}  // namespace

struct DecodedSound {
  Mix_Chunk* chunk;  // converted to the device's format, ready to play
};

DecodedSound* decodeSound(const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  return chunk ? new DecodedSound{chunk} : nullptr;
}

void freeDecodedSound(DecodedSound* sound) {
  if (sound) Mix_FreeChunk(sound->chunk);
  delete sound;
}

SoundHandle loadSound(const std::string& path) {
  if (!platform.audioOpen) return 0;
  DecodedSound* sound = takeDecodedSound(path);
  if (!sound) return 0;
  sounds.push_back(sound->chunk);
  delete sound;
  return (SoundHandle)sounds.size() - 1;
}

ChannelHandle playSound(SoundHandle sound) { return startSound(sound, false); }
ChannelHandle cueSound(SoundHandle sound) { return startSound(sound, true); }

void resumeChannel(ChannelHandle play) {
  int ch = mixerChannelOf(play);
  if (ch >= 0) Mix_Resume(ch);
}

void stopChannel(ChannelHandle play) {
  int ch = mixerChannelOf(play);
  if (ch >= 0) Mix_HaltChannel(ch);
}

void setChannelVolume(ChannelHandle play, float volume) {
  int ch = mixerChannelOf(play);
  if (ch >= 0) Mix_Volume(ch, (int)(volume < 0 ? 0 : volume > 1 ? MIX_MAX_VOLUME : volume * MIX_MAX_VOLUME));
}

bool channelPlaying(ChannelHandle play) {
  int ch = mixerChannelOf(play);
  return ch >= 0 && Mix_Playing(ch);  // a cued (paused) sound counts as playing
}

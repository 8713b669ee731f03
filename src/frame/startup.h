// The program's entry routine and the shared start-up state.
#pragma once
#include "platform/platform.h"

// The channel of the intro music; later the cuckoo's. Escape stops it.
extern ChannelHandle soundChannel;

// Runs every start-up step, then the home screen for as long as the program runs.
int startUp();

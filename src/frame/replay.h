// The replay of the central button: two pressed frames, then the item once more.
#pragma once

// Shows the central button pressed for two frames, presents the current item
// again in the current mode, then marks the replay done (REPLAY_DONE).
void replayItem();

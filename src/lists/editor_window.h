// The list editor window.
#pragma once

// The list editor window: `create` false edits the loaded list, true starts a new one.
void editWordList(bool create);

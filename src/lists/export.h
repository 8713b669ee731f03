// The pseudo-word export: a batch written to a file and opened.
#pragma once

// Writes a batch of pseudo-words to a file and opens it in the user's editor.
void exportLogatomes();

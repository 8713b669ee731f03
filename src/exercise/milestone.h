// The celebration of every tenth point.
#pragma once

// Runs the score celebration for `scoreText` (decorated look only).
void scoreMilestone();

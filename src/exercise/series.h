// The series of items: its run, the reader's commands and the point rules.
#pragma once

// Runs the series the home screen has just prepared; returns when it ends or is abandoned.
void runSeries();
// Records the current item's result line and shows the next item.
void nextItem();
// Goes back one item and shows it again.
void previousItem();
// Holds everything while `paused` is 1 (returns after one pass when it is 0).
void pauseLoop();

// A point for the item on screen (Space, right click): refused beyond the items shown.
void givePoint();
// Takes one point back (Delete), never below 0.
void takePoint();
// Key O: a point without sound when one is still due, then the next item in every case.
void pointAndNext();
// One point more, capped at 1000, with `scoreText` updated and the milestone run on
// every tenth point in the decorated look; the success sound when `withSound`.
void awardPoint(bool withSound);

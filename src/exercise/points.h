// Points given and taken back during a series.
#pragma once

// A point for the item on screen (Space, right click): refused beyond the items shown.
void givePoint();
// Takes one point back (Delete), never below 0.
void takePoint();
// Key O: a point without sound when one is still due, then the next item in every case.
void pointAndNext();
// One point more, capped at 1000, with `scoreText` updated and the milestone run on
// every tenth point in the decorated look; the success sound when `withSound`.
void awardPoint(bool withSound);

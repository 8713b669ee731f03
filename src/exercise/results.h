// The results screen that closes a series in the decorated look.
#pragma once

// Shows the figures of the series with its walk, broom and cloth.
void showResults();

// The home screen: the title, the options column, and the start of a series.
#pragma once

void runHomeScreen();

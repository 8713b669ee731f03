// The program: the core on the real desktop platform.
#include "frame/startup.h"

int main() { return startUp(); }

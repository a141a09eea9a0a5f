/*
 * Builds the image name of one frame: kind 3, frame 7 gives FISH_3_07.png.
 */
#include "rules/FISHKindTable.h"

#include <cstdio>

std::string fishFrameName(int kind, int frame)
{
    char name[64];
    snprintf(name, sizeof(name), "FISH_%d_%d%d.png", kind, frame / 10, frame % 10);
    return name;
}

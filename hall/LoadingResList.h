#pragma once
// The sprite sheets each target of the loading scene preloads, in order. A
// base name stands for "<name>.png" (the texture) and "<name>.plist" (its
// frame list), found through the search paths.

struct LoadingResEntry {
    int type;                        // PLATFORM_GAMELIST
    const char* const* sheets;
    int count;
};

// The list of a target; null for a type that has none.
const LoadingResEntry* findLoadingResList(int type);

// Every list, for tools and tests.
const LoadingResEntry* loadingResLists(int* count);

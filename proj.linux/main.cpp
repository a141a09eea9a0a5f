/*
 * Starts the game on Linux.
 */
#include "app/AppDelegate.h"

int main()
{
    // Must outlive run(): its base constructor registers it for getInstance().
    AppDelegate app;
    return cocos2d::Application::getInstance()->run();
}

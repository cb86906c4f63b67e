// The demo scene builder, compiled into the window tests from its source: app/ itself is built
// only into the game program.
#include "app/DemoScene.cpp"

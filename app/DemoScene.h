// The window backend's showcase scene: every shape, labels, both languages and a few widgets.
#pragma once

namespace platform {
class Scene;
}

// How much extra to put in, for measuring the renderer under load.
struct DemoSceneOptions {
  int extraCrates = 0;   // additional lit boxes and spheres spread over the lawn
  int extraWidgets = 0;  // additional interface rows, each an image and a text
};

// A lit lawn with paths, plots, a barn, a silo, trees, animals and a farmer; floating timer
// and price labels; a canvas with English and Vietnamese titles, a progress ring, a bar and a
// button whose label changes when clicked. Objects tests look up: "DemoButton",
// "DemoButtonLabel", "DemoRing", "DemoBar", "DemoTitle", "DemoWelcome", "DemoCamera".
void BuildDemoScene(platform::Scene& scene);
void BuildDemoScene(platform::Scene& scene, const DemoSceneOptions& options);

#pragma once

// The scenes of the whole game, in the order they run: "Intro" (two seconds of white), "logo"
// (our two logos) and the main scene "Threematch" (the stage scene with the game manager's
// start-up, the screen roots, the title screen and the world map).
namespace MainScene {
// Registers the three scenes with the current engine.
void Register();
// Starts the game from the intro.
void LoadIntro();
// Builds the main scene into the current scene (tests start here, past the logos).
void BuildMain();
} // namespace MainScene

#pragma once
// Installs the surface commands into the program: the view's surface ids
// (surfaceCommand), the step entry of the figure and curve engines
// (defineSurface) and the pick handler of pick state 50 (surfaceCurvePick),
// and gives the surface flow its dialogs, prompts, curve lengths and the
// model hand-over (CAM data, saving, the companion in start mode 40).
namespace dorn {

void InstallSurfaceCommands();

}  // namespace dorn

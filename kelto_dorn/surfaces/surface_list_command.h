#pragma once
// The surface definition list behind the edit and delete commands: the user
// chooses surfaces and edits, copies or deletes them.
namespace dorn {

// Runs the surface definition list in `mode` (0xF100 edit, 0xF300 delete)
// and carries out what it chose: an edit re-runs the surface's dialog, a
// copy stores the surface again under a new key and opens the copy's
// dialog, a delete asks and removes the chosen surfaces. Returns 0xF200
// after a copy, 0xF300 after a delete of chosen surfaces, else 0 or the mode.
int RunSurfaceListCommand(int mode, int command);

}  // namespace dorn

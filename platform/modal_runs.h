#pragma once
// How many modal dialogs have run since the program started (Dialog::DoModal
// counts them): a caller tells by it whether some work asked the user
// anything.
namespace platform {

int ModalDialogsRun();

}  // namespace platform

#pragma once

// The program's start: global state, work folders, the long-lived windows.
namespace StartUp {

// Fills the global state, creates the work folders, loads the long-lived windows and
// shows the main window.
void Main();
// Loads the long-lived windows without showing them.
void LoadMainForms();

}  // namespace StartUp

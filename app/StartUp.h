#pragma once

class FrmMain;

// The program's start: global state, work folders, the long-lived windows.
namespace StartUp {

// Fills the global state, creates the work folders, loads the long-lived windows, sets
// what the program's end unloads and shows the main window.
void Main();
// Loads the long-lived windows without showing them.
void LoadMainForms();
// The main window; loaded by LoadMainForms.
FrmMain& MainWindow();

}  // namespace StartUp

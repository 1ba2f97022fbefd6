#include "StartUp.h"

#include "FrmMain.h"
#include "MessageBoxService.h"
#include "LinuxRegistry.h"
#include "WidgetMessageBox.h"
#include "mdlMain.h"

#include <QApplication>

namespace StartUp {

namespace {

WidgetMessageBox messageBoxes;
// Lives for the whole run: the program ends in ExitProgram, never by unwinding.
FrmMain* mainWindow = nullptr;

// What ExitProgram unloads before the process ends, in this order: the load dialog, the
// graph settings dialog, the configuration-file manager and the About box. The main
// window is not unloaded on its own.
void UnloadForms()
{
    if (!mainWindow) return;
    mainWindow->UnloadLoadDialog();
    mainWindow->UnloadGraphSettings();
    mainWindow->UnloadConfigManager();
    mainWindow->UnloadAboutBox();
}

}  // namespace

void LoadMainForms()
{
    // The main window's load brings the About box into being, so asking for it finds it
    // loaded. The password and clock dialogs, the configuration-file manager, the graph
    // settings dialog with the full-screen graph and the load dialog follow.
    mainWindow = new FrmMain();
    mainWindow->AboutBox();
    mainWindow->PasswordDialog();
    mainWindow->ClockDialog();
    mainWindow->ConfigManager();
    mainWindow->GraphSettings();
    mainWindow->FullScreen();
    mainWindow->LoadDialog();
}

FrmMain& MainWindow()
{
    return *mainWindow;
}

void Main()
{
    QApplication::setApplicationName(QStringLiteral("pq71"));
    QApplication::setOrganizationName(QStringLiteral("Tovak"));
    MessageBox::Install(&messageBoxes);
    LinuxRegistry::InstallForProgram();
    mdlMain::ReadLocaleSettings();
    mdlMain::CreateWorkFolders();
    LoadMainForms();
    mdlMain::SetExitSteps(UnloadForms);
    mainWindow->show();
}

}  // namespace StartUp

#include "StartUp.h"

#include "MessageBoxService.h"
#include "WidgetMessageBox.h"
#include "mdlMain.h"

#include <QApplication>
#include <QWidget>
#include <memory>

namespace StartUp {

namespace {

WidgetMessageBox messageBoxes;
std::unique_ptr<QWidget> mainWindow;

}  // namespace

void LoadMainForms()
{
    mainWindow = std::make_unique<QWidget>();
    mainWindow->setObjectName(QStringLiteral("FrmMain"));
    mainWindow->setWindowTitle(MessageBox::ProgramTitle());
    mainWindow->resize(640, 480);
}

void Main()
{
    QApplication::setApplicationName(QStringLiteral("pq71"));
    QApplication::setOrganizationName(QStringLiteral("Tovak"));
    MessageBox::Install(&messageBoxes);
    mdlMain::ReadLocaleSettings();
    mdlMain::CreateWorkFolders();
    LoadMainForms();
    mdlMain::SetExitSteps([] {});
    mainWindow->show();
}

}  // namespace StartUp

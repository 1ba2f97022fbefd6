// Load Data and Recover Data: the record download's commands. They run inside the
// command frame like every other command; their bodies come with the load dialog.
#include "LoggerCommands.h"

void LoggerCommands::LoadData(CommandRun& run)
{
    ModelChecked(run);
}

void LoggerCommands::RecoverData(CommandRun& run)
{
    ModelChecked(run);
}

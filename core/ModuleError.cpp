/*
 * Builds numbered failures and turns a caught exception into text for display.
 */
#include "ModuleError.h"

#include <utility>

// what_ is made from the member description_, as the parameter has been moved from by then;
// description_ must stay declared before it.
ModuleError::ModuleError(long number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      what_(description_.toStdString())
{
}

QString FailureDescription(const std::exception& failure)
{
    if (const auto* moduleError = dynamic_cast<const ModuleError*>(&failure)) return moduleError->Description();
    return QString::fromLocal8Bit(failure.what());
}

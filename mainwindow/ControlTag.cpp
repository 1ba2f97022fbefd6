/*
 * Keeps a control's tag under one property name; an unset tag reads as empty.
 */
#include "ControlTag.h"

#include <QVariant>

namespace {
constexpr const char* TagProperty = "Tag";
}

QString TagOf(const QObject* control)
{
    return control->property(TagProperty).toString();
}

void SetTag(QObject* control, const QString& tag)
{
    control->setProperty(TagProperty, tag);
}

#pragma once

#include <QString>
#include <exception>
#include <string>

// A numbered failure with a description and the name of the object that raised it.
// Raised by the objects, caught by the handler that started the work and shown there.
class ModuleError : public std::exception {
public:
    ModuleError(long number, QString source, QString description);

    long Number() const { return number_; }
    const QString& Source() const { return source_; }
    const QString& Description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    long number_;
    QString source_;
    QString description_;
    std::string what_;
};

// The text a failure box shows: a ModuleError's description, else the exception's text.
QString FailureDescription(const std::exception& failure);

namespace ErrorNumber {
// The object-error base (hexadecimal 80040000).
inline constexpr long ObjectBase = -2147221504L;
// A logger that does not answer.
inline constexpr long NoResponse = ObjectBase + 1;
// Incomplete input, failed calibration writes.
inline constexpr long IncompleteInput = 1000;
// "No record data ."
inline constexpr long NoRecordData = 1100;
// A failure that has already been reported to the user.
inline constexpr long AlreadyReported = 999;
// A logger of another model at connection time.
inline constexpr long OtherModel = 401;
}  // namespace ErrorNumber

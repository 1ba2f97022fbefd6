#pragma once

#include <QString>

// What the About box says about the product and its maker. The maker fills these in; the
// contact lines below are placeholders until then.
namespace AboutSettings {

// Follows "PQ71, " in the product line.
inline const QString ProductDescription = QStringLiteral("Pressure Datalogger");
inline const QString CompanyLine = QStringLiteral("Tovak Co., Ltd.");
inline const QString TelephoneLine = QStringLiteral("Tel. +00 000 000 000");
inline const QString FaxLine = QStringLiteral("Fax. +00 000 000 001");
// Shown as it stands; the link opens it as a web address ("http://", it, "/").
inline const QString WebAddress = QStringLiteral("www.tovak.example");
inline const QString MailAddress = QStringLiteral("support@tovak.example");

}  // namespace AboutSettings

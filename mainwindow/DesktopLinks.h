#pragma once

#include <QUrl>
#include <functional>

// Opens documents and addresses with the desktop's programs (the PDF viewer, the browser,
// the mail program). Tests install an opener of their own, so nothing is started.
namespace DesktopLinks {

// Answers whether a program took the address.
using Opener = std::function<bool(const QUrl&)>;

bool Open(const QUrl& url);
// Installs an opener and returns the previous one; an empty opener restores the
// desktop's own (QDesktopServices).
Opener Install(Opener opener);

}  // namespace DesktopLinks

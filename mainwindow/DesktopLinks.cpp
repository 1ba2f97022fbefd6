/*
 * Hands a URL to one replaceable opener kept for the whole run; Install swaps it through the
 * reference from Installed, and Open calls whichever is current.
 */
#include "DesktopLinks.h"

#include <QDesktopServices>
#include <utility>

namespace DesktopLinks {

namespace {

bool OpenOnDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

Opener& Installed()
{
    static Opener opener = OpenOnDesktop;
    return opener;
}

}  // namespace

bool Open(const QUrl& url)
{
    return Installed()(url);
}

Opener Install(Opener opener)
{
    Opener previous = std::exchange(Installed(), opener ? std::move(opener) : Opener(OpenOnDesktop));
    return previous;
}

}  // namespace DesktopLinks

// The phone-book members of the data-file object.
#include "ktFileData.h"

#include "PhoneBookFile.h"
#include "mdlMain.h"

void ktFileData::GetPhoneBook(QString& stClip) const
{
    // When Read yields no value, stClip keeps the text the caller passed in, so set it before the
    // call.
    if (const auto clip = PhoneBookFile::Read(PhoneBookFile::PathIn(mdlMain::AppPath))) stClip = *clip;
}

void ktFileData::LetPhoneBook(const QString& stClip) const
{
    PhoneBookFile::Write(PhoneBookFile::PathIn(mdlMain::AppPath), stClip);
}

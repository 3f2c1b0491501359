#pragma once
// The two maker contact entries of the Help menu: an enquiry e-mail address and a web
// page, read from section [Help] of the main settings file. An empty key leaves its
// entry disabled; a value that is no address is refused, with the reason.
#include <QString>

/// The contact targets of the Help menu, as read (trimmed).
struct THelpContacts
{
    QString Enquiry; ///< e-mail address for enquiries, key "Enquiry"
    QString WebSite; ///< web page of the maker, key "WebSite"
};

namespace kv {

/// Section [Help] of `mainIni`; missing keys or file give empty texts.
THelpContacts ReadHelpContacts(const QString& mainIni);

/// Whether `text` is a plain e-mail address (one "@", no blanks, no leading "-", so it
/// cannot be taken for an option of the mail program).
bool IsMailAddress(const QString& text);

/// Whether `text` is an absolute http or https address with a host.
bool IsWebAddress(const QString& text);

/// Where a help page lies: `relative` ("Manual/Manual.htm") in the program folder when
/// it is there, else in the folder of the installed files; empty when in neither.
QString FindHelpFile(const QString& programDir, const QString& installDir, const QString& relative);

} // namespace kv

#pragma once
// The build's defaults for the address book.

#include <QString>

// Build settings of the address book (CMake cache variables KELTA_DEFAULT_BOOK_PASSWORD and
// KELTA_DEFAULT_LOGIN, both "vezed" unless the build says otherwise).
namespace BookSettings {

// Password of a config.dat created because none existed; it becomes the session password then.
QString DefaultBookPassword();

// The fixed user name shown in the login and password dialogs and quoted in the logged-in message.
QString DefaultLogin();

} // namespace BookSettings

// The build's defaults for the address book: the first book password and the login.
#include "BookSettings.h"

#ifndef KELTA_DEFAULT_BOOK_PASSWORD
#define KELTA_DEFAULT_BOOK_PASSWORD "vezed"
#endif
#ifndef KELTA_DEFAULT_LOGIN
#define KELTA_DEFAULT_LOGIN "vezed"
#endif

namespace BookSettings {

QString DefaultBookPassword()
{
    return QStringLiteral(KELTA_DEFAULT_BOOK_PASSWORD);
}

QString DefaultLogin()
{
    return QStringLiteral(KELTA_DEFAULT_LOGIN);
}

} // namespace BookSettings

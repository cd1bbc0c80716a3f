/*
 * Turns a bookmark's status number into the text shown for it. StatusText first tries a short
 * switch, whose texts come from the language file through StateText, and then a fixed table of
 * English texts for the other HTTP codes and the URL-download errors. A code found in neither gets
 * the language file's text for an unknown response. The table is the only state, and it does not
 * change once built.
 */
#include "system/status_text.h"

#include "settings/my_strings.h"

#include <QHash>

namespace {

// The table is a function-local static: it is built on the first call that needs it, C++
// guarantees that this happens once even with several threads, and later calls return the same
// object by reference.
const QHash<int, QString>& StatusTexts()
{
    // The keys must be signed, as the codes passed in are: 0x800C0005 does not fit a positive int
    // and becomes -2146697211, which is the number a lookup has to match. 200 and 404 have no
    // entry because the switch in StatusText answers them first. Each key should stand once, since
    // a later entry with the same key replaces the earlier one.
    static const QHash<int, QString> texts = {
        {100, QStringLiteral("Continue")},
        {101, QStringLiteral("Switching Protocols")},
        {201, QStringLiteral("Created")},
        {202, QStringLiteral("Accepted")},
        {203, QStringLiteral("Non-Authoritative Information")},
        {204, QStringLiteral("No Content")},
        {205, QStringLiteral("Reset Content")},
        {206, QStringLiteral("Partial Content")},
        {300, QStringLiteral("Multiple Choices")},
        {301, QStringLiteral("Moved Permanently")},
        {302, QStringLiteral("Moved Temporarily")},
        {303, QStringLiteral("See Other")},
        {304, QStringLiteral("Not Modified")},
        {305, QStringLiteral("Use Proxy")},
        {400, QStringLiteral("Bad Request")},
        {401, QStringLiteral("Unauthorized")},
        {402, QStringLiteral("Payment Required")},
        {403, QStringLiteral("Forbidden")},
        {405, QStringLiteral("Method Not Allowed")},
        {406, QStringLiteral("None Acceptable")},
        {407, QStringLiteral("Proxy Authentication Required")},
        {408, QStringLiteral("Request Timeout")},
        {409, QStringLiteral("Conflict")},
        {410, QStringLiteral("Gone")},
        {411, QStringLiteral("Length Required")},
        {412, QStringLiteral("Precondition Failed")},
        {413, QStringLiteral("Request Entity Too Large")},
        {414, QStringLiteral("Request-URI Too Long")},
        {415, QStringLiteral("Unsupported Media Type")},
        {416, QStringLiteral("Requested Range Not Satisfiable")},
        {417, QStringLiteral("Expectation Failed")},
        {500, QStringLiteral("Internal Server Error")},
        {501, QStringLiteral("Not Implemented")},
        {502, QStringLiteral("Bad Gateway")},
        {503, QStringLiteral("Service Unavailable")},
        {504, QStringLiteral("Gateway Timeout")},
        {505, QStringLiteral("HTTP Version Not Supported")},
        // URL-download and storage errors, as signed 32-bit result codes.
        {int(0x80004004u), QStringLiteral("Cancelled ...")},
        {int(0x80030005u), QStringLiteral("Unable to access the storage object.")},
        {int(0x800401E0u), QStringLiteral("The operation was unable to connect to the storage, possibly because a network device could not be connected to. For more information, see IMoniker::BindToObject.")},
        {int(0x800401E1u), QStringLiteral("The operation could not be completed within the time limit specified by the bind context's BIND_OPTS structure.")},
        {int(0x800401E4u), QStringLiteral("A moniker could not be created because of invalid URL syntax.")},
        {int(0x800401E7u), QStringLiteral("An intermediate object was found but it did not support an interface required for an operation. For example, an item moniker returns this value if its container does not support the IOleItemContainer interface.")},
        {int(0x800401EDu), QStringLiteral("The object identified by the moniker does not have its own storage.")},
        {int(0x8007000Eu), QStringLiteral("There was insufficient memory ...")},
        {int(0x80070057u), QStringLiteral("One or more parameters are invalid.")},
        {int(0x800C0002u), QStringLiteral("The URL could not be parsed.")},
        {int(0x800C0003u), QStringLiteral("No Internet session was established.")},
        {int(0x800C0004u), QStringLiteral("The attempt to connect to the Internet has failed.")},
        {int(0x800C0005u), QStringLiteral("The server or proxy was not found.")},
        {int(0x800C0006u), QStringLiteral("The object was not found.")},
        {int(0x800C0007u), QStringLiteral("An Internet connection was established, but the data cannot be retrieved.")},
        {int(0x800C0008u), QStringLiteral("The download has failed (the connection was interrupted).")},
        {int(0x800C0009u), QStringLiteral("Authentication is needed to access the object.")},
        {int(0x800C000Au), QStringLiteral("The object is not in one of the acceptable MIME types.")},
        {int(0x800C000Bu), QStringLiteral("The Internet connection has timed out.")},
        {int(0x800C000Cu), QStringLiteral("The request was invalid.")},
        {int(0x800C000Du), QStringLiteral("The protocol is not known and no pluggable protocols have been entered that match.")},
        {int(0x800C000Eu), QStringLiteral("A security problem was encountered.")},
        {int(0x800C000Fu), QStringLiteral("The object could not be loaded.")},
        {int(0x800C0010u), QStringLiteral("CoCreateInstance failed.")},
        {int(0x800C0011u), QStringLiteral("Use the default action.")},
        {int(0x800C0013u), QStringLiteral("The requested option is unknown.")},
        {int(0x800C0014u), QStringLiteral("The request is being redirected.")},
        {int(0x800C0015u), QStringLiteral("The request is being redirected to a directory.")},
        {int(0x800C0016u), QStringLiteral("The requested resource could not be locked.")},
    };
    return texts;
}

} // namespace

QString StatusText(int code)
{
    // The cases come before the table, so a code added here hides a table entry with the same
    // number. The quoted words are keys into the language file as well as English text, so
    // rewording one also changes which entry is looked up.
    switch (code) {
    case StatusChecking: return StateText("Retrieve");
    case 200: return StateText("OK");
    case 404: return StateText("Not Found");
    // From here on the cases are the checks that got no answer, numbered -2 to -7. They cannot
    // meet the table's negative keys, which all lie near -2147000000, and IsFailedStatus counts
    // both groups as failed.
    case StatusTimedOut: return StateText("Timed out");
    case StatusRefused: return StateText("Connection refused");
    case StatusReset: return StateText("Connection reset");
    case StatusNameNotResolved: return StateText("Host name not found");
    case StatusCertificate: return StateText("Certificate not accepted");
    case StatusHostNotAnswering: return StateText("Host not answering");
    // Other codes go on to the table: 301 gives "Moved Permanently" from there.
    default: break;
    }
    // The iterator and the end it is compared with come from separate calls of StatusTexts, which
    // works because both return the same static table. A code without an entry, such as 0, 299 or
    // the -1 of a bookmark never checked, reaches the end and gets the unknown-response text, so
    // the result does not depend on the caller passing a known code.
    const auto it = StatusTexts().constFind(code);
    return it != StatusTexts().constEnd() ? *it : StateText("Unknown Response");
}

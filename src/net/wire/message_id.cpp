/*
 * Gives a message id as text. An id without a name still yields its number, so any byte cast to
 * `MessageId` can be passed.
 */
#include "net/wire/message_id.hpp"

namespace kestrelan::net {

std::string name_of(MessageId id) {
    using enum MessageId;
    // There is no default, so that a compiler which checks switches over enums can warn when a new
    // enumerator has no name here.
    switch (id) {
        case PING: return "PING";
        case CLIENT_REQUESTCONNECT: return "CLIENT_REQUESTCONNECT";
        case SERVER_CONREQACCEPT: return "SERVER_CONREQACCEPT";
        case SERVER_GREETINGS: return "SERVER_GREETINGS";
        case SERVER_PLAYERCONNECTED: return "SERVER_PLAYERCONNECTED";
        case INSTANCE_VARGROUP: return "INSTANCE_VARGROUP";
        case CLIENT_INSTANCEREMOVED: return "CLIENT_INSTANCEREMOVED";
        case SERVER_INSTANCEREMOVED: return "SERVER_INSTANCEREMOVED";
        case CLIENT_ROOMCHANGE: return "CLIENT_ROOMCHANGE";
        case SERVER_PLAYERDISCONNECTED: return "SERVER_PLAYERDISCONNECTED";
        case GLOBALSYNC: return "GLOBALSYNC";
        case SERVER_KICKREQ: return "SERVER_KICKREQ";
        case CLIENT_BYE: return "CLIENT_BYE";
        case SERVER_BROADCAST: return "SERVER_BROADCAST";
        case CHAT_API: return "CHAT_API";
        case CLIENT_GREETINGS: return "CLIENT_GREETINGS";
        case SERVER_PLEASE_RESYNC: return "SERVER_PLEASE_RESYNC";
        case SIGNEDPACKET_NEW_CMD: return "SIGNEDPACKET_NEW_CMD";
        case SIGNEDPACKET_NEW: return "SIGNEDPACKET_NEW";
        case SIGNEDPACKET: return "SIGNEDPACKET";
        case SIGNEDPACKET_ACCEPTED: return "SIGNEDPACKET_ACCEPTED";
    }
    // Neither 1 nor 2 is an enumerator, so they are compared outside the switch. The casts are
    // valid because the enum has a fixed underlying type.
    if (id == MessageId{1}) return "SIGNEDPACKET_NEW_CMD_REQ";
    if (id == MessageId{2}) return "SIGNEDPACKET_NEW_CMD_MISS";
    // The byte is signed: 3 reads "UNKNOWN (3)", but a byte of 200 reads "UNKNOWN (-56)".
    return "UNKNOWN (" + std::to_string(int(id)) + ')';
}

}  // namespace kestrelan::net

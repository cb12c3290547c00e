// The signed byte with which every message between host and clients begins.
#pragma once

#include <cstdint>
#include <string>

namespace kestrelan::net {

enum class MessageId : std::int8_t {
    PING = 100,
    CLIENT_REQUESTCONNECT,
    SERVER_CONREQACCEPT,
    SERVER_GREETINGS,
    SERVER_PLAYERCONNECTED,
    INSTANCE_VARGROUP,
    CLIENT_INSTANCEREMOVED,
    SERVER_INSTANCEREMOVED,
    CLIENT_ROOMCHANGE,
    SERVER_PLAYERDISCONNECTED,
    GLOBALSYNC,
    SERVER_KICKREQ,
    CLIENT_BYE = 113,
    SERVER_BROADCAST,
    CHAT_API,
    CLIENT_GREETINGS,
    SERVER_PLEASE_RESYNC,
    SIGNEDPACKET_NEW_CMD = 124,
    SIGNEDPACKET_NEW,
    SIGNEDPACKET,  // These two are reserved, and never sent.
    SIGNEDPACKET_ACCEPTED,
};

std::string name_of(MessageId id);

}  // namespace kestrelan::net

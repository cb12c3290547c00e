/*
 * Turns a `Message` into bytes and back. `encode` writes the id byte and then the body, through
 * the `write` overload for the type held; `decode` picks an empty message by the id and fills it
 * through the matching `read`. The two overloads of a type must handle the same fields in the same
 * order, as the bytes carry no field names or tags. Readers don't report errors themselves: the
 * `ByteReader` holds the failure, and `decode` asks for it at the end.
 */
#include "net/wire/messages.hpp"

#include <cassert>

#include "net/wire/builtins.hpp"
#include "net/wire/values.hpp"

namespace kestrelan::net {
namespace {

using runtime::ByteReader;
using runtime::ByteWriter;

// A count travels in one byte; 256 would wrap to 0, and the reader would take the entries for
// something else.
void write_count(ByteWriter& writer, std::size_t count) {
    assert(count <= 255);
    writer.u8(std::uint8_t(count));
}

// Stands for an id that no message type claims. It reads nothing, so `decode` accepts it whatever
// follows the id.
void write(ByteWriter&, const Foreign&) {}
void read(ByteReader&, Foreign&) {}

template <MessageId Id>
void write(ByteWriter&, const Signal<Id>&) {}
template <MessageId Id>
void read(ByteReader&, Signal<Id>&) {}

template <MessageId Id>
void write(ByteWriter& writer, const Naming<Id>& message) {
    writer.text(message.hash);
}
template <MessageId Id>
void read(ByteReader& reader, Naming<Id>& message) {
    message.hash = reader.text();
}

void write(ByteWriter& writer, const ClientGreetings& message) {
    writer.u16(message.version).text(message.gamename);
}
void read(ByteReader& reader, ClientGreetings& message) {
    // Braces evaluate their initialisers from left to right, so the version is read first, as it
    // was written. Function arguments would have no such order.
    message = {reader.u16(), reader.text()};
}

void write(ByteWriter& writer, const RoomChange& message) {
    writer.u16(message.room);
}
void read(ByteReader& reader, RoomChange& message) {
    message.room = reader.u16();
}

// Writes a flag for each property of the group, and the value after a true flag. A position packet
// with only y becomes false, true, y. The values must stand in table order: one out of place is
// never matched, and it holds back those after it.
void write_builtin_body(ByteWriter& writer, const VarGroupPacket& packet) {
    auto next = packet.values.begin();
    for (const Builtin& builtin : builtins_of(packet.datatype)) {
        const bool present = next != packet.values.end() && next->name == builtin.name;
        writer.boolean(present);
        if (present) write_value(writer, builtin.datatype, (next++)->value);
    }
}
// Only the properties that came are added, with their names taken from the table. The table also
// bounds the loop.
void read_builtin_body(ByteReader& reader, VarGroupPacket& packet) {
    for (const Builtin& builtin : builtins_of(packet.datatype)) {
        if (reader.boolean())
            packet.values.push_back({std::string(builtin.name), read_value(reader, builtin.datatype)});
    }
}

void write_custom_body(ByteWriter& writer, const VarGroupPacket& packet) {
    write_count(writer, packet.values.size());
    // `text` returns the writer, so the name goes out before its value. The datatype is the
    // packet's, the same for each value.
    for (const NamedValue& pair : packet.values) write_value(writer.text(pair.name), packet.datatype, pair.value);
}
void read_custom_body(ByteReader& reader, VarGroupPacket& packet) {
    // The datatype comes off the wire and may be any number. Failing here keeps the loop below
    // from running, so no value is read with it.
    if (!is_value_type(packet.datatype)) reader.fail();
    // A truncated packet ends the loop at the first failed read, instead of adding up to 255
    // entries.
    for (int count = reader.u8(); count > 0 && reader.ok(); --count) {
        packet.values.push_back({reader.text(), read_value(reader, packet.datatype)});
    }
}

void write(ByteWriter& writer, const VarGroupPacket& packet) {
    writer.text(packet.instancehash).text(packet.owner).u16(packet.room).text(packet.group).u16(packet.kind);
    writer.boolean(packet.stayAlive).f32(packet.tolerance).u16(std::uint16_t(packet.datatype));
    // The datatype, already written, tells the reader which layout follows: 102, the position
    // group, has flags, while 3, u16, has a count and names.
    is_builtin(packet.datatype) ? write_builtin_body(writer, packet) : write_custom_body(writer, packet);
}
void read(ByteReader& reader, VarGroupPacket& packet) {
    packet = {.instancehash = reader.text(),
              .owner = reader.text(),
              .room = reader.u16(),
              .group = reader.text(),
              .kind = reader.u16(),
              .stayAlive = reader.boolean(),
              .tolerance = std::get<double>(read_value(reader, Datatype::f32)),
              .datatype = Datatype(reader.u16())};
    is_builtin(packet.datatype) ? read_builtin_body(reader, packet) : read_custom_body(reader, packet);
}

// Unlike in a variable group, each entry has a datatype of its own, sent as one byte between its
// name and its value.
void write(ByteWriter& writer, const GlobalSync& message) {
    write_count(writer, message.entries.size());
    for (const PoolEntry& entry : message.entries) {
        write_value(writer.text(entry.name).u8(std::uint8_t(entry.datatype)), entry.datatype, entry.value);
    }
}
void read(ByteReader& reader, GlobalSync& message) {
    for (int count = reader.u8(); count > 0 && reader.ok(); --count) {
        // The entry is added before its value is read, because the value's layout depends on the
        // datatype just read.
        PoolEntry& entry = message.entries.emplace_back(PoolEntry{reader.text(), Datatype(reader.u8())});
        entry.value = read_value(reader, entry.datatype);
    }
}

void write(ByteWriter& writer, const ChatPacket& packet) {
    write_text(writer.text(packet.channel).text(packet.addressee), packet.message);
}
void read(ByteReader& reader, ChatPacket& packet) {
    packet = {reader.text(), reader.text(), reader.text()};
}

void write(ByteWriter& writer, const Beacon& beacon) {
    for (const std::string& text : beacon.info.texts) write_text(writer, text);
}
// No count travels: as many texts are read as a fresh `Beacon` holds, so both sides must agree on
// that number.
void read(ByteReader& reader, Beacon& beacon) {
    for (std::string& text : beacon.info.texts) text = reader.text();
}

void write(ByteWriter& writer, const Envelope& envelope) {
    writer.u32(envelope.number).raw(envelope.inner);
}
void read(ByteReader& reader, Envelope& envelope) {
    // The inner message has no length and takes all that remains, so nothing can follow it. An
    // envelope with nothing inside is refused.
    envelope = {reader.u32(), reader.rest()};
    if (envelope.inner.empty()) reader.fail();
}

void write(ByteWriter& writer, const SignedCommand& message) {
    writer.s8(std::int8_t(message.command)).u32(message.number);
}
void read(ByteReader& reader, SignedCommand& message) {
    // A byte that is no known command is not refused here; it reaches the handler as it came.
    message = {SignedCommand::Command(reader.s8()), reader.u32()};
}

/// An empty message of that id.
template <std::size_t index = 0>
Message message_of(MessageId id) {
    // Past the last alternative no type has matched. The test must be `if constexpr`, since
    // `std::variant_alternative_t` does not compile for that index.
    if constexpr (index == std::variant_size_v<Message>) {
        return Foreign{};
    } else {
        using Candidate = std::variant_alternative_t<index, Message>;
        // Tries the alternatives in order, one instantiation for each; the first with this id
        // wins.
        return Candidate::id == id ? Message(Candidate{}) : message_of<index + 1>(id);
    }
}

}  // namespace

std::string encode(const Message& message) {
    ByteWriter writer;
    std::visit([&](const auto& content) { write(writer.s8(std::int8_t(content.id)), content); }, message);
    return writer.take();
}

std::optional<Message> decode(std::string_view bytes) {
    ByteReader reader(bytes);
    Message message = message_of(MessageId(reader.s8()));
    std::visit([&](auto& content) { read(reader, content); }, message);
    // A failure anywhere discards the whole message, so callers don't see one that is half filled.
    if (!reader.ok()) return std::nullopt;
    return message;
}

}  // namespace kestrelan::net

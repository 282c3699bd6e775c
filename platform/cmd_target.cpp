/*
 * Finds the handler for a message by walking linked message maps, then runs it on the object
 * itself.
 */
#include "platform/cmd_target.h"

const MessageMapEntry* MessageMap::Find(const Message& message) const {
    // The object's own map is searched before its bases, and the first match wins, so a derived
    // entry hides a base's.
    for (const MessageMap* map = this; map; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.id != message.id)
                continue;
            // Commands share one id, so control and code must match too.
            if (message.id == MessageId::Command &&
                (entry.controlId != message.controlId || entry.code != message.code))
                continue;
            return &entry;
        }
    }
    return nullptr;
}

CCmdTarget::~CCmdTarget() = default;

const MessageMap& CCmdTarget::GetMessageMap() const {
    static const MessageMap map{nullptr, {}};
    return map;
}

bool CCmdTarget::OnCmdMsg(Message& message) {
    const MessageMapEntry* entry = GetMessageMap().Find(message);
    if (!entry)
        return false;
    entry->handler(*this, message);
    return true;
}

// Objects that take messages and commands through a message map.
//
// Services:
//   - CCmdTarget: GetMessageMap, overridden by every class that has handlers of its own, and
//     OnCmdMsg, which runs the handler that the map chain names for a message and tells whether
//     there was one.
#pragma once

#include "platform/message_map.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget();

    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    virtual const MessageMap& GetMessageMap() const;
    bool OnCmdMsg(Message& message);
};

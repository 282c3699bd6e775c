// Message maps: one handler per message or control notification, searched from a class's own
// map down to its bases' maps.
//
// Services:
//   - MessageMap: the entries of one class and the map of its base class.
//   - Map...: typed entries that call a member function of the class D that owns the map, with
//     the arguments its kind of message carries (MapCommand for clicks and commands, MapChange
//     for text changes, MapSysCommand, MapPaint, MapQueryDragIcon, MapLButtonDown,
//     MapRButtonDown, MapSize, MapVScroll, MapMouseWheel, MapDragOver, MapDropFiles).
//
// A class declares `const MessageMap& GetMessageMap() const override` and defines it with a
// function-local static map whose base is its base class's map.
#pragma once

#include "platform/message.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class CCmdTarget;

struct MessageMapEntry {
    MessageId id;
    int controlId;
    Notification code;
    std::function<void(CCmdTarget&, Message&)> handler;
};

struct MessageMap {
    const MessageMap* base;
    std::vector<MessageMapEntry> entries;

    // The first entry of this map or of a base map that answers the message, or null.
    const MessageMapEntry* Find(const Message& message) const;
};

template <class D> MessageMapEntry MapCommand(int id, void (D::*handler)()) {
    return {MessageId::Command, id, Notification::Clicked,
            [handler](CCmdTarget& target, Message&) { (static_cast<D&>(target).*handler)(); }};
}

template <class D> MessageMapEntry MapChange(int id, void (D::*handler)()) {
    return {MessageId::Command, id, Notification::Change,
            [handler](CCmdTarget& target, Message&) { (static_cast<D&>(target).*handler)(); }};
}

template <class D> MessageMapEntry MapSysCommand(void (D::*handler)(unsigned, long)) {
    return {MessageId::SysCommand, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                (static_cast<D&>(target).*handler)(m.sysCommand, m.sysParam);
            }};
}

template <class D> MessageMapEntry MapPaint(void (D::*handler)()) {
    return {MessageId::Paint, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message&) { (static_cast<D&>(target).*handler)(); }};
}

template <class D> MessageMapEntry MapQueryDragIcon(HICON (D::*handler)()) {
    return {MessageId::QueryDragIcon, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                m.dragIcon = (static_cast<D&>(target).*handler)();
            }};
}

template <class D> MessageMapEntry MapLButtonDown(void (D::*handler)(unsigned, CPoint)) {
    return {MessageId::LButtonDown, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                (static_cast<D&>(target).*handler)(m.keyFlags, m.point);
            }};
}

template <class D> MessageMapEntry MapRButtonDown(void (D::*handler)(unsigned, CPoint)) {
    return {MessageId::RButtonDown, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                (static_cast<D&>(target).*handler)(m.keyFlags, m.point);
            }};
}

template <class D> MessageMapEntry MapSize(void (D::*handler)(SizeKind, int, int)) {
    return {MessageId::Size, 0, Notification::Clicked, [handler](CCmdTarget& target, Message& m) {
                (static_cast<D&>(target).*handler)(m.sizeKind, m.cx, m.cy);
            }};
}

template <class D> MessageMapEntry MapVScroll(void (D::*handler)(ScrollAction, int, CScrollBar*)) {
    return {MessageId::VScroll, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                (static_cast<D&>(target).*handler)(m.scrollAction, m.thumbPosition, m.scrollBar);
            }};
}

template <class D> MessageMapEntry MapMouseWheel(bool (D::*handler)(unsigned, short, CPoint)) {
    return {MessageId::MouseWheel, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                (static_cast<D&>(target).*handler)(m.keyFlags, m.wheelDelta, m.point);
            }};
}

template <class D>
MessageMapEntry MapDragOver(bool (D::*handler)(const std::vector<std::u16string>&, CPoint)) {
    return {MessageId::DragOver, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                m.dropTaken = (static_cast<D&>(target).*handler)(m.files, m.point);
            }};
}

template <class D>
MessageMapEntry MapDropFiles(void (D::*handler)(const std::vector<std::u16string>&, CPoint)) {
    return {MessageId::DropFiles, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                (static_cast<D&>(target).*handler)(m.files, m.point);
            }};
}

// A drop whose handler also hears the keys held (kMkShift, kMkControl).
template <class D>
MessageMapEntry MapDropFiles(void (D::*handler)(unsigned, const std::vector<std::u16string>&,
                                                CPoint)) {
    return {MessageId::DropFiles, 0, Notification::Clicked,
            [handler](CCmdTarget& target, Message& m) {
                (static_cast<D&>(target).*handler)(m.keyFlags, m.files, m.point);
            }};
}

// A history of changes that can be undone and redone.
//
// Services:
//   - CUndoStack: a list of steps, each able to undo and redo itself, with a position between the
//     done and the undone ones. Push takes a step whose change has already been made, so pushing
//     runs nothing; it drops every step that could have been redone. Beyond the limit the oldest
//     steps are forgotten.
//
// It knows nothing of what a step changes, and shows nothing; the owner enables its own menu
// items and keys from CanUndo and CanRedo.
#pragma once

#include <memory>
#include <string>

class QUndoStack;

class CUndoStack {
public:
    class Step {
    public:
        virtual ~Step() = default;
        virtual void Undo() = 0;
        virtual void Redo() = 0;
    };

    static constexpr int kDefaultLimit = 1000;

    explicit CUndoStack(int limit = kDefaultLimit);
    ~CUndoStack();

    CUndoStack(const CUndoStack&) = delete;
    CUndoStack& operator=(const CUndoStack&) = delete;

    void Push(const std::u16string& label, std::unique_ptr<Step> step);
    bool CanUndo() const;
    bool CanRedo() const;
    // Each does nothing when there is nothing to undo or redo.
    void Undo();
    void Redo();

    // The steps kept, and how many of them are done.
    int Count() const;
    int Index() const;
    // What the next Undo or Redo would undo or redo; empty when there is none.
    std::u16string UndoLabel() const;
    std::u16string RedoLabel() const;

private:
    std::unique_ptr<QUndoStack> m_pStack;
};

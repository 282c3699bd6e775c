// The history of undoable steps: pushing runs nothing, undo and redo run the steps in order, a new
// step drops the redoable ones, and the oldest go beyond the limit.
#include "platform/undo_stack.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A step that sets a shared value to its own number when redone and back when undone, and
// counts how many of its kind are alive.
struct Counter {
    int value = 0;
    int alive = 0;
};

class SetStep : public CUndoStack::Step {
public:
    SetStep(Counter& counter, int from, int to) : m_counter(counter), m_from(from), m_to(to) {
        ++m_counter.alive;
    }
    ~SetStep() override { --m_counter.alive; }
    void Undo() override { m_counter.value = m_from; }
    void Redo() override { m_counter.value = m_to; }

private:
    Counter& m_counter;
    int m_from;
    int m_to;
};

void Change(CUndoStack& stack, Counter& counter, int to) {
    const int from = counter.value;
    counter.value = to;
    stack.Push(u"set", std::make_unique<SetStep>(counter, from, to));
}

TEST(UndoStack, PushRunsNothingAndUndoRedoWalkTheSteps) {
    Counter counter;
    CUndoStack stack;
    EXPECT_FALSE(stack.CanUndo());
    stack.Undo();
    stack.Redo();
    counter.value = 1;
    stack.Push(u"set", std::make_unique<SetStep>(counter, 0, 5));
    EXPECT_EQ(counter.value, 1) << "a pushed step was run again";
    counter.value = 5;
    Change(stack, counter, 6);
    stack.Undo();
    EXPECT_EQ(counter.value, 5);
    stack.Undo();
    EXPECT_EQ(counter.value, 0);
    EXPECT_FALSE(stack.CanUndo());
    stack.Redo();
    EXPECT_EQ(counter.value, 5);
    EXPECT_EQ(stack.RedoLabel(), u"set");

    Change(stack, counter, 9);
    EXPECT_FALSE(stack.CanRedo()) << "a new step keeps what could be redone";
    EXPECT_EQ(counter.alive, 2);
}

TEST(UndoStack, KeepsTheNewestStepsUpToItsLimit) {
    Counter counter;
    {
        CUndoStack stack;
        for (int i = 1; i <= CUndoStack::kDefaultLimit + 5; ++i)
            Change(stack, counter, i);
        EXPECT_EQ(stack.Count(), CUndoStack::kDefaultLimit);
        EXPECT_EQ(counter.alive, CUndoStack::kDefaultLimit);
        while (stack.CanUndo())
            stack.Undo();
        EXPECT_EQ(counter.value, 5) << "the oldest steps go first";
    }
    EXPECT_EQ(counter.alive, 0);
}

} // namespace

#include "platform/undo_stack.h"

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {

class StepCommand : public QUndoCommand {
public:
    StepCommand(const std::u16string& label, std::unique_ptr<CUndoStack::Step> step)
        : QUndoCommand(QString::fromStdU16String(label)), m_pStep(std::move(step)) {}

    void undo() override { m_pStep->Undo(); }
    void redo() override {
        // The toolkit redoes a command as it is pushed; the change has been made already.
        if (m_bPushed)
            m_pStep->Redo();
        m_bPushed = true;
    }

private:
    std::unique_ptr<CUndoStack::Step> m_pStep;
    bool m_bPushed = false;
};

} // namespace

CUndoStack::CUndoStack(int limit) : m_pStack(std::make_unique<QUndoStack>()) {
    m_pStack->setUndoLimit(limit);
}

CUndoStack::~CUndoStack() {
    // The toolkit's stack may report a change of the clean state as it empties itself, when the
    // owner that listens may already be gone.
    m_pStack->disconnect();
}

void CUndoStack::Push(const std::u16string& label, std::unique_ptr<Step> step) {
    m_pStack->push(new StepCommand(label, std::move(step)));
}

bool CUndoStack::CanUndo() const {
    return m_pStack->canUndo();
}

bool CUndoStack::CanRedo() const {
    return m_pStack->canRedo();
}

void CUndoStack::Undo() {
    m_pStack->undo();
}

void CUndoStack::Redo() {
    m_pStack->redo();
}

int CUndoStack::Count() const {
    return m_pStack->count();
}

int CUndoStack::Index() const {
    return m_pStack->index();
}

std::u16string CUndoStack::UndoLabel() const {
    return m_pStack->undoText().toStdU16String();
}

std::u16string CUndoStack::RedoLabel() const {
    return m_pStack->redoText().toStdU16String();
}

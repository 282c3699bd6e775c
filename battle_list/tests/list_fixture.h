// The real main window with its battle list, opened by Ctrl+L as the user opens it, and the dice
// seeded for one test. Any answer a test gave the message boxes is taken back at its end.
#pragma once

#include "battle_list/battle_list_window.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "ui/resource.h"
#include "ui/tests/main_window_fixture.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

class ListFixture : public MainWindowFixture {
protected:
    explicit ListFixture(std::uint32_t seed) : m_seed(seed) {}

    void SetUp() override {
        MainWindowFixture::SetUp();
        SeedRandom(m_seed);
    }
    void TearDown() override {
        SetMessageBoxAnswer({});
        MainWindowFixture::TearDown();
    }

    CBattleListWindow* List() { return m_dlg.BattleList().Window(); }
    QTableView* Table() { return List()->Table(); }
    void OpenList() {
        QWidget* nameBox = Item(IDC_ENTRY_NAME);
        nameBox->setFocus();
        QTest::keyClick(nameBox, Qt::Key_L, Qt::ControlModifier);
        if (!List())
            throw std::runtime_error("Ctrl+L opened no list");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(List()));
    }

private:
    std::uint32_t m_seed;
};

// The About box: its texts and its keys.
#include "platform/message.h"
#include "ui/about_dlg.h"
#include "ui/resources.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The sentence in its source language up to the address; the test runs with no translator
// installed.
const std::u16string kContactSentence =
    u"Если вы нашли ошибку в программе или у вас есть идеи по ее "
    u"развитию сообщите мне на: ";

TEST(AboutBox, ShowsItsTextsWithOkTheOnlyTabStop) {
    RegisterResources();
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    QWidget* window = about.Widget();
    EXPECT_EQ(window->windowTitle(), "About Vornik");
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A label without text, such as one that shows only a picture, is left out of the count.
        if (!label->text().isEmpty())
            texts << label->text();
    }
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.contains("Vornik Version 1.03"));
    const std::u16string contact = ContactLine();
    EXPECT_TRUE(texts.contains(QString::fromStdU16String(contact)));
    ASSERT_GT(contact.size(), kContactSentence.size());
    EXPECT_EQ(contact.substr(0, kContactSentence.size()), kContactSentence);
    // The address comes from the build, so only its form is checked. The search starts behind the
    // fixed sentence, where the address stands.
    EXPECT_NE(contact.find(u'@', kContactSentence.size()), std::u16string::npos)
        << "the contact line ends without an address";

    const auto buttons = window->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "OK");
    // The focus matters beyond looks: the next test sends its keys to the focused widget.
    EXPECT_EQ(window->focusWidget(), buttons[0]);
}

TEST(AboutBox, EnterEndsWithOkAndEscapeWithCancel) {
    struct Row {
        const char* what;
        Qt::Key key;
        int result;
    };
    for (const Row& row :
         {Row{"Enter", Qt::Key_Return, IDOK}, Row{"Escape", Qt::Key_Escape, IDCANCEL}}) {
        CAboutDlg about;
        // DoModal blocks until the box closes, so the key press is queued beforehand and delivered
        // by the modal event loop. The captured references stay valid because the call returns
        // within this iteration.
        QTimer::singleShot(
            0, [&] { QTest::keyClick(QApplication::activeModalWidget()->focusWidget(), row.key); });
        EXPECT_EQ(about.DoModal(), row.result) << row.what;
    }
}

} // namespace

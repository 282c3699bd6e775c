// The Share window: the address to copy, a QR code that reads back as that address, large enough
// to scan across the table.
#include "share/qr_code.h"
#include "share/share_address.h"
#include "share/share_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ShareAddressTest, PrivateRangesComeFirstAndLoopbackOnlyWhenNothingElse) {
    const auto order = [](const QStringList& given) {
        QList<QHostAddress> addresses;
        for (const QString& text : given)
            addresses.append(QHostAddress(text));
        QStringList ordered;
        for (const QHostAddress& address : OrderedShareAddresses(addresses))
            ordered << address.toString();
        return ordered.join(' ');
    };
    EXPECT_EQ(order({"203.0.113.5", "192.168.1.20", "fe80::1", "10.0.0.7", "127.0.0.1"}),
              "192.168.1.20 10.0.0.7 203.0.113.5");
    // The 172 private range runs from 172.16 to 172.31, so its neighbours 172.15 and 172.32 rank
    // as public and follow.
    EXPECT_EQ(order({"172.15.0.1", "172.16.0.1", "172.31.255.1", "172.32.0.1"}),
              "172.16.0.1 172.31.255.1 172.15.0.1 172.32.0.1");
    // Loopback is the fallback, in its IPv4 form alone; an empty list gives it as well.
    EXPECT_EQ(order({"127.0.0.1", "::1"}), "127.0.0.1");
    EXPECT_EQ(order({}), "127.0.0.1");
}

TEST(ShareWindowTest, ShowsTheAddressToCopyAndAQrCodeOfIt) {
    const QString url = "http://192.168.1.20:47810/0123456789abcdef0123456789abcdef/";
    CShareWindow window(nullptr);
    window.ShowSharing(url, {QHostAddress("192.168.1.20")}, QHostAddress("192.168.1.20"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Vornik - Share");
    auto* text = window.findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), url);
    EXPECT_TRUE(text->isReadOnly());
    // The button is found by its text, mnemonic mark included, so renaming it means changing this
    // test.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == "&Copy")
            button->click();
    }
    EXPECT_EQ(QApplication::clipboard()->text(), url);

    // The code drawn is the code of the address, every module the same whole number of pixels.
    const QImage modules = QrCodeOf(url);
    ASSERT_FALSE(modules.isNull());
    const QImage drawn = window.QrCode().convertToFormat(QImage::Format_Grayscale8);
    // A remainder here would mean modules of unequal width. With 33 modules drawn 330 pixels wide,
    // the scale is 10 and module 2 is sampled at pixel 25, its middle, away from the edges.
    ASSERT_EQ(drawn.width() % modules.width(), 0);
    const int scale = drawn.width() / modules.width();
    for (int y = 0; y < modules.height(); ++y)
        for (int x = 0; x < modules.width(); ++x)
            ASSERT_EQ(qGray(drawn.pixel(x * scale + scale / 2, y * scale + scale / 2)),
                      qGray(modules.pixel(x, y)))
                << x << "," << y;
    EXPECT_GE(drawn.width(), 256);
    EXPECT_GE(drawn.width(), CShareWindow::QrSide(window));
}

} // namespace

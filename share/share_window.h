// The Share window: the address the players open, as text to select or copy and as a QR code to
// scan from across the table, how many browsers are watching, and Stop Sharing. Closing it keeps
// sharing; the command that opened it, or Stop Sharing, stops.
#pragma once

#include <QHostAddress>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CShareWindow : public QWidget {
public:
    explicit CShareWindow(QWidget* owner);

    // What the window shows while sharing; `addresses` are the choices, `address` the one used.
    void ShowSharing(const QString& url, const QList<QHostAddress>& addresses,
                     const QHostAddress& address);
    void SetWatchers(int watchers);
    void SetStopHandler(std::function<void()> stop) { m_onStop = std::move(stop); }
    void SetAddressHandler(std::function<void(const QHostAddress&)> chosen) {
        m_onAddress = std::move(chosen);
    }

    QString Url() const;
    // The QR code as drawn, for the tests.
    QImage QrCode() const;
    // The side of the QR code in logical pixels: about 20 cm on the screen, which a phone's camera
    // reads from two metres, within what the screen has room for.
    static int QrSide(const QWidget& window);

private:
    QLineEdit* m_url = nullptr;
    QPushButton* m_copy = nullptr;
    QComboBox* m_addresses = nullptr;
    QLabel* m_addressLabel = nullptr;
    QLabel* m_qr = nullptr;
    QLabel* m_watchers = nullptr;
    QPushButton* m_stop = nullptr;
    std::function<void()> m_onStop;
    std::function<void(const QHostAddress&)> m_onAddress;
};

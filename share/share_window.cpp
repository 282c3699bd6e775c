/*
 * Builds a window of its own for the address, its QR code and the watcher count, and leaves the
 * sharing itself to two handlers set from outside. ShowSharing refills the address, the choices
 * and the code whenever sharing starts or moves, and SetWatchers updates the count on its own. The
 * buttons and the address box report to the handlers, which may be unset; copying is done here.
 */
#include "share/share_window.h"

#include "share/qr_code.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A QR code can be read from about ten times its side.
constexpr double kQrSideMillimetres = 200;

} // namespace

CShareWindow::CShareWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QCoreApplication::translate("ShareWindow", "Vornik - Share"));
    // Keeps this window from counting when Qt decides whether the last window has closed and the
    // program should quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QCoreApplication::translate(
            "ShareWindow",
            "The players open this address in a browser on the same network as this computer, or "
            "scan the code with a phone's camera."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* addressRow = new QHBoxLayout;
    m_addressLabel = new QLabel(QCoreApplication::translate("ShareWindow", "&Network:"), this);
    m_addresses = new QComboBox(this);
    m_addressLabel->setBuddy(m_addresses);
    addressRow->addWidget(m_addressLabel);
    addressRow->addWidget(m_addresses, 1);
    layout->addLayout(addressRow);
    // `activated` comes from the user's choice and not from code, so refilling the box in
    // ShowSharing does not restart the sharing. The address is taken out of the box before the
    // call, because the handler may refill the box.
    connect(m_addresses, &QComboBox::activated, this, [this](int index) {
        if (m_onAddress)
            m_onAddress(QHostAddress(m_addresses->itemData(index).toString()));
    });

    auto* urlRow = new QHBoxLayout;
    auto* urlLabel = new QLabel(QCoreApplication::translate("ShareWindow", "&Address:"), this);
    m_url = new QLineEdit(this);
    m_url->setReadOnly(true);
    urlLabel->setBuddy(m_url);
    m_copy = new QPushButton(QCoreApplication::translate("ShareWindow", "&Copy"), this);
    urlRow->addWidget(urlLabel);
    urlRow->addWidget(m_url, 1);
    urlRow->addWidget(m_copy);
    layout->addLayout(urlRow);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_url->text()); });

    m_qr = new QLabel(this);
    m_qr->setAlignment(Qt::AlignCenter);
    m_qr->setAccessibleName(QCoreApplication::translate("ShareWindow", "QR code of the address"));
    layout->addWidget(m_qr, 1);

    m_watchers = new QLabel(this);
    layout->addWidget(m_watchers);

    auto* note = new QLabel(QCoreApplication::translate(
                                "ShareWindow",
                                "Plain HTTP on the local network, as is usual for such tools: a "
                                "browser would warn of a certificate of this computer's own. The "
                                "address is the key; give it only to the table."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    m_stop = new QPushButton(QCoreApplication::translate("ShareWindow", "&Stop Sharing"), this);
    layout->addWidget(m_stop, 0, Qt::AlignRight);
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (m_onStop)
            m_onStop();
    });
    // Gives the label its text before a first count arrives.
    SetWatchers(0);
}

int CShareWindow::QrSide(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return 400;
    const double perMillimetre = screen->logicalDotsPerInch() / 25.4;
    const int wanted = static_cast<int>(std::lround(kQrSideMillimetres * perMillimetre));
    // The height caps the size. At 96 dots an inch, 200 mm is 756 pixels; with 1040 pixels of
    // height available the room is 624, so 624 is used. The floor of 256 wins even where the room
    // is smaller.
    const int room = screen->availableGeometry().height() * 3 / 5;
    return std::max(256, std::min(wanted, room));
}

void CShareWindow::ShowSharing(const QString& url, const QList<QHostAddress>& addresses,
                               const QHostAddress& address) {
    m_url->setText(url);
    // setText leaves the cursor at the end, which would scroll a long address so that its
    // beginning is out of sight.
    m_url->setCursorPosition(0);
    m_addresses->clear();
    for (const QHostAddress& choice : addresses)
        m_addresses->addItem(choice.toString(), choice.toString());
    // The data holds the same text as the label, so the address is found by its text form; one
    // that is not among the choices gives -1 and leaves nothing selected.
    m_addresses->setCurrentIndex(m_addresses->findData(address.toString()));
    // With a single address there is nothing to choose, so the row is hidden.
    m_addressLabel->setVisible(addresses.size() > 1);
    m_addresses->setVisible(addresses.size() > 1);
    const QImage code = QrCodeOf(url);
    const int side = QrSide(*this);
    if (!code.isNull()) {
        // Whole device pixels a module, so every module has the same size and sharp edges.
        const qreal ratio = devicePixelRatioF();
        const int modules = code.width();
        // Rounded up, so the drawn code is no smaller than the wanted side. For a side of 624 at
        // ratio 1 and 41 modules, 664 / 41 gives 16 pixels a module and a code of 656.
        const int perModule = std::max(1, (static_cast<int>(side * ratio) + modules - 1) / modules);
        QImage drawn = code.scaled(modules * perModule, modules * perModule, Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
        // Tells Qt that these are device pixels, so the label shows them one to one instead of
        // enlarging them on a scaled screen.
        drawn.setDevicePixelRatio(ratio);
        m_qr->setPixmap(QPixmap::fromImage(drawn));
    }
    m_qr->setMinimumSize(side, side);
}

void CShareWindow::SetWatchers(int watchers) {
    // One has a sentence of its own; zero takes the plural, as in "0 browsers are watching."
    m_watchers->setText(
        watchers == 1 ? QCoreApplication::translate("ShareWindow", "1 browser is watching.")
                      : QCoreApplication::translate("ShareWindow", "%1 browsers are watching.")
                            .arg(watchers));
}

QString CShareWindow::Url() const {
    return m_url->text();
}

QImage CShareWindow::QrCode() const {
    // In device pixels, so on a scaled screen the image is larger than the side QrSide gives.
    return m_qr->pixmap().toImage();
}

#include "screen_reader/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

const QLatin1String kAnnouncerName("vornik-announcer");
const char kPendingProperty[] = "vornikPending";
// A command that ends by giving the keyboard to another window (a dialog closing, the battle
// list taking the keyboard back) moves Orca's attention there, and Orca drops what the window
// it leaves said before that: the sentence waits until the keyboard has settled.
constexpr int kSettleMs = 150;
// One pass says what a key did and what its command adds: a few sentences. Steps that follow
// without a pass between (a script, a long replay) would pile up without end; the newest are
// what the listener needs, and the oldest make way.
constexpr qsizetype kMostPending = 4;

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->objectName() == kAnnouncerName)
        return new AnnouncerAccessible(label);
    return nullptr;
}

QLabel* AnnouncerOf(QWidget* window) {
    if (auto* label = window->findChild<QLabel*>(kAnnouncerName, Qt::FindDirectChildrenOnly))
        return label;
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    (void)installed;
    // Named before anything asks about it: the toolkit keeps the first interface it makes.
    auto* label = new QLabel;
    label->setObjectName(kAnnouncerName);
    label->setParent(window);
    label->hide();
    return label;
}

QStringList Pending(const QLabel* label) {
    return label->property(kPendingProperty).toStringList();
}

void Speak(QLabel* label) {
    const QString sentence = Pending(label).join(u' ');
    label->setProperty(kPendingProperty, QVariant());
    if (sentence.isEmpty())
        return;
    label->setText(sentence);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Said as it stands, not as a notification the reader names first.
    QAccessibleAnnouncementEvent announcement(label, sentence);
    QAccessible::updateAccessibility(&announcement);
#else
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace

void Announce(QWidget* window, const std::u16string& sentence) {
    if (!window || sentence.empty())
        return;
    QLabel* label = AnnouncerOf(window);
    QStringList pending = Pending(label);
    if (pending.isEmpty())
        QTimer::singleShot(kSettleMs, label, [label] { Speak(label); });
    if (pending.size() >= kMostPending)
        pending.erase(pending.begin(), pending.end() - (kMostPending - 1));
    pending << QString::fromStdU16String(sentence);
    label->setProperty(kPendingProperty, pending);
}

bool AnnouncementPending(QWidget* window) {
    const auto* label = window ? window->findChild<QLabel*>(kAnnouncerName) : nullptr;
    return label && !Pending(label).isEmpty();
}

std::u16string LastAnnouncement(QWidget* window) {
    const auto* label = window ? window->findChild<QLabel*>(kAnnouncerName) : nullptr;
    return label ? label->text().toStdU16String() : std::u16string();
}

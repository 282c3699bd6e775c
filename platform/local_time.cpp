/*
 * Converts a UTC millisecond count to local time, then formats it with the system locale.
 */
#include "platform/local_time.h"

#include <QDateTime>
#include <QLocale>

std::u16string LocalDateTimeText(std::int64_t msSinceEpoch) {
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toLocalTime();
    return QLocale::system().toString(moment, QLocale::ShortFormat).toStdU16String();
}

// The platform's side of an icon handle; only platform/ sees inside it.
#pragma once

#include <QIcon>

struct IconData {
    QIcon icon;
};

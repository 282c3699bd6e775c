// Icons.
//
// Services:
//   - HICON: a handle to an icon that the application registered under a resource number
//     (RegisterIconResource), null for none. Icons live as long as the application object.
//   - LoadIconResource: the handle of a registered icon.
//   - GetSystemMetric: the icon size that the desktop uses for big icons.
#pragma once

#include <string>
#include <vector>

struct IconData;
using HICON = const IconData*;

// Registers an icon made of the given image files (Qt resource paths), one per size.
void RegisterIconResource(int resourceId, const std::vector<std::u16string>& imagePaths);
HICON LoadIconResource(int resourceId);

enum class SysMetric { IconWidth, IconHeight };
int GetSystemMetric(SysMetric which);

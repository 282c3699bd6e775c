// Keeps a test program's settings out of the user's own: the configuration folder becomes a
// temporary one for the whole run. Called by every test main before the application starts, so
// that the settings' path is fixed from the first use.
#pragma once

void UseTemporaryConfigFolder();

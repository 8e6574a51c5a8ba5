#pragma once
// `precinct icon --out F.png`: paints the application's icon (the "app_icon" recipe of the content's
// sprites.json) and writes it as a PNG with transparency, for the desktop entry an install carries.
#include <string>

namespace app {

// 0 when the icon was written; 2 with the reason on stderr otherwise.
int RunIcon(const std::string& outPath);

} // namespace app

#pragma once
#include <string>

namespace garden_app {

// Writes what has been drawn into the back buffer (width x height pixels) to a PNG file; false with
// an error line when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height);

} // namespace garden_app

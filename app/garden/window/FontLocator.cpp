/*
 * Asks fontconfig for the nearest match to one sans-serif request and returns its path, using a
 * private configuration built and destroyed within each call.
 */
#include "app/garden/window/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace garden_app {

std::string FindSansFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
    // The rasteriser reads TrueType outlines only.
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        FcChar8* format = nullptr;
        // A match is only the closest font, not necessarily the requested format, so the format is
        // checked again. The path belongs to the match and has to be copied before that is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(format)) == "TrueType")
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

} // namespace garden_app

// png_probe: checks the pixels of a PNG for the window scenarios.
//   png_probe FILE CHECK...
//     size W H                          the image is W x H pixels
//     colour X Y W H RRGGBB TOL [SHARE] at least SHARE (default 0.9) of the box's pixels are within TOL
//                                       (0..255, per channel) of the colour
//     not-colour X Y W H RRGGBB TOL     the box's mean colour is more than TOL away from the colour
// Boxes are pixels from the top-left corner. Exits 0 when every check holds, 1 naming the first that
// fails (with what the box holds), 2 for bad arguments or an unreadable file.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // Pixels are three bytes each, row after row: in an image 10 wide, (2, 1) starts at byte (1 *
    // 10 + 2) * 3 = 36. Bounds are not checked here; ParseBox keeps the callers' boxes inside the
    // image.
    const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

struct Box {
    int x, y, w, h;
};

// The whole text must be a number: "12px" stops at the p, and an empty text leaves `end` at the
// start. `out` is written even on failure.
bool ParseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    out = static_cast<int>(v);
    return end && *end == '\0' && end != s;
}

// A leading # is optional, so "#ff8000" and "ff8000" both give 255, 128, 0. On failure `rgb` is
// left untouched.
bool ParseColour(const char* s, int rgb[3]) {
    std::string t = s;
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    if (t.size() != 6) return false;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 16);
    if (!end || *end) return false;
    rgb[0] = static_cast<int>(v >> 16 & 255), rgb[1] = static_cast<int>(v >> 8 & 255), rgb[2] = static_cast<int>(v & 255);
    return true;
}

// Reads four arguments from a[0], so the caller first makes sure they exist. A box may touch the
// edge: in an image 100 wide, x 90 with w 10 passes and w 11 does not. Requiring a positive size
// also keeps the later divisions by the box's area from dividing by zero.
bool ParseBox(char** a, const Image& img, Box& b) {
    if (!ParseInt(a[0], b.x) || !ParseInt(a[1], b.y) || !ParseInt(a[2], b.w) || !ParseInt(a[3], b.h)) return false;
    return b.w > 0 && b.h > 0 && b.x >= 0 && b.y >= 0 && b.x + b.w <= img.width && b.y + b.h <= img.height;
}

void Mean(const Image& img, const Box& b, double mean[3]) {
    mean[0] = mean[1] = mean[2] = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            for (int c = 0; c < 3; ++c) mean[c] += img.At(x, y)[c];
    for (int c = 0; c < 3; ++c) mean[c] /= static_cast<double>(b.w) * b.h;
}

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& check, const Image& img, const Box& b, const std::string& detail) {
    double mean[3];
    Mean(img, b, mean);
    std::printf("png_probe: %s fails: %s; the box's mean colour is %02x%02x%02x\n", check.c_str(), detail.c_str(),
                static_cast<int>(std::lround(mean[0])), static_cast<int>(std::lround(mean[1])),
                static_cast<int>(std::lround(mean[2])));
    return 1;
}

int Usage(const char* why) {
    std::fprintf(stderr, "png_probe: %s\nusage: png_probe FILE (size W H | colour X Y W H RRGGBB TOL [SHARE] | "
                         "not-colour X Y W H RRGGBB TOL)...\n", why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no file");
    Image img;
    int channels = 0;
    // The final 3 makes the decoder deliver three channels whatever the file holds, which At
    // relies on.
    img.pixels.reset(stbi_load(argv[1], &img.width, &img.height, &channels, 3));
    if (!img.pixels) return Usage((std::string("cannot read ") + argv[1] + ": " + stbi_failure_reason()).c_str());
    for (int i = 2; i < argc;) {
        std::string check = argv[i];
        // True when n arguments follow the check's name. It is tested first in each condition
        // below, so short-circuiting stops the parsers from reading past the end of argv.
        auto need = [&](int n) { return i + n < argc; };
        std::string words = check;
        if (check == "size") {
            int w = 0, h = 0;
            if (!need(2) || !ParseInt(argv[i + 1], w) || !ParseInt(argv[i + 2], h)) return Usage("size takes W H");
            if (img.width != w || img.height != h) {
                std::printf("png_probe: size %d %d fails: the image is %d x %d\n", w, h, img.width, img.height);
                return 1;
            }
            i += 3;
        } else if (check == "colour" || check == "not-colour") {
            Box b{};
            int rgb[3], tol = 0;
            if (!need(6) || !ParseBox(argv + i + 1, img, b) || !ParseColour(argv[i + 5], rgb) || !ParseInt(argv[i + 6], tol))
                return Usage((check + " takes X Y W H (inside the image) RRGGBB TOL").c_str());
            for (int k = 1; k <= 6; ++k) words += std::string(" ") + argv[i + k];
            i += 7;
            if (check == "colour") {
                double share = 0.9;
                // The share is optional, so the next argument is taken only if it is wholly a
                // number above 0 and up to 1. Otherwise `i` stays put and the loop reads it as the
                // next check's name: "size" starts a new check, while "1.5" ends as an unknown
                // one.
                if (i < argc) {
                    char* end = nullptr;
                    double v = std::strtod(argv[i], &end);
                    if (end && *end == '\0' && v > 0 && v <= 1) {
                        share = v;
                        words += std::string(" ") + argv[i++];
                    }
                }
                long close = 0;
                for (int y = b.y; y < b.y + b.h; ++y)
                    for (int x = b.x; x < b.x + b.w; ++x) {
                        const unsigned char* p = img.At(x, y);
                        // The tolerance is inclusive and all three channels must meet it: with TOL
                        // 5, 245 matches 250 but 244 does not.
                        if (std::abs(p[0] - rgb[0]) <= tol && std::abs(p[1] - rgb[1]) <= tol && std::abs(p[2] - rgb[2]) <= tol) ++close;
                    }
                double got = static_cast<double>(close) / (static_cast<double>(b.w) * b.h);
                // Reaching the share exactly is enough: 90 close pixels in a box of 100 pass the
                // default 0.9.
                if (got < share) return Fail(words, img, b, "only " + std::to_string(got) + " of the pixels match");
            } else {
                double mean[3];
                Mean(img, b, mean);
                bool far = false;
                // One channel is enough to differ: a mean of 100, 100, 100 is far from 100, 100,
                // 111 at TOL 10.
                for (int c = 0; c < 3; ++c) far = far || std::fabs(mean[c] - rgb[c]) > tol;
                if (!far) return Fail(words, img, b, "the box is that colour");
            }
        } else {
            return Usage(("unknown check '" + check + "'").c_str());
        }
    }
    // Also reached when FILE is given without checks, so that only tests whether the image can be
    // read.
    return 0;
}

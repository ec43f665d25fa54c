#pragma once
// A TrueType font file opened through SDL2_ttf, one handle per pixel size.
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    // Opens a .ttf file (checked at once); null with a log line when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans (bold or regular), loaded once.
    static std::shared_ptr<Font> Default(bool bold = false);

    const std::string& path() const { return path_; }
    // The font at a pixel size (clamped to 1-512); null when it cannot be opened.
    TTF_Font* AtSize(int pixelSize);
    // Height of one line at that size, in pixels.
    int LineHeight(int pixelSize);

    // Closes every open handle (before TTF_Quit).
    static void CloseAll();

private:
    explicit Font(std::string path) : path_(std::move(path)) {}
    std::string path_;
    std::map<int, TTF_Font*> sizes_;
};

}  // namespace engine

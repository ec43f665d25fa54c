// Writes the seeds that are made from resource files rather than copied:
//   fuzz_make_seeds <resource folder> <seed folder>
// <seed folder>/image: JPEG versions of the shipped PNG pictures (the game ships none);
// <seed folder>/xml: the shipped item rows and a mob file, as the XML records the game writes.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "game/core/data/CsvTableReader.h"
#include "game/core/data/DataMobFile.h"
#include "game/core/data/DataWeapon.h"
#include "engine/core/Log.h"
#include "engine/serial/Xml.h"

namespace fs = std::filesystem;
using namespace Tumblewick;

namespace {

// Reads the whole file as bytes; out is left as it was when the file does not open.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Returns the number of JPEG files written, not of pictures: each picture that loads gives up to
// two.
int MakeJpegs(const fs::path& resources, const fs::path& dir) {
    int made = 0;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        SDL_Surface* picture = IMG_Load(entry.path().c_str());
        if (!picture) continue;  // the test folder ships a corrupt one on purpose
        // The running count keeps pictures with the same file name in different folders apart. If
        // the first Icon.png saves both versions as Icon-0, the next one becomes Icon-2.
        const std::string name = entry.path().stem().string() + "-" + std::to_string(made);
        // One light and one strong compression of the same picture, so the seeds differ in more
        // than their content.
        for (int quality : {90, 20}) {
            const fs::path out = dir / (name + "-q" + std::to_string(quality) + ".jpg");
            if (IMG_SaveJPG(picture, out.c_str(), quality) == 0) ++made;
        }
        SDL_FreeSurface(picture);
    }
    return made;
}

// Writes at most twelve item records and one mob record, and returns how many were written.
// Without a readable item table the mob is still made.
int MakeXml(const fs::path& resources, const fs::path& dir) {
    int made = 0;
    std::string table;
    if (ReadFile(resources / "Data" / "Items.csv", table)) {
        auto items = CsvTableReader::ReadTable<DataWeapon>(CsvTableReader::ParseTable(table, ',', "Data/Items"));
        for (size_t i = 0; i < items.records.size() && i < 12; ++i)
            if (WriteFile(dir / ("item-" + std::to_string(i) + ".xml"), engine::ToXml(items.records[i]))) ++made;
    }
    DataMobFile mob;
    mob.idItem = ObjectId::TomatoMan2;
    mob.itemName = "My Tomato";
    mob.isCanBurn = true;
    std::string icon;
    // The picture's raw file bytes become the record's icon data; if the file cannot be read, the
    // field keeps its default.
    if (ReadFile(resources / "UI" / "Kit" / "IconPlus.png", icon)) mob.iconData.assign(icon.begin(), icon.end());
    if (WriteFile(dir / "mob.xml", engine::ToXml(mob))) ++made;
    return made;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resource folder> <seed folder>\n", argv[0]);
        return 2;
    }
    engine::Log::SetEchoToStderr(false);
    const fs::path resources = argv[1], seeds = argv[2];
    std::error_code ec;
    // An existing folder is no error, so a second run writes into the same place. A folder that
    // cannot be made shows up later as a count of zero.
    fs::create_directories(seeds / "image", ec);
    fs::create_directories(seeds / "xml", ec);
    const int jpegs = MakeJpegs(resources, seeds / "image");
    const int xml = MakeXml(resources, seeds / "xml");
    std::printf("fuzz seeds: %d JPEG pictures, %d XML records\n", jpegs, xml);
    // Both kinds are required: a run that made no pictures or no records exits with 1, and wrong
    // arguments exit with 2.
    return jpegs > 0 && xml > 0 ? 0 : 1;
}

/*
 * Loads .txt and .csv files whole, as one string each, through the Resources loader table; tables
 * are not split into rows here.
 */
#include "engine/resources/TextAsset.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"

namespace engine {

void TextAsset::RegisterLoader() {
    Resources::RegisterLoader<TextAsset>("text", {".txt", ".csv"}, [](const std::string& file, const std::string&) {
        std::string text;
        if (!Files::ReadText(file, text)) return std::shared_ptr<TextAsset>();
        auto asset = std::make_shared<TextAsset>();
        asset->text = std::move(text);
        return asset;
    });
}

std::string LoadTextResource(std::string_view path) {
    auto asset = Resources::Load<TextAsset>(path);
    // Returns a copy, so the text stays valid after the asset is released.
    return asset ? asset->text : std::string();
}

}  // namespace engine

#pragma once
// Loading of textures, sprites and fonts by resource path under the resource root, cached for
// the run, shared with Resources::Load<Sprite/Texture/Font>. "Props/WoodBox" finds Props/WoodBox.sprite.json (vector shapes), .png or .jpg; a
// side-car "<image file>.json" (e.g. flags.png.json) sets ppu, pivot, filter, borders and
// named sheet rectangles. A missing or bad file gives null and one log line.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;
class Sprite;
class Font;

// The image's texture (vector sprites: their rasterised texture).
std::shared_ptr<Texture> LoadTexture(const std::string& path);
// The sprite at path; for a sheet, its first named sprite.
std::shared_ptr<Sprite> LoadSprite(const std::string& path);
// The named sprite of a sheet ("UI/flags", "flags_red"); null when the sheet lacks it.
std::shared_ptr<Sprite> LoadSprite(const std::string& path, const std::string& spriteName);
// Every sprite of the file: a sheet's named sprites in their order, or the single sprite.
std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::string& path);
// A font by resource path ("Fonts/Title" for Fonts/Title.ttf) or an absolute .ttf path.
std::shared_ptr<Font> LoadFont(const std::string& path);

// The folder resource paths are relative to (Resources::Root()).
std::string RenderResourceRoot();
// Registers the Sprite, Texture, Font and RenderTexture (.rendertexture.json: width, height)
// loaders with Resources (the render module does this
// at boot): Resources::Load<Sprite>("Props/WoodBox") then gives the same object as LoadSprite.
void RegisterRenderAssetLoaders();
// Forgets every cached asset (tests, scene-independent reloads).
void ClearRenderAssetCache();

}  // namespace engine

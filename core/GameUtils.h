#pragma once
// Shared operations used all over the game: the time-scale switch behind pause and slow
// motion, text resources, and small generic helpers (enumeration names, shuffling,
// delimited lists, grids).
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "core/Array2D.h"
#include "core/TextConvert.h"
#include "engine/core/Math.h"
#include "engine/serial/Enum.h"

namespace Tumblewick {

class GameUtils {
public:
    // Game clock scale; the physics step becomes 0.02 s x scale (0.02 s at scale 0, when no
    // steps run). The engine's audio pauses by itself while the scale is 0.
    static void SetTimeScale(float scale);

    // The text of the text resource at a resource path ("Data/Items"), or "" when there is none.
    static std::string LoadTextResource(std::string_view path);

    // The member whose name matches the text in any case, or whose number the text is.
    template <engine::NamedEnum T>
    static std::optional<T> ParseEnum(std::string_view text) {
        return engine::ParseEnum<T>(text);
    }

    // One of T's members, each with the same chance (the engine's shared random source).
    template <engine::NamedEnum T>
    static T RandomEnumValue() {
        const auto& values = engine::EnumValues<T>();
        return values[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
    }

    // Reorders the list in place: elements are drawn at random, one by one, into a new order.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::vector<T> drawn;
        drawn.reserve(list.size());
        while (!list.empty()) {
            const int index = engine::Random::Range(0, static_cast<int>(list.size()));
            drawn.push_back(std::move(list[static_cast<size_t>(index)]));
            list.erase(list.begin() + index);
        }
        for (auto& v : drawn) list.push_back(std::move(v));
    }

    // Empty text gives no elements; otherwise one element per piece between separators.
    // Nothing when a piece does not convert.
    template <typename T>
    static std::optional<std::vector<T>> SplitToArray(std::string_view text, char separator) {
        std::vector<T> out;
        if (text.empty()) return out;
        size_t start = 0;
        while (true) {
            const size_t end = text.find(separator, start);
            auto v = TextConvert::FromText<T>(text.substr(start, end == std::string_view::npos ? end : end - start));
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return out;
    }
    template <typename T>
    static std::optional<std::vector<T>> SplitToList(std::string_view text, char separator) {
        return SplitToArray<T>(text, separator);
    }

    // The elements' text forms with the separator between neighbours.
    template <typename T>
    static std::string JoinArray(const std::vector<T>& values, char separator) {
        std::string out;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out += separator;
            out += TextConvert::ToText(values[i]);
        }
        return out;
    }
    template <typename T>
    static std::string JoinList(const std::vector<T>& values, char separator) {
        return JoinArray(values, separator);
    }

    // Grid to rows: row r, column c of the result is element (r, c).
    template <typename T>
    static std::vector<std::vector<T>> ToJagged(const Array2D<T>& grid) {
        std::vector<std::vector<T>> rows(static_cast<size_t>(grid.rows()));
        for (int r = 0; r < grid.rows(); ++r) {
            rows[static_cast<size_t>(r)].reserve(static_cast<size_t>(grid.columns()));
            for (int c = 0; c < grid.columns(); ++c) rows[static_cast<size_t>(r)].push_back(grid(r, c));
        }
        return rows;
    }
    // Rows to grid; the width is the first row's length. Cells missing from a shorter row
    // keep the default value, cells beyond the width are dropped.
    template <typename T>
    static Array2D<T> ToRect(const std::vector<std::vector<T>>& rows) {
        const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        Array2D<T> grid(static_cast<int>(rows.size()), width);
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.columns() && c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c)
                grid(r, c) = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
        return grid;
    }
};

}  // namespace Tumblewick

#pragma once
// A rectangular grid of values stored row by row: element (r, c) of a grid with R rows and
// C columns.
#include <cstddef>
#include <vector>

namespace Tumblewick {

template <typename T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns, const T& fill = T{})
        : rows_(rows > 0 && columns > 0 ? rows : 0), columns_(rows > 0 && columns > 0 ? columns : 0),
          data_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), fill) {}

    // Length of dimension 0 (rows) or 1 (columns).
    int GetLength(int dimension) const { return dimension == 0 ? rows_ : columns_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    T& operator()(int r, int c) { return data_[Index(r, c)]; }
    const T& operator()(int r, int c) const { return data_[Index(r, c)]; }
    bool operator==(const Array2D&) const = default;

private:
    size_t Index(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c); }
    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> data_;
};

}  // namespace Tumblewick

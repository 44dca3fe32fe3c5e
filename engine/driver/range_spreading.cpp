// Distribution of table rows given over node ranges onto the wall's nodes.
#include "driver/range_spreading.h"

#include <cassert>

namespace korval {

RangeTable::RangeTable(std::span<StationArray* const> arrays) : count_(arrays.size()) {
    assert(arrays.size() <= arrays_.size());
    for (std::size_t q = 0; q < count_; ++q) {
        arrays_[q] = arrays[q];
    }
}

bool RangeTable::Apply(int from, int to, int mode, std::span<const double> values) {
    assert(values.size() == count_ && (mode == 1 || mode == 2));
    const int kind = KindOf(mode);
    switch (kind) {
        case 1:  // constant after constant: its own range, constant value
            range_start_ = from;
            for (std::size_t q = 0; q < count_; ++q) {
                previous_[q] = values[q];
            }
            if (to < range_start_) {
                return false;
            }
            Spread(range_start_, to, values);
            break;
        case 2:  // opens an interpolated range; spread by the next row
            range_start_ = from;
            for (std::size_t q = 0; q < count_; ++q) {
                previous_[q] = values[q];
            }
            break;
        case 3:  // closes an interpolated range at this row's end node
            if (to < range_start_) {
                return false;
            }
            Spread(range_start_, to, values);
            break;
        default:  // continues an interpolated range from this row's end node
            if (to < range_start_) {
                return false;
            }
            Spread(range_start_, to, values);
            range_start_ = to;
            for (std::size_t q = 0; q < count_; ++q) {
                previous_[q] = values[q];
            }
            break;
    }
    previous_mode_ = mode - 1;
    return true;
}

void RangeTable::Spread(int s, int b, std::span<const double> to) {
    for (std::size_t q = 0; q < count_; ++q) {
        StationArray& a = *arrays_[q];
        if (b == s) {
            a[static_cast<std::size_t>(Slot(s))] += to[q];
            continue;
        }
        const double from = previous_[q];
        for (int k = s; k <= b; ++k) {
            const double value = from + (to[q] - from) * (k - s) / static_cast<double>(b - s);
            const double weight = (k == s || k == b) ? 0.5 : 1.0;
            a[static_cast<std::size_t>(Slot(k))] += weight * value;
        }
    }
}

}  // namespace korval

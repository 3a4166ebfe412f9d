#pragma once

#include <ostream>
#include <string>

// Rows of parameterised tables that carry a `name`: they print as that name in failures, and RowName
// makes it the test's name in the listing.
namespace RowNames {

template<class Row>
requires requires(const Row &row)
{
    std::string(row.name);
}
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

inline constexpr auto RowName = [](const auto &info) {
    return std::string(info.param.name);
};

} // namespace RowNames

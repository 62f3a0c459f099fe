// Values a damaged or hand-edited store may hold where a whole number from 0 up belongs.
#pragma once

namespace test {

// JSON texts, each of which a count field must refuse: out of the int range, not whole, below
// 0, of another kind, nested.
inline constexpr const char* kHostileCounts[] = {
    "1e30", "-1e300", "2147483648", "4294967297", "-1", "2.5", "\"12\"", "true", "null", R"({"n":1})", "[1]",
};

}  // namespace test

// The entry point of every test executable: sets the environment its CMake declaration asks for
// (a variable the caller has already set is kept), then runs the tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// "NAME=value|NAME=value", or empty: defined in the source CMake generates for each program.
extern const char* const sniperTestEnvironment;

int main(int argc, char** argv) {
    const std::string all = sniperTestEnvironment;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('|', start);
        if (end == std::string::npos) end = all.size();
        std::string pair = all.substr(start, end - start);
        if (std::size_t eq = pair.find('='); eq != std::string::npos)
            setenv(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str(), 0);
        start = end + 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

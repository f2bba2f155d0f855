// GoogleTest main that can switch the process to another locale first
// (--locale=NAME), so the same tests show that text forms ignore it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--locale=", 9) == 0) {
            const char* name = argv[i] + 9;
            if (!std::setlocale(LC_ALL, name)) {
                std::fprintf(stderr, "locale %s is not available\n", name);
                return 1;
            }
            std::locale::global(std::locale(name));
            std::printf("Running under locale %s (decimal point '%s')\n", name,
                        std::localeconv()->decimal_point);
        }
    }
    return RUN_ALL_TESTS();
}

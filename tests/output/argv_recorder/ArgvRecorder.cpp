// SPDX-License-Identifier: MIT
// Writes its arguments (without its own name), each ended by a NUL byte, to the file named by
// CAPTURO_ARGV_FILE. The file appears complete or not at all: it is written under another name
// and renamed, so a test waiting for it never reads half of it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    const char *target = std::getenv("CAPTURO_ARGV_FILE");
    if (target == nullptr || *target == '\0')
        return 2;
    const std::string partial = std::string(target) + ".part";
    std::FILE *file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
    if (std::fclose(file) != 0)
        return 4;
    return std::rename(partial.c_str(), target) == 0 ? 0 : 5;
}
